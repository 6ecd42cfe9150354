#include "links/ComponentiLinea.h"

#include "platform/drivers/DriverFamiglie.h"
#include "platform/tcplink/GestoreLinkTcp.h"

namespace links {

namespace {

platform::drivers::DriverFamiglia& Driver(FamigliaDriver famiglia) {
    switch (famiglia) {
    case FamigliaDriver::TVC:
        return platform::drivers::Tvc();
    case FamigliaDriver::ZNT:
        return platform::drivers::Znt();
    case FamigliaDriver::VDS:
        return platform::drivers::Vds();
    case FamigliaDriver::RFT:
        break;
    }
    return platform::drivers::Rft();
}

ComponentiLinea Predefiniti() {
    ComponentiLinea c;
    c.LeggiTesto = [](FamigliaDriver f, int nodo) { return Driver(f).LeggiTesto(nodo); };
    c.DriverChiuso = [](FamigliaDriver f) { return Driver(f).Chiuso(); };
    c.ChiudiTuttiLink = [] { platform::tcplink::GestoreLinkTcp::Istanza().Termina(); };
    c.TuttiLinkChiusi = [] { return platform::tcplink::GestoreLinkTcp::Istanza().TuttiChiusi(); };
    return c;
}

ComponentiLinea componenti = Predefiniti();

} // namespace

ComponentiLinea& Componenti() {
    return componenti;
}

void ResetComponentiLinea() {
    componenti = Predefiniti();
}

} // namespace links
