#include "links/finestre/FrmConnSRVTRM.h"

#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/StatoConnessioni.h"
#include "links/finestre/FinestraLinks.h"
#include "links/finestre/WriMsgTerminali.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace links {

FrmConnSRVTRM* FrmConnSRVTRM::istanza_ = nullptr;

FrmConnSRVTRM::FrmConnSRVTRM()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    PreparaFinestra(this, "FrmConnSRVTRM");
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
    messaggio_ = new QPushButton(this);
    messaggio_->setObjectName(QStringLiteral("MsgButton"));
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QStringLiteral("Chiudi"));
    auto* alto = new QHBoxLayout;
    alto->addWidget(immagine_);
    alto->addWidget(didascalia_, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(abilita_);
    pulsanti->addWidget(disabilita_);
    pulsanti->addWidget(messaggio_);
    pulsanti->addStretch(1);
    pulsanti->addWidget(chiudi_);
    auto* l = new QVBoxLayout(this);
    l->addLayout(alto);
    l->addWidget(griglia_, 1);
    l->addLayout(pulsanti);
    resize(560, 340);
    connect(abilita_, &QPushButton::clicked, this, [this] {
        AbilitaConnessioneStazione(nodo_, foglia_);
        ClearGridConnessi();
        LoadGridConnessi();
    });
    connect(disabilita_, &QPushButton::clicked, this, [this] {
        DisabilitaConnessioneStazione(nodo_, foglia_);
        ClearGridConnessi();
        LoadGridConnessi();
    });
    connect(messaggio_, &QPushButton::clicked, this, [this] {
        setEnabled(false);
        WriMsgTerminali::Mostra(false, nodo_, foglia_);
    });
    connect(chiudi_, &QPushButton::clicked, this, &QWidget::close);
}

FrmConnSRVTRM::~FrmConnSRVTRM() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmConnSRVTRM* FrmConnSRVTRM::Aperta() {
    return istanza_;
}

FrmConnSRVTRM* FrmConnSRVTRM::Mostra(int nodo, int foglia) {
    if (!NodoValido(nodo) || !IsStazione(NodiLinks[nodo].Tipo) || !ConnessioneLink(nodo, foglia))
        return nullptr;
    if (!istanza_) istanza_ = new FrmConnSRVTRM;
    FrmConnSRVTRM* f = istanza_;
    f->nodo_ = nodo;
    f->foglia_ = foglia;
    f->RefreshLingua();
    f->ClearGridConnessi();
    f->LoadGridConnessi();
    CentraL(f);
    f->show();
    f->raise();
    f->activateWindow();
    return f;
}

void FrmConnSRVTRM::RefreshLingua() {
    abilita_->setText(Testo(383));
    disabilita_->setText(Testo(384));
    messaggio_->setText(Testo(170));
    chiudi_->setText(Testo(224));
    FontLinguaL(this);
}

void FrmConnSRVTRM::ClearGridConnessi() {
    griglia_->Carica({});
    abilita_->hide();
    disabilita_->hide();
    messaggio_->hide();
}

void FrmConnSRVTRM::LoadGridConnessi() {
    const VistaConnessione v = LoadStatoConnessioneSRVTRM(nodo_, foglia_);
    setWindowTitle(v.Didascalia);
    didascalia_->setText(v.Didascalia);
    ImpostaIconaL(immagine_, v.Icona);
    const bool diritto = PuoCambiareStatoLink();
    abilita_->setText(v.TestoAbilita);
    abilita_->setVisible(v.Abilita);
    abilita_->setEnabled(diritto);
    disabilita_->setVisible(v.Disabilita);
    disabilita_->setEnabled(diritto);
    messaggio_->setVisible(v.Messaggio);
    griglia_->Larghezze(v.Larghezze);
    griglia_->Carica(v.Righe);
}

void FrmConnSRVTRM::closeEvent(QCloseEvent* e) {
    if (WriMsgTerminali* w = WriMsgTerminali::Aperta(); w && w->DaConnessione()) w->close();
    RiattivaPrincipaleL();
    if (istanza_ == this) istanza_ = nullptr;
    e->accept();
}

} // namespace links
