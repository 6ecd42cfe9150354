/*
 * Passes the requests of the line timers and the shutdown on to the driver of the panel family or
 * to the TCP/IP link manager, through one replaceable object.
 */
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
        // Leaves the switch for the return below it, which gives the function a result on every
        // path.
        break;
    }
    return platform::drivers::Rft();
}

ServiziComponentiLinea predefiniti;
ServiziComponentiLinea* correnti = &predefiniti;

} // namespace

ServiziComponentiLinea& serviziComponentiLinea() {
    return *correnti;
}

void ImpostaServiziComponentiLinea(ServiziComponentiLinea* s) {
    correnti = s ? s : &predefiniti;
}

QString ServiziComponentiLinea::LeggiTesto(FamigliaDriver famiglia, int nodo) {
    return Driver(famiglia).LeggiTesto(nodo);
}

bool ServiziComponentiLinea::DriverChiuso(FamigliaDriver famiglia) {
    return Driver(famiglia).Chiuso();
}

void ServiziComponentiLinea::ChiudiTuttiLink() {
    platform::tcplink::GestoreLinkTcp::Istanza().Termina();
}

bool ServiziComponentiLinea::TuttiLinkChiusi() {
    return platform::tcplink::GestoreLinkTcp::Istanza().TuttiChiusi();
}

} // namespace links
