#pragma once
// The reception window's logic: what is brought up after each event, the one redraw per burst,
// the status icons, the panel data card's events and icons, the operator's selections and
// buttons, and the open-zones timer. The windows show what this decides; the shell and the maps
// answer through ServiziRicezione.
#include "events/ServiziEventi.h"
#include "panels/IndirizzoElemento.h"

#include <QDateTime>
#include <QString>
#include <QVector>

#include <array>

namespace events {

extern int ZonaRicezione;         // element number of the selected event row
extern QString ElementoRicezione; // its seven-character element code
extern int PaginaScheda;          // level of the event the card was opened for (0 by hand)

constexpr int NumIconeRicezione = 18; // Img(0)..Img(13) and Img(17), the camera icon
constexpr int IconaTuttiPannelli = 13;
constexpr int IconaTelecamere = 17;
constexpr int NumIconeScheda = 12;

// After each record (PescaEvento): the level of the event, then the views to bring up.
int LivelloEvento(int key, const panels::IndirizzoElemento& a, int codice);
void UpdateShowEvento(int key, const panels::IndirizzoElemento& a, int codice);
// After a login: the events that came while the main window was not active are shown as each was
// to be shown, in their order (the reception window, the card, the map).
void MostraEventiTrattenuti();
// After a burst: icons, the card and the map when marked, the windows' lists once.
void UpdateShow();
// The lists changed since the last UpdateShow; MostraListeCambiate runs it then. Whatever changes
// the lists outside a burst of the event queue (an acknowledgement, the open-zones timer's resets)
// shows the change at once through it, and the main Tick catches any other.
bool ListeDaMostrare();
void MostraListeCambiate();

// Whether the map of an event is brought up, given the card and the shown map (step 6.3):
// mappaIdx -1 is "no map shown".
bool MostraMappaEvento(int livello, bool schedaAperta, int paginaScheda, bool mappaAperta, int prioritaMappa,
                       int idxMappaAperta, bool mappaMain, bool mappaConAllarmi);
// Whether the card is brought up for an event of `livello` (step 7).
bool MostraSchedaEvento(int livello, bool schedaAperta, int paginaScheda, bool mappaAperta,
                        int prioritaMappa);

// Two keys name the same view of an entry: equal, or of one panel for an all-sectors code.
bool IsEventoChiave(int keyEvento, int keyVista, int codice);

// Lit status icons of the reception window and of the card.
std::array<bool, NumIconeRicezione> IconeRicezione(bool img13Visibile, bool camereVisibili,
                                                   bool listaTelecamereVisibile);
std::array<bool, NumIconeScheda> IconeScheda(int key);
// The card's events: ids of the entries of KeyScheda, newest first.
QVector<quint64> CaricaEventiScheda(int key);

// The pending-acknowledgement light: the count shows while the window is open and records wait.
void AggiornaLedAck();

// Operator actions on the reception window.
void ClickListaEventi(int riga);
void ClickListaPeriferiche(int key);
bool SchedaButton(); // false: nothing (no key selected)
bool ComandiButton();
// The card's map button: the map that shows the card's panel sector, with priority 0; false
// when maps are off or no map shows it.
bool MappaSchedaButton();
bool TelecomandiButton();
// The telecommand window on a key (the reception window's action 21, the panel data card's 24):
// only when the operator may command the panel in category 3, through the password window when
// the category asks for it. False, with nothing opened, when the right is missing.
bool ApriTelecomandi(int key, int azione);
bool TelecomandiPermessi(int key); // the buttons that open it are enabled
void SpegniButton();

// The open-zones timer. A row is old enough when, by this station's clock, the minute it was
// listed in lies two or more minutes before the current one (10:59:30 resets from 11:01:00 on),
// across hours and days alike.
bool IsRigaVecchia(const QDateTime& ricevuta, const QDateTime& adesso);
void TimerZoneAperte(); // the handler: the work on every second tick

void ResetRicezione(); // tests: selections none, default services, tick count 0

} // namespace events
