/*
 * Resolves an online key to its panel and queues remote commands for it. A key leads to an entry
 * of ListaCentraliOnLine, the entry to a panel of ListaPeriferiche through IdxPeriferica and to a
 * line through NodoLink. Each step is range-checked, and a key that fails one yields false or no
 * command.
 */
#include "panels/ChiaviPeriferiche.h"

#include "core/BufferTesti.h"
#include "core/Utilita.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "operators/ServiziOperatori.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Sensori.h"
#include "panels/TipiPeriferica.h"
#include "platform/CampiFissi.h"

namespace panels {
namespace {

const panelcomm::RecordCentraleOnLine* Voce(int key) {
    // Places count from 1, and the key is held against the list size as well as the count, so a
    // count ahead of the list cannot index past its end.
    if (key < 1 || key > panelcomm::NumCentraliOnLine || key >= panelcomm::ListaCentraliOnLine.size())
        return nullptr;
    const panelcomm::RecordCentraleOnLine& v = panelcomm::ListaCentraliOnLine[key];
    return v.Cancellata ? nullptr : &v;
}

const RecordPeriferica* Periferica(int key) {
    const panelcomm::RecordCentraleOnLine* v = Voce(key);
    if (!v || v->IdxPeriferica < 1 || v->IdxPeriferica > NumPeriferiche ||
        v->IdxPeriferica >= ListaPeriferiche.size())
        return nullptr;
    return &ListaPeriferiche[v->IdxPeriferica];
}

} // namespace

bool HaSettoriElemento(int key) {
    const RecordPeriferica* p = Periferica(key);
    return p && HaSettori(p->tipo);
}

void AccodaTelecomando(int key, int a, int b, int c, int d, const QString& operatore, int origine) {
    const panelcomm::RecordCentraleOnLine* v = Voce(key);
    if (!v || v->NodoLink < 1 || v->NodoLink >= links::StatoLinks.size()) return;
    // The code is padded or cut to four characters: "AB" becomes "AB" and two blanks, "ABCDE"
    // becomes "ABCD", none becomes "0000".
    const QString codice =
        operatore.isEmpty() ? QStringLiteral("0000") : operatore.leftJustified(4, QLatin1Char(' '), true);
    QString t(QLatin1Char('T'));
    bool ok = true;
    for (const int n : {key, a, b, c, d})
        ok = ok && platform::ScriviCampo(t, n, 3);
    t += codice;
    // The origin is tried only when the five numbers fitted. A complete text has 1 + 15 + 4 + 4 =
    // 24 characters.
    if (!ok || !platform::ScriviCampo(t, origine, 4)) {
        core::LogErrore(0,
                        QStringLiteral("error AccodaTelecomando: remote command %1 %2 %3 %4 for key %5 with "
                                       "origin %6 does not fit its string, not queued")
                            .arg(a)
                            .arg(b)
                            .arg(c)
                            .arg(d)
                            .arg(key)
                            .arg(origine));
        return;
    }
    core::ScriviBufferTesti(links::StatoLinks[v->NodoLink].CodaComandi, t);
}

void VerificaTIDE(int key, int numSensore, int k, int posizione) {
    const panelcomm::RecordCentraleOnLine* v = Voce(key);
    if (!v || v->IdxPeriferica < 1 || v->IdxPeriferica > NumPeriferiche ||
        v->IdxPeriferica >= ListaPeriferiche.size())
        return;
    // A flag that is not set ends here, without a log entry.
    if (!IsFlagTIDE(GetTIDE(numSensore, k, ListaPeriferiche[v->IdxPeriferica]), posizione)) return;
    AccodaTelecomando(key, 65, 88, k, 4, operators::OperatoreCorrente.CodOperatore,
                      links::GetOrigineComando(key));
}

} // namespace panels
