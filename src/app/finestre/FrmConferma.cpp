/*
 * Asks the operator to confirm or cancel one action at a time. Mostra fills the single window,
 * puts the action number in the global AzioneConferma and disables the caller. Either button, Esc
 * or another way of closing leads to Esegui, which passes the answer to EseguiAzioneConferma and
 * normally enables the caller again. FinestraPrincipaleAttiva stays false from the question to the
 * answer.
 */
#include "app/finestre/FrmConferma.h"

#include "app/Avvio.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "core/finestre/Finestre.h"
#include "platform/LanguageTexts.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace app {

using namespace core;

FrmConferma* FrmConferma::istanza_ = nullptr;

FrmConferma::FrmConferma() : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    // A top-level window: disabling the caller must not disable this one too.
    setObjectName(QStringLiteral("FrmConferma"));
    // Closing also deletes the window, so a pointer returned by Mostra must not be kept past the
    // answer.
    setAttribute(Qt::WA_DeleteOnClose);
    labelMessaggio_ = new QLabel(this);
    labelMessaggio_->setObjectName(QStringLiteral("LabelMessaggio"));
    labelMessaggio_->setWordWrap(true);
    labelMessaggio_->setAlignment(Qt::AlignCenter);
    labelCosa_ = new QLabel(this);
    labelCosa_->setObjectName(QStringLiteral("LabelCosa"));
    labelCosa_->setWordWrap(true);
    labelCosa_->setAlignment(Qt::AlignCenter);
    continua_ = new QPushButton(this);
    continua_->setObjectName(QStringLiteral("ContinuaButton"));
    annulla_ = new QPushButton(this);
    annulla_->setObjectName(QStringLiteral("AnnullaButton"));
    annulla_->setDefault(true);

    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(labelMessaggio_);
    colonna->addWidget(labelCosa_);
    auto* riga = new QHBoxLayout;
    riga->addStretch(1);
    riga->addWidget(continua_);
    riga->addWidget(annulla_);
    riga->addStretch(1);
    colonna->addLayout(riga);
    setMinimumWidth(360);

    connect(continua_, &QPushButton::clicked, this, &FrmConferma::ClickContinua);
    connect(annulla_, &QPushButton::clicked, this, &FrmConferma::ClickAnnulla);
    // Esc is Cancel, as on every window that takes the input from its caller.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, annulla_,
            &QPushButton::click);
    RefreshLingua();
}

FrmConferma::~FrmConferma() {
    // Deletion comes some time after the close, when Mostra may already have made another window;
    // without the test the old one would clear the new one's pointer.
    if (istanza_ == this) istanza_ = nullptr;
}

FrmConferma* FrmConferma::Istanza() {
    return istanza_;
}

FrmConferma* FrmConferma::Mostra(int azione, const QString& messaggio, const QString& cosa,
                                 QWidget* chiamante) {
    if (!istanza_) istanza_ = new FrmConferma;
    FrmConferma* f = istanza_;
    // A second question replaces the first: its caller gets its input back.
    if (f->chiamante_ && f->chiamante_ != chiamante) f->chiamante_->setEnabled(true);
    AzioneConferma = azione;
    f->labelMessaggio_->setText(messaggio);
    f->labelCosa_->setText(cosa);
    f->chiamante_ = chiamante;
    f->RefreshLingua();
    // The size must be settled first: CentraSuPrincipale computes the position from width() and
    // height().
    f->adjustSize();
    f->CentraSuPrincipale();
    FinestraPrincipaleAttiva = false;
    if (chiamante) chiamante->setEnabled(false);
    f->show();
    f->raise();
    f->activateWindow();
    return f;
}

void FrmConferma::RefreshLingua() {
    const auto& testi = platform::TestiLingua::Istanza();
    setWindowTitle(testi.Testo(86));
    continua_->setText(testi.Testo(16));
    annulla_->setText(testi.Testo(17));
    const QFont font(testi.Font1());
    for (QWidget* w : {static_cast<QWidget*>(continua_), static_cast<QWidget*>(annulla_),
                       static_cast<QWidget*>(labelMessaggio_), static_cast<QWidget*>(labelCosa_)})
        w->setFont(font);
}

void FrmConferma::CentraSuPrincipale() {
    const RecordGeometria& g = GeometriaPrincipale;
    // Without a usable main window geometry there is nothing to centre on, so CentraForm places
    // the window.
    if (g.Width <= 0 || g.Height <= 0) {
        CentraForm(this);
        return;
    }
    // With the main window at Left 100 and Width 1000, a window 360 wide goes to 100 + (1000 -
    // 360) / 2 = 420. A window wider than the main one gets a negative offset and starts to its
    // left.
    const int left = static_cast<int>(g.Left) + (qRound(g.Width) - width()) / 2;
    const int top = static_cast<int>(g.Top) + (qRound(g.Height) - height()) / 2;
    move(left, top);
    TieniSulloSchermo(this);
}

void FrmConferma::Esegui(bool continua) {
    if (chiusa_) return;
    // Set before the action runs, so a close triggered from inside the action does not answer a
    // second time.
    chiusa_ = true;
    // Stays true when the action throws, so the caller is enabled after a failure too; only a
    // false result leaves it disabled.
    bool abilita = true;
    try {
        abilita = EseguiAzioneConferma(continua);
    } catch (...) {
        LogErrore(0, QStringLiteral("FrmConferma"));
    }
    // chiamante_ is a QPointer: a caller deleted by the action reads as null here.
    if (abilita && chiamante_) chiamante_->setEnabled(true);
    chiamante_ = nullptr;
    FinestraPrincipaleAttiva = true;
}

// Both buttons end by unloading the window.
void FrmConferma::ClickContinua() {
    Esegui(true);
    close();
}
void FrmConferma::ClickAnnulla() {
    Esegui(false);
    close();
}

void FrmConferma::closeEvent(QCloseEvent* e) {
    // Closed by other means than its buttons: as Cancel, so the caller is never left disabled.
    if (!chiusa_) Esegui(false);
    // Cleared now and not only in the destructor, so that a question asked before the deferred
    // deletion gets a fresh window.
    if (istanza_ == this) istanza_ = nullptr;
    e->accept();
}

} // namespace app
