#pragma once
// Routing of decoded events into the event core, the event 1 rules of the sectors of Zentar and
// type-12 panels, analog readings and their value-request marks, and the reload of a panel that
// a linked station reports as changed.
//
// A decoded event is: time text (16, 13 or 12 characters, or empty), key, type letter ("E", "P"
// raise; "X" raises without the side rules; "R" restores), event code 1..MaxCodEvento, zone
// number (0: the panel or sector itself).
#include "panelcomm/Indirizzi.h"

#include <QString>
#include <QVector>

namespace panels {
struct RecordPeriferica;
}

namespace panelcomm {

// `codiceElemento`, when given, is the element the sender named (a "Z" record): the event's
// address is that element, not the one derived from the zone number.
void SmistaEvento(const QString& oraData, int key, const QString& tipo, int codice, int zona,
                  const QString& codiceElemento = QString());
// The decoders' entry into the event core: only codes 1..MaxCodEvento marked EventodiCentrale;
// zone level when the zone is not 0 and the code is a zone code, else panel level.
// EventoAllarme writes the received row for codes marked EventoinArchivio; EventoRipristino never.
void EventoAllarme(const QString& oraData, int key, int codice, int zona);
void EventoRipristino(const QString& oraData, int key, int codice, int zona);
void AggiornaEventoSettori(const QString& oraData, int key);  // Zentar panels
void AggiornaEventoCentrale(const QString& oraData, int key); // type-12 panels

// An analog reading (a RecordValoreAnalogico text) of an element of the key's panel: queued on
// events::CodaValoriAnalogici when its value was asked for, always listed, forwarded to the
// Terminals when `inoltra`. A text too short for an element code is logged and dropped.
void RiceviValoreAnalogico(int key, const QString& record, bool inoltra);
void SetValoreRichiesto(int key, const IndirizzoElemento& a);
int TogliValoreRichiesto(int key, const IndirizzoElemento& a); // the mark (-1 / 0), then cleared

// True when the reception window lists `codice` for `key` with the same element code as the
// event's address (Uguale), or with another element code (Diversa).
bool IsEventoZonaUguale(int key, int codice, int zona);
bool IsEventoZonaDiversa(int key, int codice, int zona);

// Reads the panel again from its server's panel database and aligns its keys. The panel in
// memory is replaced only when the read found it; otherwise it and its keys stay as they are.
void RicaricaPeriferica(int nodo, int item, int key, int servId, int codPeriferica);

// ---- services of the event core and of other subsystems used here ------------------------------
// Defaults call the real routines where they exist; tests install a recording one.
struct RigaRicezione { // one row of the reception window's active-event list
    int Key = -1;
    int Codice = 0;
    QString CodiceElemento;
};

class ServiziSmistamento {
public:
    virtual ~ServiziSmistamento() = default;
    virtual void AttivaEventoZona(const QString& oraData, int key, int codice, int zona);
    virtual void AttivaEventoPeriferica(const QString& oraData, int key, int codice);
    virtual void RipristinaEventoZona(int key, int codice, int zona);
    virtual void RipristinaEventoPeriferica(int key, int codice);
    virtual void RegEventoRicevuto(const QString& oraData, int key, int codice, int zona);
    virtual void AggiungiVA(const QString& testo);                              // analog value list
    virtual void InviaValoreAnalogicoTerminali(int key, const QString& record); // "V" to Terminals
    virtual QVector<RigaRicezione> RigheRicezione(); // active entries, oldest first (not restored ones)
    // Reads one panel from the panel database of the link's server; false when not found or
    // the read failed.
    virtual bool LoadPeriferica(int nodo, int item, int servId, int codPeriferica,
                                panels::RecordPeriferica& periferica);
    virtual void AggiornaVisteRicarica(); // reception list and icons, map list, map and macro items
};
ServiziSmistamento& serviziSmistamento();
void ImpostaServiziSmistamento(ServiziSmistamento* s); // nullptr: the default

} // namespace panelcomm
