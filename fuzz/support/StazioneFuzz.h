#pragma once
// A small station for the decoder harnesses, built once and restored for every input so no
// input sees what an earlier one left: panels of every family, two RVX lines (byte and hex-text framing), one
// line of each driver family, one board of each kind, two monitored Servers and one Slave
// Server, with their link tree, node states and online keys, and the delivered event code table.
//
// The services the decoders call in the event core and elsewhere are stand-ins that keep the
// key's event states as the event core would (so the status rules reach their later branches)
// and check, for every event, that it names a live key served by the node being drained: a
// text of one line or peer must never raise an event on a panel it does not serve.
#include "platform/drivers/TestiDriver.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace fuzzsupport {

struct NodiStazione {
    int Rvx = 0, RvxHex = 0, Tvc = 0, Znt = 0, Vds = 0, Rft = 0;
    int Tcp = 0, Ttv = 0, Tzn = 0, Tvd = 0, Trf = 0;
    int Mon = 0, Slv = 0;
};

// Every global the decoders touch reset, then the station built; its nodes.
const NodiStazione& NuovaStazione();

// One text into the node's BufferLinea, as its reader puts it there; a full buffer is drained
// first, so nothing is overwritten.
void Ricevi(int nodo, const QString& testo);
// The node's buffer drained through its decoder, every event checked against the node.
void Drena(int nodo);
// A family that has a driver line and a board (TVC/TTV, ZNT/TZN, VDS/TVD): each line of the input through
// the driver's layout check, the record reader in both layouts (`leggi(testo, scheda)`), and into the
// family's line node as the driver hands it on and its board node tagged with its board; both drained.
void FamigliaConScheda(const std::uint8_t* dati, std::size_t n, platform::drivers::Famiglia famiglia,
                       int linea, int scheda, const std::function<void(const QString&, bool)>& leggi);
// Events, restores and analog readings routed since the station was made.
int Instradati();

} // namespace fuzzsupport
