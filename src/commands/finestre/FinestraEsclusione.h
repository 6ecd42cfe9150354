#pragma once
// What the zone window and the slot-panel window share: the panel caption, the list of zones or
// sensors to exclude or include, the exclude (or include) button and the close button, and how
// the window comes up. Each window gives its names, the lists above its buttons and its button's
// work.
#include "commands/Esclusioni.h"

#include <QWidget>

class QLabel;
class QLayout;
class QListWidget;
class QPushButton;

namespace commands {

class FinestraEsclusione : public QWidget {
    Q_OBJECT
protected:
    // The window `nome`, its exclude button `nomeEscludi` and close button `nomeChiudi`.
    FinestraEsclusione(const char* nome, const char* nomeEscludi, const char* nomeChiudi);
    // The window's parts from the top: the caption, `sopra` (may be null), `liste`, the buttons.
    void Disponi(QLayout* sopra, QLayout* liste);
    // Caption and button text in the window's language, sized, centred, shown and active.
    void Presenta(const QString& caption, int testoEscludi);
    // The operator's selection of the zone list into `righe`, row by row.
    void LeggiSelezione(QVector<RigaLista>& righe) const;

    QLabel* pannello_ = nullptr;
    QListWidget* zone_ = nullptr;
    QPushButton *escludi_ = nullptr, *chiudi_ = nullptr;
};

} // namespace commands
