/*
 * Assigns panels to serial line slots and boards, and to Terminal connections, together with each
 * connection's event filter. Editing happens on the working copy LinksModifica: Carica fills it
 * from Links, the list and change methods read and alter it, and Registra carries the assignments
 * back into Links and on to the database. Carica must therefore run first, and an edit does not
 * reach Links before Registra. A panel can sit on one line or board at a time but on several
 * Terminal connections. Lists count from 1 with a filler at 0, while window rows count from 0.
 */
#include "links/AssegnazionePeriferiche.h"

#include "core/Utilita.h"
#include "events/ServiziEventi.h"
#include "links/AccessiLink.h"
#include "links/DatabaseLinks.h"
#include "links/Links.h"
#include "links/ServiziLinks.h"
#include "panels/ServiziPeriferiche.h"
#include "platform/CampiFissi.h"
#include "platform/dao/Dao.h"

#include <algorithm>

namespace links {

namespace {

const panels::RecordPeriferica* Periferica(int idx) {
    return idx >= 1 && idx <= panels::NumPeriferiche && idx < panels::ListaPeriferiche.size()
               ? &panels::ListaPeriferiche[idx]
               : nullptr;
}

QString Tre(int n) {
    return platform::CifreLeggibili(n, 3);
}

// A panel that is marked removed or belongs to another ServId is neither offered nor accepted for
// assignment.
bool PropriaEVisibile(const panels::RecordPeriferica& p) {
    return !p.Cancellata && p.ServId == WksLocale.IdWKS;
}

// Only the assignments go back into Links: the run-time fields of a line, board or connection
// (connected, state, operator, keys) may have changed while the window was open.
void RiportaSlot(const RecordPerifericaSeriale& da, RecordPerifericaSeriale& a) {
    // Compared before the codes are copied, as afterwards the two would match and the keys of the
    // former panel would stay with the new one.
    if (a.CodPeriferica != da.CodPeriferica || a.IdxPeriferica != da.IdxPeriferica)
        a.KeySettore = ChiaviVuote();
    a.CodPeriferica = da.CodPeriferica;
    a.IdxPeriferica = da.IdxPeriferica;
}
void RiportaScheda(const RecordSchedaETH& da, RecordSchedaETH& a) {
    if (a.CodPeriferica != da.CodPeriferica || a.IdxPeriferica != da.IdxPeriferica)
        a.KeySettore = ChiaviVuote();
    a.CodPeriferica = da.CodPeriferica;
    a.IdxPeriferica = da.IdxPeriferica;
}
// The new panel list; an entry whose panel stays keeps its keys and alignment.
void RiportaPeriferiche(const RecordConnessione& da, RecordConnessione& a) {
    QVector<RecordPerifericaTerminale> nuove{RecordPerifericaTerminale{}};
    for (int i = 1; i <= da.NumPeriferiche && i < da.Periferiche.size(); ++i) {
        const RecordPerifericaTerminale& e = da.Periferiche[i];
        RecordPerifericaTerminale n = e;
        for (int j = 1; j <= a.NumPeriferiche && j < a.Periferiche.size(); ++j)
            if (a.Periferiche[j].CodPeriferica == e.CodPeriferica) {
                // Matched by code, and the live entry replaces the edited one whole. Its
                // IdxPeriferica comes along too, which is why Registra has the indexes looked up
                // again afterwards.
                n = a.Periferiche[j];
                break;
            }
        nuove.append(n);
    }
    a.Periferiche = nuove;
    a.NumPeriferiche = static_cast<int>(nuove.size()) - 1;
    a.FiltroEventi = da.FiltroEventi;
}

// Compares position by position, so order counts: 5, 7 against 7, 5 is a change and gets saved and
// sent again. A position past the end of a list reads as code 0.
bool StessiCodici(const RecordConnessione& x, const RecordConnessione& y) {
    if (x.NumPeriferiche != y.NumPeriferiche) return false;
    for (int i = 1; i <= x.NumPeriferiche; ++i) {
        const int cx = i < x.Periferiche.size() ? x.Periferiche[i].CodPeriferica : 0;
        const int cy = i < y.Periferiche.size() ? y.Periferiche[i].CodPeriferica : 0;
        if (cx != cy) return false;
    }
    return true;
}

int NodoDelTipo(TipoLink tipo) {
    for (int n = 1; n <= NumNodiLinks && n < NodiLinks.size(); ++n)
        if (NodiLinks[n].Tipo == tipo) return n;
    return 0;
}

} // namespace

// Null, not just empty, marks an unknown panel; the list builders test isNull to catch a stored
// index that leads to none.
QString TestoPeriferica(int idx) {
    const panels::RecordPeriferica* p = Periferica(idx);
    return p ? Tre(p->CodPeriferica) + QLatin1Char(' ') + p->descrizione : QString();
}

// ---- lines and boards -------------------------------------------------------------------------

bool IsNodoAssegnabile(TipoLink tipo) {
    return IsLineaSeriale(tipo) || IsScheda(tipo);
}

// A family goes on its serial kind and on the matching TCP/IP kind, such as TVC and TTV. RVX and
// TCP take whatever the other four tests reject, so a further family must be excluded there as
// well, or those nodes would accept it too.
bool PerifericaAdattaAlNodo(int t, TipoLink tipo) {
    switch (tipo) {
    case TipoLink::TVC:
    case TipoLink::TTV:
        return panels::IsTarvesco(t);
    case TipoLink::ZNT:
    case TipoLink::TZN:
        return panels::IsZentar(t);
    case TipoLink::VDS:
    case TipoLink::TVD:
        return panels::IsVendrasol(t);
    case TipoLink::RFT:
    case TipoLink::TRF:
        return panels::IsTipo12(t);
    case TipoLink::RVX:
    case TipoLink::TCP:
        return !panels::IsTarvesco(t) && !panels::IsZentar(t) && !panels::IsVendrasol(t) &&
               !panels::IsTipo12(t);
    default:
        return false;
    }
}

void AssegnazioneLinee::Carica() {
    // Position 0 is unused, hence the extra element. The marks start from each panel's OnLine flag
    // and are then kept by Assegna and Libera, so they describe the edited state and not the live
    // one.
    assegnate_ = QVector<bool>(panels::NumPeriferiche + 1, false);
    for (int i = 1; i <= panels::NumPeriferiche && i < panels::ListaPeriferiche.size(); ++i)
        assegnate_[i] = panels::ListaPeriferiche[i].OnLine;
    CopySchedeESeriali(Links, LinksModifica);
}

// Each row carries its node number, which the other methods expect as `nodo`. Lines whose Id leads
// nowhere in the working copy are skipped, and a description of blanks alone falls back on the
// generated caption.
QVector<VoceLista> AssegnazioneLinee::VociNodi() const {
    QVector<VoceLista> voci;
    for (int n = 1; n <= NumNodiLinks && n < NodiLinks.size(); ++n) {
        const TipoLink tipo = NodiLinks[n].Tipo;
        if (!IsNodoAssegnabile(tipo)) continue;
        QString testo;
        if (IsLineaSeriale(tipo)) {
            const int id = NodiLinks[n].Id;
            if (id < 1 || id > LinksModifica.NumSeriali || id >= LinksModifica.Seriali.size()) continue;
            const RecordSeriale& s = LinksModifica.Seriali[id];
            const QString d = s.Descrizione.trimmed();
            testo = platform::CifreLeggibili(s.IdSeriale, 2) + QLatin1Char(' ') +
                    (d.isEmpty() ? GetDescrSeriale(n) : d);
        } else {
            testo = GetDescrNodoLinks(n);
        }
        voci.append({testo, n});
    }
    return voci;
}

// Turns a window row into a slot: row 0 is slot 1. Null means no such slot or a node that is not a
// serial line, and the callers then try Scheda. The pointer leads into LinksModifica, so a write
// through it changes the working copy although the method is const.
RecordPerifericaSeriale* AssegnazioneLinee::Slot(int nodo, int riga) const {
    if (nodo < 1 || nodo > NumNodiLinks || nodo >= NodiLinks.size() || !IsLineaSeriale(NodiLinks[nodo].Tipo))
        return nullptr;
    const int id = NodiLinks[nodo].Id;
    if (id < 1 || id > LinksModifica.NumSeriali || id >= LinksModifica.Seriali.size()) return nullptr;
    RecordSeriale& s = LinksModifica.Seriali[id];
    const int i = riga + 1;
    return i >= 1 && i <= s.NumSlot && i < s.Slot.size() ? &s.Slot[i] : nullptr;
}

// The row is the board's position in its list, not its leaf number in the tree, where removed
// boards are left out.
RecordSchedaETH* AssegnazioneLinee::Scheda(int nodo, int riga) const {
    if (nodo < 1 || nodo > NumNodiLinks || nodo >= NodiLinks.size()) return nullptr;
    return SchedeDelTipo(LinksModifica, NodiLinks[nodo].Tipo).Voce(riga + 1);
}

QVector<VoceLista> AssegnazioneLinee::VociPosti(int nodo) const {
    QVector<VoceLista> voci;
    bool errore = false;
    // The first row that is neither slot nor board ends the loop. For a node number out of range
    // that is row 0, and the list stays empty.
    for (int r = 0;; ++r) {
        int idx = 0;
        QString testo;
        if (const RecordPerifericaSeriale* p = Slot(nodo, r)) {
            idx = p->IdxPeriferica;
            testo = Tre(r + 1) + QStringLiteral(" : ");
        } else if (const RecordSchedaETH* s = Scheda(nodo, r)) {
            idx = s->IdxPeriferica;
            testo = Tre(s->IdScheda) + QLatin1Char(' ') + s->IndirizzoIP.Testo + QStringLiteral(" : ");
        } else {
            break;
        }
        if (idx > 0) {
            const QString p = TestoPeriferica(idx);
            if (p.isNull()) {
                errore = true; // a panel index outside the list: the row shows it free
                idx = 0;
            }
            testo += p;
        }
        voci.append({testo, idx});
    }
    if (errore) core::LogErrore(9, QStringLiteral("error frmcollega:LoadListaQuali"));
    return voci;
}

QVector<VoceLista> AssegnazioneLinee::VociLibere(int nodo) const {
    QVector<VoceLista> voci;
    if (nodo < 1 || nodo > NumNodiLinks || nodo >= NodiLinks.size()) return voci;
    const TipoLink tipo = NodiLinks[nodo].Tipo;
    for (int i = 1; i <= panels::NumPeriferiche && i < panels::ListaPeriferiche.size(); ++i) {
        const panels::RecordPeriferica& p = panels::ListaPeriferiche[i];
        // Assegnata reads the edited marks, so a panel freed a moment ago appears here again
        // before anything is saved.
        if (!PropriaEVisibile(p) || Assegnata(i) || !PerifericaAdattaAlNodo(p.tipo, tipo)) continue;
        voci.append({TestoPeriferica(i), i});
    }
    std::sort(voci.begin(), voci.end(),
              [](const VoceLista& a, const VoceLista& b) { return a.Testo < b.Testo; });
    return voci;
}

// Returns -1 for a row that does not exist, 0 for a free place, otherwise the panel's index. A
// negative stored index is raised to 0, so that it reads as free and cannot be taken for a missing
// row.
int AssegnazioneLinee::PerifericaDelPosto(int nodo, int riga) const {
    if (const RecordPerifericaSeriale* p = Slot(nodo, riga)) return std::max(p->IdxPeriferica, 0);
    if (const RecordSchedaETH* s = Scheda(nodo, riga)) return std::max(s->IdxPeriferica, 0);
    return -1;
}

bool AssegnazioneLinee::Assegnata(int idx) const {
    return idx >= 0 && idx < assegnate_.size() && assegnate_[idx];
}

bool AssegnazioneLinee::Assegna(int nodo, int riga, int idx) {
    const panels::RecordPeriferica* p = Periferica(idx);
    // The order of the tests matters. Testing the place for != 0 turns down both an occupied row
    // and a missing one (-1), and a bad node number counts as missing, so NodiLinks[nodo] is
    // reached only with a valid index.
    if (!p || Assegnata(idx) || PerifericaDelPosto(nodo, riga) != 0 || !PropriaEVisibile(*p) ||
        !PerifericaAdattaAlNodo(p->tipo, NodiLinks[nodo].Tipo))
        return false;
    if (RecordPerifericaSeriale* s = Slot(nodo, riga)) {
        s->IdxPeriferica = idx;
        s->CodPeriferica = p->CodPeriferica;
    } else if (RecordSchedaETH* b = Scheda(nodo, riga)) {
        b->IdxPeriferica = idx;
        b->CodPeriferica = p->CodPeriferica;
    }
    if (idx >= assegnate_.size()) assegnate_.resize(idx + 1);
    assegnate_[idx] = true;
    return true;
}

// Empties the place and returns the index of the panel that was there, or 0 if the row is free or
// missing. Clearing the mark is what lets VociLibere offer the panel again and Assegna take it.
int AssegnazioneLinee::Libera(int nodo, int riga) {
    const int idx = PerifericaDelPosto(nodo, riga);
    if (idx <= 0) return 0;
    if (RecordPerifericaSeriale* s = Slot(nodo, riga)) {
        s->IdxPeriferica = 0;
        s->CodPeriferica = -1;
    } else if (RecordSchedaETH* b = Scheda(nodo, riga)) {
        b->IdxPeriferica = 0;
        b->CodPeriferica = -1;
    }
    if (idx < assegnate_.size()) assegnate_[idx] = false;
    return idx;
}

// Writes to Links first, then calls for the reload, and opens the database last. On a false result
// the assignments are therefore already in Links though not saved.
bool AssegnazioneLinee::Registra() {
    for (int l = 1; l <= LinksModifica.NumSeriali && l <= Links.NumSeriali && l < Links.Seriali.size(); ++l) {
        const RecordSeriale& da = LinksModifica.Seriali[l];
        RecordSeriale& a = Links.Seriali[l];
        for (int i = 1; i <= da.NumSlot && i <= a.NumSlot && i < a.Slot.size(); ++i)
            RiportaSlot(da.Slot[i], a.Slot[i]);
    }
    for (const TipoLink tipo : TipiScheda) {
        const auto da = SchedeDelTipo(LinksModifica, tipo);
        const auto a = SchedeDelTipo(Links, tipo);
        for (int i = 1; i <= da.Conta(); ++i)
            if (RecordSchedaETH* s = a.Voce(i)) RiportaScheda(*da.Voce(i), *s);
    }
    if (serviziLinks().ReLoadListaCentraliOnLine() == 0) return false;
    platform::dao::Database db = platform::dao::Database::Open(PercorsoDbLinks());
    if (!db.IsOpen()) {
        core::LogErrore(db.LastError().Number, QStringLiteral("error frmcollega:Registra"));
        return false;
    }
    SaveListaPerifericheSeriale(db, 0);
    SaveSchedeETH(db);
    db.Close();
    return true;
}

// ---- Terminals -----------------------------------------------------------------------------------

RecordConnessione* ConnessioneTerminali(RecordLinks& l, int connessione) {
    // Gives `connessione` its meaning for the Terminal functions: on a Server it is
    // 1..NumTerminali, on a Slave Server only 0, the link to the Master, and other roles have
    // none. Passing Links or LinksModifica picks the live or the edited record.
    if (WksLocale.TipoWKS == Server)
        return connessione >= 1 && connessione <= l.NumTerminali && connessione < l.Terminali.size()
                   ? &l.Terminali[connessione]
                   : nullptr;
    if (WksLocale.TipoWKS == SlaveServer) return connessione == 0 ? &l.Master : nullptr;
    return nullptr;
}

QVector<VoceLista> VociTerminali() {
    QVector<VoceLista> voci;
    const auto voce = [&](const RecordConnessione& c, int i) {
        const QString id = platform::CifreLeggibili(c.TermId, 2) + QLatin1Char(' ');
        voci.append(
            {c.Descrizione.isEmpty() ? id + GetDescrConnessione(c) + QLatin1Char(' ') : id + c.Descrizione,
             i});
    };
    if (WksLocale.TipoWKS == Server) {
        for (int i = 1; i <= LinksModifica.NumTerminali && i < LinksModifica.Terminali.size(); ++i)
            voce(LinksModifica.Terminali[i], i);
    } else if (WksLocale.TipoWKS == SlaveServer) {
        voce(LinksModifica.Master, 0);
    }
    return voci;
}

// Stops at the first match, which is enough because Aggiungi refuses a panel already listed; going
// on would also skip the entry that slid into the freed position.
void DelPerifericaDaConnessione(int idx, RecordConnessione& c) {
    for (int i = 1; i <= c.NumPeriferiche && i < c.Periferiche.size(); ++i) {
        if (c.Periferiche[i].IdxPeriferica != idx) continue;
        c.Periferiche.remove(i);
        --c.NumPeriferiche;
        return;
    }
}

void AggiornaPerifericheTerminali() {
    const auto aggiorna = [](RecordConnessione& c) {
        bool con = false;
        for (int i = 1; i <= c.NumPeriferiche && i < c.Periferiche.size(); ++i) {
            RecordPerifericaTerminale& p = c.Periferiche[i];
            // The code identifies the panel, while the index is only its position in
            // ListaPeriferiche and is looked up again here. A code that leads to no panel stays in
            // the list but does not count towards `con`.
            p.IdxPeriferica = panels::IndicePeriferica(WksLocale.IdWKS, p.CodPeriferica);
            con = con || p.IdxPeriferica > 0;
        }
        return con;
    };
    for (int i = 1; i <= Links.NumTerminali && i < Links.Terminali.size(); ++i) {
        const bool con = aggiorna(Links.Terminali[i]);
        for (int n = 1; n <= NumNodiLinks && n < NodiLinks.size() && n < StatoLinks.size(); ++n)
            if (NodiLinks[n].Tipo == TipoLink::TER && i < StatoLinks[n].Foglie.size())
                StatoLinks[n].Foglie[i].ConPeriferiche = con;
    }
    // The Master's flag sits on the node itself, because a TLV node has no leaves.
    const bool con = aggiorna(Links.Master);
    if (const int n = NodoDelTipo(TipoLink::TLV); n > 0 && n < StatoLinks.size())
        StatoLinks[n].ConPeriferiche = con;
}

void AssegnazioneTerminali::Carica() {
    CopyListaTerminali(Links, LinksModifica);
}

QVector<VoceLista> AssegnazioneTerminali::VociAssegnate(int connessione) const {
    QVector<VoceLista> voci;
    const RecordConnessione* c = ConnessioneTerminali(LinksModifica, connessione);
    if (!c) return voci;
    bool errore = false;
    for (int i = 1; i <= c->NumPeriferiche && i < c->Periferiche.size(); ++i) {
        const RecordPerifericaTerminale& p = c->Periferiche[i];
        // An entry without a known panel is passed over in silence and stays in the connection;
        // only an index pointing outside the panel list counts as an error.
        if (p.CodPeriferica <= 0 || p.IdxPeriferica <= 0) continue;
        const QString t = TestoPeriferica(p.IdxPeriferica);
        if (t.isNull()) {
            errore = true;
            continue;
        }
        voci.append({t, p.IdxPeriferica});
    }
    if (errore) core::LogErrore(9, QStringLiteral("error frmTerminali:AddListaQuali"));
    return voci;
}

// Only this connection's own panels are left out: one given to another Terminal is still offered
// here, unlike in the list for lines and boards.
QVector<VoceLista> AssegnazioneTerminali::VociLibere(int connessione) const {
    QVector<VoceLista> voci;
    const RecordConnessione* c = ConnessioneTerminali(LinksModifica, connessione);
    if (!c) return voci;
    for (int i = 1; i <= panels::NumPeriferiche && i < panels::ListaPeriferiche.size(); ++i) {
        if (!PropriaEVisibile(panels::ListaPeriferiche[i])) continue;
        bool presente = false;
        for (int j = 1; j <= c->NumPeriferiche && j < c->Periferiche.size() && !presente; ++j)
            presente = c->Periferiche[j].IdxPeriferica == i && c->Periferiche[j].CodPeriferica > 0;
        if (!presente) voci.append({TestoPeriferica(i), i});
    }
    std::sort(voci.begin(), voci.end(),
              [](const VoceLista& a, const VoceLista& b) { return a.Testo < b.Testo; });
    return voci;
}

bool AssegnazioneTerminali::FiltroModificabile(int connessione) const {
    const RecordConnessione* c = ConnessioneTerminali(LinksModifica, connessione);
    if (!c) return false;
    // On a Server the filter can be edited only for Connessione 2, shown as REMOTE in the caption;
    // a Slave Server can edit the one of its Master link.
    return WksLocale.TipoWKS != Server || c->Connessione == 2;
}

bool AssegnazioneTerminali::Aggiungi(int connessione, int idx) {
    RecordConnessione* c = ConnessioneTerminali(LinksModifica, connessione);
    const panels::RecordPeriferica* p = Periferica(idx);
    if (!c || !p || !PropriaEVisibile(*p)) {
        core::LogErrore(9, QStringLiteral("error frmTerminali:Aggiungi"));
        return false;
    }
    for (int j = 1; j <= c->NumPeriferiche && j < c->Periferiche.size(); ++j)
        if (c->Periferiche[j].IdxPeriferica == idx) return false;
    RecordPerifericaTerminale e;
    e.CodPeriferica = p->CodPeriferica;
    e.IdxPeriferica = idx;
    // Matters only for a panel new to the connection: for a code that Links already has,
    // RiportaPeriferiche keeps the live entry and drops this value.
    e.Allineata = 0;
    AggiungiVoce(c->Periferiche, c->NumPeriferiche, e);
    return true;
}

bool AssegnazioneTerminali::Togli(int connessione, int idx) {
    RecordConnessione* c = ConnessioneTerminali(LinksModifica, connessione);
    if (!c) return false;
    // DelPerifericaDaConnessione reports nothing, so the count before and after tells whether a
    // panel was removed.
    const int prima = c->NumPeriferiche;
    DelPerifericaDaConnessione(idx, *c);
    return c->NumPeriferiche < prima;
}

// Compares the edited connections with the live ones, copies them over, saves what changed and
// sends new panel lists to connected peers. Esito tells which parts were written and which
// connections were sent to.
AssegnazioneTerminali::Esito AssegnazioneTerminali::Registra() {
    Esito esito;
    QVector<int> cambiate; // connections whose panel list changed
    bool listaCambiata = false, filtroCambiato = false;
    QVector<int> connessioni;
    if (WksLocale.TipoWKS == Server)
        for (int i = 1; i <= LinksModifica.NumTerminali && i <= Links.NumTerminali; ++i)
            connessioni.append(i);
    else if (WksLocale.TipoWKS == SlaveServer)
        connessioni.append(0);
    for (const int i : connessioni) {
        const RecordConnessione* nuova = ConnessioneTerminali(LinksModifica, i);
        RecordConnessione* vecchia = ConnessioneTerminali(Links, i);
        if (!nuova || !vecchia) continue;
        // Both comparisons have to come before RiportaPeriferiche, which makes the two records
        // alike.
        filtroCambiato = filtroCambiato || nuova->FiltroEventi != vecchia->FiltroEventi;
        if (!StessiCodici(*nuova, *vecchia)) {
            listaCambiata = true;
            cambiate.append(i);
        }
        RiportaPeriferiche(*nuova, *vecchia);
    }
    // Entries kept from the live list may carry old indexes, so they are refreshed before saving
    // and sending.
    AggiornaPerifericheTerminali();
    if (listaCambiata || filtroCambiato) {
        platform::dao::Database db = platform::dao::Database::Open(PercorsoDbLinks());
        // A database that does not open is logged and leaves the Esito flags unset, but changed
        // lists are still sent below.
        if (!db.IsOpen()) {
            core::LogErrore(db.LastError().Number, QStringLiteral("error frmTerminali:Registra"));
        } else {
            if (listaCambiata) {
                SaveListaPerifericheTerminale(db, 0);
                esito.TabellaScritta = true;
            }
            if (filtroCambiato) {
                // One changed filter rewrites those of all connections, as only a common flag is
                // kept.
                for (const int i : connessioni)
                    if (const RecordConnessione* c = ConnessioneTerminali(Links, i))
                        SaveFiltroEventiSRVTRM(db, *c);
                esito.FiltriScritti = true;
            }
            db.Close();
        }
    }
    ServiziLinks& s = serviziLinks();
    if (WksLocale.TipoWKS == Server) {
        const int ter = NodoDelTipo(TipoLink::TER);
        for (const int i : cambiate) {
            // Links that are down are skipped and do not appear in Riinviate. For the others the
            // list goes out first and 142 follows it.
            if (ter == 0 || !Links.Terminali[i].Connesso) continue;
            s.TrasmettiListaCodPeriferiche(ter, i);
            InviaCodiceServizio(142, ter, i);
            esito.Riinviate.append(i);
        }
    } else if (WksLocale.TipoWKS == SlaveServer && !cambiate.isEmpty()) {
        const int tlv = NodoDelTipo(TipoLink::TLV);
        if (tlv > 0 && tlv < StatoLinks.size() && StatoLinks[tlv].Abilitato && Links.Master.Connesso) {
            s.TrasmettiListaCodPeriferiche(tlv, 0);
            InviaCodiceServizio(142, tlv, 0);
            esito.Riinviate.append(0);
        }
    }
    return esito;
}

// ---- event filter ------------------------------------------------------------------------------------

VociFiltro VociFiltroEventi(int connessione) {
    VociFiltro v;
    const RecordConnessione* c = ConnessioneTerminali(LinksModifica, connessione);
    // A short or empty filter is filled up with 1, so codes it does not reach are forwarded: 10
    // withholds code 2 and lets 3 and later through. The padding also keeps at(codice - 1) within
    // the string.
    const QString filtro =
        (c ? c->FiltroEventi : QString()).leftJustified(events::MaxCodEvento, QLatin1Char('1'));
    for (int codice = 1; codice <= events::MaxCodEvento && codice < events::CodiciEvento.size(); ++codice) {
        if (!events::CodiciEvento[codice].EventoaiTerminali) continue;
        const VoceLista voce{events::GetDescrEvento(codice), codice};
        (filtro.at(codice - 1) == QLatin1Char('1') ? v.Inoltrati : v.Trattenuti).append(voce);
    }
    const auto ordina = [](QVector<VoceLista>& l) {
        std::sort(l.begin(), l.end(),
                  [](const VoceLista& a, const VoceLista& b) { return a.Testo < b.Testo; });
    };
    ordina(v.Trattenuti);
    ordina(v.Inoltrati);
    return v;
}

// Builds the whole string from the withheld codes: code 2 alone gives 101 followed by ones up to
// MaxCodEvento. Codes outside the range are ignored, and the earlier filter is not consulted.
QString ComponiFiltroEventi(const QVector<int>& trattenuti) {
    QString f(events::MaxCodEvento, QLatin1Char('1'));
    for (const int codice : trattenuti)
        if (codice >= 1 && codice <= f.size()) f[codice - 1] = QLatin1Char('0');
    return f;
}

// Changes the working copy alone; AssegnazioneTerminali::Registra notices the difference and saves
// it.
void RegistraFiltroEventi(int connessione, const QVector<int>& trattenuti) {
    if (RecordConnessione* c = ConnessioneTerminali(LinksModifica, connessione))
        c->FiltroEventi = ComponiFiltroEventi(trattenuti);
}

// Both results are 0 when nothing is found. On a Slave Server the node comes with leaf 0, the form
// its link uses. On a Server the leaf is searched by Id, as leaf numbers and connection numbers
// can part when a connection is marked removed.
void FogliaDelTerminale(int connessione, int& nodo, int& foglia) {
    nodo = foglia = 0;
    if (WksLocale.TipoWKS == SlaveServer) {
        nodo = NodoDelTipo(TipoLink::TLV);
        return;
    }
    for (int n = 1; n <= NumNodiLinks && n < NodiLinks.size(); ++n) {
        if (NodiLinks[n].Tipo != TipoLink::TER) continue;
        for (int f = 1; f <= NodiLinks[n].NumFoglie && f < NodiLinks[n].Foglie.size(); ++f)
            if (NodiLinks[n].Foglie[f].Id == connessione) {
                nodo = n;
                foglia = f;
                return;
            }
    }
}

} // namespace links
