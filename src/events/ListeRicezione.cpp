#include "events/ListeRicezione.h"

#include "core/GlobaliCore.h"
#include "events/CodiciEvento.h"
#include "events/DescrizioniElementi.h"
#include "events/GlobaliEventi.h"
#include "events/OraeData.h"
#include "events/Ricezione.h"
#include "events/StatiEvento.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/TipiPeriferica.h"
#include "platform/Clock.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>

namespace events {

namespace {

// The entries of one key, code and element.
struct ChiaveEl {
    quint64 KeyCodice = 0;
    QString Elemento;
    bool operator==(const ChiaveEl& o) const { return KeyCodice == o.KeyCodice && Elemento == o.Elemento; }
};
size_t qHash(const ChiaveEl& k, size_t seed = 0) {
    return qHashMulti(seed, k.KeyCodice, k.Elemento);
}

// The entries in list order (by id: ids grow as entries are appended), and indexes by key, by
// key and code, and by key, code and element of the active entries, so look-ups do not walk
// the list. A restored entry waiting for acknowledgement is only in `righe`, `perKey` and
// `attesaAck`.
std::map<quint64, RigaListaEventi> righe;
quint64 prossima = 1;
QHash<int, QSet<quint64>> perKey;
QHash<quint64, QSet<quint64>> perCodice;
QHash<ChiaveEl, QVector<quint64>> perElemento; // oldest first
QHash<ChiaveEl, QVector<quint64>> attesaAck;   // oldest first
// The waits each entry holds: its own, and those of the entries an update replaced with it.
QHash<quint64, QVector<ChiaveEl>> attesePerRiga;
QVector<int> periferiche;
quint64 selezionato = 0;
quint64 generazione = 0;
// Row index -> id, rebuilt on the first look-up after a change.
std::vector<quint64> ordine;
bool ordineValido = true;
// An update takes entries out and appends one anew (PescaEvento's "U"): every wait for
// acknowledgement of the entries taken out goes to the new entry, so each acknowledgement still
// finds the entry it ends.
QVector<ChiaveEl> ackDaRiportare;

quint64 ChiaveCodice(int key, int codice) {
    return (quint64(quint32(key)) << 32) | quint32(codice);
}

// A key of its own, not a text: this runs several times for every event.
ChiaveEl ChiaveElemento(int key, int codice, const QString& elemento) {
    return {ChiaveCodice(key, codice), elemento};
}

void Cambiato() {
    ++generazione;
    ordineValido = false;
}

const std::vector<quint64>& Ordine() {
    if (!ordineValido) {
        ordine.clear();
        ordine.reserve(righe.size());
        for (const auto& [n, r] : righe)
            ordine.push_back(n);
        ordineValido = true;
    }
    return ordine;
}

void TogliDa(QHash<ChiaveEl, QVector<quint64>>& h, const ChiaveEl& k, quint64 n) {
    const auto it = h.find(k);
    if (it == h.end()) return;
    it->removeOne(n);
    if (it->isEmpty()) h.erase(it);
}

// Out of the active indexes; the entry stays listed.
void TogliAttiva(quint64 n, const RigaListaEventi& r) {
    const quint64 kc = ChiaveCodice(r.Key, r.Codice);
    const auto it = perCodice.find(kc);
    if (it != perCodice.end()) {
        it->remove(n);
        if (it->isEmpty()) perCodice.erase(it);
    }
    TogliDa(perElemento, ChiaveElemento(r.Key, r.Codice, r.CodiceElemento), n);
}

void Rimuovi(quint64 n) {
    const auto it = righe.find(n);
    if (it == righe.end()) return;
    const RigaListaEventi& r = it->second;
    if (const auto k = perKey.find(r.Key); k != perKey.end()) {
        k->remove(n);
        if (k->isEmpty()) perKey.erase(k);
    }
    if (!r.Ripristinata) TogliAttiva(n, r);
    if (const auto a = attesePerRiga.find(n); a != attesePerRiga.end()) {
        for (const ChiaveEl& k : *a)
            TogliDa(attesaAck, k, n);
        attesePerRiga.erase(a);
    }
    if (selezionato == n) {
        auto dopo = std::next(it);
        if (dopo != righe.end())
            selezionato = dopo->first;
        else if (it != righe.begin())
            selezionato = std::prev(it)->first;
        else
            selezionato = 0;
    }
    righe.erase(it);
    Cambiato();
}

// A restore takes the entry's alarm back from the map that holds its element, when the code
// is shown on maps (display setting 3).
void RipristinaMappa(const RigaListaEventi& r) {
    if (r.Key == -1 || r.Codice < 1 || r.Codice > core::NumTipiEvento) return;
    if (core::FiltriEventi.AttivaEv[r.Codice] != 3 || !serviziRicezione().MappeAbilitate()) return;
    serviziRicezione().RipristinaAllarmeMappa(r.Key, r.CodiceElemento);
}

// A restore: an entry that waits for acknowledgement stays, marked restored; others go.
void RimuoviORipristina(quint64 n, bool ripristino) {
    const auto it = righe.find(n);
    if (it == righe.end()) return;
    RigaListaEventi& r = it->second;
    if (ripristino && !r.Ripristinata) RipristinaMappa(r);
    if (!ripristino || !r.AttesaAck) {
        if (!ripristino && r.AttesaAck) ackDaRiportare += attesePerRiga.value(n);
        Rimuovi(n);
        return;
    }
    if (r.Ripristinata) return;
    TogliAttiva(n, r);
    r.Ripristinata = true;
    Cambiato();
}

// The row text: time, display name, description, element.
QString TestoRiga(const QString& oraData, int key, int codice, const panels::IndirizzoElemento& a) {
    QTime ora;
    QDate data;
    GetOraeData(oraData, ora, data);
    const QString tempo = TestoOra(ora);
    QString nome;
    if (const panelcomm::RecordCentraleOnLine* c = KeyOnLine(key))
        nome = IsEventoNonTuttiSettori(codice) ? c->Descrizione : c->DescrizionePeriferica;
    const QString descrizione = GetDescrEvento(codice);
    QString elemento;
    if (const panels::RecordPeriferica* p = PerifericaKey(key)) elemento = GetDescrEvZona(*p, codice, a);
    // Sized once: the row stays in memory as long as it is listed.
    QString testo;
    testo.reserve(tempo.size() + nome.size() + descrizione.size() + elemento.size() + 3);
    testo += tempo;
    testo += QLatin1Char(' ');
    testo += nome;
    testo += QLatin1Char(' ');
    testo += descrizione;
    if (!elemento.isEmpty()) {
        testo += QLatin1Char(' ');
        testo += elemento;
    }
    return testo;
}

// The key belongs in the panel list of `icona`: every valid key for 13, else a key holding
// some code whose reception icon is `icona`.
bool AppartieneAllaLista(int key, int icona) {
    if (!panelcomm::IsKeyValida(key)) return false;
    if (icona == 13) return true;
    for (int c = 1; c <= MaxCodEvento && c < CodiciEvento.size(); ++c)
        if (CodiciEvento[c].IconaRicezione == icona && IsEventoAttivo(key, c)) return true;
    return false;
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

namespace dettaglio {
const void* Righe() {
    return &righe;
}
void PerOgni(const void* r, void (*fn)(const RigaListaEventi&, void*), void* dati) {
    for (const auto& [n, riga] : *static_cast<const std::map<quint64, RigaListaEventi>*>(r))
        fn(riga, dati);
}
} // namespace dettaglio

const std::vector<quint64>& IdsListaEventi() {
    return Ordine();
}

quint64 IdRigaListaEventi(int i) {
    const std::vector<quint64>& o = Ordine();
    return i >= 0 && size_t(i) < o.size() ? o[size_t(i)] : 0;
}

int RigaDiId(quint64 id) {
    if (!righe.count(id)) return -1;
    const std::vector<quint64>& o = Ordine();
    return int(std::lower_bound(o.begin(), o.end(), id) - o.begin());
}

const RigaListaEventi* EntrataDiId(quint64 id) {
    const auto it = righe.find(id);
    return it == righe.end() ? nullptr : &it->second;
}

const RigaListaEventi* RigaLista(int i) {
    return EntrataDiId(IdRigaListaEventi(i));
}

quint64 GenerazioneListe() {
    return generazione;
}

quint64 IdSelezionato() {
    return selezionato;
}

int RigaSelezionata() {
    return selezionato ? RigaDiId(selezionato) : -1;
}

void SelezionaRiga(int i) {
    selezionato = IdRigaListaEventi(i);
}

QString GetRigaListaEventi(int i) {
    const RigaListaEventi* r = RigaLista(i);
    return r ? r->Testo : QString();
}

void RemRigaListaEventi(int i) {
    const quint64 n = IdRigaListaEventi(i);
    if (n) Rimuovi(n);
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

quint64 AddEventoInLista(const QString& oraData, int key, int codice, const panels::IndirizzoElemento& a) {
    if (key == -1) return 0;
    RigaListaEventi r;
    r.Key = KeyArchiviazione(key, codice);
    r.KeyEvento = key;
    r.Codice = codice;
    r.CodiceElemento = a.Codice;
    r.OraeData = oraData.isEmpty() ? GetDataOraCorrente() : oraData;
    r.Testo = TestoRiga(r.OraeData, key, codice, a);
    r.Ricevuta = platform::Clock::NowUtc(); // cheap: no time zone look-up per event
    const quint64 n = prossima++;
    r.Id = n;
    perKey[r.Key].insert(n);
    perCodice[ChiaveCodice(r.Key, r.Codice)].insert(n);
    const ChiaveEl ke = ChiaveElemento(r.Key, r.Codice, r.CodiceElemento);
    perElemento[ke].append(n);
    for (const ChiaveEl& k : std::as_const(ackDaRiportare)) {
        r.AttesaAck = true;
        attesaAck[k].append(n);
        attesePerRiga[n].append(k);
    }
    ackDaRiportare.clear();
    righe.emplace(n, std::move(r));
    Cambiato();
    return n;
}

void RicomponiTestiListaEventi() {
    for (auto& [n, r] : righe) {
        // A row whose panel is no longer known keeps the text it was listed with.
        if (!PerifericaKey(r.KeyEvento)) continue;
        panels::IndirizzoElemento a;
        panelcomm::DecodificaIndirizzoElemento(r.CodiceElemento, a);
        r.Testo = TestoRiga(r.OraeData, r.KeyEvento, r.Codice, a);
    }
    if (!righe.empty()) Cambiato();
}

void RemEventoDaLista(int key, int codice, int flagMappa) {
    const auto it = perCodice.constFind(ChiaveCodice(KeyArchiviazione(key, codice), codice));
    if (it == perCodice.constEnd()) return;
    const QSet<quint64> da = *it;
    for (quint64 n : da)
        RimuoviORipristina(n, flagMappa != -1);
}

void RemEventoZonaDaLista(int key, int codice, const QString& codiceElemento, int flagMappa) {
    const auto it =
        perElemento.constFind(ChiaveElemento(KeyArchiviazione(key, codice), codice, codiceElemento));
    if (it != perElemento.constEnd() && !it->isEmpty()) RimuoviORipristina(it->last(), flagMappa != -1);
}

void RemPerifericaDaLista(int key) {
    const auto it = perKey.constFind(key);
    if (it != perKey.constEnd()) {
        const QSet<quint64> da = *it;
        for (quint64 n : da)
            RimuoviORipristina(n, true);
    }
    if (serviziRicezione().MappeAbilitate()) serviziRicezione().AzzeraAllarmiMappePeriferica(key);
}

bool IsEventoInLista(int key, int codice, const QString& codiceElemento, bool uguale) {
    const int k = KeyArchiviazione(key, codice);
    const auto tutti = perCodice.constFind(ChiaveCodice(k, codice));
    if (tutti == perCodice.constEnd()) return false;
    const auto stessi = perElemento.constFind(ChiaveElemento(k, codice, codiceElemento));
    const qsizetype uguali = stessi == perElemento.constEnd() ? 0 : stessi->size();
    return uguale ? uguali > 0 : tutti->size() > uguali;
}

void SegnaAttesaAck(int key, int codice, const QString& codiceElemento) {
    const ChiaveEl k = ChiaveElemento(KeyArchiviazione(key, codice), codice, codiceElemento);
    const auto it = perElemento.constFind(k);
    if (it == perElemento.constEnd() || it->isEmpty()) return;
    RigaListaEventi& r = righe[it->last()];
    if (r.AttesaAck) return;
    r.AttesaAck = true;
    attesaAck[k].append(r.Id);
    attesePerRiga[r.Id].append(k);
    Cambiato();
}

bool IsAttesaAck(int key, int codice, const QString& codiceElemento) {
    return attesaAck.contains(ChiaveElemento(KeyArchiviazione(key, codice), codice, codiceElemento));
}

void AckEseguito(int key, int codice, const QString& codiceElemento) {
    const ChiaveEl k = ChiaveElemento(KeyArchiviazione(key, codice), codice, codiceElemento);
    const auto it = attesaAck.find(k);
    if (it == attesaAck.end() || it->isEmpty()) return;
    const quint64 n = it->first();
    it->removeFirst();
    if (it->isEmpty()) attesaAck.erase(it);
    RigaListaEventi& r = righe[n];
    const auto a = attesePerRiga.find(n);
    if (a != attesePerRiga.end()) {
        a->removeOne(k);
        if (!a->isEmpty()) {
            Cambiato(); // it still waits for another acknowledgement
            return;
        }
        attesePerRiga.erase(a);
    }
    r.AttesaAck = false;
    if (r.Ripristinata)
        Rimuovi(n);
    else
        Cambiato();
}

void AddPerifericaInLista(int key) {
    if (!panelcomm::IsKeyValida(key) || periferiche.contains(key)) return;
    periferiche.append(key);
    ++generazione;
}

void CaricaListaPeriferiche(int icona) {
    periferiche.clear();
    PerifericaRicezione = icona;
    // Each key once, in order, into the emptied list: the bulk form of AddPerifericaInLista.
    for (int k = 1; k <= panelcomm::NumCentraliOnLine; ++k)
        if (AppartieneAllaLista(k, icona)) periferiche.append(k);
    ++generazione;
}

void AggiornaPerifericaInLista(int key) {
    const bool dentro = AppartieneAllaLista(key, PerifericaRicezione);
    const qsizetype i = periferiche.indexOf(key);
    if (dentro == (i >= 0)) return;
    if (dentro) {
        AddPerifericaInLista(key);
        return;
    }
    periferiche.removeAt(i);
    ++generazione;
}

// Called as the code is activated, before its state is set: the key goes in, once.
void AddPerifericaSeIcona(int icona, int key) {
    if (PerifericaRicezione == icona) AddPerifericaInLista(key);
}

// Called after the state is cleared: the key stays while another code of the icon holds it.
void RemPerifericaSeIcona(int icona, int key) {
    if (PerifericaRicezione == icona) AggiornaPerifericaInLista(key);
}

void AzzeraListeRicezione() {
    SvuotaListeRicezione();
    CaricaListaPeriferiche(13);
}

void SvuotaListeRicezione() {
    righe.clear();
    perKey.clear();
    perCodice.clear();
    perElemento.clear();
    attesaAck.clear();
    attesePerRiga.clear();
    periferiche.clear();
    selezionato = 0;
    ackDaRiportare.clear();
    Cambiato();
}

void ResetListeRicezione() {
    SvuotaListeRicezione();
    prossima = 1;
}

} // namespace events
