#include "events/ListeRicezione.h"

#include "events/CodiciEvento.h"
#include "events/DescrizioniElementi.h"
#include "events/GlobaliEventi.h"
#include "events/OraeData.h"
#include "events/StatiEvento.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/TipiPeriferica.h"

#include <QHash>
#include <QSet>

#include <map>

namespace events {

namespace {

// The entries in list order (by the sequence number they were appended with), and indexes by
// key, by key and code, and by key, code and element, so look-ups do not walk the list.
std::map<quint64, RigaListaEventi> righe;
quint64 prossima = 1;
QHash<int, QSet<quint64>> perKey;
QHash<quint64, QSet<quint64>> perCodice;
QHash<QString, QVector<quint64>> perElemento; // oldest first
QVector<int> periferiche;

quint64 ChiaveCodice(int key, int codice) {
    return (quint64(quint32(key)) << 32) | quint32(codice);
}

QString ChiaveElemento(int key, int codice, const QString& elemento) {
    return QStringLiteral("%1|%2|%3").arg(key).arg(codice).arg(elemento);
}

void Rimuovi(quint64 n) {
    const auto it = righe.find(n);
    if (it == righe.end()) return;
    const RigaListaEventi& r = it->second;
    perKey[r.Key].remove(n);
    if (perKey[r.Key].isEmpty()) perKey.remove(r.Key);
    const quint64 kc = ChiaveCodice(r.Key, r.Codice);
    perCodice[kc].remove(n);
    if (perCodice[kc].isEmpty()) perCodice.remove(kc);
    const QString ke = ChiaveElemento(r.Key, r.Codice, r.CodiceElemento);
    perElemento[ke].removeOne(n);
    if (perElemento[ke].isEmpty()) perElemento.remove(ke);
    righe.erase(it);
}

// The row text: time, display name, description, element.
QString TestoRiga(const QString& oraData, int key, int codice, const panels::IndirizzoElemento& a) {
    QTime ora;
    QDate data;
    GetOraeData(oraData, ora, data);
    QString testo = TestoOra(ora) + QLatin1Char(' ');
    if (const panelcomm::RecordCentraleOnLine* c = KeyOnLine(key))
        testo += IsEventoNonTuttiSettori(codice) ? c->Descrizione : c->DescrizionePeriferica;
    testo += QLatin1Char(' ') + GetDescrEvento(codice);
    if (const panels::RecordPeriferica* p = PerifericaKey(key)) {
        const QString elemento = GetDescrEvZona(*p, codice, a);
        if (!elemento.isEmpty()) testo += QLatin1Char(' ') + elemento;
    }
    return testo;
}

} // namespace

QVector<RigaListaEventi> ListaEventiRicezione() {
    QVector<RigaListaEventi> v;
    v.reserve(qsizetype(righe.size()));
    for (const auto& [n, r] : righe)
        v.append(r);
    return v;
}

int NumRigheListaEventi() {
    return int(righe.size());
}
const QVector<int>& ListaPerifericheRicezione() {
    return periferiche;
}

int KeyArchiviazione(int key, int codice) {
    if (!IsCodiceValido(codice) || !CodiciEvento[codice].EventoTuttiSettori) return key;
    const panelcomm::RecordCentraleOnLine* c = KeyOnLine(key);
    const panels::RecordPeriferica* p = PerifericaKey(key);
    if (!c || !p || !panels::HaSettori(p->tipo)) return key;
    const int prima = panelcomm::GetKeySettore(c->IdxPeriferica, 99);
    return prima > 0 ? prima : key;
}

void AddEventoInLista(const QString& oraData, int key, int codice, const panels::IndirizzoElemento& a) {
    if (key == -1) return;
    RigaListaEventi r;
    r.Key = KeyArchiviazione(key, codice);
    r.Codice = codice;
    r.CodiceElemento = a.Codice;
    r.OraeData = oraData.isEmpty() ? GetDataOraCorrente() : oraData;
    r.Testo = TestoRiga(r.OraeData, key, codice, a);
    const quint64 n = prossima++;
    perKey[r.Key].insert(n);
    perCodice[ChiaveCodice(r.Key, r.Codice)].insert(n);
    perElemento[ChiaveElemento(r.Key, r.Codice, r.CodiceElemento)].append(n);
    righe.emplace(n, std::move(r));
}

void RemEventoDaLista(int key, int codice, int /*flagMappa: the maps take their alarms back later*/) {
    const auto it = perCodice.constFind(ChiaveCodice(KeyArchiviazione(key, codice), codice));
    if (it == perCodice.constEnd()) return;
    const QSet<quint64> da = *it;
    for (quint64 n : da)
        Rimuovi(n);
}

void RemEventoZonaDaLista(int key, int codice, const QString& codiceElemento, int) {
    const auto it =
        perElemento.constFind(ChiaveElemento(KeyArchiviazione(key, codice), codice, codiceElemento));
    if (it != perElemento.constEnd() && !it->isEmpty()) Rimuovi(it->last());
}

void RemPerifericaDaLista(int key) {
    const auto it = perKey.constFind(key);
    if (it == perKey.constEnd()) return;
    const QSet<quint64> da = *it;
    for (quint64 n : da)
        Rimuovi(n);
}

bool IsEventoInLista(int key, int codice, const QString& codiceElemento, bool uguale) {
    const int k = KeyArchiviazione(key, codice);
    const auto tutti = perCodice.constFind(ChiaveCodice(k, codice));
    if (tutti == perCodice.constEnd()) return false;
    const auto stessi = perElemento.constFind(ChiaveElemento(k, codice, codiceElemento));
    const qsizetype uguali = stessi == perElemento.constEnd() ? 0 : stessi->size();
    return uguale ? uguali > 0 : tutti->size() > uguali;
}

bool IsCodiceInLista(int key, int codice) {
    return perCodice.contains(ChiaveCodice(KeyArchiviazione(key, codice), codice));
}

void AddPerifericaInLista(int key) {
    periferiche.append(key);
}

void AddPerifericaSeIcona(int icona, int key) {
    if (PerifericaRicezione == icona) AddPerifericaInLista(key);
}

void RemPerifericaSeIcona(int icona, int key) {
    if (PerifericaRicezione != icona) return;
    const qsizetype i = periferiche.indexOf(key);
    if (i >= 0) periferiche.removeAt(i);
}

void AzzeraListeRicezione() {
    PerifericaRicezione = 13;
    SvuotaListeRicezione();
    for (int k = 1; k <= panelcomm::NumCentraliOnLine; ++k)
        if (panelcomm::IsKeyValida(k)) periferiche.append(k);
}

void SvuotaListeRicezione() {
    righe.clear();
    perKey.clear();
    perCodice.clear();
    perElemento.clear();
    periferiche.clear();
}

void ResetListeRicezione() {
    SvuotaListeRicezione();
    prossima = 1;
}

} // namespace events
