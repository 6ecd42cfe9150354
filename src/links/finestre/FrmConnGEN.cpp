#include "links/finestre/FrmConnGEN.h"

#include "links/Links.h"
#include "links/StatoConnessioni.h"
#include "links/finestre/FinestraLinks.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace links {

FrmConnGEN* FrmConnGEN::istanza_ = nullptr;

FrmConnGEN::FrmConnGEN() : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    PreparaFinestra(this, "FrmConnGEN");
    immagine_ = new QLabel(this);
    immagine_->setObjectName(QStringLiteral("ImageConnessi"));
    didascalia_ = new QLabel(this);
    didascalia_->setObjectName(QStringLiteral("Didascalia"));
    didascalia_->setWordWrap(true);
    griglia_ = new GrigliaConnessi(this);
    griglia_->setObjectName(QStringLiteral("GridConnessi"));
    abilita_ = new QPushButton(this);
    abilita_->setObjectName(QStringLiteral("Abilita"));
    disabilita_ = new QPushButton(this);
    disabilita_->setObjectName(QStringLiteral("Disabilita"));
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QStringLiteral("Chiudi"));
    auto* alto = new QHBoxLayout;
    alto->addWidget(immagine_);
    alto->addWidget(didascalia_, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(abilita_);
    pulsanti->addWidget(disabilita_);
    pulsanti->addStretch(1);
    pulsanti->addWidget(chiudi_);
    auto* l = new QVBoxLayout(this);
    l->addLayout(alto);
    l->addWidget(griglia_, 1);
    l->addLayout(pulsanti);
    resize(560, 340);
    connect(chiudi_, &QPushButton::clicked, this, &QWidget::close);
}

FrmConnGEN::~FrmConnGEN() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmConnGEN* FrmConnGEN::Aperta() {
    return istanza_;
}

FrmConnGEN* FrmConnGEN::Mostra(int nodo) {
    if (!NodoValido(nodo)) return nullptr; // no window for a node that is not running
    if (!istanza_) istanza_ = new FrmConnGEN;
    FrmConnGEN* f = istanza_;
    f->nodo_ = nodo;
    f->RefreshLingua();
    f->ClearGridConnessi();
    f->LoadGridConnessi();
    CentraL(f);
    f->show();
    f->raise();
    f->activateWindow();
    return f;
}

void FrmConnGEN::RefreshLingua() {
    abilita_->setText(Testo(383));
    disabilita_->setText(Testo(384));
    chiudi_->setText(Testo(224));
    FontLinguaL(this);
}

void FrmConnGEN::ClearGridConnessi() {
    griglia_->Carica({});
    abilita_->hide();
    disabilita_->hide();
}

void FrmConnGEN::LoadGridConnessi() {
    const VistaConnessione v = VistaConnGEN(nodo_);
    setWindowTitle(v.Didascalia);
    didascalia_->setText(v.Didascalia);
    ImpostaIconaL(immagine_, v.Icona);
    abilita_->hide();
    disabilita_->hide();
    griglia_->Larghezze(v.Larghezze);
    griglia_->Carica(v.Righe);
}

void FrmConnGEN::closeEvent(QCloseEvent* e) {
    RiattivaPrincipaleL();
    if (istanza_ == this) istanza_ = nullptr;
    e->accept();
}

} // namespace links
