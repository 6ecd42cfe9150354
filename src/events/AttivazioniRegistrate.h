#pragma once
// An activation a sender sends again with the time it was raised (a Slave Server's current states,
// sent again when its Master comes back), looked up in this station's table "eventi": a station
// that started again with empty lists still knows from its rows what it received and what its
// operator acknowledged.
#include <QString>

namespace events {

enum class Ripresa {
    Nuova,       // no row of it: a new alarm
    Registrata,  // its alarm row is stored, no acknowledgement of it: no new row, asked again
    Riconosciuta // its alarm row and an acknowledgement of it are stored: no new row, not asked
};

// Looks for the alarm row of the key's panel and sector with this code, zone and time (a 16
// character stamp; any other gives Nuova) and for an acknowledgement row of that code and zone
// stored at or after that time. A key on a monitored Server's line (a Terminal's: its Server
// writes the alarm rows, this station only its operator's acknowledgements) is Riconosciuta when
// such an acknowledgement row is stored, else Nuova. A table another connection holds locked is
// read again (up to core::MaxTentativiUpdate times); one that still cannot be read is logged and
// gives Nuova (or Registrata, when only the acknowledgement cannot be read): an alarm is never
// dropped for want of a row.
Ripresa CercaAttivazioneRegistrata(int key, int codice, int zona, const QString& oraData);

// While one is alive, the activation being routed is one the table holds: the received row is not
// written again and, for Riconosciuta, no acknowledgement, sound, message or print is asked.
class RipresaInCorso {
public:
    explicit RipresaInCorso(Ripresa r);
    ~RipresaInCorso();
    RipresaInCorso(const RipresaInCorso&) = delete;
    RipresaInCorso& operator=(const RipresaInCorso&) = delete;

private:
    Ripresa precedente_;
};
Ripresa RipresaCorrente();

} // namespace events
