/*
 * Edits the event filters on a working copy, so the live ones stay untouched until confirmation.
 * CaricaFiltriModifica must run first to fill the copy; ValoriSelezione and ScriviSelezione then
 * read and change it by event code, and ConfermaFiltri copies it back and stores it.
 */
#include "events/ImpostazioniEventi.h"

#include "core/Configurazione.h"
#include "events/CodiciEvento.h"
#include "events/GlobaliEventi.h"

namespace events {

core::RecordFiltriEventi FiltriEventiModifica;

namespace {
bool InRange(int c) {
    return c >= 1 && c <= core::NumTipiEvento;
}
} // namespace

void CaricaFiltriModifica() {
    core::CopiaFiltri(core::FiltriEventi, FiltriEventiModifica);
}

QVector<int> CodiciImpostabili() {
    QVector<int> codici;
    // The table can be shorter than the filter arrays, so both its bounds are checked before
    // indexing; an empty table gives an empty list.
    for (int c = 1; c <= core::NumTipiEvento && c <= MaxCodEvento && c < CodiciEvento.size(); ++c)
        if (CodiciEvento[c].EventoinFiltro && IsEventoAbilitato(c)) codici.append(c);
    return codici;
}

ValoriFiltro ValoriSelezione(const QVector<int>& codici) {
    ValoriFiltro v;
    // No code, several codes or one out of range give the neutral defaults, with Ripeti on.
    if (codici.size() != 1 || !InRange(codici[0])) return v;
    const int c = codici[0];
    const core::RecordFiltriEventi& f = FiltriEventiModifica;
    v.Mess = f.MessEv[c];
    v.Stampa = f.StampaEv[c];
    v.Beep = f.BeepEv[c];
    v.Ripeti = f.RipetiSuono[c];
    // A stored value outside 1..3 reads as 0, for example 7 gives 0.
    v.Attiva = f.AttivaEv[c] >= 1 && f.AttivaEv[c] <= 3 ? f.AttivaEv[c] : 0;
    v.Suono = f.SuonoEv[c];
    v.Titolo = GetDescrEvento(c);
    return v;
}

void ScriviSelezione(const QVector<int>& codici, CampoFiltro campo, int valore) {
    core::RecordFiltriEventi& f = FiltriEventiModifica;
    for (int c : codici) {
        // Codes out of range are skipped and the rest still written.
        if (!InRange(c)) continue;
        switch (campo) {
        case CampoFiltro::Mess:
            f.MessEv[c] = valore != 0;
            break;
        case CampoFiltro::Stampa:
            f.StampaEv[c] = valore != 0;
            break;
        case CampoFiltro::Beep:
            f.BeepEv[c] = valore != 0;
            break;
        case CampoFiltro::Ripeti:
            f.RipetiSuono[c] = valore != 0;
            break;
        case CampoFiltro::Attiva:
            f.AttivaEv[c] = valore;
            break;
        case CampoFiltro::Suono:
            f.SuonoEv[c] = valore;
            // Going back to a nonzero slot leaves the repeat on until it is changed separately.
            if (valore == 0) f.RipetiSuono[c] = true;
            break;
        }
    }
}

bool RipetiBloccato(const QVector<int>& codici) {
    // An empty selection is tested first because last() needs an element.
    return !codici.isEmpty() && InRange(codici.last()) && FiltriEventiModifica.SuonoEv[codici.last()] == 0;
}

bool ConfermaFiltri() {
    core::CopiaFiltri(FiltriEventiModifica, core::FiltriEventi);
    return core::SetFiltri(core::FiltriEventi);
}

} // namespace events
