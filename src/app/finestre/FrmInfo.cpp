/*
 * Shows the program's release and the date of its executable in one small window. Mostra disables
 * the main window and makes or raises this one; closeEvent enables the main window again, so each
 * way of closing must pass through it. Texts that depend on the language are set in RefreshLingua,
 * the release only once in the constructor.
 */
#include "app/finestre/FrmInfo.h"

#include "app/Avvio.h"
#include "core/finestre/Finestre.h"
#include "platform/LanguageTexts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace app {

using namespace core;

FrmInfo* FrmInfo::istanza_ = nullptr;

FrmInfo::FrmInfo(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("FrmInfo"));
    // A closed window is deleted and the destructor resets istanza_, so a later Mostra builds a
    // new one with the current language and fonts.
    setAttribute(Qt::WA_DeleteOnClose);
    label1_ = new QLabel(QStringLiteral("CORVEL"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < 2; ++i) {
        pannello_[i] = new QLabel(this);
        pannello_[i]->setObjectName(QStringLiteral("Pannello%1").arg(i));
        pannello_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pannello_[i]->setAlignment(Qt::AlignCenter);
    }
    pannello_[1]->setText(TestoVersione());
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QStringLiteral("ChiudiButton"));
    connect(chiudi_, &QPushButton::clicked, this, [this] { ClickChiudi(); });
    // Esc goes through the button's click, so key and button share one path to closeEvent.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, chiudi_,
            &QPushButton::click);

    auto* pannelli = new QHBoxLayout;
    pannelli->addWidget(pannello_[0], 1);
    pannelli->addWidget(pannello_[1], 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1_, 1);
    layout->addLayout(pannelli);
    layout->addWidget(chiudi_, 0, Qt::AlignHCenter);
    resize(420, 240);
    RefreshLingua();
    CentraForm(this);
    istanza_ = this;
}

FrmInfo::~FrmInfo() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmInfo* FrmInfo::Istanza() {
    return istanza_;
}

void FrmInfo::Mostra() {
    // Disabling is repeated harmlessly when the window is already open; the single close still
    // undoes it.
    if (VistaPrincipale* v = vistaPrincipale()) v->AbilitaFinestra(false);
    FrmInfo* w = istanza_ ? istanza_ : new FrmInfo();
    w->show();
    w->raise();
    w->activateWindow();
}

QString FrmInfo::TestoVersione() {
    const QStringList parti = QStringLiteral(CORVEL_VERSION).split(QLatin1Char('.'));
    const auto parte = [&parti](int i) { return i < parti.size() ? parti[i] : QStringLiteral("0"); };
    return QStringLiteral("Rel. ") + parte(0) + "." + parte(1) + "." + parte(2);
}

QString FrmInfo::TestoDataProgramma() {
    // The date is the last modification time of the executable file, not one built into the
    // program.
    const QFileInfo programma(QCoreApplication::applicationFilePath());
    if (!programma.exists()) return {};
    return QLocale().toString(programma.lastModified().date(), QLocale::LongFormat);
}

QLabel* FrmInfo::Pannello(int i) const {
    // Any index other than 0 or 1 gives nullptr, so callers must test the result.
    return i >= 0 && i < 2 ? pannello_[i] : nullptr;
}

void FrmInfo::RefreshLingua() {
    const auto& testi = platform::TestiLingua::Istanza();
    const QFont font(testi.Font1());
    setFont(font);
    setWindowTitle(testi.Testo(791));
    pannello_[0]->setText(TestoDataProgramma()); // the date in the language's words
    chiudi_->setText(testi.Testo(119));
    // The label gets a font of its own, which the window font set above does not replace. The
    // style hint lets Qt choose another serif face when the named family is not installed.
    QFont grande(QStringLiteral("Serif"), 36, QFont::Bold);
    grande.setStyleHint(QFont::Serif);
    label1_->setFont(grande);
}

void FrmInfo::ClickChiudi() {
    close();
}

void FrmInfo::closeEvent(QCloseEvent* e) {
    // however it closes, the main window must not stay disabled
    if (VistaPrincipale* v = vistaPrincipale()) v->AbilitaFinestra(true);
    QWidget::closeEvent(e);
}

} // namespace app
