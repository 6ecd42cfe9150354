/*
 * Renders the reception event list as text, one line an entry in list order; a flag that is not
 * set adds nothing, and an empty list gives an empty string.
 */
#include "support/ElencoRicezione.h"

#include "events/ListeRicezione.h"

#include <QString>

namespace testsupport {

std::string ElencoRicezione() {
    std::string s;
    for (const events::RigaListaEventi& r : events::ListaEventiRicezione())
        s += QStringLiteral("%1 key %2 code %3 element %4%5%6\n")
                 .arg(r.Testo)
                 .arg(r.Key)
                 .arg(r.Codice)
                 .arg(r.CodiceElemento)
                 .arg(r.AttesaAck ? " waits for ack" : "")
                 .arg(r.Ripristinata ? " restored" : "")
                 .toStdString();
    return s;
}

} // namespace testsupport
