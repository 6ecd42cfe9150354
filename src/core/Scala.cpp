/*
 * Scales drawn twips to window pixels with a whole-number division that drops fractions: 101 twips
 * at a width of 1920 give 20.
 */
#include "core/Scala.h"

#include "core/GlobaliCore.h"

#include <QtGlobal>

namespace core {

float ScalaLarghezza(float x) {
    return static_cast<float>(qRound64(static_cast<double>(x) * GeometriaPrincipale.Width) /
                              LarghezzaProgetto);
}

float ScalaAltezza(float y) {
    return static_cast<float>(qRound64(static_cast<double>(y) * GeometriaPrincipale.Height) /
                              AltezzaProgetto);
}

} // namespace core
