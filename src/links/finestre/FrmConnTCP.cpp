#include "links/finestre/FrmConnTCP.h"

#include "links/Links.h"
#include "links/StatoConnessioni.h"
#include "links/finestre/FinestraLinks.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace links {

FrmConnTCP* FrmConnTCP::istanza_ = nullptr;

FrmConnTCP::FrmConnTCP() : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    PreparaFinestra(this, "FrmConnTCP");
    immagine_ = new QLabel(this);
    immagine_->setObjectName(QStringLiteral("ImageConnessi"));
    didascalia_ = new QLabel(this);
    didascalia_->setObjectName(QStringLiteral("Didascalia"));
    didascalia_->setWordWrap(true);
    auto* l = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout;
    alto->addWidget(immagine_);
    alto->addWidget(didascalia_, 1);
    l->addLayout(alto);
    for (int g = 0; g < 2; ++g) {
        griglie_[g] = new GrigliaConnessi(this);
        griglie_[g]->setObjectName(QStringLiteral("GridConnessi(%1)").arg(g));
        griglie_[g]->setMinimumHeight(110);
        l->addWidget(griglie_[g], 1);
        connect(griglie_[g], &QTableWidget::cellClicked, this,
                [this, g](int riga, int) { SetBottoni(g, riga); });
    }
    abilita_ = new QPushButton(this);
    abilita_->setObjectName(QStringLiteral("Abilita"));
    disabilita_ = new QPushButton(this);
    disabilita_->setObjectName(QStringLiteral("Disabilita"));
    reset_ = new QPushButton(this);
    reset_->setObjectName(QStringLiteral("Reset"));
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QStringLiteral("Chiudi"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(abilita_);
    pulsanti->addWidget(disabilita_);
    pulsanti->addWidget(reset_);
    pulsanti->addStretch(1);
    pulsanti->addWidget(chiudi_);
    l->addLayout(pulsanti);
    resize(600, 400);
    const auto dopo = [this](bool (*azione)(int, int)) {
        const int scheda = SchedaScelta();
        if (scheda <= 0) return;
        azione(nodo_, scheda);
        ClearGridConnessi();
        LoadGridConnessi();
    };
    connect(abilita_, &QPushButton::clicked, this, [dopo] { dopo(&AbilitaScheda); });
    connect(disabilita_, &QPushButton::clicked, this, [dopo] { dopo(&DisabilitaScheda); });
    connect(reset_, &QPushButton::clicked, this, [this] {
        if (const int scheda = SchedaScelta(); scheda > 0) ResetScheda(nodo_, scheda);
    });
    connect(chiudi_, &QPushButton::clicked, this, &QWidget::close);
}

FrmConnTCP::~FrmConnTCP() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmConnTCP* FrmConnTCP::Aperta() {
    return istanza_;
}

FrmConnTCP* FrmConnTCP::Mostra(int nodo) {
    if (!NodoValido(nodo) || !IsScheda(NodiLinks[nodo].Tipo))
        return nullptr; // no window for a node that is not running
    if (!istanza_) istanza_ = new FrmConnTCP;
    FrmConnTCP* f = istanza_;
    f->nodo_ = nodo;
    f->scelta_ = -1;
    f->RefreshLingua();
    f->ClearGridConnessi();
    f->LoadGridConnessi();
    CentraL(f);
    f->show();
    f->raise();
    f->activateWindow();
    return f;
}

void FrmConnTCP::RefreshLingua() {
    abilita_->setText(Testo(383));
    disabilita_->setText(Testo(384));
    reset_->setText(Testo(207));
    chiudi_->setText(Testo(224));
    FontLinguaL(this);
}

void FrmConnTCP::ClearGridConnessi() {
    for (GrigliaConnessi* g : griglie_)
        g->Carica({});
    abilita_->hide();
    disabilita_->hide();
    reset_->hide();
}

int FrmConnTCP::SchedaScelta() const {
    return scelta_ >= 0 ? griglie_[scelta_]->IndiceScelto() : -1;
}

void FrmConnTCP::LoadGridConnessi() {
    const VistaConnessione v = VistaConnTCP(nodo_);
    setWindowTitle(v.Didascalia);
    didascalia_->setText(v.Didascalia);
    ImpostaIconaL(immagine_, v.Icona);
    for (GrigliaConnessi* g : griglie_)
        g->Larghezze(v.Larghezze);
    griglie_[0]->Carica(v.Righe);
    griglie_[1]->Carica(v.RigheFerme);
    // The grid chosen before keeps its first row chosen; otherwise the first grid with rows.
    int g = scelta_;
    if (g < 0 || griglie_[g]->rowCount() == 0)
        g = griglie_[0]->rowCount() > 0 ? 0 : (griglie_[1]->rowCount() > 0 ? 1 : -1);
    scelta_ = -1;
    if (g >= 0) SetBottoni(g, 0);
}

void FrmConnTCP::SetBottoni(int griglia, int riga) {
    if (griglia < 0 || griglia > 1 || riga < 0 || riga >= griglie_[griglia]->rowCount()) return;
    griglie_[griglia]->selectRow(riga);
    scelta_ = griglia;
    if (griglie_[1 - griglia]->isVisible()) griglie_[1 - griglia]->clearSelection();
    UpdateBottoni(griglia);
}

void FrmConnTCP::UpdateBottoni(int griglia) {
    const bool diritto = PuoCambiareStatoLink();
    abilita_->setVisible(griglia == 1);
    abilita_->setEnabled(diritto);
    disabilita_->setVisible(griglia == 0);
    disabilita_->setEnabled(diritto);
    reset_->setVisible(griglia == 0);
    reset_->setEnabled(diritto);
}

void FrmConnTCP::closeEvent(QCloseEvent* e) {
    RiattivaPrincipaleL();
    if (istanza_ == this) istanza_ = nullptr;
    e->accept();
}

} // namespace links
