#include "core/finestre/ListeAffiancate.h"

#include "core/finestre/Controlli.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

ListeAffiancate CreaListeAffiancate(QWidget* finestra, int allungamento) {
    ListeAffiancate e;
    e.Cornice = NuovoControllo<QGroupBox>(finestra, "frmlistaAlcune");
    e.Elenco0 = NuovoControllo<QGroupBox>(e.Cornice, "FrmElenchi(0)");
    e.Elenco1 = NuovoControllo<QGroupBox>(e.Cornice, "FrmElenchi(1)");
    e.Lista0 = NuovoControllo<QListWidget>(e.Elenco0, "ListaAlcune(0)");
    e.Lista1 = NuovoControllo<QListWidget>(e.Elenco1, "ListaAlcune(1)");
    (new QVBoxLayout(e.Elenco0))->addWidget(e.Lista0);
    (new QVBoxLayout(e.Elenco1))->addWidget(e.Lista1);
    e.Aggiungi = NuovoControllo<QPushButton>(e.Cornice, "AggiungiButton");
    e.Togli = NuovoControllo<QPushButton>(e.Cornice, "TogliButton");
    e.Registra = NuovoControllo<QPushButton>(finestra, "RegistraButton");
    e.Annulla = NuovoControllo<QPushButton>(finestra, "AnnullaButton");
    auto* centro = new QVBoxLayout;
    centro->addStretch(1);
    centro->addWidget(e.Aggiungi);
    centro->addWidget(e.Togli);
    centro->addStretch(1);
    auto* liste = new QHBoxLayout(e.Cornice);
    liste->addWidget(e.Elenco0, 1);
    liste->addLayout(centro);
    liste->addWidget(e.Elenco1, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(e.Registra);
    pulsanti->addWidget(e.Annulla);
    auto* l = new QVBoxLayout(finestra);
    l->addWidget(e.Cornice, allungamento);
    l->addLayout(pulsanti);
    return e;
}

QVector<int> DatiLista(const QListWidget* lista) {
    QVector<int> dati;
    for (int i = 0; i < lista->count(); ++i)
        dati << lista->item(i)->data(Qt::UserRole).toInt();
    return dati;
}

} // namespace core
