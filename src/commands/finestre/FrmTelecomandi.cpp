/*
 * Builds the telecommand window and hands its clicks to the functions that carry out the commands.
 * A panel is opened by deleting the window on screen, loading the panel's data for the key and
 * then filling in the caption and the rows. The static instance pointer is the state shared by
 * opening, lookup and destruction, and the destructor clears it and unloads the data, so loading
 * has to come after the old window is gone.
 */
#include "commands/finestre/FrmTelecomandi.h"

#include "commands/ComandiManuali.h"
#include "commands/finestre/FinestraComandi.h"
#include "core/finestre/Finestre.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace commands {

FrmTelecomandi* FrmTelecomandi::istanza_ = nullptr;

FrmTelecomandi::FrmTelecomandi() : QWidget(nullptr, Qt::Window) {
    NuovaFinestraCom(this, "FrmTelecomandi");
    pannello_ = new QLabel(this);
    pannello_->setObjectName(QStringLiteral("PanelTeleComandi"));
    pannello_->setFrameShape(QFrame::Panel);
    pannello_->setFrameShadow(QFrame::Sunken);
    pannello_->setMargin(6);
    lista_ = new QListWidget(this);
    lista_->setObjectName(QStringLiteral("ListaTelecomandi"));
    lista_->setMinimumSize(320, 110);
    labelIst_ = new QLabel(this);
    labelIst_->setObjectName(QStringLiteral("LabelIst"));
    istanti_ = new QLineEdit(this);
    istanti_->setObjectName(QStringLiteral("NumIstanti"));
    istanti_->setMaxLength(3);
    istanti_->setValidator(new QIntValidator(0, 999, istanti_));
    istanti_->setMaximumWidth(60);
    // textEdited fires for typing but not for setText, so writing the limited text back does not
    // run this handler again.
    connect(istanti_, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString limitato = LimitaIstanti(t);
        if (limitato != t) istanti_->setText(limitato);
    });
    auto* bottoni = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        bottoni_[i] = new QPushButton(this);
        bottoni_[i]->setObjectName(QStringLiteral("ComandoButton(%1)").arg(i));
        bottoni->addWidget(bottoni_[i]);
        connect(bottoni_[i], &QPushButton::clicked, this, [this, i] { ClickComando(i); });
    }
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QStringLiteral("ChiudiTelecomandiButton"));
    connect(chiudi_, &QPushButton::clicked, this, &QWidget::close);
    auto* istanti = new QHBoxLayout;
    istanti->addWidget(labelIst_);
    istanti->addWidget(istanti_);
    istanti->addStretch(1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(pannello_);
    l->addWidget(lista_);
    l->addLayout(istanti);
    l->addLayout(bottoni);
    l->addWidget(chiudi_, 0, Qt::AlignRight);
    pannello_->setText(TestoCom(254));
    bottoni_[0]->setText(TestoCom(256));
    bottoni_[1]->setText(TestoCom(257));
    bottoni_[2]->setText(TestoCom(258));
    chiudi_->setText(TestoCom(255));
    labelIst_->setText(TestoCom(259));
    FontLinguaCom(this);
}

FrmTelecomandi::~FrmTelecomandi() {
    // The pointer is cleared only when it still refers to this window, so Aperta() does not return
    // a destroyed one.
    if (istanza_ == this) istanza_ = nullptr;
    ScaricaTelecomandi();
}

FrmTelecomandi* FrmTelecomandi::Aperta() {
    return istanza_;
}

FrmTelecomandi* FrmTelecomandi::Mostra(int key) {
    delete istanza_; // one window: a new panel replaces the one shown
    istanza_ = new FrmTelecomandi;
    // Must follow the delete above: the old window's destructor calls ScaricaTelecomandi, which
    // would otherwise unload the data just loaded. The caption and rows below are read after this
    // call for the same reason.
    CaricaTelecomandi(key);
    istanza_->pannello_->setText(CaptionTelecomandi());
    istanza_->setWindowTitle(CaptionTelecomandi());
    istanza_->lista_->addItems(RigheTelecomandi());
    istanza_->adjustSize();
    core::CentraForm(istanza_);
    istanza_->show();
    istanza_->raise();
    istanza_->activateWindow();
    return istanza_;
}

void FrmTelecomandi::ClickComando(int bottone) {
    // currentRow() is -1 when the list has no current row, and that value is passed on as it is.
    // The window closes only when the command reports success; otherwise it stays open with the
    // operator's choices intact.
    if (ComandoTelecomandi(bottone, lista_->currentRow(), istanti_->text())) close();
}

} // namespace commands
