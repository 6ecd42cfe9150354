#pragma once
// Routing of decoded events into the event core, the event 1 rules of the sectors of Zentar and
// type-12 panels, analog readings and their value-request marks, and the reload of a panel that
// a linked station reports as changed.
//
// A decoded event is: time text (16, 13 or 12 characters, or empty), key, type letter ("E", "P"
// raise; "X" raises without the side rules; "R" restores), event code 1..MaxCodEvento, zone
// number (0: the panel or sector itself).
#include "panelcomm/Indirizzi.h"
#include "panelcomm/ServiziLineeCentrali.h"

#include <QString>
#include <QVector>

namespace panels {
struct RecordPeriferica;
}

namespace panelcomm {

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
bool IsEventoZonaDiversa(int key, int codice, int zona);

} // namespace panelcomm
