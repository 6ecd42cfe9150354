#pragma once
// Services of the event handling that the start-up, the main Tick, the command timers and the
// menus call, and what the subsystems below use of it: the event code table, the command queues,
// the event rows, the time text, the element descriptions, the sound, the forwarding to
// Terminals and the reception's services. The windows are shown through serviziRicezione(),
// which the shell installs; without it their Mostra... routines show nothing and return false.
#include "events/RecordEventi.h"
#include "panels/IndirizzoElemento.h"
#include "panels/RecordPeriferica.h"
#include "platform/CodaStringhe.h"

#include <QString>
#include <QVector>

namespace events {

// Start-up (LoadCodEventi: CodiciEvento.h).
void InitFiltraEvento(); // empty, called once by the start-up
void InitRicezione();    // clears the monitoring windows' open flags and the active-event lists

// Main Tick (PescaEvento: ElaborazioneEventi.h; StampaCodaEventi: StampaEventi.h).
void InviaCodaTerminali();              // forwards every record of CodaTerminali to its Terminals
extern int RecordTerminaliNonInoltrati; // records InviaCodaTerminali could not deliver, since start-up
// Records held back from admitted stations that had not asked for their states yet, since start-up.
extern int RecordTerminaliTrattenuti;
void AzzeraRecordTrattenuti();
// UpdateShow (the views once per burst): Ricezione.h.
bool MostraFrmAck(); // the acknowledgement window (sets AckAperta while open); false: not shown

// Sound of an event (GestisciSirena: below) and its silencing (TacitaAllarme): Sirena.h.

// Command timers (PescaComando, PescaComandoRitardato): CodeComandi.h.

// Texts (GetDataOraCorrente, GetDescrEvento: below).
void AggiornaLedMsgTerminali();

// Windows of the menus.
bool MostraFrmRicezione(); // reception window (window code 5)
bool MostraFrmEventi();    // per-event settings

// ---- what the floors below use ----------------------------------------------------------------
// The event code table (GlobaliEventi.h, CodiciEvento.h).
extern QVector<RecordCodEvento> CodiciEvento; // index 0 unused; size MaxCodEvento + 1
extern int MaxCodEvento;
bool IsCodiceValido(int codice); // 1..MaxCodEvento, with its entry present
// The entry of a valid code; callers test IsCodiceValido first.
const RecordCodEvento& CodEvento(int codice);

// Description in the current language (text NumLang), or "Evento " and the code in three digits
// when the code is out of range or has no text.
QString GetDescrEvento(int codice);

// The code applies to this station: a Terminal, a family flag with a line or board of that
// family, or no family flag at all.
bool IsEventoAbilitato(int codice);

// The type of the key's panel is 3, 5 or 6 / 7..10 / 11 / 2 / 12; false for a key that is not
// a live entry of the online table or has no panel.
bool IsKeyTarvesco(int key);
bool IsKeyZentar(int key);
bool IsKeyVendrasol(int key);
bool IsPerifericaTipo2(int key);
bool IsKeyTipo12(int key);
// The type of the key's panel, -1 when the key is not live or has no panel.
int TipoPerifericaKey(int key);

// Received station messages (GlobaliEventi.h).
extern platform::CodaStringhe CodaMsgTerminali;

// The command queues (CodeComandi.h).
// Queue a command for `key` (command 6 is expanded; a negative command is queued as its positive
// value without the expansion). An unreadable key, or a value that does not fit, is logged and
// nothing is queued.
void NuovoComandoInCoda(int key, int comando, int numero, bool registra, const QString& operatore,
                        int origine);
void AccodaTelecomando(int key, int comando, int impulsi, int numTelecomando, int stato,
                       const QString& operatore, int origine);
// A pulse of an output: `acceso` now and `spento`, with the same arguments, on the delayed queue
// `ritardoMs` later. The delayed-command timer then ticks when the earliest delayed entry is due,
// so a second pulse never postpones the "off" of a first one.
void AccodaImpulso(int key, int acceso, int spento, int numero, bool registra, const QString& operatore,
                   int origine, int ritardoMs);
void AccodaEsclusioneTemporizzata(int key, int zona, bool registra, const QString& operatore, int origine);

// The event rows (RigheEventi.h).
// Hands the row over to the storage writer, which adds it to the live event database. Where the
// station keeps the database closed (Slave Server, Terminal) the writer opens it for the write and
// closes it after. True once handed over: a row the table refuses is logged and counted as lost
// by the writer.
bool ScriviRigaEvento(const RigaEvento& riga);

// The time text (OraeData.h).
QString GetDataOraCorrente(); // now, in the 16-character form

// The element descriptions (DescrizioniElementi.h).
// The description of the element `a` names on panel `p`. For the element kinds that have one,
// the element's icon type is written to `tipoIcona` (left alone otherwise).
QString GetDescrZona(const panels::RecordPeriferica& p, const panels::IndirizzoElemento& a,
                     int* tipoIcona = nullptr);

// The reception's active-event list (ListeRicezione.h).
// The list holds `codice` for `key` active with this element code (uguale) or with another one.
bool IsEventoInLista(int key, int codice, const QString& codiceElemento, bool uguale);

// Forwarding to Terminals (InoltroTerminali.h).
// Answer to a station's request for the current states (121): for every entry of its panel list whose
// states were not sent yet, each sector key's code 1 (activation or restore) and code 2 (only when
// active) stamped now, then the key's reception-list entries newest first; then the entry is marked
// sent, and live events of that panel are forwarded from now on.
void InviaEventiAttiviATerminale(int nodo, int foglia);

// Printed event lines (StampaEventi.h).
// The text of the event column, empty unless ColonneStampa(2) is 1: "PC->" for status 2 or 3,
// "AA->" for 4, the description, the acknowledged code's for 38 and 122, the element text.
QString GetColonnaEvento(int stato, int codice, int extra, const QString& elemento);

// The alarm sound (Sirena.h).
// Starts the sound of an event: slot, index of its sound type in core::TipoSuono, repeat flag.
void GestisciSirena(int slot, int tipoSuono, bool ripeti);

// The reception logic's services (Ricezione.h).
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
    // Already on show: brought back above the main window, still without taking the focus.
    virtual void PortaSuRicezione();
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

} // namespace events
