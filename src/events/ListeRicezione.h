#pragma once
// The reception window's lists as data: the active-event list (one entry per listed active
// event: the rows of ListaEventi, ListaTE, ListaZone and ListaOeD, filed under an online key)
// and the panel list of one status icon. The event core changes them only through these
// routines; the reception window shows them.
#include "panels/IndirizzoElemento.h"

#include <QString>
#include <QVector>

namespace events {

struct RigaListaEventi {
    int Key = -1;           // the online key the entry is filed under
    int Codice = 0;         // event code (ListaTE)
    QString CodiceElemento; // seven characters (ListaZone)
    QString OraeData;       // the queue record's 16-character time and date (ListaOeD)
    QString Testo;          // the row text (ListaEventi)
};

// Oldest first; a new entry is appended. A copy, for the window and for tests: the event core's
// own look-ups below are indexed and do not walk the list.
QVector<RigaListaEventi> ListaEventiRicezione();
int NumRigheListaEventi();
// Keys of the panel list (the rows of ListaPeriferiche), in the order added.
const QVector<int>& ListaPerifericheRicezione();

// The key an entry of `codice` is filed under: for an all-sectors code on a panel with sectors
// the panel's lowest sector key, otherwise the key itself.
int KeyArchiviazione(int key, int codice);

// Appends one entry; a key of -1 adds nothing.
void AddEventoInLista(const QString& oraData, int key, int codice, const panels::IndirizzoElemento& a);
// Every entry of that key and code. `flagMappa` -1: an update, the map keeps its alarm.
void RemEventoDaLista(int key, int codice, int flagMappa);
// The newest entry of that key, code and element code, and only that one.
void RemEventoZonaDaLista(int key, int codice, const QString& codiceElemento, int flagMappa);
// Every entry filed under the key.
void RemPerifericaDaLista(int key);
// The list holds `codice` for `key` with this element code (uguale) or with another one.
bool IsEventoInLista(int key, int codice, const QString& codiceElemento, bool uguale);
// The list holds `codice` for `key`, with any element.
bool IsCodiceInLista(int key, int codice);

// When the panel list shows status icon `icona`, add the key / remove its first row.
void AddPerifericaSeIcona(int icona, int key);
void RemPerifericaSeIcona(int icona, int key);
void AddPerifericaInLista(int key);

// Start-up: the panel list of all panels (status 13), the active-event list emptied.
void AzzeraListeRicezione();
void SvuotaListeRicezione(); // tests: both lists empty
void ResetListeRicezione();  // tests: both lists empty, row numbers from 1 again

} // namespace events
