/*
 * Creates and fills the trigger grid and removes entries from it. Rows carry the index of their
 * trigger in the caller's list, and a removal only marks that trigger with -1 and hides its row,
 * so the other indexes stay valid until the list is saved.
 */
#include "actuators/finestre/GrigliaAutomatici.h"

#include "actuators/finestre/FinestraAttuatori.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>

namespace actuators {

QTableWidget* NuovaGrigliaAutomatici(QWidget* genitore) {
    auto* g = new QTableWidget(0, 4, genitore);
    g->setObjectName(QStringLiteral("GridAuto"));
    g->setHorizontalHeaderLabels({Testo(438), Testo(429), Testo(132), Testo(118)});
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

void RiempiGrigliaAutomatici(QTableWidget* g, const panels::ListaAutomatici& lista, int numero) {
    g->setRowCount(0);
    for (int i = 1; i <= numero && i < lista.size(); ++i) {
        const panels::RecordAutomatico& a = lista[i];
        const int riga = g->rowCount();
        g->insertRow(riga);
        // Event 7 on panel 12, sector 3, reads 007, 012, 3; a panel code of 0 or less reads ---,
        // and a trigger for all zones shows * in place of the element's code.
        const QStringList celle{
            QStringLiteral("%1").arg(a.TipoEvento, 3, 10, QLatin1Char('0')),
            a.CodPeriferica <= 0 ? QStringLiteral("---")
                                 : QStringLiteral("%1").arg(a.CodPeriferica, 3, 10, QLatin1Char('0')),
            QString::number(a.Settore), a.PerTutteLeZone ? QStringLiteral("*") : a.Elemento.Codice};
        for (int c = 0; c < celle.size(); ++c) {
            auto* voce = new QTableWidgetItem(celle[c]);
            voce->setData(Qt::UserRole, i);
            g->setItem(riga, c, voce);
        }
        // Triggers already marked deleted keep a row, but a hidden one.
        g->setRowHidden(riga, a.TipoEvento == -1);
    }
}

bool TogliAutomaticoSelezionato(QTableWidget* g, panels::ListaAutomatici& lista) {
    const int riga = g->currentRow();
    // A removed row can remain the current one, so the hidden test makes a second press beep
    // instead of removing it twice.
    if (riga < 0 || !g->item(riga, 0) || g->isRowHidden(riga)) {
        QApplication::beep();
        return false;
    }
    const int i = g->item(riga, 0)->data(Qt::UserRole).toInt();
    if (i >= 1 && i < lista.size()) lista[i].TipoEvento = -1;
    g->setRowHidden(riga, true);
    return true;
}

} // namespace actuators
