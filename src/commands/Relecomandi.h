#pragma once
// The output and element command window FrmRelecomandi: the outputs of one panel or, on a
// Vendrasol panel, its transmission devices, zone elements, actuation members or zones, and the
// command each button sends to every selected entry. The window shows what is decided here.
#include "panels/RecordPeriferica.h"

#include <QString>
#include <QVector>

#include <array>

namespace commands {

constexpr int FinestraRelecomandi = 23;

extern int KeyRelecomandi;      // the window's key on the activation stack
extern int TipoFinestraComando; // the list: 18, 28, 113, 114 or 117

enum ListaRelecomandi {
    ListaUscite = 18,
    ListaDevice = 28,
    ListaElementi = 113,
    ListaAttuazioni = 114,
    ListaZone = 117
};

struct RigaRelecomandi {
    QString Testo;
    int Dato = 0; // the element number its commands carry
    bool operator==(const RigaRelecomandi&) const = default;
};
// The rows of list `lista` of the panel (only the outputs for a panel that is not Vendrasol).
QVector<RigaRelecomandi> RigheRelecomandi(const panels::RecordPeriferica& p, int lista);

struct PulsanteRelecomandi {
    bool Visibile = false;
    int Testo = 0;
    int Testo2 = 0; // appended after a blank
};
struct AspettoRelecomandi {
    int Titolo = 575; // LblLista
    std::array<PulsanteRelecomandi, 4> Pulsanti{};
};
AspettoRelecomandi AspettoFinestraRelecomandi(int tipo, int lista);

// One step of a button on one entry.
struct PassoRelecomandi {
    enum Genere { Comando, Impulso, Reset } Tipo = Comando;
    int Codice = 0;
    int Spento = 0;      // Impulso: the code of the delayed "off"
    bool Marcato = true; // carries the operator's code and the command origin
    int RitardoMs = 0;   // Impulso
    bool operator==(const PassoRelecomandi&) const = default;
};
// The steps of button `bottone` (0..3) on each entry; empty for a button with no command.
QVector<PassoRelecomandi> PassiRelecomandi(int tipo, int lista, int bottone);
// The window stays open after the commands (Vendrasol actuations and unknown lists).
bool RestaApertaRelecomandi(int tipo, int lista);

// A button on the selected entries (their item data): false, and a beep, when none is selected;
// otherwise the commands are queued on the key's line. `chiudi` tells whether the window unloads.
bool ComandoRelecomandi(int key, int lista, int bottone, const QVector<int>& dati, bool& chiudi);

// Opening and unloading: the open flag, the main window's active flag and the stack entry.
void CaricaRelecomandi();
void ScaricaRelecomandi();

void ResetRelecomandi(); // tests

} // namespace commands
