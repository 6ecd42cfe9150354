/*
 * Opens or closes a camera channel for a trigger or its restore in the local viewer, if the main
 * window is active, and tells the Terminals in either case.
 */
#include "actuators/ServiziAttuatori.h"

#include "actuators/Telecamere.h"
#include "events/InoltroTerminali.h"
#include "events/Ricezione.h"
#include "platform/telecamere/VisoreTelecamere.h"

namespace actuators {

void AzioneTelecameraAutomatico(int server, int canale, const panels::RecordAutomatico& t, int codPeriferica,
                                bool attiva) {
    const RecordCamera* c = Camera(server);
    if (!c) return;
    if (events::serviziRicezione().FinestraPrincipaleAttiva()) {
        platform::VisoreTelecamere& v = platform::visoreTelecamere(VisoreDi(*c));
        const int k = ChiaveCamera(server);
        if (!attiva) {
            v.ChiudiCanale(k, canale);
        } else if (c->TipoCamera != 0) {
            v.ApriCanale(k, canale, 2);
            v.Preset(k, canale, t.NumPreset);
        } else {
            v.ApriCanale(k, canale, 2);
            // For type 0 the two flags are independent: with both set, two Preset calls follow,
            // the second with a negative number, -30 for a NumSecondi of 30.
            if (t.AttivaPreset) v.Preset(k, canale, t.NumPreset);
            if (t.AttivaVideoRegistrato) v.Preset(k, canale, -t.NumSecondi);
        }
    }
    events::InviaAutomaticoTerminali(attiva ? QLatin1Char('S') : QLatin1Char('H'), c->idCamera, canale,
                                     codPeriferica < 0 ? 0 : codPeriferica);
}

} // namespace actuators
