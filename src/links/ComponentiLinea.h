#pragma once
// What the line timers and the shutdown wait ask of the panel-family driver components and of
// the TCP/IP link component, in one place so tests can stand in for them. By default each
// operation goes to the component in use (platform::drivers, platform::tcplink::GestoreLinkTcp).
#include "links/TipiLink.h"

#include <QString>

namespace links {

class ServiziComponentiLinea {
public:
    virtual ~ServiziComponentiLinea() = default;
    // The oldest event text received on the line of node `nodo`; empty when none.
    virtual QString LeggiTesto(FamigliaDriver famiglia, int nodo);
    // The family's shared object reports closed.
    virtual bool DriverChiuso(FamigliaDriver famiglia);
    // The TCP/IP link component: every link starts closing / every link is closed.
    virtual void ChiudiTuttiLink();
    virtual bool TuttiLinkChiusi();
};
ServiziComponentiLinea& serviziComponentiLinea();
// Does not take ownership; nullptr restores the default (the components in use).
void ImpostaServiziComponentiLinea(ServiziComponentiLinea* s);

} // namespace links
