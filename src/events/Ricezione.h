#pragma once
// The reception window's logic: what is brought up after each event, the one redraw per burst,
// the status icons, the panel data card's events and icons, the operator's selections and
// buttons, and the open-zones timer. The windows show what this decides; the shell and the maps
// answer through ServiziRicezione.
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

// What the reception logic asks of the shell, the maps and the windows. The default is a station
// with no main window up and no maps: nothing is brought up, nothing is drawn.
class ServiziRicezione {
public:
    virtual ~ServiziRicezione() = default;
    virtual bool FinestraPrincipaleAttiva();
    virtual bool MappeAbilitate();
    virtual bool MappaAperta();      // a bitmap or drawing map window is open
    virtual int IdxMappaAperta();    // -1 none
    virtual int PrioritaMappa();     // of the shown map
    virtual bool IsMappaMain(int m); // a main map
    virtual bool MappaConAllarmi(int m);
    virtual int CercaMappaElemento(int key, const QString& codiceElemento); // -1 none
    virtual int CercaMappaTelecamera(int server, int canale);               // -1 none
    virtual bool MappaContienePeriferica(int m, int key);
    virtual void AccodaMappaAllarme(int m);
    virtual void RipristinaAllarmeMappa(int key, const QString& codiceElemento);
    virtual void AzzeraAllarmiMappePeriferica(int key);
    virtual void ChiudiPopup(); // the one open pop-up
    virtual void MostraMappa(int m, int priorita);
    virtual void AggiornaStatoMappa();
    virtual void SetBottoniComandi(int key); // the open command window is on this key
    // Windows of this subsystem (the shell shows them without taking the focus).
    // After an event: shows it without taking the focus and pushes window code 5.
    virtual bool MostraRicezione();
    virtual bool ApriFinestraRicezione(); // from the menu: shown and activated by the caller
    virtual bool RicezioneMostrata();
    virtual void RicezioneChiusa(); // its close button: the window below is re-activated
    virtual bool MostraScheda();    // the card on KeyScheda (pushes window code 2)
    virtual void ChiudiScheda();    // ChiudiSchedaAttiva
    virtual void SchedaChiusa();    // the card went: its stack entry goes
    virtual void AggiornaViste();   // the lists and icons of the open windows, once per burst
    virtual bool MostraFrmAck();
    virtual void MostraLedAck(int n); // n records on show and waiting; 0 hides the light
    virtual bool MostraFrmEventi();
    virtual void CaricaComandi(int key);     // the command window
    virtual void MostraTelecomandi(int key); // the telecommand window
    virtual void Beep();
    virtual void MinimizzaFinestre(); // a double click on the reception window or the card
};
ServiziRicezione& serviziRicezione();
void ImpostaServiziRicezione(ServiziRicezione* s); // does not take ownership; nullptr restores the default

// After each record (PescaEvento): the level of the event, then the views to bring up.
int LivelloEvento(int key, const panels::IndirizzoElemento& a, int codice);
void UpdateShowEvento(int key, const panels::IndirizzoElemento& a, int codice);
// After a burst: icons, the card and the map when marked, the windows' lists once.
void UpdateShow();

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
