#pragma once
// The receive buffer of a line: its drain into the decoders and the line's activity flag.
namespace panelcomm {

extern bool ElaborazioneLinea; // a drain runs: the main Tick does not take events meanwhile

// Drains the node's BufferLinea one text at a time through the decoder of its kind; a nested
// call returns at once. The drain stops while an archive job or archive page runs (the texts
// wait in the buffer for the next drain) and when a decoder call takes no text out, so a kind
// without a decoder leaves its texts in place instead of spinning.
void ElaboraBufferLinea(int nodo);
// Runs the decoder of the node's kind once; an error in it is logged ("AllarmeArrivato") and
// ends that call only.
void AllarmeArrivato(int nodo);
void AzzeraAttivitaLinea(int nodo); // clears AttivitaLinea
void SetAttivitaLinea(int nodo);    // sets AttivitaLinea, except on an RVX line whose port is closed

void ResetBufferLinea(); // tests: no drain running

} // namespace panelcomm
