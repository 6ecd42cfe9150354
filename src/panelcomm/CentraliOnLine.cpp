/*
 * Keeps the table of keys, in which one key stands for one sector of one panel on a link, and
 * binds each key into both the panel's KeySettore and the link record. LoadListaCentraliOnLine
 * builds the table anew; ReLoadListaCentraliOnLine confirms, deletes and adds keys against the
 * current links. DelKey only marks an entry cancelled, so the other keys keep their numbers and
 * the entry can be reused. The lookups turn a panel, zone or line position back into a key, -1 for
 * none. Effects on views, event rows and transmission pass through the replaceable ServiziCentrali
 * object.
 */
#include "panelcomm/CentraliOnLine.h"

#include "commands/Macro.h"
#include "commands/ServiziComandi.h"
#include "core/Utilita.h"
#include "events/DbEventi.h"
#include "events/ElaborazioneEventi.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "events/Ricezione.h"
#include "events/RigheEventi.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/ServiziLinks.h"
#include "links/TipiLink.h"
#include "maps/ServiziMappe.h"
#include "operators/ServiziOperatori.h"
#include "panelcomm/ContatoriRisposta.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/CampiFissi.h"
#include "platform/Clock.h"
#include "platform/PrimoErrore.h"

#include <utility>

namespace panelcomm {

// Entry 0 is a filler, so keys start at 1. NumCentraliOnLine counts cancelled entries as well as
// live ones, and is the highest key handed out so far, not the number of sectors on line.
QVector<RecordCentraleOnLine> ListaCentraliOnLine{RecordCentraleOnLine{}};
int NumCentraliOnLine = 0;

namespace {

constexpr int NumSettori = panels::MaxSettori + 1; // sectors 0..32

ServiziCentrali serviziPredefiniti;
// Not null at any time, since ImpostaServiziCentrali puts the default back for nullptr; callers
// use it without a test.
ServiziCentrali* serviziCorrenti = &serviziPredefiniti;

using links::TipoLink;
using links::TipoNodo;

// ---- the link records that hold keys -----------------------------------------------------------

template <class V> auto* Voce(V& lista, int conta, int i) {
    // The lists are 1-based and carry their own count, so both the count and the real size are
    // checked; index 0 or anything beyond gives nullptr. The pointer leads into the vector and
    // holds only until that vector is resized or detached.
    return i >= 1 && i <= conta && i < lista.size() ? &lista[i] : nullptr;
}

links::RecordSeriale* Linea(int linea) {
    return Voce(links::Links.Seriali, links::Links.NumSeriali, linea);
}

links::RecordPerifericaSeriale* SlotSeriale(int linea, int slot) {
    links::RecordSeriale* l = Linea(linea);
    return l ? Voce(l->Slot, l->NumSlot, slot) : nullptr;
}

// For reading only, asked at every answer of a line: no detach check.
const links::RecordPerifericaSeriale* SlotLetto(int linea, int slot) {
    const links::RecordSeriale* l = Voce(std::as_const(links::Links.Seriali), links::Links.NumSeriali, linea);
    return l ? Voce(l->Slot, l->NumSlot, slot) : nullptr;
}

// The board list of a module kind, with its count.
QVector<links::RecordSchedaETH>* Moduli(TipoLink tipo, int& conta) {
    const auto lista = links::SchedeDelTipo(links::Links, tipo);
    conta = lista.Conta();
    return lista.Voci;
}

links::RecordSchedaETH* Modulo(TipoLink tipo, int i) {
    int conta = 0;
    QVector<links::RecordSchedaETH>* lista = Moduli(tipo, conta);
    return lista ? Voce(*lista, conta, i) : nullptr;
}

// The connection list of a station kind (MON: Monitor, SLV: Slave), with its count.
QVector<links::RecordConnessione>* Connessioni(TipoLink tipo, int& conta) {
    // Other kinds get a null list and a count of 0, which ends the callers' loops before their
    // first turn.
    if (!links::IsLatoTerminale(tipo)) {
        conta = 0;
        return nullptr;
    }
    const auto lista = links::ConnessioniDelTipo(links::Links, tipo);
    conta = lista.Conta();
    return lista.Voci;
}

links::RecordConnessione* Connessione(TipoLink tipo, int i) {
    int conta = 0;
    QVector<links::RecordConnessione>* lista = Connessioni(tipo, conta);
    return lista ? Voce(*lista, conta, i) : nullptr;
}

links::RecordPerifericaTerminale* VoceConnessione(links::RecordConnessione* c, int e) {
    return c ? Voce(c->Periferiche, c->NumPeriferiche, e) : nullptr;
}

panels::RecordPeriferica* Periferica(int idx) {
    // AddKey passes in the result of IndicePeriferica without testing it and relies on this range
    // check to turn an unknown panel into nullptr.
    return idx >= 1 && idx <= panels::NumPeriferiche && idx < panels::ListaPeriferiche.size()
               ? &panels::ListaPeriferiche[idx]
               : nullptr;
}

// For reading only, asked for every sector of a panel at every event: no detach check.
const panels::RecordPeriferica* PerifericaLetta(int idx) {
    return idx >= 1 && idx <= panels::NumPeriferiche && idx < panels::ListaPeriferiche.size()
               ? &std::as_const(panels::ListaPeriferiche)[idx]
               : nullptr;
}

// One state per event code 1..the highest code the table or the decoders know; entry 0 unused.
QVector<bool> StatiVuoti() {
    // One more than the highest code, so that a code is its own index: with maxima 40 and 52 the
    // vector has 53 entries. The inner floor of 0 leaves at least entry 0.
    return QVector<bool>(qMax(qMax(events::MaxCodEvento, events::MaxTipoEvento), 0) + 1, false);
}

bool SettoreValido(int k) {
    return k >= 0 && k < NumSettori;
}

// A key entry read out of a KeySettore array: the key when it names an entry in use, else -1.
int KeyInUso(int k) {
    return IsKeyValida(k) ? k : -1;
}

template <class A> int PrimaKey(const A& keySettore) {
    // Scans upwards from sector 0, so the lowest sector with a live key wins.
    for (int k = 0; k < NumSettori; ++k)
        if (keySettore[k] > 0 && IsKeyValida(keySettore[k])) return keySettore[k];
    return -1;
}

template <class A> void TogliKey(A& keySettore, int settore, int key) {
    // Clears the entry only while it still holds this key, so removing an old key cannot wipe out
    // a newer one bound to the same sector.
    if (SettoreValido(settore) && keySettore[settore] == key) keySettore[settore] = -1;
}

template <class A> bool HaKey(const A& keySettore) {
    for (int k = 0; k < NumSettori; ++k)
        if (IsKeyValida(keySettore[k])) return true;
    return false;
}

QString TestoDescrizione(const panels::RecordPeriferica& p, int settore) {
    // Sector 0 takes the panel's description alone; a higher sector adds its own after a space.
    if (settore > 0 && SettoreValido(settore))
        return p.descrizione + QLatin1Char(' ') + p.Settori[settore].Descrizione;
    return p.descrizione;
}

void ScriviRiga(int servId, int codPeriferica, int numSettore, int tipoEvento) {
    events::RigaEvento r;
    r.CodPeriferica = codPeriferica;
    r.ServId = servId;
    r.NumSettore = numSettore;
    r.TipoEvento = tipoEvento;
    r.NumZona = 0;
    r.OraEvento = platform::Clock::Time().toString(QStringLiteral("hh:mm"));
    r.DataEvento = platform::Clock::Today();
    r.Stato = 1;
    r.EvAck = 0;
    const QString operatore = operators::OperatoreCorrente.CodOperatore;
    r.OperatoreEvento = operatore.isEmpty() ? QStringLiteral("0000") : operatore;
    // RegCentraleOnLine writes type 36 and RegCentraleOffLine type 37, so the type is enough to
    // name the routine in the log.
    if (!events::ScriviRigaEvento(r))
        core::LogErrore(0, tipoEvento == 36 ? QStringLiteral("errore RegCentraleOnLine")
                                            : QStringLiteral("errore RegCentraleOffLine"));
}

// Binds key `key` of sector `settore` of panel `idx` into the link record of its kind.
bool LegaRecordLink(TipoLink tipo, int slot, int idLink, int settore, int idx, int key) {
    // slot and idLink change meaning with the kind. On a serial line idLink is the line and slot
    // the place on it; for a board slot is its index in the list and idLink is not used; on a
    // station slot is the connection and idLink the panel entry inside it. AggiungiKeyNodo passes
    // them in this same sense.
    if (links::IsLineaSeriale(tipo)) {
        links::RecordPerifericaSeriale* s = SlotSeriale(idLink, slot);
        if (!s) return false;
        s->IdxPeriferica = idx;
        s->KeySettore[settore] = key;
    } else if (links::IsScheda(tipo)) {
        links::RecordSchedaETH* m = Modulo(tipo, slot);
        if (!m) return false;
        m->IdxPeriferica = idx;
        m->KeySettore[settore] = key;
    } else if (links::IsLatoTerminale(tipo)) {
        links::RecordPerifericaTerminale* v = VoceConnessione(Connessione(tipo, slot), idLink);
        if (!v) return false;
        v->IdxPeriferica = idx;
        v->KeySettore[settore] = key;
    } else {
        return false;
    }
    return true;
}

void SlegaRecordLink(const RecordCentraleOnLine& c, int key) {
    if (links::IsLineaSeriale(c.TipoLinea)) {
        if (links::RecordPerifericaSeriale* s = SlotSeriale(c.IdLink, c.SlotLink))
            TogliKey(s->KeySettore, c.NumSettore, key);
    } else if (links::IsScheda(c.TipoLinea)) {
        if (links::RecordSchedaETH* m = Modulo(c.TipoLinea, c.SlotLink))
            TogliKey(m->KeySettore, c.NumSettore, key);
    } else if (links::IsLatoTerminale(c.TipoLinea)) {
        // The whole connection is searched instead of going by IdLink, since the panel may have
        // changed place in it; TogliKey touches only an entry that holds this very key.
        links::RecordConnessione* conn = Connessione(c.TipoLinea, c.SlotLink);
        for (int e = 1; conn && e <= conn->NumPeriferiche && e < conn->Periferiche.size(); ++e)
            TogliKey(conn->Periferiche[e].KeySettore, c.NumSettore, key);
    }
}

// Whether the link that made the key still holds its panel; marks key and link entry.
bool ConfermaKey(int key) {
    RecordCentraleOnLine& c = ListaCentraliOnLine[key];
    // Lowered first, so each early return below leaves the key unconfirmed.
    c.Confermata = false;
    // A node that no longer has the key's kind cannot carry it.
    if (TipoNodo(c.NodoLink) != c.TipoLinea) return false;
    if (links::IsScheda(c.TipoLinea)) {
        links::RecordSchedaETH* m = Modulo(c.TipoLinea, c.SlotLink);
        if (!m || m->CodPeriferica != c.CodPeriferica) return false;
        c.Confermata = m->Confermata = true;
    } else if (links::IsLineaSeriale(c.TipoLinea)) {
        links::RecordPerifericaSeriale* s = SlotSeriale(c.IdLink, c.SlotLink);
        // The same panel code in the same slot is not enough: the node must also still serve the
        // line the key was made on.
        if (!s || s->CodPeriferica != c.CodPeriferica || links::NodiLinks[c.NodoLink].Id != c.IdLink)
            return false;
        c.Confermata = s->Confermata = true;
    } else if (links::IsLatoTerminale(c.TipoLinea)) {
        links::RecordConnessione* conn = Connessione(c.TipoLinea, c.SlotLink);
        // A monitored server's panel is the same panel only on the same server.
        if (!conn || (c.TipoLinea == TipoLink::MON && conn->ServId != c.ServId)) return false;
        for (int e = 1; e <= conn->NumPeriferiche && e < conn->Periferiche.size(); ++e) {
            links::RecordPerifericaTerminale& v = conn->Periferiche[e];
            if (v.CodPeriferica != c.CodPeriferica) continue;
            c.Confermata = true;
            // The panel may have moved within the connection, say from entry 2 to entry 5. The key
            // then follows it, and is written again into KeySettore, which
            // ReLoadListaCentraliOnLine had set to -1.
            c.IdLink = c.IdLink2 = e;
            v.Confermata = true;
            if (SettoreValido(c.NumSettore)) v.KeySettore[c.NumSettore] = key;
            v.IdxPeriferica = c.IdxPeriferica;
        }
    }
    return c.Confermata;
}

// Makes the keys of every link entry of node `nodo` with a panel code and no confirmed key
// (all of them when `soloNonConfermate` is false). Returns the keys made.
int AggiungiKeyNodo(int nodo, bool soloNonConfermate, bool scriviRiga) {
    const TipoLink tipo = TipoNodo(nodo);
    const int proprio = links::WksLocale.IdWKS;
    int fatte = 0;
    if (links::IsLineaSeriale(tipo)) {
        const int linea = links::NodiLinks[nodo].Id;
        links::RecordSeriale* l = Linea(linea);
        // For these two kinds the panel index is refreshed even if no key comes of it; for the
        // other serial kinds LegaRecordLink sets it when a key is made.
        const bool conIndice = tipo == TipoLink::RVX || tipo == TipoLink::VDS;
        for (int i = 1; l && i <= l->NumSlot && i < l->Slot.size(); ++i) {
            links::RecordPerifericaSeriale& s = l->Slot[i];
            // Confirmation goes by slot, not by sector: one surviving key is enough to skip the
            // panel here. Sectors switched on or off are the work of AllineaKeyCentrale.
            if (s.CodPeriferica <= 0 || (soloNonConfermate && s.Confermata)) continue;
            if (conIndice) s.IdxPeriferica = panels::IndicePeriferica(proprio, s.CodPeriferica);
            fatte += AddKey(proprio, nodo, i, linea, s.CodPeriferica, scriviRiga);
        }
    } else if (links::IsScheda(tipo)) {
        int conta = 0;
        QVector<links::RecordSchedaETH>* lista = Moduli(tipo, conta);
        for (int i = 1; lista && i <= conta && i < lista->size(); ++i) {
            links::RecordSchedaETH& m = (*lista)[i];
            // A full build lets boards without a panel code through, so their index is recomputed
            // as well; the test before AddKey keeps them from getting keys.
            if (soloNonConfermate && (m.CodPeriferica < 1 || m.Confermata)) continue;
            m.IdxPeriferica = panels::IndicePeriferica(proprio, m.CodPeriferica);
            if (m.CodPeriferica > 0) fatte += AddKey(proprio, nodo, i, 0, m.CodPeriferica, scriviRiga);
        }
    } else if (links::IsLatoTerminale(tipo)) {
        const bool monitor = tipo == TipoLink::MON;
        int conta = 0;
        QVector<links::RecordConnessione>* lista = Connessioni(tipo, conta);
        for (int c = 1; lista && c <= conta && c < lista->size(); ++c) {
            links::RecordConnessione& conn = (*lista)[c];
            // Only a monitored server brings its own id; panels of the other kinds are looked up
            // under the id of the local station.
            const int servId = monitor ? conn.ServId : proprio;
            for (int e = 1; e <= conn.NumPeriferiche && e < conn.Periferiche.size(); ++e) {
                const links::RecordPerifericaTerminale& v = conn.Periferiche[e];
                if (v.CodPeriferica <= 0 || (soloNonConfermate && v.Confermata)) continue;
                fatte += AddKey(servId, nodo, c, e, v.CodPeriferica, scriviRiga);
            }
        }
    }
    return fatte;
}

// Inside a build: the panel sectors refused for want of keys so far; -1 outside a build.
int rifiutateInBlocco = -1;

// Counts the refusals of one build and reports them once when it ends.
class BloccoCostruzione {
public:
    // A count of 0 or more is how NewKey knows that a build runs, and the destructor puts -1 back
    // on each way out. Builds must not nest: the end of the inner one would switch off the
    // counting of the outer.
    explicit BloccoCostruzione(const char* routine) : routine_(routine) { rifiutateInBlocco = 0; }
    ~BloccoCostruzione() {
        if (rifiutateInBlocco > 0)
            core::LogErrore(0, QStringLiteral("errore %1: more than %2 keys, %3 panel sectors not online")
                                   .arg(QString::fromLatin1(routine_))
                                   .arg(MaxChiaviOnLine)
                                   .arg(rifiutateInBlocco));
        rifiutateInBlocco = -1;
    }
    // A copy would report the refusals and reset the count a second time.
    BloccoCostruzione(const BloccoCostruzione&) = delete;
    BloccoCostruzione& operator=(const BloccoCostruzione&) = delete;

private:
    const char* routine_;
};

// The first free entry whose restore record cannot still be waiting on the event queue.
int PrimaLibera() {
    // A waiting restore record refers to its panel by key, so reusing the entry too early would
    // pin that record on another panel. RipristinoInCoda is lowered here, on the first search that
    // finds the queue empty, and not when the record is taken.
    const bool codaVuota = events::CodaEventi.Conta() == 0;
    for (int k = 1; k <= NumCentraliOnLine; ++k) {
        RecordCentraleOnLine& c = ListaCentraliOnLine[k];
        if (!c.Cancellata) continue;
        if (c.RipristinoInCoda && codaVuota) c.RipristinoInCoda = false;
        if (!c.RipristinoInCoda) return k;
    }
    return -1;
}

} // namespace

// ---- services --------------------------------------------------------------------------------

void ServiziCentrali::AccodaRipristinoPeriferica(int key) {
    events::AccodaRipristinoPeriferica(key);
}

void ServiziCentrali::AddPerifericaSeIcona(int key, int icona) {
    // The arguments swap places here: the events function wants the icon first.
    events::AddPerifericaSeIcona(icona, key);
}

void ServiziCentrali::CollegaViste() {
    maps::serviziItemMappe().CaricaComboMappeRicezione();
    maps::CollegaItemMappe();
    commands::CollegaTutteMacroStati();
}

void ServiziCentrali::ScriviRigaCentrale(int servId, int codPeriferica, int numSettore, int tipoEvento) {
    ScriviRiga(servId, codPeriferica, numSettore, tipoEvento);
}

void ServiziCentrali::AggiornaViste() {
    // The reception window lists every panel again (a new one among them) and lights its icons
    // from the keys as they now are.
    events::CaricaListaPeriferiche(events::IconaTuttiPannelli);
    events::serviziRicezione().AggiornaViste();
    CollegaViste();
    commands::CaricaAlberoAutomatico();
}

void ServiziCentrali::AggiornaNodo(int nodo) {
    links::SetPerifericheConnesse(nodo);
    links::SetConnessioneLink(nodo);
}

void ServiziCentrali::TrasmettiListeCentrali() {
    // The list goes out only where a receiver is connected: to each connected terminal of a TER
    // node, by its leaf number, and as leaf 0 on an enabled TLV node while the master is
    // connected. The leaf's Id is an index into Terminali, hence the range test before its state
    // is read.
    for (int nodo = 1; nodo <= links::NumNodiLinks && nodo < links::NodiLinks.size(); ++nodo) {
        const links::RecordNodoLinks& n = links::NodiLinks[nodo];
        if (n.Tipo == TipoLink::TER) {
            for (int f = 1; f <= n.NumFoglie && f < n.Foglie.size(); ++f) {
                const int t = n.Foglie[f].Id;
                if (t >= 1 && t <= links::Links.NumTerminali && t < links::Links.Terminali.size() &&
                    links::Links.Terminali[t].Connesso)
                    links::serviziLinks().TrasmettiListaCodPeriferiche(nodo, f);
            }
        } else if (n.Tipo == TipoLink::TLV) {
            const bool abilitato = nodo < links::StatoLinks.size() && links::StatoLinks[nodo].Abilitato;
            if (abilitato && links::Links.Master.Connesso)
                links::serviziLinks().TrasmettiListaCodPeriferiche(nodo, 0);
        }
    }
}

void ImpostaServiziCentrali(ServiziCentrali* s) {
    // The object is not owned: the caller keeps it alive until another one, or nullptr for the
    // default, is set.
    serviziCorrenti = s ? s : &serviziPredefiniti;
}

// ---- table -----------------------------------------------------------------------------------

void ResetCentraliOnLine() {
    // Empties the table alone; key numbers stored in panel and link records are not touched.
    ListaCentraliOnLine = QVector<RecordCentraleOnLine>{RecordCentraleOnLine{}};
    NumCentraliOnLine = 0;
}

QString TestoKey(int key) {
    return platform::TestoCampo(key, 3).value_or(QString());
}

bool IsEventoAttivoKey(int key, int codice) {
    if (!IsKeyValida(key)) return false;
    // Codes outside the vector, 0 and negative ones included, read as not active.
    const QVector<bool>& s = ListaCentraliOnLine[key].StatoEvento;
    return codice >= 1 && codice < s.size() && s[codice];
}

int GetKeyLibera() {
    // Cancelled entries are used up before the table grows. Such an entry comes back still marked
    // cancelled, and it is the overwrite in NewKey that takes it into use.
    if (const int k = PrimaLibera(); k > 0) return k;
    if (NumCentraliOnLine >= MaxChiaviOnLine) return -1;
    // With 5 entries in the count, the resize leaves 0..5, the append adds entry 6, and 6 becomes
    // both the new count and the returned key.
    ListaCentraliOnLine.resize(NumCentraliOnLine + 1); // entries 0..NumCentraliOnLine
    ListaCentraliOnLine.append(RecordCentraleOnLine{});
    ++NumCentraliOnLine;
    ListaCentraliOnLine[NumCentraliOnLine].StatoEvento = StatiVuoti();
    return NumCentraliOnLine;
}

int NewKey(int idx, int nodo, int slot, int idLink, int settore, bool scriviRiga) {
    panels::RecordPeriferica* p = Periferica(idx);
    const TipoLink tipo = TipoNodo(nodo);
    if (!p || tipo == TipoLink::Sconosciuto || !SettoreValido(settore)) {
        core::LogErrore(0, QStringLiteral("errore NewKey"));
        return -1;
    }
    // Asked for before a reference into the table is taken, because growing the table may move its
    // entries.
    const int key = GetKeyLibera();
    if (key < 0) {
        if (rifiutateInBlocco >= 0) {
            ++rifiutateInBlocco; // a build reports its refusals once, at its end
        } else {
            core::LogErrore(
                0, QStringLiteral("errore NewKey: more than %1 keys, sector %2 of panel %3 (server %4) "
                                  "not online")
                       .arg(MaxChiaviOnLine)
                       .arg(settore)
                       .arg(p->CodPeriferica)
                       .arg(p->ServId));
        }
        return -1;
    }
    platform::PrimoErrore errore;
    {
        RecordCentraleOnLine& c = ListaCentraliOnLine[key];
        // The whole record is replaced, so nothing of the panel that held a reused key is left in
        // it.
        c = RecordCentraleOnLine{};
        c.TipoLinea = tipo;
        c.NodoLink = nodo;
        c.IdLink = idLink;
        c.SlotLink = slot;
        c.IdLink2 = idLink;
        c.IdxPeriferica = idx;
        c.Cancellata = false;
        c.Descrizione = TestoDescrizione(*p, settore);
        c.DescrizionePeriferica = p->descrizione;
        c.CodPeriferica = p->CodPeriferica;
        c.ServId = p->ServId;
        c.NumSettore = settore;
        c.MancateRisposte = 0;
    }
    // The panel has a single link position for all its sectors, so each new key writes it again
    // and the last one made decides.
    p->NodoLink = nodo;
    p->IdLink = idLink;
    p->SlotLink = slot;
    p->IdLink2 = idLink;
    p->KeySettore[settore] = key;
    p->OnLine = true;
    // A missing link record does not undo the key: the error is noted, the remaining steps still
    // run, and the report comes at the end.
    if (!LegaRecordLink(tipo, slot, idLink, settore, idx, key)) errore.Nota(0);
    // Must come before the block below, because it replaces StatoEvento and would wipe out event 1
    // set there.
    ResetKey(key);
    if (panels::IsZentar(p->tipo) || panels::IsTipo12(p->tipo)) {
        // The vector may consist of entry 0 alone when no event codes are known, hence the size
        // test.
        if (ListaCentraliOnLine[key].StatoEvento.size() > 1) ListaCentraliOnLine[key].StatoEvento[1] = true;
        serviziCorrenti->AddPerifericaSeIcona(key, 0);
    }
    if (scriviRiga) RegCentraleOnLine(p->ServId, p->CodPeriferica, settore);
    errore.Riporta(QStringLiteral("errore NewKey"));
    return key;
}

int AddKey(int servId, int nodo, int slot, int idLink, int codPeriferica, bool scriviRiga) {
    const int idx = panels::IndicePeriferica(servId, codPeriferica);
    const panels::RecordPeriferica* p = Periferica(idx);
    if (!p) return 0;
    const int tipo = p->tipo;
    int fatte = 0;
    // A panel with sectors gets one key for each active sector: with 0, 1 and 3 active, three keys
    // are made and 3 is returned, fewer when the table is full. A panel without sectors has a
    // single key, filed under sector 0.
    if (panels::HaSettori(tipo)) {
        for (int k = 0; k <= panels::NumSettoriTipo(tipo) && k < NumSettori; ++k)
            if (panels::ListaPeriferiche[idx].Settori[k].Attivo &&
                NewKey(idx, nodo, slot, idLink, k, scriviRiga) > 0)
                ++fatte;
    } else if (NewKey(idx, nodo, slot, idLink, 0, scriviRiga) > 0) {
        ++fatte;
    }
    return fatte;
}

void DelKey(int key) {
    if (!IsKeyValida(key)) return;
    // A copy, because the calls below lead into other modules and the old link position is still
    // needed for SlegaRecordLink.
    const RecordCentraleOnLine c = ListaCentraliOnLine[key];
    // Row and restore record are issued while the entry still names its panel; further down its
    // code and server become -1.
    RegCentraleOffLine(c.ServId, c.CodPeriferica, c.NumSettore);
    serviziCorrenti->AccodaRipristinoPeriferica(key);
    if (panels::RecordPeriferica* p = Periferica(c.IdxPeriferica)) {
        TogliKey(p->KeySettore, c.NumSettore, key);
        ListaCentraliOnLine[key].Cancellata = true; // so HaKey below no longer counts it
        // The panel goes off line only with its last key. With sectors 1 and 2 on line, deleting
        // the key of 1 leaves OnLine and the link position as they are.
        if (!HaKey(p->KeySettore)) {
            p->OnLine = false;
            p->NodoLink = p->IdLink = p->SlotLink = p->IdLink2 = 0;
        }
    }
    SlegaRecordLink(c, key);
    // The entry stays in the vector, since removing it would shift the numbers of the keys after
    // it.
    RecordCentraleOnLine& e = ListaCentraliOnLine[key];
    e.Cancellata = true;
    e.NodoLink = e.IdLink = e.SlotLink = e.IdLink2 = e.IdxPeriferica = 0;
    e.CodPeriferica = e.ServId = -1;
    // The restore record may still wait behind others: keep the entry out of reuse until the
    // queue has been seen empty.
    e.RipristinoInCoda = events::CodaEventi.Conta() > 0;
}

void ResetKey(int key) {
    // Checks the range only, not IsKeyValida, so a cancelled entry can be reset too.
    if (key < 1 || key > NumCentraliOnLine || key >= ListaCentraliOnLine.size()) return;
    RecordCentraleOnLine& c = ListaCentraliOnLine[key];
    // A new vector, not a cleared one: its size follows the highest event code known now, which
    // may have grown since the key was made.
    c.StatoEvento = StatiVuoti();
    c.MancateRisposte = c.Conta17 = c.Conta5 = c.Conta7 = c.Conta6 = c.Conta4 = c.Conta20 = 0;
    AzzeraContatoriRisposta(c);
    c.Conta18 = c.Conta9 = c.Conta10 = c.AreeMancanti = c.Conta3 = 0;
    c.Attesa35 = c.EventoZonaAttivo = false;
    c.RisposteUguali = 0;
    c.StatoEvento28.fill(false);
    c.StatoEvento27.fill(false);
    c.StatoEvento24.fill(false);
    c.PrimoStato = true;
    c.UltimaRisposta = QStringLiteral("XXXXX");
    c.UltimoStato = QStringLiteral("YYYYY");
}

void SetNomeKey(int key) {
    if (!IsKeyValida(key)) return;
    RecordCentraleOnLine& c = ListaCentraliOnLine[key];
    if (const panels::RecordPeriferica* p = Periferica(c.IdxPeriferica))
        c.Descrizione = TestoDescrizione(*p, c.NumSettore);
}

void AllineaKeyCentrale(const panels::RecordPeriferica& periferica, int key) {
    if (!IsKeyValida(key)) return;
    // A copy, because NewKey may move the table and DelKey may blank this very entry, while its
    // link position is still needed for the sectors that follow.
    const RecordCentraleOnLine c = ListaCentraliOnLine[key];
    SetNomeKey(key);
    if (panels::IsTarvesco(periferica.tipo)) return; // never aligned by sector
    panels::RecordPeriferica* p = Periferica(c.IdxPeriferica);
    if (!p) return;
    const int tipo = periferica.tipo;
    // The wanted state comes from periferica, the existing keys from the list entry p. With keys
    // on sectors 1 and 2 and sectors 2 and 3 now active, the key of 1 is deleted, that of 2
    // renamed, and 3 gets a new one on the same link position.
    for (int k = 0; k <= panels::NumSettoriTipo(tipo) && k < NumSettori; ++k) {
        const int esistente = KeyInUso(p->KeySettore[k]);
        const bool attivo = periferica.Settori[k].Attivo;
        if (attivo && esistente < 0) {
            NewKey(c.IdxPeriferica, c.NodoLink, c.SlotLink, c.IdLink, k, true);
        } else if (attivo) {
            SetNomeKey(esistente);
        } else if (esistente > 0) {
            DelKey(esistente);
        }
    }
}

void UpdateCentrale(const panels::RecordPeriferica& periferica) {
    // The keys are those of the panel's entry in the list, which the table keeps up to date.
    const panels::RecordPeriferica* viva = Periferica(periferica.IndiceLista);
    const auto& keySettore = viva ? viva->KeySettore : periferica.KeySettore;
    int key = -1;
    for (int k = 0; k < NumSettori && key < 0; ++k)
        if (keySettore[k] > 0 && IsKeyValida(keySettore[k])) key = keySettore[k];
    // A panel without a live key is not on line, so there is no link position to align to and the
    // views stay as they are.
    if (key < 0) return;
    // Read before the alignment, which may delete this key and set its NodoLink to 0.
    const int nodo = ListaCentraliOnLine[key].NodoLink;
    AllineaKeyCentrale(periferica, key);
    serviziCorrenti->AggiornaNodo(nodo);
    serviziCorrenti->AggiornaViste();
}

void LoadListaCentraliOnLine() {
    ResetCentraliOnLine();
    // Lives until the function returns, so the refusals of all nodes end up in one log entry. A
    // full build writes no on-line rows, unlike a reload.
    BloccoCostruzione blocco("LoadListaCentraliOnLine");
    for (int nodo = 1; nodo <= links::NumNodiLinks && nodo < links::NodiLinks.size(); ++nodo)
        AggiungiKeyNodo(nodo, false, false);
    serviziCorrenti->CollegaViste();
}

// Returns -1 when a key was made or deleted and 0 when the table already matched the links. The
// order of the steps matters: marks left standing from an earlier run would make step 3 pass over
// entries whose key is gone, and without step 2 before it, step 3 would make second keys for
// panels that already have them.
int ReLoadListaCentraliOnLine() {
    BloccoCostruzione blocco("ReLoadListaCentraliOnLine");
    QVector<bool> cambiato(links::NumNodiLinks + 1, false);
    const auto segna = [&](int nodo) {
        if (nodo >= 1 && nodo < cambiato.size()) cambiato[nodo] = true;
    };
    // 1. every mark cleared; station panel entries lose their keys until confirmed again
    for (const TipoLink t : links::TipiScheda) {
        int conta = 0;
        QVector<links::RecordSchedaETH>* lista = Moduli(t, conta);
        for (int i = 1; lista && i <= conta && i < lista->size(); ++i)
            (*lista)[i].Confermata = false;
    }
    for (int l = 1; l <= links::Links.NumSeriali && l < links::Links.Seriali.size(); ++l) {
        links::RecordSeriale& linea = links::Links.Seriali[l];
        for (int i = 1; i <= linea.NumSlot && i < linea.Slot.size(); ++i)
            linea.Slot[i].Confermata = false;
    }
    for (const TipoLink t : {TipoLink::MON, TipoLink::SLV}) {
        int conta = 0;
        QVector<links::RecordConnessione>* lista = Connessioni(t, conta);
        for (int c = 1; lista && c <= conta && c < lista->size(); ++c) {
            links::RecordConnessione& conn = (*lista)[c];
            for (int e = 1; e <= conn.NumPeriferiche && e < conn.Periferiche.size(); ++e) {
                conn.Periferiche[e].Confermata = false;
                for (int k = 0; k < NumSettori; ++k)
                    conn.Periferiche[e].KeySettore[k] = -1;
            }
        }
    }
    // 2. keys whose link no longer holds their panel go
    for (int key = 1; key <= NumCentraliOnLine; ++key) {
        // ConfermaKey does more than answer: it raises the marks on the link entries that step 3
        // reads, so it has to run for each live key.
        if (!IsKeyValida(key) || ConfermaKey(key)) continue;
        // Has to precede DelKey, which sets NodoLink to 0, a node that segna ignores.
        segna(ListaCentraliOnLine[key].NodoLink); // the key's own node, not the panel's
        DelKey(key);
    }
    // 3. link entries with a panel and no confirmed key get new keys
    for (int nodo = 1; nodo <= links::NumNodiLinks && nodo < links::NodiLinks.size(); ++nodo)
        if (AggiungiKeyNodo(nodo, true, true) > 0) segna(nodo);
    bool qualcuno = false;
    // Each changed node is refreshed once, however many of its keys changed, and views and
    // transmitted lists follow when all nodes are up to date.
    for (int nodo = 1; nodo < cambiato.size(); ++nodo) {
        if (!cambiato[nodo]) continue;
        qualcuno = true;
        serviziCorrenti->AggiornaNodo(nodo);
    }
    if (!qualcuno) return 0;
    serviziCorrenti->AggiornaViste();
    serviziCorrenti->TrasmettiListeCentrali();
    return -1;
}

// ---- lookups ---------------------------------------------------------------------------------

int GetKeyCentrale(int servId, int codPeriferica, int area) {
    for (int key = 1; key <= NumCentraliOnLine && key < ListaCentraliOnLine.size(); ++key) {
        const RecordCentraleOnLine& c = ListaCentraliOnLine[key];
        if (c.Cancellata || c.CodPeriferica != codPeriferica || c.ServId != servId) continue;
        const panels::RecordPeriferica* p = Periferica(c.IdxPeriferica);
        // Area 99 accepts any sector, and a panel without sectors answers for any area with its
        // one key. With keys on sectors 1 and 2, area 2 gives the second, area 3 gives -1 and 99
        // the first one met in the table.
        if (area == 99 || area == c.NumSettore || (p && !panels::HaSettori(p->tipo))) return key;
    }
    return -1;
}

int GetKeySettore(int idx, int settore) {
    const panels::RecordPeriferica* p = PerifericaLetta(idx);
    if (!p) return -1;
    if (!panels::HaSettori(p->tipo)) return KeyInUso(p->KeySettore[0]);
    // A sector within range is answered strictly, with -1 when it has no live key; any other
    // value, 0 included, falls through to the panel's first key.
    if (settore >= 1 && settore <= panels::MaxSettori) return KeyInUso(p->KeySettore[settore]);
    return PrimaKey(p->KeySettore);
}

int GetKeyZona(int servId, int codPeriferica, int numSensore) {
    const int idx = panels::IndicePeriferica(servId, codPeriferica);
    const panels::RecordPeriferica* p = Periferica(idx);
    if (!p || numSensore < 1 || numSensore > p->NumSensori || numSensore >= p->Sensori.size()) return -1;
    // On a panel with sectors, a sensor whose sector is 0 ends up with the panel's first key.
    return GetKeySettore(idx, p->Sensori[numSensore].Settore);
}

namespace {
int KeyAreaSeriale(const links::RecordPerifericaSeriale& s, int area) {
    if (area >= 1 && area <= panels::MaxSettori) {
        int key = s.KeySettore[area];
        // Only area 1 falls back on sector 0: a panel keyed there answers for its first area,
        // while area 2 gives -1. The fallback needs the entry to be exactly -1; one that names a
        // cancelled key does not trigger it.
        if (key == -1 && area == 1) key = s.KeySettore[0];
        return KeyInUso(key);
    }
    return PrimaKey(s.KeySettore);
}
} // namespace

int GetKeyQRM(int nodo, int posizione, int area) {
    const TipoLink tipo = TipoNodo(nodo);
    if (links::IsLineaSeriale(tipo)) {
        const links::RecordPerifericaSeriale* s = SlotLetto(links::NodiLinks[nodo].Id, posizione);
        return s ? KeyAreaSeriale(*s, area) : -1;
    }
    if (links::IsScheda(tipo)) {
        int conta = 0;
        const QVector<links::RecordSchedaETH>* lista = Moduli(tipo, conta);
        for (int i = 1; lista && i <= conta && i < lista->size(); ++i) {
            const links::RecordSchedaETH& m = (*lista)[i];
            // For a board the position is its IdScheda, whereas for a serial line it is the index
            // of the slot.
            if (m.IdScheda != posizione) continue;
            if (area >= 1 && area <= panels::MaxSettori) {
                int key = m.KeySettore[area];
                // Here any area falls back on sector 0, unlike on a serial line: with a key on
                // sector 0 alone, area 5 finds it on a board and gives -1 on a line.
                if (key == -1) key = m.KeySettore[0];
                return KeyInUso(key);
            }
            return PrimaKey(m.KeySettore);
        }
    }
    return -1;
}

void GetKeysQRM(int nodo, int posizione, int aree, int* keys) {
    if (links::IsLineaSeriale(TipoNodo(nodo))) {
        const links::RecordPerifericaSeriale* s = SlotLetto(links::NodiLinks[nodo].Id, posizione);
        // Fills keys[1] to keys[aree] and leaves keys[0] alone, so the caller's array needs aree +
        // 1 elements. The slot is looked up once for all areas.
        for (int i = 1; i <= aree; ++i)
            keys[i] = s ? KeyAreaSeriale(*s, i) : -1;
        return;
    }
    for (int i = 1; i <= aree; ++i)
        keys[i] = GetKeyQRM(nodo, posizione, i);
}

int GetPortaCentrale(int key) {
    if (!IsKeyValida(key)) return 0;
    const RecordCentraleOnLine& c = ListaCentraliOnLine[key];
    // A key on the station side has no port of its own and gives 0, as do an invalid key and a
    // missing link record.
    if (links::IsLineaSeriale(c.TipoLinea)) {
        const links::RecordPerifericaSeriale* s = SlotSeriale(c.IdLink, c.SlotLink);
        return s ? s->IdScheda : 0;
    }
    if (links::IsScheda(c.TipoLinea)) {
        const links::RecordSchedaETH* m = Modulo(c.TipoLinea, c.SlotLink);
        return m ? m->IdScheda : 0;
    }
    return 0;
}

QByteArray GetCodiceAccessoCentrale(int key) {
    if (!IsKeyValida(key)) return {};
    const RecordCentraleOnLine& c = ListaCentraliOnLine[key];
    const panels::RecordPeriferica* p = Periferica(c.IdxPeriferica);
    if (!p || !SettoreValido(c.NumSettore)) return {};
    const QString& uso = p->Settori[c.NumSettore].CodiceUso;
    // A wrong code makes the panel deaf: refused here, so no frame carries it.
    if (!panels::CodiceUsoValido(uso)) {
        core::LogErrore(
            0, QStringLiteral("error GetCodiceAccessoCentrale: the access code of panel %1 %2 sector %3 "
                              "is not four digits, nothing sent with it")
                   .arg(p->CodPeriferica, 3, 10, QLatin1Char('0'))
                   .arg(p->descrizione)
                   .arg(c.NumSettore));
        return {};
    }
    const QString testo = uso.rightJustified(4, QLatin1Char('0'));
    // The bytes carry the values of the digits, not their characters: 0427 becomes 0, 4, 2, 7. An
    // empty array, as returned above, means there is no usable code.
    QByteArray codice(4, '\0');
    for (int i = 0; i < 4; ++i)
        codice[i] = char(platform::LeggiCampo(testo, i, 1).value_or(0));
    return codice;
}

void RegCentraleOnLine(int servId, int codPeriferica, int numSettore) {
    // Passes through the services instead of calling ScriviRiga directly, so a replacement set
    // with ImpostaServiziCentrali receives the row.
    serviziCorrenti->ScriviRigaCentrale(servId, codPeriferica, numSettore, 36);
}

void RegCentraleOffLine(int servId, int codPeriferica, int numSettore) {
    serviziCorrenti->ScriviRigaCentrale(servId, codPeriferica, numSettore, 37);
}

} // namespace panelcomm
