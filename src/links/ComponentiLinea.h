#pragma once
// What the line timers and the shutdown wait ask of the panel-family driver components and of
// the TCP/IP link component, in one place so tests can stand in for them. By default each
// operation goes to the component in use (platform::drivers, platform::tcplink::GestoreLinkTcp).
#include "links/TipiLink.h"

#include <QString>

#include <functional>

namespace links {

struct ComponentiLinea {
    // The oldest event text received on the line of node `nodo`; empty when none.
    std::function<QString(FamigliaDriver famiglia, int nodo)> LeggiTesto;
    // The family's shared object reports closed.
    std::function<bool(FamigliaDriver famiglia)> DriverChiuso;
    // The TCP/IP link component: every link starts closing / every link is closed.
    std::function<void()> ChiudiTuttiLink;
    std::function<bool()> TuttiLinkChiusi;
};

ComponentiLinea& Componenti();
void ResetComponentiLinea(); // back to the components in use

} // namespace links
