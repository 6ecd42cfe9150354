/*
 * Passes calls that concern several actuators on to the module that handles them, with no state of
 * its own.
 */
#include "actuators/ServiziAttuatori.h"
#include "actuators/DatabaseRelay.h"
#include "actuators/SchedeRelay.h"
#include "actuators/Telecamere.h"
#include "actuators/VideoTape.h"

#include "platform/telecamere/VisoreTelecamere.h"

namespace actuators {

void ChiudiVisoriTelecamere() {
    for (int v : {platform::VisoreKVR, platform::VisoreNewKVR, platform::VisorePLUX})
        platform::visoreTelecamere(v).ChiudiTutto();
}
void MostraDebugVisore(int visore) {
    platform::visoreTelecamere(visore).MostraDiagnostica();
}

// Routes by the first letter alone; an empty text or another letter is dropped without a log line.
// The relay handler also needs nodo and foglia, since it accepts "XU" only over the link that
// delivered the card.
void TestoDispositivoLink(int nodo, int foglia, const QString& testo) {
    if (testo.startsWith(QLatin1Char('X')))
        RiceviMessaggioRelay(nodo, foglia, testo);
    else if (testo.startsWith(QLatin1Char('K')))
        RiceviMessaggioVideoTape(testo);
    else if (testo.startsWith(QLatin1Char('W')))
        RiceviMessaggioTelecamera(testo);
}

void TogliDispositiviRemoti(int idWks) {
    TogliSchedeRelayRemote(idWks);
    TogliVideoTapeRemoti(idWks);
}

} // namespace actuators
