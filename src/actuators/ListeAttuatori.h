#pragma once
// What the device lists of the local actuators (relay cards, tape devices) share: this station's
// own devices stay ahead of every device a linked station delivered.
#include <QVector>

namespace actuators {

// Keeps the entries 1..numero that are this station's own (`proprio`(position)) and the others
// `tieni`(entry) keeps, own ones first, each group in list order; entry 0 stays unused.
template <class T, class Proprio, class Tieni>
void TieniPropriPrima(QVector<T>& lista, int& numero, Proprio&& proprio, Tieni&& tieni) {
    QVector<T> nuova(1), altri;
    for (int pos = 1; pos <= numero; ++pos) {
        const bool mio = proprio(pos); // may grow the list to `pos`
        if (pos >= lista.size()) break;
        if (mio)
            nuova.append(lista[pos]);
        else if (tieni(lista[pos]))
            altri.append(lista[pos]);
    }
    nuova.append(altri);
    lista = nuova;
    numero = int(lista.size()) - 1;
}

} // namespace actuators
