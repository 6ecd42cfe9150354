/*
 * Shows the state of one station connection, given by node and leaf, and lets the operator enable
 * it, disable it or write to the station. Enable and disable act on nodo_ and foglia_ and then
 * reload the grid from a new view. The message button hands over to WriMsgTerminali, which works
 * together with this window until it closes.
 */
#include "links/finestre/FrmConnSRVTRM.h"

#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/finestre/FinestraLinks.h"
#include "links/finestre/WriMsgTerminali.h"

#include <QCloseEvent>
#include <QPushButton>

namespace links {

FinestraConnessione* FrmConnSRVTRM::istanza_ = nullptr;

FrmConnSRVTRM::FrmConnSRVTRM() : FinestraConnessione("FrmConnSRVTRM", &istanza_) {
    messaggio_ = NuovoPulsante("MsgButton");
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
        // Disabled until the editor closes: its closeEvent enables this window again, because the
        // false passed here marks it as opened from the connection.
        setEnabled(false);
        WriMsgTerminali::Mostra(false, nodo_, foglia_);
    });
}

FrmConnSRVTRM* FrmConnSRVTRM::Mostra(int nodo, int foglia) {
    if (!NodoValido(nodo) || !IsStazione(NodiLinks[nodo].Tipo) || !ConnessioneLink(nodo, foglia))
        return nullptr;
    if (!istanza_) istanza_ = new FrmConnSRVTRM;
    FrmConnSRVTRM* f = Aperta();
    f->nodo_ = nodo;
    f->foglia_ = foglia;
    f->Apri();
    return f;
}

void FrmConnSRVTRM::RefreshLingua() {
    messaggio_->setText(Testo(170));
    FinestraConnessione::RefreshLingua();
}

void FrmConnSRVTRM::LoadGridConnessi() {
    const VistaConnessione v = LoadStatoConnessioneSRVTRM(nodo_, foglia_);
    MostraIntestazione(v);
    const bool diritto = PuoCambiareStatoLink();
    // This caption depends on the connection's state, so it is set on each load and not in
    // RefreshLingua.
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
    // An editor opened as a reply to a received message has DaConnessione false and stays open.
    if (WriMsgTerminali* w = WriMsgTerminali::Aperta(); w && w->DaConnessione()) w->close();
    FinestraConnessione::closeEvent(e);
}

} // namespace links
