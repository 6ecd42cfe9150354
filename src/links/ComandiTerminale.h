#pragma once
// The commands a Terminal (TER) or a Master (TLV) forwards for this station's panels, drained from
// the node's BufferLinea (each text tagged with the leaf it came from). All share the head: letter,
// ServId (2), CodPeriferica (3); the layouts after it:
//   "C" area (1), command (2), number (3), flag      the maker's panels
//   "H" command (2), zone (5), flag                   Tarvesco
//   "A" command (2), first (4), second (3), number (5), flag   Vendrasol (sent at once)
//   "G" area (2), command (2), number (3), flag       Zentar
//   "F" command (2), flag                             radio receivers
//   "T" command, value, output, state (3 each), operator (4), origin (4)   outputs
// A flag "1" is followed by the operator code (4), ServId (2) and TermId (2) and the origin (4).
//
// A command runs only when it comes from an enabled, admitted peer, for a panel sector of the
// online table whose panel is in that peer's panel list, and within the command rights of the
// operator the peer gave at its access (a station without operators keeps every right). Its row
// records that operator and the link as origin, whatever the text says. Every other text is
// logged and dropped.
#include <QChar>
#include <QList>

namespace links {

void LeggiMessaggiTerminale(int nodo);

// The command categories a forwarded command of this family letter and code may belong to (the
// panel commands that queue it); the operator needs one of them.
QList<int> CategorieComandoTerminale(QChar lettera, int comando);

} // namespace links
