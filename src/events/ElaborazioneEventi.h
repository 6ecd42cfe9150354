#pragma once
// The event queue and its consumer. NuovoEventoInCoda formats one RecordCodaEventi, appends it
// to CodaEventi and calls PescaEvento; PescaEvento takes one record and carries out its effects
// in a fixed order: active-event lists, acknowledgement queue, beep, siren and message, print
// queue, display, automatic actions, forwarding to Terminals. A busy PescaEvento leaves the
// record for the main Tick, so records are always processed one at a time and in order.
#include "panels/IndirizzoElemento.h"

#include <QString>

namespace events {

// False, reported and nothing queued, when the kind is not "N", "R" or "U" or the key, code or
// extra does not fit its three digits. An empty time text means now.
bool NuovoEventoInCoda(const QString& oraData, const QString& tipo, int key, int codice, int zona, int extra);
// The same with the element address of the key's panel, code and zone already worked out.
bool NuovoEventoInCoda(const QString& oraData, const QString& tipo, int key, int codice, int extra,
                       const panels::IndirizzoElemento& a);
void PescaEvento();
// How many records NuovoEventoInCoda has queued so far: every visible change queues one, so a
// caller that sees it unchanged has nothing new to show.
quint64 RecordAccodati();
// An "R" record of code 0: every listed event of the key leaves the reception lists.
void AccodaRipristinoPeriferica(int key);
// A "U" record for the zone.
void AccodaAggiornamentoZona(const QString& oraData, int key, int codice, int zona);

// The display flags from the code's display setting (codes 1..125; any other code sets none).
void SetModoVisualizzazione(int codice);

// What PescaEvento calls of the windows and subsystems that come later. Each member defaults
// to the least the station needs today; tests install a derived one that records the calls.
class ServiziPescaEvento {
public:
    virtual ~ServiziPescaEvento() = default;
    virtual bool AttesaLogin(); // a login awaited: no beep, no message
    virtual void GestisciSirena(int slot, int tipo, bool ripeti);
    // The message window: the key's display name, the text, the code whose icon it shows.
    virtual void MostraMessaggio(const QString& label1, const QString& label2, int codice);
    virtual bool StampantePronta(); // channel 1 can print now
    virtual void AggiornaLedAck();
    virtual void UpdateShowEvento(int key, const panels::IndirizzoElemento& a, int codice);
    // The automation tree: code, panel code, sector, element, true for "N" / false for "R".
    virtual void AttivaAutomatico(int codice, int codPeriferica, int settore,
                                  const panels::IndirizzoElemento& a, bool attiva);
};
// Does not take ownership; nullptr restores the default.
void ImpostaServiziPescaEvento(ServiziPescaEvento* s);

// The default message window (frmMsg), in a file of its own: it is a widget.
void MostraMessaggioEvento(const QString& label1, const QString& label2, int codice);

} // namespace events
