#pragma once
// What the sector, slot, line, sensor and new-number windows decide without widgets: their row
// texts, the EPROM-code rule, the proposals and limits of new numbers, the boxes that are
// bounded, the removal of a map and the creation of free entries for a number accepted.
#include "panels/ImpostaPeriferica.h"
#include "panels/RecordPeriferica.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace panels {

// Sector list: "n descrizione", n in one digit under 10 sectors, else two; item data n.
QVector<RigaLista> RigheSettori(const RecordPeriferica& p, int tipo);
// Sector-window header: " 000-n descrizione".
QString TestataSettore(const RecordPeriferica& p, int n);

// Slot window: the two-character EPROM code is two of "a".."z" and "0".."9".
bool CodiceEpromValido(const QString& codice);
QString LetteraTipoSlot(int tipoSlot); // "i", "j", "k", "l"; empty outside 0..3
// Lines of a type 0 slot (eight) or of a type 1 slot (two); none for the others.
QStringList RigheLinee(const RecordSlot& s, int tipoSlot);

// Module sensor rows "NN - ZZ descrizione" (by zone "ZZ - NN descrizione"), sorted; item data n.
QVector<RigaLista> RigheModulo(const RecordModulo& m, bool perZona);
// After the sorted module rows: one above the last, else the first free of 1..99, else 100.
int NuovoNumSensoreModulo(const QVector<RigaLista>& righe, const RecordModulo& m);

// Map list of a line or sensor: entry r (1..4) removed, the later ones moved up, the last used
// one cleared. Returns the map files left, in order.
QStringList TogliMappa(RecordSensore& s, int r);
QStringList MappeSensore(const RecordSensore& s); // up to the first empty one

// The sensor-window caption: text 118 (or 696 for a zone element), the number, and for a Zentar
// panel "-" and its zone address.
QString CaptionSensore(int tipo, int numero, bool elementoZona);
// The sector typed in a sensor's sector box: digits only, 1..NumSettoriTipo of the type
// (auxiliary inputs: 1..8); nothing for anything else, which the window refuses.
std::optional<int> LeggiSettore(const QString& testo, int massimo);
// Sector n of the panel is enabled: a sensor or an input put in another would report into a sector
// the station does not follow.
bool SettoreAbilitato(const RecordPeriferica& p, int n);
constexpr int MaxSettoreAusiliare = 8;
// Row of the analog sensor's zone list for a stored zone; outside 1..99 the row of zone 1.
int RigaZonaSensore(int zona);
// The 99 zone rows of an analog line; and naming zone z (1..99), which grows the line's list.
QStringList RigheZoneLinea(const RecordLinea& l);
bool NominaZonaLinea(RecordLinea& l, int z, const QString& nome); // false: nothing stored

// New-number prompts. Each grows the list for an accepted number and answers whether the entry
// is free (the caller then opens the editor on it).
bool AccettaNumSensore(RecordPeriferica& p, int tipo, int n);
bool AccettaNumSensoreModulo(RecordModulo& m, int n);
constexpr int MaxZoneElenco = 654;
// Zone z (1..9998), element e (1..99): k is the zone's position, made when new (not beyond 654).
bool AccettaElemento(RecordPeriferica& p, int z, int e, int& k);
bool AccettaAttuazione(RecordPeriferica& p, int a, int e, int& k);
// A zone z not in the panel's list yet that the list has no room for (at most 654 zones).
bool ZonaSenzaPosto(const RecordPeriferica& p, int z);
enum class EsitoZona { Ignorato, Rifiutato, Pieno, Registrato };
// A new zone (nuova) takes a number not in use; an existing one is the entry `posizione`.
EsitoZona RegistraZona(RecordPeriferica& p, bool nuova, int posizione, int z, const QString& descrizione,
                       int tipoIcone);

} // namespace panels
