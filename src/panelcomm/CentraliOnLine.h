#pragma once
// The online panel table, as the start-up builds it.
namespace panelcomm {

// One entry per reachable panel sector of the panels loaded.
void LoadListaCentraliOnLine();

} // namespace panelcomm
