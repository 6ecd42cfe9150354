#pragma once
// Services of the event handling that the start-up, the main Tick, the command timers and the
// menus call. The windows of this subsystem come with it: until then their Mostra... routines
// show nothing and return false.
#include <QString>

namespace events {

// Start-up.
void LoadCodEventi();    // the event code table of "codevent.mdb" into CodiciEvento, MaxCodEvento
void InitFiltraEvento(); // empty, called once by the start-up
void InitRicezione();    // clears the monitoring windows' open flags and the active-event lists
void TacitaAllarme();    // the siren counts as not sounding; SirenaAttiva false

// Main Tick.
void PescaEvento();        // takes one record off CodaEventi; returns at once when already running
void UpdateShow();         // refreshes the reception icons and, when asked, data sheet and map
void StampaCodaEventi();   // prints CodaStampa when channel 1 is ready
void InviaCodaTerminali(); // forwards every record of CodaTerminali to its Terminals
bool MostraFrmAck();       // the acknowledgement window (sets AckAperta while open)

// Sound of an event: slot, sound type index, repeat flag.
void GestisciSirena(int slot, int tipoSuono, bool ripeti);

// Command timers: send the oldest command of the node's CodaComandi / CodaComandiRitardati.
void PescaComando(int nodo);
void PescaComandoRitardato(int nodo);

// Texts.
QString GetDataOraCorrente();       // "hh:mm:ssddmmyyyy"
QString GetDescrEvento(int codice); // language text of the code, or "Evento nnn"
void AggiornaLedMsgTerminali();

// Windows of the menus.
bool MostraFrmRicezione(); // reception window (window code 5)
bool MostraFrmEventi();    // per-event settings

} // namespace events
