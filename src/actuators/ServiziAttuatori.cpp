#include "actuators/ServiziAttuatori.h"

namespace actuators {

// Cameras, tapes and shell commands come with their subsystem: nothing is configured.
void AvvioTelecamere() {}
void AvvioVideoTape() {}
void LoadListaTotaleCmdShell() {}
void LoadListaCamere() {
    NumCamere = 0;
}
void LoadListaVideoTape(int) {
    NumTape = NumTapeLocali = 0;
}
void DelCmdShell(int) {}

void ChiudiVisoriTelecamere() {}
void MostraDebugVisore(int) {}

void TestoDispositivoLink(int nodo, int foglia, const QString& testo) {
    if (testo.startsWith(QLatin1Char('X'))) RiceviMessaggioRelay(nodo, foglia, testo);
}

void LoadVideoTapeRemoti(int, int, int) {}

void TogliDispositiviRemoti(int idWks) {
    TogliSchedeRelayRemote(idWks);
}

} // namespace actuators
