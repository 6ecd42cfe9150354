/*
 * Fills the views of the connection windows from the shared link tables and carries out the
 * operator's changes to those links. The view functions only read NodiLinks, StatoLinks and Links
 * and return a fresh VistaConnessione, without rows when the node is not of their kind. The
 * changing functions first test the operator's right and the target, and return false without
 * touching anything if either fails. They then update the Abilitato flag and call the link
 * routines, which open, close or report the connection.
 */
#include "links/StatoConnessioni.h"

#include "core/Utilita.h"
#include "links/AccessiLink.h"
#include "links/AssegnazionePeriferiche.h"
#include "links/EventiLink.h"
#include "links/IconeLink.h"
#include "links/Links.h"
#include "links/ServiziLinks.h"
#include "operators/ServiziOperatori.h"
#include "panels/ServiziPeriferiche.h"
#include "platform/CampiFissi.h"
#include "platform/LanguageTexts.h"

namespace links {

namespace {

QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}
QString Tre(int n) {
    return platform::CifreLeggibili(n, 3);
}
QString ConTesto(const QString& t) {
    return QLatin1Char(' ') + t;
}

// Gives nullptr unless the node is a serial line with a record. The node's Id is the position in
// Links.Seriali, counted from 1, and is held against both the count and the real size, so a count
// larger than the list cannot lead past its end.
RecordSeriale* LineaDelNodo(int nodo) {
    if (!NodoValido(nodo) || !IsLineaSeriale(NodiLinks[nodo].Tipo)) return nullptr;
    const int id = NodiLinks[nodo].Id;
    return id >= 1 && id <= Links.NumSeriali && id < Links.Seriali.size() ? &Links.Seriali[id] : nullptr;
}

// Leaves count from 1, so foglia 0, used elsewhere for a whole line, gives nullptr here.
RecordStatoFoglia* StatoFoglia(int nodo, int foglia) {
    if (!NodoValido(nodo)) return nullptr;
    RecordStatoLink& s = StatoLinks[nodo];
    return foglia >= 1 && foglia <= s.NumFoglie && foglia < s.Foglie.size() ? &s.Foglie[foglia] : nullptr;
}

int IconaDelNodo(int nodo, bool acceso) {
    return acceso ? GetIconaLinkOk(CodiceTipoLink(TipoNodo(nodo))) : IconaSpenta;
}

} // namespace

bool PuoCambiareStatoLink() {
    return operators::OperatoreCorrente.Accessi[DirittoStatoLink] != 0;
}

// ---- serial line -------------------------------------------------------------------------------------

VistaConnessione VistaConnSER(int nodo) {
    VistaConnessione v;
    const RecordSeriale* linea = LineaDelNodo(nodo);
    if (!linea) return v;
    const TipoLink tipo = NodiLinks[nodo].Tipo;
    const RecordStatoLink& s = StatoLinks[nodo];
    v.Didascalia = GetDescrNodoLinks(nodo);
    // The first match wins: a disabled line says so even while it is still marked as started, and
    // an enabled line that runs gets no state text.
    if (!s.Abilitato)
        v.Didascalia += ConTesto(Testo(386));
    else if (!s.Avviato)
        v.Didascalia += ConTesto(s.ConPeriferiche ? Testo(571) : Testo(570));
    v.Icona = IconaDelNodo(nodo, s.Avviato);
    const bool attiva = s.Abilitato && s.Avviato;
    // The two buttons exclude each other. An enabled line that has panels but is not started
    // offers Abilita again, so it can be retried; an inactive line without panels offers neither.
    v.Abilita = s.ConPeriferiche && !attiva;
    v.Disabilita = attiva;
    // Column 2 is filled only for TVC lines, with CodEprom; for RVX it shrinks to 1 twip and the
    // description takes the room.
    v.Larghezze = tipo == TipoLink::RVX ? QVector<int>{1, 500, 1, 6500} : QVector<int>{1, 500, 500, 6000};
    for (int i = 1; i <= linea->NumSlot && i < linea->Slot.size(); ++i) {
        const RecordPerifericaSeriale& p = linea->Slot[i];
        // Empty slots give no row, but each row keeps its slot number: with slots 1 and 3 in use,
        // the second row has Indice 3.
        if (p.CodPeriferica <= 0) continue;
        const QString descr = TestoPeriferica(p.IdxPeriferica);
        v.Righe.append({i, Tre(i), tipo == TipoLink::TVC ? linea->CodEprom : QString(),
                        descr.isNull() ? Tre(p.CodPeriferica) + QLatin1Char(' ') : descr});
    }
    return v;
}

bool AbilitaLineaSeriale(int nodo) {
    if (!PuoCambiareStatoLink() || !LineaDelNodo(nodo)) return false;
    StatoLinks[nodo].Abilitato = true;
    // SetConnessioneLink gets only the node, so the new flag must be in StatoLinks before the
    // call.
    SetConnessioneLink(nodo);
    return true;
}

bool DisabilitaLineaSeriale(int nodo) {
    if (!PuoCambiareStatoLink()) return false;
    const RecordSeriale* linea = LineaDelNodo(nodo);
    if (!linea) return false;
    StatoLinks[nodo].Abilitato = false;
    SetConnessioneLink(nodo);
    const TipoLink tipo = NodiLinks[nodo].Tipo;
    // On an RVX line with 8 slots the loop reaches slot 8; on another kind with 5 slots it stops
    // after slot 1, and with none it does not run.
    const int ultimo = tipo == TipoLink::RVX ? linea->NumSlot : 1;
    for (int i = 1; i <= ultimo && i <= linea->NumSlot && i < linea->Slot.size(); ++i)
        if (linea->Slot[i].CodPeriferica > 0)
            AccodaEventoLineaDisabilitata(nodo, linea->Slot[i].CodPeriferica);
    return true;
}

void AccodaEventoLineaDisabilitata(int nodo, int codPeriferica) {
    if (!NodoValido(nodo)) return;
    // The record carries this station's own number. It comes back null when the values do not fit;
    // that panel is then logged and left out, while the caller goes on with the next slot.
    const QString testo = MessaggioComunicazionePersa(WksLocale.IdWKS, codPeriferica);
    if (testo.isNull()) {
        core::LogErrore(
            0, QStringLiteral("error AccodaEventoLineaDisabilitata: panel %1 does not fit its record")
                   .arg(codPeriferica));
        return;
    }
    // Not through the line's buffer: there the line's own decoder would take it, and an archive
    // job or a running drain would hold it.
    serviziLinks().DecodificaEventoMonitor(nodo, 0, {testo});
}

// ---- boards ----------------------------------------------------------------------------------------------

VistaConnessione VistaConnTCP(int nodo) {
    VistaConnessione v;
    if (!NodoValido(nodo) || !IsScheda(NodiLinks[nodo].Tipo)) return v;
    v.Didascalia = GetDescrNodoLinks(nodo);
    v.Icona = IconaNodo(nodo).value_or(IconaSpenta);
    v.Larghezze = {1, 500, 1500, 5000};
    const auto lista = SchedeDelTipo(Links, NodiLinks[nodo].Tipo);
    for (int i = 1; i <= lista.Conta(); ++i) {
        const RecordSchedaETH* s = lista.Voce(i);
        if (!s || s->IdxPeriferica <= 0) continue;
        // The same i indexes the boards of this kind and the leaf states of the node, so both must
        // keep the same order.
        const RecordStatoFoglia* f = StatoFoglia(nodo, i);
        // A board without a leaf state counts as disabled. This also protects the f->Avviato test
        // below, which is reached only when f is not null.
        const bool abilitata = f && f->Abilitato;
        QString panel = TestoPeriferica(s->IdxPeriferica);
        if (panel.isNull()) panel = Tre(s->CodPeriferica);
        if (!abilitata) panel += ConTesto(Testo(386));
        // Both texts can follow each other: a disabled board whose Stato is not 0 shows 386 and
        // then 571.
        if (s->Stato != 0) panel += ConTesto(Testo(571));
        const RigaConnessione r{i, Tre(s->IdScheda), s->IndirizzoIP.Testo, panel};
        (abilitata && f->Avviato ? v.Righe : v.RigheFerme).append(r);
    }
    return v;
}

bool AbilitaScheda(int nodo, int foglia) {
    RecordStatoFoglia* f = StatoFoglia(nodo, foglia);
    const RecordSchedaETH* s = SchedaLink(nodo, foglia);
    // A board without a panel is refused, just as VistaConnTCP gives it no row.
    if (!PuoCambiareStatoLink() || !f || !s || s->IdxPeriferica <= 0) return false;
    f->Abilitato = true;
    SetConnessioneLink(nodo);
    return true;
}

bool DisabilitaScheda(int nodo, int foglia) {
    RecordStatoFoglia* f = StatoFoglia(nodo, foglia);
    const RecordSchedaETH* s = SchedaLink(nodo, foglia);
    if (!PuoCambiareStatoLink() || !f || !s || s->IdxPeriferica <= 0) return false;
    f->Abilitato = false;
    SetConnessioneLink(nodo);
    SchedaPersa(nodo, foglia);
    return true;
}

bool ResetScheda(int nodo, int foglia) {
    const RecordSchedaETH* s = SchedaLink(nodo, foglia);
    if (!PuoCambiareStatoLink() || !s || s->IdxPeriferica <= 0) return false;
    // Changes no state here; past the checks, the result is whatever InviaMessaggioLink reports.
    return InviaMessaggioLink(nodo, foglia, QStringLiteral("9;"));
}

// ---- station connection ---------------------------------------------------------------------------

VistaConnessione LoadStatoConnessioneSRVTRM(int nodo, int foglia) {
    VistaConnessione v;
    v.Larghezze = {1, 700, 1, 6300};
    const TipoLink tipo = TipoNodo(nodo);
    const RecordConnessione* c = IsStazione(tipo) ? ConnessioneLink(nodo, foglia) : nullptr;
    if (!c) return v;
    // Only the exact value -1 counts as enabled.
    const bool e = GetAbilitatoLink(nodo, foglia) == -1;
    v.Didascalia = GetDescrFogliaLinks(nodo, foglia);
    if (c->Connesso)
        v.Didascalia +=
            QStringLiteral(" - ") + c->Operatore.CodOperatore + QLatin1Char(' ') + c->Operatore.NomeCompleto;
    const bool server = IsLatoServer(tipo);
    // The first match wins, so a disabled connection hides any other state. An enabled one with
    // Stato 0 that is still connecting matches no branch and gets no state text.
    if (!e)
        v.Didascalia += ConTesto(Testo(386));
    else if (c->Stato != 0)
        v.Didascalia += ConTesto(Testo(571));
    else if (server && c->Connesso)
        v.Didascalia += ConTesto(Testo(582));
    else if (server && !c->CollegamentoInCorso)
        v.Didascalia += ConTesto(Testo(570));
    else if (!server && c->Connesso)
        v.Didascalia += ConTesto(Testo(577));
    else if (!server && !c->CollegamentoInCorso)
        v.Didascalia += ConTesto(c->FlagMonitor ? Testo(578) : Testo(580));
    v.Icona = IconaDelNodo(nodo, c->Connesso);
    v.TestoAbilita = c->Connesso ? Testo(383) : Testo(569);
    // Does not look at e: an enabled connection that is down can be started again, but not while
    // an attempt is running.
    v.Abilita = !c->Connesso && !c->CollegamentoInCorso;
    v.Disabilita = server && e;
    // False only on the terminal side when the connection is enabled but not yet up.
    v.Messaggio = server || c->Connesso || !e;
    for (int i = 1; i <= c->NumPeriferiche && i < c->Periferiche.size(); ++i) {
        const RecordPerifericaTerminale& p = c->Periferiche[i];
        // The index is held against both the count and the list size, because the row below reads
        // ListaPeriferiche with it.
        if (p.IdxPeriferica <= 0 || p.CodPeriferica == 0 || p.IdxPeriferica > panels::NumPeriferiche ||
            p.IdxPeriferica >= panels::ListaPeriferiche.size())
            continue;
        v.Righe.append(
            {i, Tre(p.CodPeriferica), QString(), panels::ListaPeriferiche[p.IdxPeriferica].descrizione});
    }
    return v;
}

namespace {
// A TLV node keeps the flag on the node itself, the other kinds on the leaf; a leaf without a
// state is passed over silently.
void ImpostaAbilitato(int nodo, int foglia, bool si) {
    if (TipoNodo(nodo) == TipoLink::TLV) {
        if (NodoValido(nodo)) StatoLinks[nodo].Abilitato = si;
    } else if (RecordStatoFoglia* f = StatoFoglia(nodo, foglia)) {
        f->Abilitato = si;
    }
}
} // namespace

bool AbilitaConnessioneStazione(int nodo, int foglia) {
    const TipoLink tipo = TipoNodo(nodo);
    if (!PuoCambiareStatoLink() || !IsStazione(tipo) || !ConnessioneLink(nodo, foglia)) return false;
    const QString operatore = operators::OperatoreCorrente.CodOperatore;
    // For TER and TLV this station readmits the terminal and registers the event under the
    // operator's code; for the other kinds it starts the connection itself and registers nothing
    // here.
    if (tipo == TipoLink::TER || tipo == TipoLink::TLV) {
        RiabilitaTerminale(nodo, tipo == TipoLink::TLV ? 0 : foglia);
        ImpostaAbilitato(nodo, foglia, true);
        RegEventoLink(nodo, foglia, EventoTerminaleRiabilitato, -1, operatore);
    } else {
        IniziaCollegamentoTerminale(nodo, foglia);
        ImpostaAbilitato(nodo, foglia, true);
    }
    UpdateImgRicevitore(nodo);
    return true;
}

bool DisabilitaConnessioneStazione(int nodo, int foglia) {
    const TipoLink tipo = TipoNodo(nodo);
    if (!PuoCambiareStatoLink() || !IsStazione(tipo) || !ConnessioneLink(nodo, foglia)) return false;
    // TLV connections are addressed as leaf 0 in the link calls, while the flag and the event
    // still get the caller's foglia.
    const int f = tipo == TipoLink::TLV ? 0 : foglia;
    // Read before anything is closed, since the calls below end the connection it describes.
    const bool connesso = GetConnessoLink(nodo, f) != 0;
    if (tipo == TipoLink::TER || tipo == TipoLink::TLV) {
        if (connesso) {
            DisabilitaTerminale(nodo, f);
        } else {
            ChiudiSocketLink(nodo, f);
            ResetConnessioneLink(nodo, f);
        }
        ImpostaAbilitato(nodo, foglia, false);
        RegEventoLink(nodo, foglia, EventoTerminaleDisabilitato, -1,
                      operators::OperatoreCorrente.CodOperatore);
    } else {
        if (connesso) {
            // Code 113 has to go out while the link is still open; without a connection there is
            // nobody to tell, and the socket is just closed and the state reset.
            InviaCodiceServizio(113, nodo, f);
            ChiudiLink(nodo, f);
        } else {
            ChiudiSocketLink(nodo, f);
            ResetConnessioneLink(nodo, f);
        }
        ImpostaAbilitato(nodo, foglia, false);
    }
    UpdateImgRicevitore(nodo);
    return true;
}

// ---- any other node -----------------------------------------------------------------------------------

VistaConnessione VistaConnGEN(int nodo) {
    VistaConnessione v;
    v.Larghezze = {1, 7000, 1, 1};
    if (!NodoValido(nodo)) return v;
    v.Didascalia = GetDescrNodoLinks(nodo);
    // Without an icon of its own the node shows the lit picture of its kind, unlike a board node,
    // which falls back to the unlit one.
    v.Icona = IconaNodo(nodo).value_or(GetIconaLinkOk(CodiceTipoLink(NodiLinks[nodo].Tipo)));
    const RecordNodoLinks& n = NodiLinks[nodo];
    for (int f = 1; f <= n.NumFoglie && f < n.Foglie.size(); ++f) {
        const QString d = GetDescrFogliaLinks(nodo, f);
        // Leaves with a blank description are left out. Indice holds the leaf's Id here, not its
        // position as in the other views.
        if (!d.trimmed().isEmpty()) v.Righe.append({n.Foglie[f].Id, d, QString(), QString()});
    }
    return v;
}

} // namespace links
