#pragma once
// The single way to name a panel element for the operator: the description the panel's
// configuration gives it, with numeric fallbacks and localised words where it has none. Every
// non-empty result but the numeric slot labels begins with a blank, so callers append it.
#include "events/ServiziEventi.h"
#include "panels/IndirizzoElemento.h"
#include "panels/RecordPeriferica.h"

#include <QString>

namespace events {

// Text numbers of the fallback words.
constexpr int TestoSensore = 118;     // a sensor (and module 1 of a line)
constexpr int TestoCanale = 484;      // a zone / channel of a line
constexpr int TestoSensoreMod2 = 485; // a sensor of module 2 of a line
constexpr int TestoLinea = 487;       // a line, and a sensor of a slot
constexpr int TestoDispositivo = 633; // a transmission device or an output

// Empty unless `codice` is a valid zone event code; then GetDescrZona.
QString GetDescrEvZona(const panels::RecordPeriferica& p, int codice, const panels::IndirizzoElemento& a);

// ---- what this needs of other subsystems -----------------------------------------------------
// Neither owner offers its setting yet, so the defaults give what the station does without
// them; tests install a derived one.
class ServiziDescrizioni {
public:
    virtual ~ServiziDescrizioni() = default;
    // The numeric-label setting of the maps (EtichetteNumeriche); false by default.
    virtual bool EtichetteNumeriche();
    // The text of event code 600..999 of the panel model with its own texts (TestiEventiMorlivo,
    // index code - 600); empty by default or when not loaded.
    virtual QString TestoEventoMorlivo(int codice);
};
ServiziDescrizioni& serviziDescrizioni();
// Does not take ownership; nullptr restores the default.
void ImpostaServiziDescrizioni(ServiziDescrizioni* s);

} // namespace events
