#pragma once
// The exclusion and inclusion windows as the logic sees them: the zone window FrmEsclusione (the
// sensors of a Ruvex or Zentar panel) and the slot-panel window FrmPEsclusione (the channels and
// module sensors of one line of a Tarvesco slot), their rows, and the commands their button
// queues. The windows mirror these lists and hand back what the operator selected.
#include <QString>
#include <QVector>

namespace commands {

constexpr int CodiceFinestraEsclusione = 12;
constexpr int CodiceFinestraPEsclusione = 22;
constexpr int EventoZonaEsclusa = 10; // the event a Ruvex panel reports for an excluded zone

extern bool EsclusioneAperta;
extern bool PEsclusioneAperta;

struct RigaLista {
    QString Testo;
    int Dato = 0; // item data
    bool Selezionata = false;
};

// ---- zone window -----------------------------------------------------------------------------
void SetIncludiEsclusione(bool includi); // SetIncludi: true inclusion, false exclusion
bool IncludiEsclusione();
// The rows for `key`: sensors 1..count of the panel, not above the type's highest number, not
// free, and of the key's sector on a panel with sectors; " n description", item data n.
QVector<RigaLista> RigheZoneEsclusione(int key);
// The window loads on KeyEsclusione: flags, stack entry, its rows with the first one selected.
void CaricaEsclusione();
QString CaptionEsclusione();               // text 604 (inclusion) or 250, a blank, the key's name
int TestoEscludiButton();                  // 572 (inclusion) or 251
QVector<RigaLista>& ListaZoneEsclusione(); // the window's rows, selections included
// EscludiButton: Zentar panels get command 9 (inclusion) or 8 for every selected sensor, number
// less 1; the other panels command 6 with number 0, which the queue completes with the selected
// zones (PrendiZoneSelezionate). In inclusion mode a Ruvex panel is sent only the zones it
// reports excluded, since command 6 toggles a zone. Then the window unloads.
void EscludiButton();
void ScaricaEsclusione();
// For the command queue's command 6 with number 0 on `key`: the selected zones in list order (in
// inclusion mode only the excluded ones), their selection cleared. None while the window is not
// open on that key.
QVector<int> PrendiZoneSelezionate(int key);

// ---- slot-panel window -----------------------------------------------------------------------
enum ListaZms { Canali = 0, Modulo1 = 1, Modulo2 = 2 }; // the option buttons ZMS(0..2)

struct StatoPEsclusione {
    int IdxPeriferica = 0;
    int Slot = 0;
    int Linea = 0; // 1 or 2; 0 none
    int Zms = Modulo1;
    QVector<RigaLista> Slot_, Linee, Zone;
    bool SlotVisibili = false;  // ListaSlot
    bool LineeVisibili = false; // ListaLinee, ListaZone and the option buttons
};
extern StatoPEsclusione PEsclusione;

void SetIncludiPEsclusione(bool includi);
void CaricaPEsclusione(); // the window loads on KeyPEsclusione
QString CaptionPEsclusione();
int TestoPEscludiButton();
void LoadListaSlot();
void ClickSlot(int riga);  // the slot of row `riga`, then its lines
void LoadListaLinee();     // the lines of PEsclusione.Slot
void ClickLinea(int riga); // line riga + 1, then its list
void ClickZms(int zms);
void LoadListaZMS();
QVector<RigaLista> LoadListaZone(int idxPeriferica, int slot, int linea); // channels 1..99
QVector<RigaLista> LoadListaSensoriSlot(int idxPeriferica, int slot, int linea, int modulo);
// Element number of a point: line, slot, part (2 channels, 0 module 1, 1 module 2), point.
int NumeroElementoSlot(int linea, int slot, int zms, int punto);
void PEscludiButton(); // the commands for every selected row of PEsclusione.Zone, then unload
void ScaricaPEsclusione();

void ResetEsclusioni(); // tests: both windows closed, empty lists

} // namespace commands
