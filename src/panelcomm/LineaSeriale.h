#pragma once
// The maker's serial frame protocol on an RVX line: on every tick of the line's poll timer the
// driver reads the port, assembles answer frames, polls the panels of the line in turn, sends
// the queued command frames, waits for the answers, puts one status record per panel area into
// the line's BufferLinea and a no-answer record for a panel that stays silent.
//
// The per-line state lives in links::StatoLinks (StatoSeriale, FrameCorrente, ...); the line's
// framing and the bytes being assembled live in the line's own frame reader. Frames carry the
// sectors' access codes: nothing here writes a frame to the log.
#include "panelcomm/ServiziLineeCentrali.h"
#include <QString>

namespace panelcomm {

struct FramingRvx;
class LettoreFrameRvx;

// One poll tick of the RVX line of node `nodo`.
void GestioneLineaSeriale(int nodo);
// Bytes have arrived between ticks: an answer complete now is taken at once, and the next frame
// sent, as the next tick would; nothing is counted as a tick.
void RispostaLineaSeriale(int nodo);

constexpr int IntervalloRiapertura = 10000;
// The retry of the ports that failed (the handler of the retry timer; tests call it).
void RiprovaPorteSeriali();
bool PortaInRiprova(int nodo); // the line's port failed and is being tried again

// No-answer record for the panel of FrameCorrente (area 124 in `codice`), then an immediate drain:
// in byte framing (the line's start and end bytes), in hex-text framing, and in the framing of the
// node's line, which chooses between the two.
void ComponiRispostaMancata(int nodo, int codice);
void ComponiRispostaMancataHex(int nodo, int codice);
void ComponiRispostaMancataLinea(int nodo, int codice);

// The framing of the node's line, which every frame to and from its panels and every status
// record in its BufferLinea follows. A line takes the station's configured framing when its
// state is first made; ImpostaFramingLinea gives it another one (with a new, empty reader).
FramingRvx FramingLinea(int nodo);
void ImpostaFramingLinea(int nodo, const FramingRvx& framing);
const LettoreFrameRvx& LettoreLinea(int nodo); // tests: what the line's reader holds

// Steps of the tick, for tests and for the command frames.
void LeggiPortaSeriale(int nodo); // reads up to the end of one frame
void ElaboraRisposta(int nodo);   // handles UltimoFrame
void SchedulaTrame(int nodo);     // chooses the next poll or command frame
void RiempiCodaInterrogazione(int nodo);
QString ComponiInterrogazione(int nodo, int voce); // poll frame of entry 1..NumPolling

// Free places of BufferLinea an exchange needs: a full answer's records. The scheduler sends
// nothing while fewer are free (the decoders are held off by archive work), so no received
// status is ever overwritten.
constexpr int PostiRispostaCompleta = 8;

void ResetLineaSeriale(); // tests: nothing in retry or pending, retry timer stopped, no address reported

} // namespace panelcomm
