#pragma once
// The receive buffer of a line: its drain into the decoders and the line's activity flag.
namespace panelcomm {

extern bool ElaborazioneLinea; // a drain runs: the main Tick does not take events meanwhile

// Drains the node's BufferLinea one text at a time through the decoder of its kind; a nested
// call returns at once; the drain waits while an archive job or archive page runs.
void ElaboraBufferLinea(int nodo);
void AzzeraAttivitaLinea(int nodo); // AttivitaLinea := 0
void SetAttivitaLinea(int nodo);    // AttivitaLinea := -1, except on an RVX line whose port is closed

void ResetBufferLinea(); // tests: no drain running

} // namespace panelcomm
