// The configuration items a station link carries (panels 200..299, operators 300..399, cameras
// 500..599), one text per line, through the service reader of a monitored Server's link (the
// texts that begin "Q0501"), of an admitted Terminal's link (those that begin "Q0102") and the
// "U" items: no item may grow a record past its bounds or write a panel of another server.
#include "core/GlobaliCore.h"
#include "links/AccessiLink.h"
#include "links/LetturaLink.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "links/RicezioneConfigurazione.h"
#include "links/RicezioneTelecamere.h"
#include "links/ServiziLinks.h"
#include "operators/GlobaliOperatori.h"
#include "operators/TrasferimentoOperatori.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "support/Fuzz.h"

#include <QDir>

#include <cstddef>
#include <cstdint>

namespace {

// Node 1 MON: remote Server 05 seen as Terminal 01, connected; node 2 TER: this station 01's
// Terminal 02, admitted, panel 1-5 in its list. Panels 5-7 (the Server's) and 1-5 (this station's).
void Stazione() {
    links::ResetLinks();
    links::ResetRicezioneConfigurazione();
    links::ResetRicezioneTelecamere();
    operators::ResetTrasferimentoOperatori();
    panels::ResetGlobaliPeriferiche();
    core::PathBase = fuzzsupport::Cartella();
    core::PathDati = core::PathBase + "dati/";
    QDir().mkpath(core::PathDati);
    links::WksLocale.IdWKS = 1;
    links::RecordConnessione m;
    links::InitConnessione(m, links::ConnMonitor);
    m.ServId = 5;
    m.Connessione = 2;
    links::AggiungiVoce(links::Links.Monitor, links::Links.NumMonitor, m);
    links::RecordConnessione t;
    links::InitConnessione(t, links::ConnTerminale);
    t.TermId = 2;
    links::AggiungiVoce(links::Links.Terminali, links::Links.NumTerminali, t);
    for (const char* tipo : {"MON", "TER"})
        links::AddFoglia(links::AddNodoLinks(tipo));
    links::InitStatoLinks();
    for (const auto& [servId, cod] : {std::pair{5, 7}, std::pair{1, 5}}) {
        panels::RecordPeriferica p;
        panels::clearperiferica(servId, cod, p);
        panels::UpdateListaTotalePeriferiche(p, true);
    }
    links::RecordConnessione& ter = links::Links.Terminali[1];
    ter.Periferiche.resize(2);
    ter.Periferiche[1].CodPeriferica = 5;
    ter.Periferiche[1].IdxPeriferica = 2;
    ter.NumPeriferiche = 1;
    links::SetConnessoLink(1, 1, -1);
    links::SetAccessoConsentitoLink(2, 1, -1);
}

void ControllaPeriferica(const panels::RecordPeriferica& p) {
    FUZZ_CHECK(p.NumSensori >= 0 && p.NumSensori <= 999 && p.Sensori.size() <= 1000);
    FUZZ_CHECK(p.NumZone >= 0 && p.NumZone <= 9999 && p.Zone.size() <= 10000);
    for (int z = 1; z < p.Zone.size(); ++z)
        FUZZ_CHECK(p.Zone[z].Elementi.size() <= 100);
    FUZZ_CHECK(p.NumSlot >= 0 && p.NumSlot < qMax<qsizetype>(p.Slot.size(), 1));
    for (const panels::RecordSlot& s : p.Slot)
        for (int l = 1; l <= 2; ++l) {
            FUZZ_CHECK(s.Linee[l].Zone.size() <= 100);
            for (int m = 1; m <= 2; ++m)
                FUZZ_CHECK(s.Linee[l].Moduli[m].Sensori.size() <= 100);
        }
    FUZZ_CHECK(p.tipo >= 0 && p.tipo <= 12);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzsupport::Inizializza(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    Stazione();
    for (const QByteArray& riga : fuzzsupport::Righe(dati, n)) {
        const QString testo = QString::fromUtf8(riga);
        if (testo.startsWith(QLatin1String("Q0102")))
            links::ComunicazioneDiServizio(2, 1, testo);
        else if (testo.startsWith(QLatin1Char('Q')))
            links::ComunicazioneDiServizio(1, 1, testo);
        else if (testo.startsWith(QLatin1Char('U')))
            links::serviziLinks().TestoLink(1, 1, testo);
    }
    // The Server's panel may have changed; this station's own and the list itself not.
    FUZZ_CHECK(panels::NumPeriferiche == 2);
    FUZZ_CHECK(panels::ListaPeriferiche[1].ServId == 5 && panels::ListaPeriferiche[1].CodPeriferica == 7);
    FUZZ_CHECK(panels::ListaPeriferiche[2].ServId == 1 && panels::ListaPeriferiche[2].CodPeriferica == 5);
    FUZZ_CHECK(panels::ListaPeriferiche[2].UltimaModifica == QLatin1String("00:00:0000000000"));
    ControllaPeriferica(panels::ListaPeriferiche[1]);
    FUZZ_CHECK(links::Links.Monitor[1].Operatore.NumAlcune() <= 999);
    for (const links::RecordCameraRicevuta& c : links::TelecamereRicevute()) {
        // A camera of a type outside 1..3 is kept without channels.
        FUZZ_CHECK(c.IdWks == 5 && c.NumCanali >= 0 && c.NumCanali <= 16 &&
                   c.Canali.size() == c.NumCanali + 1);
        for (const links::CanaleCameraRicevuto& k : c.Canali)
            FUZZ_CHECK(k.Mappe.size() <= 1000);
    }
    return 0;
}
