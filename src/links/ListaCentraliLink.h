#pragma once
// The panel list a Server sends to a station that monitors it ("L" texts, built by the link
// component): 091 clear the list, 092 add a panel with its change stamp, 093 end of list, 094 a
// panel changed, 095 a panel removed. The terminal side (MON, SLV) keeps the list in the
// connection record; at its end the panels it names are loaded or refreshed, and the list counts
// as aligned when none waits for its configuration. Texts of any other link, of a link that is
// neither connecting nor connected, or outside their layout are refused and logged.
//
//   "L" CCC SS PPP [stamp]    CCC code, SS station, PPP panel code
#include <QString>

namespace links {

struct RecordConnessione;

void CDSListaCentrali(int nodo, int foglia, const QString& testo);
// Loads the panels of the connection's list that ListaPeriferiche lacks and refreshes those whose
// stamp changed (on a shared database; on a remote link such a panel waits for its configuration
// and the list is not aligned).
void CaricaListaCentraliTerminale(RecordConnessione& c, int nodo, int foglia);
// After a received panel configuration: asks for the next changed panel (201) of a remote link,
// or, when none is left, for the current states (121).
void RichiediPerifericheModificate(RecordConnessione& c, int nodo, int foglia);
// At access granted (142): the states (121) of an aligned list, else the changed panels first.
void AllineaDopoAccesso(RecordConnessione& c, int nodo, int foglia);
void SegnaListaAllineata(RecordConnessione& c); // every entry's states were sent
void SetTestoPerifericaLink(RecordConnessione& c, int codPeriferica, const QString& modifica);

} // namespace links
