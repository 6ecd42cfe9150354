#include "core/finestre/Controlli.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

ListaConPulsanti CreaListaConPulsanti(QWidget* finestra, const char* cornice, const char* lista,
                                      const char* apri) {
    ListaConPulsanti e;
    e.Cornice = NuovoControllo<QGroupBox>(finestra, cornice);
    e.Lista = NuovoControllo<QListWidget>(e.Cornice, lista);
    e.Lista->setSortingEnabled(true);
    (new QVBoxLayout(e.Cornice))->addWidget(e.Lista);
    e.Nuova = NuovoControllo<QPushButton>(finestra, "NuovaButton");
    e.Apri = NuovoControllo<QPushButton>(finestra, apri);
    e.Cancella = NuovoControllo<QPushButton>(finestra, "CancellaButton");
    e.Chiudi = NuovoControllo<QPushButton>(finestra, "ChiudiButton");
    auto* pulsanti = new QHBoxLayout;
    for (QPushButton* b : {e.Nuova, e.Apri, e.Cancella, e.Chiudi})
        pulsanti->addWidget(b);
    auto* l = new QVBoxLayout(finestra);
    l->addWidget(e.Cornice);
    l->addLayout(pulsanti);
    finestra->resize(440, 400);
    return e;
}

} // namespace core
