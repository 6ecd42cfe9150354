#pragma once
// The demo station: a Stand Alone station with one RVX line on the panel simulator's
// pseudo-terminal and three of the maker's panels on it, two operators, and a simulated relay
// card, a camera server and a tape device that the warehouse's zone alarm triggers. Everything goes through
// the program's own routines (links, panels, settings), so the folder is what the settings windows would
// make.
//
// What is missing is added and what is there is kept: a second run on a ready folder changes
// nothing, and a panel or slot changed by hand stays as it is. The simulator's panel file is made
// from the panels and slots as they are stored, so it always plays what the station will poll.
#include <QString>
#include <QStringList>

namespace demo {

inline constexpr const char* NomeLink = "linea1";         // the simulator's pty link, in the station folder
inline constexpr const char* NomeConfig = "simpanel.cfg"; // the simulator's panel file, in the station folder
inline constexpr const char* NomeLinkNastro = "nastro";   // the tape device's pty link (port 2)
inline constexpr const char* NomeRegistroRelay =
    "relay-simulato.log"; // every call of the simulated relay card
// Present while the tool makes a new folder: a folder holding it was never finished.
inline constexpr const char* NomeInCorso = ".corvel-demo-in-corso";
inline constexpr const char* NomeFileShell =
    "warehouse alarm.txt"; // the file the warehouse alarm's shell command touches
// The demo macro's commands in the delivered command catalogue.
inline constexpr int IdComandoRelayOn = 5, IdComando1001 = 10;
inline constexpr const char* NomePassword =
    "operatori-demo.txt"; // the demo operators' passwords (owner only)

struct EsitoDemo {
    bool Ok = false;
    QStringList Modifiche; // what was added or changed
    QStringList Avvisi;    // what the simulator cannot play as the station expects
    QStringList Problemi;  // why the folder is not ready
};

// Makes the folder when missing (app::CreaCartellaStazione), then brings it to the demo
// configuration and writes `cartella`/simpanel.cfg and the port setting of corvel.ini.
EsitoDemo PreparaStazioneDemo(const QString& cartella);

// The simulator's panel lines for the slots of the first RVX line, from links::Links and
// panels::ListaPeriferiche as loaded: slot, areas (the enabled sectors), zones (the highest
// sensor), digits, access code (the first polled sector's, as the station sends it) and the zones
// of each area (by the sensors' sectors). Warnings for what one simulated panel cannot match.
QStringList RigheSimulatore(QStringList* avvisi = nullptr);

} // namespace demo
