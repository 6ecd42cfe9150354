#include "links/TipiLink.h"

#include <array>
#include <cstddef>

namespace links {

namespace {

using enum TipoLink;
using G = GruppoLink;
using D = Decodificatore;
using L = LetturaLinea;
using F = FamigliaDriver;
using C = ComandiPerTick;

// One row per kind, in the order of TipoLink. SLV and TLV nodes are read as every station link
// (the texts between a Master and its Slave arrive there) and take no commands from the command
// timers.
// clang-format off
constexpr std::array<VoceTipoLink, static_cast<std::size_t>(Sconosciuto) + 1> Tabella{{
    // kind       code   group             decoder       line tick        driver  commands
    {MON,         "MON", G::LatoTerminale, D::Monitor,   L::LinkTcp,      {},     C::Tutti},
    {SLV,         "SLV", G::LatoTerminale, D::Monitor,   L::LinkTcp,      {},     C::Nessuno},
    {TER,         "TER", G::LatoServer,    D::Nessuno,   L::LinkTcp,      {},     C::Tutti},
    {TLV,         "TLV", G::LatoServer,    D::Nessuno,   L::LinkTcp,      {},     C::Nessuno},
    {TCP,         "TCP", G::Scheda,        D::SchedaTcp, L::LinkTcp,      {},     C::Tutti},
    {TTV,         "TTV", G::Scheda,        D::Ttv,       L::LinkTcp,      {},     C::Tutti},
    {TZN,         "TZN", G::Scheda,        D::Tzn,       L::LinkTcp,      {},     C::Tutti},
    {TVD,         "TVD", G::Scheda,        D::Tvd,       L::LinkTcp,      {},     C::Tutti},
    {TRF,         "TRF", G::Scheda,        D::Trf,       L::LinkTcp,      {},     C::Tutti},
    {RVX,         "RVX", G::Seriale,       D::Rvx,       L::LineaSeriale, {},     C::Uno},
    {TVC,         "TVC", G::Seriale,       D::Tvc,       L::Driver,       F::TVC, C::Tutti},
    {ZNT,         "ZNT", G::Seriale,       D::Znt,       L::Driver,       F::ZNT, C::Tutti},
    {VDS,         "VDS", G::Seriale,       D::Vds,       L::Driver,       F::VDS, C::Tutti},
    {RFT,         "RFT", G::Seriale,       D::Radio,     L::Driver,       F::RFT, C::Tutti},
    {SHL,         "SHL", G::Shell,         D::Nessuno,   L::Nessuna,      {},     C::Nessuno},
    {REL,         "REL", G::Dispositivo,   D::Nessuno,   L::Nessuna,      {},     C::Nessuno},
    {TLC,         "TLC", G::Dispositivo,   D::Nessuno,   L::Nessuna,      {},     C::Nessuno},
    {CMD,         "CMD", G::Dispositivo,   D::Nessuno,   L::Nessuna,      {},     C::Nessuno},
    {DIR,         "DIR", G::Nessuno,       D::Nessuno,   L::Nessuna,      {},     C::Uno},
    {Sconosciuto, "",    G::Nessuno,       D::Nessuno,   L::Nessuna,      {},     C::Nessuno},
}};
// clang-format on

constexpr bool InOrdine() {
    for (std::size_t i = 0; i < Tabella.size(); ++i)
        if (static_cast<std::size_t>(Tabella[i].Tipo) != i) return false;
    // A driver kind is read through its driver, and only a driver kind is.
    for (const VoceTipoLink& v : Tabella)
        if (v.Famiglia.has_value() != (v.Lettura == L::Driver)) return false;
    return true;
}
static_assert(InOrdine(), "one row per TipoLink, in its order");

} // namespace

TipoLink ParseTipoLink(const QString& codice) {
    for (const VoceTipoLink& v : Tabella)
        if (v.Tipo != Sconosciuto && codice.compare(QLatin1String(v.Codice), Qt::CaseInsensitive) == 0)
            return v.Tipo;
    return Sconosciuto;
}

QString CodiceTipoLink(TipoLink tipo) {
    return QLatin1String(VoceTipo(tipo).Codice);
}

const VoceTipoLink& VoceTipo(TipoLink tipo) {
    const auto i = static_cast<std::size_t>(tipo);
    return i < Tabella.size() ? Tabella[i] : Tabella.back();
}

} // namespace links
