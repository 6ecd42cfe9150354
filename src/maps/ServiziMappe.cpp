#include "maps/ServiziMappe.h"

namespace maps {

void InitCodaGiroMappe() {
    core::InitBufferTesti(CodaGiroMappe, 100);
}

// The state and relay icons and the maps come with their subsystem; until then there is nothing
// to load.
void LoadCfgDimIcone() {}
void CreaSlotIcone() {}
void ImpostaIconeRicezione() {}

bool MostraMappa(int, int) {
    return false;
}
void MostraEtichetta(QLabel*, int, int, int, int, int) {}

bool MostraFrmLMappe() {
    return false;
}
bool MostraIconeMappa() {
    return false;
}
bool MostraFrIconeRelay() {
    return false;
}
bool MostraIconeDimensione() {
    return false;
}

} // namespace maps
