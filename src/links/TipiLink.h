#pragma once
// Kinds of the link nodes. A kind code ("RVX", "TCP", "MON" ...) is read into a TipoLink once,
// by ParseTipoLink, where a node is made or a record is read; everything else compares the enum.
// VoceTipo gives the kind's row of the one table that says what serves a node of that kind: its
// decoder, what reads its line on the line tick, its driver family, and how its command queues
// are drained.
#include <QString>

#include <optional>

namespace links {

enum class TipoLink {
    MON, // a Server this station monitors (this station is the terminal side)
    SLV, // a Slave Server (terminal side)
    TER, // the Terminals of this station (server side)
    TLV, // the master of a Slave Server (server side)
    TCP, // interface boards over TCP/IP, one kind per panel family
    TTV,
    TZN,
    TVD,
    TRF,
    RVX, // serial lines: the maker's frame protocol, then one kind per driver family
    TVC,
    ZNT,
    VDS,
    RFT,
    SHL, // shell commands
    REL, // relay cards
    TLC, // camera servers
    CMD, // tape devices
    DIR, // a direct line: its commands go one per tick, as on RVX
    Sconosciuto,
};

// Case-insensitive and exact otherwise ("RVX " is no kind); Sconosciuto for any other text.
TipoLink ParseTipoLink(const QString& codice);
QString CodiceTipoLink(TipoLink tipo); // "RVX" ...; empty for Sconosciuto

// The families of panel-line drivers (platform/drivers/DriverFamiglie.h).
enum class FamigliaDriver { TVC, ZNT, VDS, RFT };

enum class GruppoLink {
    Nessuno,
    LatoTerminale, // MON, SLV: this station connects to a server
    LatoServer,    // TER, TLV: this station serves the peer
    Scheda,        // the five board kinds
    Seriale,       // RVX and the four driver kinds
    Dispositivo,   // REL, TLC, CMD
    Shell,
};

// Which decoder reads the texts in the node's line buffer; Nessuno leaves them there.
enum class Decodificatore { Nessuno, Monitor, Rvx, Tvc, Vds, Znt, Radio, SchedaTcp, Ttv, Tzn, Tvd, Trf };

// What the node's line tick runs.
enum class LetturaLinea {
    Nessuna,
    LineaSeriale, // the frame protocol of an RVX line
    LinkTcp,      // the node's TCP/IP link objects
    Driver,       // the node's driver family (VoceTipoLink::Famiglia)
};

// How the command timers drain the node's command queues.
enum class ComandiPerTick { Nessuno, Uno, Tutti };

struct VoceTipoLink {
    TipoLink Tipo;
    const char* Codice;
    GruppoLink Gruppo;
    Decodificatore Decodifica;
    LetturaLinea Lettura;
    std::optional<FamigliaDriver> Famiglia;
    ComandiPerTick Comandi;
};

const VoceTipoLink& VoceTipo(TipoLink tipo);

inline GruppoLink GruppoTipo(TipoLink t) {
    return VoceTipo(t).Gruppo;
}
inline bool IsLatoTerminale(TipoLink t) {
    return GruppoTipo(t) == GruppoLink::LatoTerminale;
}
inline bool IsLatoServer(TipoLink t) {
    return GruppoTipo(t) == GruppoLink::LatoServer;
}
inline bool IsStazione(TipoLink t) { // a station link: either side
    return IsLatoTerminale(t) || IsLatoServer(t);
}
inline bool IsScheda(TipoLink t) {
    return GruppoTipo(t) == GruppoLink::Scheda;
}
inline bool IsLineaSeriale(TipoLink t) {
    return GruppoTipo(t) == GruppoLink::Seriale;
}
inline bool IsDispositivo(TipoLink t) {
    return GruppoTipo(t) == GruppoLink::Dispositivo;
}
inline std::optional<FamigliaDriver> FamigliaDelTipo(TipoLink t) {
    return VoceTipo(t).Famiglia;
}

} // namespace links
