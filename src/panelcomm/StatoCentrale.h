#pragma once
// The status records of the maker's panels turned into events: the decoder of an RVX line's
// buffer and the bit rules that raise and restore the events of a panel sector.
#include <QString>

namespace panelcomm {

// The working values of the record being handled, module-wide as the rules read them. The
// decoder of RVX lines fills them, and so does the reader of the status records a Server
// forwards, before calling ElaboraStatoCentrale.
struct ValoriStatoRvx {
    int StatoA = 0;
    int AreaStato = 0; // 1..8; 99 all areas; 124 (or above 200) a missing answer
    int StatoB = 0;
    int StatoC = 0;
    int StatoD = 0;      // the low four bits of status byte D
    int ValoreStato = 0; // zone or value the record names
};
extern ValoriStatoRvx ValoriStato;
extern int ContaInvariati; // 1..50, one step per unchanged status of any panel

// One status record read from the node's BufferLinea, in either framing.
struct StatoLetto {
    int Indirizzo = 0; // the panel's address: its slot number
    int StatoA = 0;
    int Area = 0; // 9 read as 99
    int StatoB = 0;
    int StatoC = 0;
    int StatoD = 0; // low four bits
    int Valore = 0; // 0..145 or 151; 99 for an empty missing-answer record
    int Codice = 0; // value + 100 x the high four bits of D (type-2 panels)
};

// Takes the oldest record of the node's BufferLinea: false when there is none, or when it is not
// a record or carries nothing (the record is gone either way).
bool LeggiStatoSeriale(int nodo, StatoLetto& s);

// Decodes the oldest record of the node and runs the rules for its key: -1 when a valid record
// of a known key was handled, else 0. Every call takes one record off the buffer.
int DecodificaEventoSeriale(int nodo);

// Runs the rules for `key` on ValoriStato; `oraData` goes with every raised event.
void ElaboraStatoCentrale(const QString& oraData, int key);

// -1 when event `codice` with zone `n` may be raised on `key`, 0 when the reception window
// already lists it (a listed zone alarm is updated instead).
int IsEventoGiaPresente(const QString& oraData, int key, int codice, int n);

void ResetStatoCentrale(); // tests: working values and ContaInvariati back to 0, no bad flag reported

} // namespace panelcomm
