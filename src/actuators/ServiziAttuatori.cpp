#include "actuators/ServiziAttuatori.h"

namespace actuators {

// Cameras come with their subsystem: nothing is configured.
void AvvioTelecamere() {}
void LoadListaCamere() {
    NumCamere = 0;
}

void ChiudiVisoriTelecamere() {}
void MostraDebugVisore(int) {}

void TestoDispositivoLink(int nodo, int foglia, const QString& testo) {
    if (testo.startsWith(QLatin1Char('X')))
        RiceviMessaggioRelay(nodo, foglia, testo);
    else if (testo.startsWith(QLatin1Char('K')))
        RiceviMessaggioVideoTape(testo);
}

void TogliDispositiviRemoti(int idWks) {
    TogliSchedeRelayRemote(idWks);
    TogliVideoTapeRemoti(idWks);
}

} // namespace actuators
