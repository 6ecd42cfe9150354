#include "actuators/AutomaticoAttuatori.h"

#include "actuators/CmdShell.h"
#include "actuators/GlobaliAttuatori.h"
#include "actuators/SchedeRelay.h"
#include "actuators/Telecamere.h"
#include "actuators/VideoTape.h"
#include "events/GlobaliEventi.h"
#include "events/InoltroTerminali.h"
#include "events/Ricezione.h"
#include "platform/telecamere/VisoreTelecamere.h"

namespace actuators {

namespace {

template <class F> void PerOgniTrigger(const panels::ListaAutomatici& lista, int numero, F&& f) {
    for (int i = 1; i <= numero && i < lista.size(); ++i)
        f(lista[i]);
}

bool Scatta(const panels::ListaAutomatici& lista, int numero, int codice, int codPeriferica, int settore,
            const panels::IndirizzoElemento& a, const panels::RecordAutomatico** trovato = nullptr) {
    bool si = false;
    PerOgniTrigger(lista, numero, [&](const panels::RecordAutomatico& t) {
        if (si || !TriggerCorrisponde(t, codice, codPeriferica, settore, a)) return;
        si = true;
        if (trovato) *trovato = &t;
    });
    return si;
}

bool FinestraPrincipaleAttiva() {
    return events::serviziRicezione().FinestraPrincipaleAttiva();
}

void AzioneTelecamera(int server, int canale, const panels::RecordAutomatico& t, bool attiva) {
    const RecordCamera& c = *Camera(server);
    if (FinestraPrincipaleAttiva()) {
        platform::VisoreTelecamere& v = platform::visoreTelecamere(VisoreDi(c));
        const int k = ChiaveCamera(server);
        if (!attiva) {
            v.ChiudiCanale(k, canale);
        } else if (c.TipoCamera != 0) {
            v.ApriCanale(k, canale, 2);
            v.Preset(k, canale, t.NumPreset);
        } else {
            v.ApriCanale(k, canale, 2);
            if (t.AttivaPreset) v.Preset(k, canale, t.NumPreset);
            if (t.AttivaVideoRegistrato) v.Preset(k, canale, -t.NumSecondi);
        }
    }
    events::InviaAutomaticoTerminali(attiva ? QLatin1Char('S') : QLatin1Char('H'), c.idCamera, canale,
                                     t.CodPeriferica < 0 ? 0 : t.CodPeriferica);
}

} // namespace

bool TriggerCorrisponde(const panels::RecordAutomatico& t, int codice, int codPeriferica, int settore,
                        const panels::IndirizzoElemento& a) {
    if (t.TipoEvento != codice || codice <= 0 || codice >= events::CodiciEvento.size()) return false;
    const events::RecordCodEvento& e = events::CodiciEvento[codice];
    if (!e.EventoinAttivazione) return false;
    if (t.CodPeriferica <= 0) return true; // any panel, any sector, any element
    if (t.CodPeriferica != codPeriferica) return false;
    if (!e.EventoTuttiSettori && t.Settore != settore) return false;
    return !e.EventodiZona || t.PerTutteLeZone || t.Elemento.Codice == a.Codice;
}

void AttivaAutomaticoAttuatori(int codice, int codPeriferica, int settore, const panels::IndirizzoElemento& a,
                               bool attiva) {
    if (codice <= 0 || codice >= events::CodiciEvento.size() ||
        !events::CodiciEvento[codice].EventoinAttivazione)
        return;
    // Tape commands and shell commands run on activation only.
    if (attiva) {
        for (int pos = 1; pos <= NumTape; ++pos) {
            if (!IsTapeLocale(pos)) continue;
            const RecordVideoTape& t = *Tape(pos);
            for (int n = 1; n <= t.NumComandi && n < t.Comandi.size(); ++n)
                if (t.Comandi[n].Abilitato && Scatta(t.Comandi[n].Automatici, t.Comandi[n].NumAutomatici,
                                                     codice, codPeriferica, settore, a))
                    FrmVTCom::InvioComando(pos, n);
        }
    }
    for (int card = 1; card <= NumSchedeRelay; ++card) {
        if (!IsSchedaLocale(card)) continue;
        const RecordSchedaRelay& s = *SchedaRelay(card);
        for (int n = 1; n <= s.NumRelayScheda && n < s.Relays.size(); ++n) {
            const RecordRelay& r = s.Relays[n];
            if (!r.abilitato || (!attiva && !r.DisAuto) ||
                !Scatta(r.Automatici, r.NumAutomatici, codice, codPeriferica, settore, a))
                continue;
            if (attiva)
                AttivaRelay(card, n);
            else
                DisattivaRelay(card, n);
        }
    }
    if (attiva && FinestraPrincipaleAttiva())
        for (int pos = 1; pos <= NumCmdShell; ++pos) {
            const RecordCmdShell& c = ListaCmdShell[pos];
            if (c.Abilitato && Scatta(c.Automatici, c.NumAutomatici, codice, codPeriferica, settore, a))
                EseguiCmdShell(pos);
        }
    for (int server = 1; server <= NumCamere; ++server) {
        if (!IsCameraLocale(server)) continue;
        const RecordCamera& c = *Camera(server);
        for (int n = 1; n <= c.NumCanali && n < c.Canali.size(); ++n) {
            const RecordVideoCamera& v = c.Canali[n];
            const panels::RecordAutomatico* t = nullptr;
            if (!v.Abilitato || (!attiva && !v.DisAuto) ||
                !Scatta(v.Automatici, v.NumAutomatici, codice, codPeriferica, settore, a, &t))
                continue;
            AzioneTelecamera(server, n, *t, attiva);
        }
    }
}

} // namespace actuators
