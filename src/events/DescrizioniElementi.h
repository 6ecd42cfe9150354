#pragma once
// The single way to name a panel element for the operator: the description the panel's
// configuration gives it, with numeric fallbacks and localised words where it has none. Every
// non-empty result but the numeric slot labels begins with a blank, so callers append it.
#include "panels/IndirizzoElemento.h"
#include "panels/RecordPeriferica.h"

#include <QString>

#include <functional>

namespace events {

// Text numbers of the fallback words.
constexpr int TestoSensore = 118;     // a sensor (and module 1 of a line)
constexpr int TestoCanale = 484;      // a zone / channel of a line
constexpr int TestoSensoreMod2 = 485; // a sensor of module 2 of a line
constexpr int TestoLinea = 487;       // a line, and a sensor of a slot
constexpr int TestoDispositivo = 633; // a transmission device or an output

// The description of the element `a` names on panel `p`. For the element kinds that have one,
// the element's icon type is written to `tipoIcona` (left alone otherwise).
QString GetDescrZona(const panels::RecordPeriferica& p, const panels::IndirizzoElemento& a,
                     int* tipoIcona = nullptr);
// Empty unless `codice` is a valid zone event code; then GetDescrZona.
QString GetDescrEvZona(const panels::RecordPeriferica& p, int codice, const panels::IndirizzoElemento& a);

// ---- what this needs of other subsystems (set by their owners; tests set them too) -----------
// The numeric-label setting of the maps (EtichetteNumeriche); false while unset.
void ImpostaEtichetteNumeriche(std::function<bool()> f);
// The text of event code 600..999 of the panel model with its own texts (TestiEventiMorlivo,
// index code - 600); empty while unset or not loaded.
void ImpostaTestiEventiMorlivo(std::function<QString(int)> f);

} // namespace events
