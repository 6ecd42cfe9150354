/*
 * Lays a window out as a vertical column; making the QVBoxLayout with finestra installs it there,
 * so the window must not have a layout yet.
 */
#include "core/finestre/ColonnaPulsanti.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace core {

QVBoxLayout* ColonnaPulsanti(QWidget* finestra, std::initializer_list<QWidget*> sopra,
                             std::initializer_list<QWidget*> pulsanti) {
    auto* riga = new QHBoxLayout;
    for (QWidget* p : pulsanti)
        riga->addWidget(p);
    auto* l = new QVBoxLayout(finestra);
    for (QWidget* w : sopra)
        l->addWidget(w);
    l->addLayout(riga);
    return l;
}

} // namespace core
