#pragma once
// The maker's serial frame protocol on an RVX line, as its line tick calls it.
namespace panelcomm {

// One poll tick of the RVX line of node `nodo`: reads the port, assembles frames, polls.
void GestioneLineaSeriale(int nodo);

} // namespace panelcomm
