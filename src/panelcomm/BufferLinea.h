#pragma once
// The receive buffer of a line: its drain into the decoders and the line's activity flag.
#include "panelcomm/ServiziLineeCentrali.h"

namespace panelcomm {

extern bool ElaborazioneLinea; // a drain runs: the main Tick does not take events meanwhile

// Runs the decoder of the node's kind once; an error in it is logged ("AllarmeArrivato") and
// ends that call only.
void AllarmeArrivato(int nodo);

void ResetBufferLinea(); // tests: no drain running

} // namespace panelcomm
