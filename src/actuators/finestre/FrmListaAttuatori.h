#pragma once
// The list windows of the relays, the camera channels and the tape commands: one row per point of
// this station; a row (or the open button) opens the point's settings window.
#include "actuators/PannelloIcone.h"

#include <QVector>
#include <QWidget>

#include <functional>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace actuators {

class FrmListaAttuatori : public QWidget {
    Q_OBJECT
public:
    // What one list shows: its names (window, frame, list, open button), its caption text, its
    // rows, and how a row's number opens its settings window.
    struct Genere {
        const char* Finestra;
        const char* Cornice;
        const char* Lista;
        const char* Apri;
        int Testo;
        std::function<QVector<RigaLista>()> Righe;
        std::function<void(int dato)> ApriImpostazioni;
    };

    void LoadLR();
    void RefreshLingua();
    void ClickApri();
    void ClickChiudi();
    QListWidget* Lista() const { return lista_; }

protected:
    explicit FrmListaAttuatori(Genere genere);
    // The one window of a kind: made at its first showing, refreshed at every one.
    template <class F> static F* MostraUnica(F*& istanza) {
        if (!istanza) istanza = new F;
        istanza->MostraAggiornata();
        return istanza;
    }

private:
    void MostraAggiornata();
    Genere genere_;
    QGroupBox* cornice_ = nullptr;
    QListWidget* lista_ = nullptr;
    QPushButton *apri_ = nullptr, *chiudi_ = nullptr;
};

} // namespace actuators
