/*
 * Works out which picture a link node and its station connections show, and passes the result to
 * the main window. The node's kind decides the rule: a fixed picture, a started or connected flag,
 * or a count of unhealthy leaves. A table gives the normal and partial picture for each kind's
 * code. Nothing is cached: each call reads the current link state again.
 */
#include "links/IconeLink.h"

#include "actuators/ServiziAttuatori.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/TipiLink.h"
#include "links/VistaFinestreLinks.h"
#include "links/VistaNodi.h"

namespace links {

namespace {

struct VoceIcona {
    const char* codice;
    int ok, parziale;
};
// Equal numbers mean the partial state looks the same as the normal one.
constexpr VoceIcona Icone[] = {
    {"TER", 13, 21}, {"TLV", 14, 21}, {"MON", 19, 21}, {"SLV", 14, 21}, {"TCP", 12, 20}, {"TTV", 23, 24},
    {"TVD", 23, 24}, {"TRF", 23, 24}, {"TZN", 30, 31}, {"RVX", 16, 16}, {"TVC", 15, 15}, {"VDS", 15, 15},
    {"ZNT", 29, 29}, {"RFT", 18, 18}, {"REL", 18, 18}, {"TLC", 27, 27}, {"CMD", 28, 28}, {"SHL", 33, 33},
};

const VoceIcona* Voce(const QString& codice) {
    for (const VoceIcona& v : Icone)
        if (codice.compare(QLatin1String(v.codice), Qt::CaseInsensitive) == 0) return &v;
    return nullptr;
}

const RecordStatoFoglia* Foglia(int nodo, int i) {
    const RecordStatoLink& s = StatoLinks[nodo];
    return i >= 1 && i <= s.NumFoglie && i < s.Foglie.size() ? &s.Foglie[i] : nullptr;
}

// The node number is used as an index unchecked, so callers test NodoValido first. A leaf out of
// range or not enabled is unhealthy; a board leaf must also be started with link state 0, any
// other leaf connected.
bool FogliaSana(int nodo, int i) {
    const TipoLink tipo = NodiLinks[nodo].Tipo;
    const RecordStatoFoglia* f = Foglia(nodo, i);
    if (!f || !f->Abilitato) return false;
    if (IsScheda(tipo)) return f->Avviato && GetStatoLink(nodo, i) == 0;
    return GetConnessoLink(nodo, i) != 0;
}

// None unhealthy: normal; some: partial; all: off.
int IconaPerFoglie(int nodo, const QString& codice) {
    const int n = StatoLinks[nodo].NumFoglie;
    int malate = 0;
    for (int i = 1; i <= n; ++i)
        if (!FogliaSana(nodo, i)) ++malate;
    // For a TER node with three leaves, none unhealthy gives 13, one or two give 21, and three
    // give -1. A node without leaves has none unhealthy and gets the normal picture.
    if (malate == 0) return GetIconaLinkOk(codice);
    return malate < n ? GetIconaLinkParziale(codice) : IconaSpenta;
}

} // namespace

int GetIconaLinkOk(const QString& codice) {
    const VoceIcona* v = Voce(codice);
    // A code not in the table falls back to picture 14, here and for the partial picture.
    return v ? v->ok : 14;
}

int GetIconaLinkParziale(const QString& codice) {
    const VoceIcona* v = Voce(codice);
    return v ? v->parziale : 14;
}

std::optional<int> IconaNodo(int nodo) {
    if (!NodoValido(nodo)) return std::nullopt;
    const TipoLink tipo = NodiLinks[nodo].Tipo;
    const QString codice = CodiceTipoLink(tipo);
    const RecordStatoLink& s = StatoLinks[nodo];
    switch (tipo) {
    case TipoLink::SHL:
    case TipoLink::CMD:
        return GetIconaLinkOk(codice);
    case TipoLink::REL:
        // As a serial line that could not be opened: off while an own card cannot be reached.
        return actuators::SchedeRelayRaggiungibili() ? GetIconaLinkOk(codice) : IconaSpenta;
    case TipoLink::RVX:
    case TipoLink::TVC:
    case TipoLink::ZNT:
    case TipoLink::RFT:
    case TipoLink::VDS:
        return s.Avviato ? GetIconaLinkOk(codice) : IconaSpenta;
    case TipoLink::MON:
    case TipoLink::SLV:
    case TipoLink::TER:
        return IconaPerFoglie(nodo, codice);
    case TipoLink::TLV:
        return Links.Master.Connesso ? GetIconaLinkOk(codice) : IconaSpenta;
    case TipoLink::TLC:
        return actuators::CamereVisibili ? GetIconaLinkOk(codice) : IconaTelecamereAssenti;
    default:
        // A board node that is not started is off whatever its leaves say; kinds not handled here
        // return nothing, so their icon stays as it is.
        if (IsScheda(tipo)) return s.Avviato ? IconaPerFoglie(nodo, codice) : IconaSpenta;
        return std::nullopt;
    }
}

int IconaTerminale(int nodo, int foglia) {
    if (!NodoValido(nodo)) return IconaSpenta;
    return FogliaSana(nodo, foglia) ? GetIconaLinkOk(CodiceTipoLink(NodiLinks[nodo].Tipo)) : IconaSpenta;
}

void UpdateImgRicevitore(int nodo) {
    // Comes before the checks below, so the node's window is refreshed even when the icon is left
    // alone.
    vistaFinestreLinks().AggiornaFinestraNodo(nodo);
    const std::optional<int> icona = IconaNodo(nodo);
    if (!icona || nodo < 1) return;
    VistaNodi& v = vistaNodi();
    v.ImpostaIconaNodo(nodo, *icona);
    const TipoLink tipo = NodiLinks[nodo].Tipo;
    // Terminal icons count from 1 like the leaves; leaves beyond NumIconeTerminali have no icon to
    // set, though they still count in the node's own.
    if (tipo == TipoLink::MON || tipo == TipoLink::SLV || tipo == TipoLink::TER)
        for (int i = 1; i <= StatoLinks[nodo].NumFoglie && i <= NumIconeTerminali; ++i)
            v.ImpostaIconaTerminale(i, IconaTerminale(nodo, i));
}

} // namespace links
