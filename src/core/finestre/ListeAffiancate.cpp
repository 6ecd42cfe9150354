/*
 * Builds a window's pair of lists and returns pointers to the widgets, which the window and its
 * frames own as children. CreaListeAffiancate makes the widgets, then leaves the row of lists and
 * the foot to the two layout helpers. DatiLista reads a list back as numbers.
 */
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
    AffiancaElenchi(e.Cornice, e.Elenco0, e.Aggiungi, e.Togli, e.Elenco1);
    QHBoxLayout* pulsanti = PiedeRegistraAnnulla(e.Registra, e.Annulla);
    // The window must have no layout yet: Qt refuses to set a second one.
    auto* l = new QVBoxLayout(finestra);
    l->addWidget(e.Cornice, allungamento);
    l->addLayout(pulsanti);
    return e;
}

QHBoxLayout* AffiancaElenchi(QWidget* padre, QWidget* elenco0, QWidget* aggiungi, QWidget* togli,
                             QWidget* elenco1) {
    auto* centro = new QVBoxLayout;
    centro->addStretch(1);
    centro->addWidget(aggiungi);
    centro->addWidget(togli);
    centro->addStretch(1);
    auto* liste = new QHBoxLayout(padre);
    // Both lists have stretch 1 and the buttons' column 0, so extra width is split evenly between
    // the lists.
    liste->addWidget(elenco0, 1);
    liste->addLayout(centro);
    liste->addWidget(elenco1, 1);
    return liste;
}

QHBoxLayout* PiedeRegistraAnnulla(QWidget* registra, QWidget* annulla) {
    // Made without a parent: the caller must add it to a layout, which then owns it.
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(registra);
    pulsanti->addWidget(annulla);
    return pulsanti;
}

// An entry with no number under Qt::UserRole gives 0, so the result keeps one value per entry.
QVector<int> DatiLista(const QListWidget* lista) {
    QVector<int> dati;
    for (int i = 0; i < lista->count(); ++i)
        dati << lista->item(i)->data(Qt::UserRole).toInt();
    return dati;
}

} // namespace core
