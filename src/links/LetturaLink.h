#pragma once
// What a poll tick of a station link or board node reads (LeggiLinkTCP, declared in Links.h):
// one text at a time from the node's connections, lowest index first. "Q" service texts are
// handled here as far as this subsystem owns them (the component's log codes 401..406 and the
// peer's readiness 701/702), "L" panel lists by CDSListaCentrali; other "Q" codes and the "U",
// "W", "X", "K" texts go on through ServiziLinks; every other text is the line's, for its decoder
// (on TER and TLV links the reader of forwarded commands), tagged with its leaf. A board never
// sends "L", "U", "W", "X" or "K" texts: such a line from a board is junk, dropped and logged as
// a service text that does not fit its layout is, at most once a minute per node with a count.
#include <QString>

namespace links {

// The next received text of the node's kind, and the leaf it came from; empty when none waits.
QString GetMessaggioLink(int nodo, int& foglia);
void ComunicazioneDiServizio(int nodo, int foglia, const QString& testo);
// A refused service text is logged once per cause and link; this forgets which were (tests, start-up).
void AzzeraRifiutiLink();

} // namespace links
