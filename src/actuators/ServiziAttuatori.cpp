#include "actuators/ServiziAttuatori.h"

namespace actuators {

// Cameras and shell commands come with their subsystem: nothing is configured.
void AvvioTelecamere() {}
void LoadListaTotaleCmdShell() {}
void LoadListaCamere() {
    NumCamere = 0;
}
void DelCmdShell(int) {}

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
