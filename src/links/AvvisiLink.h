#pragma once
// What the operator must see about a station link until it clears: a link the component could not
// open (and why, as far as the handshake tells), a Server whose panels are still being read after
// access. One text per connection, all shown together as the station's standing warning.
#include <QString>

namespace links {

// Empty clears the connection's warning.
void ImpostaAvvisoLink(int nodo, int foglia, const QString& testo);
QString AvvisoLink(int nodo, int foglia);
void ResetAvvisiLink();

// Why the link component could not open a terminal-side link (the 3-digit number of its 407).
constexpr int AperturaChiaveRifiutata = 1, AperturaNessunoInAscolto = 2, AperturaNessunaRisposta = 3,
              AperturaConnessioneChiusa = 4;
QString MotivoApertura(int motivo);
// "Server SS-TT: link not opened: " (the reason follows), and the warning of a list being aligned.
QString TestoLinkNonAperto(int nodo, int foglia);
QString TestoListaNonAllineata(int nodo, int foglia);

} // namespace links
