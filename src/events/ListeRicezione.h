#pragma once
// The reception window's lists as data: the active-event list (one entry per listed active
// event: the rows of ListaEventi, ListaTE, ListaZone and ListaOeD, filed under an online key)
// and the panel list of one status icon. The event core changes them only through these
// routines; the reception window shows them.
//
// Every entry has an id of its own that no removal changes: the selection, the panel data card
// and the acknowledgement refer to entries by id, never by row index. An alarm that waits for
// acknowledgement stays listed when its zone is restored (marked restored, no longer counted as
// active) until it is acknowledged.
#include "events/ServiziEventi.h"
#include "panels/IndirizzoElemento.h"

#include <QDateTime>
#include <QString>
#include <QVector>

#include <vector>

namespace events {

struct RigaListaEventi {
    quint64 Id = 0;            // the entry's own number, 0 none
    int Key = -1;              // the online key the entry is filed under
    int KeyEvento = -1;        // the online key the event came with (its row text names it)
    int Codice = 0;            // event code (ListaTE)
    QString CodiceElemento;    // seven characters (ListaZone)
    QString OraeData;          // the queue record's 16-character time and date (ListaOeD)
    QString Testo;             // the row text (ListaEventi)
    QDateTime Ricevuta;        // when this station listed it (its own clock, not the panel's)
    bool AttesaAck = false;    // its alarm waits for acknowledgement
    bool Ripristinata = false; // restored while waiting for acknowledgement
};

// Oldest first; a new entry is appended. A copy, for the window and for tests: the event core's
// own look-ups below are indexed and do not walk the list.
QVector<RigaListaEventi> ListaEventiRicezione();
int NumRigheListaEventi();
// Row i (0 oldest) of the list; nullptr outside it. The id of row i (0 outside), the row of an
// id (-1 when it is not listed).
const RigaListaEventi* RigaLista(int i);
quint64 IdRigaListaEventi(int i);
const std::vector<quint64>& IdsListaEventi(); // every row's id, oldest first (ids grow)
template <class F> void PerOgniRiga(F&& f);   // every entry, oldest first, without copies
int RigaDiId(quint64 id);
const RigaListaEventi* EntrataDiId(quint64 id);
// Counts every change of either list, so a view redraws once per burst when it moved.
quint64 GenerazioneListe();

// The selected entry of ListaEventi (0 none); it follows its entry across removals.
quint64 IdSelezionato();
int RigaSelezionata();     // -1 none
void SelezionaRiga(int i); // -1 none
// Removes row i. The selection stays on its entry; when that entry is the one removed it moves
// to the row that takes its place (the previous one when it was the last); none when empty.
void RemRigaListaEventi(int i);
// The row text of row i (0 oldest); empty outside the list.
QString GetRigaListaEventi(int i);

// Keys of the panel list (the rows of ListaPeriferiche), each once.
const QVector<int>& ListaPerifericheRicezione();

// The key an entry of `codice` is filed under: for an all-sectors code on a panel with sectors
// the panel's lowest sector key, otherwise the key itself.
int KeyArchiviazione(int key, int codice);

// Appends one entry; a key of -1 adds nothing. Returns its id (0 when nothing was added).
quint64 AddEventoInLista(const QString& oraData, int key, int codice, const panels::IndirizzoElemento& a);
// Every entry of that key and code. `flagMappa` -1: an update, the map keeps its alarm.
void RemEventoDaLista(int key, int codice, int flagMappa);
// The newest entry of that key, code and element code, and only that one.
void RemEventoZonaDaLista(int key, int codice, const QString& codiceElemento, int flagMappa);
// Every entry filed under the key.
void RemPerifericaDaLista(int key);
// Acknowledgement: the newest active entry of that key, code and element waits for it; an
// acknowledgement ends the wait of the oldest entry waiting for it (and removes the entry when it
// was restored meanwhile and waits for nothing else). An update carries every wait of the entries
// it replaces to the new entry.
void SegnaAttesaAck(int key, int codice, const QString& codiceElemento);
bool IsAttesaAck(int key, int codice, const QString& codiceElemento);
void AckEseguito(int key, int codice, const QString& codiceElemento);

// The panel list of status icon `icona` (13 every key): filled anew (CaricaListaPeriferiche) or
// one key's membership recomputed from its event states after a change.
void CaricaListaPeriferiche(int icona);
// One online key into the panel list, once; a key that is not online (or deleted) stays out.
void AddPerifericaInLista(int key);
void AggiornaPerifericaInLista(int key);
// When the panel list shows status icon `icona`: the key is added when absent (as a code of the
// icon is activated), or its membership recomputed (after a code of the icon was reset).
void AddPerifericaSeIcona(int icona, int key);
void RemPerifericaSeIcona(int icona, int key);

// The row text of every listed entry made again, in the current language (after a change of
// language); the lists' generation moves on so the windows show them.
void RicomponiTestiListaEventi();

// Start-up: the panel list of all panels (status 13), the active-event list emptied.
void AzzeraListeRicezione();
void SvuotaListeRicezione(); // tests: both lists empty
void ResetListeRicezione();  // tests: both lists empty, ids from 1 again

namespace dettaglio {
const void* Righe();
void PerOgni(const void* righe, void (*fn)(const RigaListaEventi&, void*), void* dati);
} // namespace dettaglio
template <class F> void PerOgniRiga(F&& f) {
    dettaglio::PerOgni(
        dettaglio::Righe(), [](const RigaListaEventi& r, void* d) { (*static_cast<F*>(d))(r); }, &f);
}

} // namespace events
