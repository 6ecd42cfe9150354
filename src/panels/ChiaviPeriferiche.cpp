#include "panels/ChiaviPeriferiche.h"

#include "core/BufferTesti.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "operators/ServiziOperatori.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Sensori.h"
#include "panels/TipiPeriferica.h"

namespace panels {
namespace {

const panelcomm::RecordCentraleOnLine* Voce(int key) {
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

QString Tre(int n) {
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

} // namespace

bool HaSettoriElemento(int key) {
    const RecordPeriferica* p = Periferica(key);
    return p && HaSettori(p->tipo);
}

void AccodaTelecomando(int key, int a, int b, int c, int d, const QString& operatore, int origine) {
    const panelcomm::RecordCentraleOnLine* v = Voce(key);
    if (!v || v->NodoLink < 1 || v->NodoLink >= links::StatoLinks.size()) return;
    const QString codice =
        operatore.isEmpty() ? QStringLiteral("0000") : operatore.leftJustified(4, QLatin1Char(' '), true);
    core::ScriviBufferTesti(links::StatoLinks[v->NodoLink].CodaComandi,
                            QStringLiteral("T") + Tre(key) + Tre(a) + Tre(b) + Tre(c) + Tre(d) + codice +
                                QStringLiteral("%1").arg(origine, 4, 10, QLatin1Char('0')));
}

void VerificaTIDE(int key, int numSensore, int k, int posizione) {
    const panelcomm::RecordCentraleOnLine* v = Voce(key);
    if (!v || v->IdxPeriferica < 1 || v->IdxPeriferica > NumPeriferiche ||
        v->IdxPeriferica >= ListaPeriferiche.size())
        return;
    if (!IsFlagTIDE(GetTIDE(numSensore, k, ListaPeriferiche[v->IdxPeriferica]), posizione)) return;
    AccodaTelecomando(key, 65, 88, k, 4, operators::OperatoreCorrente.CodOperatore,
                      links::GetOrigineComando(key));
}

} // namespace panels
