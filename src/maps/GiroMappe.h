#pragma once
// The alarm map tour: each map counts the alarms shown on it, a map with alarms waits in the tour
// queue CodaGiroMappe, and the open map window steps through the waiting maps every ten seconds,
// with a light that shows how many wait. Each entry names its map by station and IdMappa, at most
// once, so entries stay right across a reload of the map table, which recounts the alarms.
#include "maps/GlobaliMappe.h"
#include "maps/ServiziMappe.h"

#include <QString>

namespace maps {

constexpr int CapacitaGiroMappe = 100;
constexpr int IntervalloGiroMappe = 10000; // ms

// The entry of map `indice`; empty outside the table or when its numbers do not fit.
QString TestoVoceGiro(int indice);
int IndiceVoceGiro(const QString& voce); // the map an entry names, 0 when it is not loaded

void PrelevaMappaGiro(RecordSelezione& selezione); // the next queued map into IdxMappaGiro
// After a reload of the maps: the counts from the reception window's active events, the queue
// kept in its order for the maps that still have alarms, the others with alarms appended.
void RicontaGiroMappe();

// What the open map window shows of the tour. The window installs it while it is open.
class VistaGiroMappe {
public:
    virtual ~VistaGiroMappe() = default;
    virtual void MostraLed(bool visibile, int conta) = 0;   // tour light and count label
    virtual void BottoniGiro(bool avvio, bool arresto) = 0; // start and stop buttons shown
    virtual void TimerGiro(int intervallo) = 0;             // 0: stopped
    virtual bool Abilitata() = 0;                           // not disabled by a pop-up
    virtual void MostraMappa(int indice) = 0;               // MostraMappa(indice, 0)
};
void InstallaVistaGiroMappe(VistaGiroMappe* vista); // nullptr: no map window open

// The window's tour methods; each does nothing while no window is installed.
void AggiornaLedGiroMappe();
void MostraLedGiroMappe();
void NascondiLedGiroMappe();
void IniziaGiroMappe();
void MostraNextMappa();
void ClickAvvioGiroMappe();
void ClickArrestoGiroMappe();
void ClickLedGiroMappe();
void TimerGiroMappeTick();

} // namespace maps
