#pragma once
// What the relay and camera panels and the relay windows show, worked out without windows: the
// list rows, the icon grid (twips) and the label sizes, the check of a seconds field.
#include <QString>
#include <QVector>

#include <optional>

namespace actuators {

struct RecordIconaPannello {
    int Scheda = 0; // card (or camera server) position
    int Numero = 0; // relay (or channel) number
    double Left = 0, Top = 0;
};

extern QVector<RecordIconaPannello> IconePannelloRelay; // 1-based
extern int NumIconePannelloRelay;
extern int IconaRelaySelezionata;
extern bool PannelloRelayAperto;
extern bool ClickSchedaReleAperta;

// Sizes of the icon-size setting 0..3, in twips; nothing for any other value.
struct MisureIcone {
    int Icona, PassoDestra, PassoGiu, MargineDestro, RiservaBasso, EtichettaSotto, EtichettaSinistra,
        LarghezzaEtichetta, FontEtichetta;
};
std::optional<MisureIcone> MisureDimIcone(int dimIcone);

// Moves icon n (1-based) off the earlier icons: right by a step while it stays inside the window
// width less the right margin, else down a row, unless the window height less the bottom reserve
// is reached. The panels fill a grid left to right, then row by row.
void SeEsisteCambiaLeftTop(QVector<RecordIconaPannello>& icone, int n, double larghezza, double altezza,
                           int dimIcone);

struct RigaLista {
    QString Testo;
    int Dato = 0;
};
// Relay list rows of this station's cards, sorted: "01-007 Relay 007", card x 1000 + relay.
QVector<RigaLista> RigheListaRelay();
// The label of a relay icon: "01-007".
QString EtichettaRelay(int card, int relay);

// The seconds of a timed relay as typed: digits only, 1..99999; nothing for anything else.
std::optional<int> LeggiSecondi(const QString& testo);

// A number field's value as typed: digits only, from `minimo` to `massimo`; nothing for anything
// else (an empty field, a letter, a number out of range), which the window refuses.
std::optional<int> LeggiNumeroCampo(const QString& testo, int minimo, int massimo);

void ResetPannelli(); // tests

} // namespace actuators
