#pragma once
// Globals of the application core: the parameters and per-event settings of cfg.MDB,
// the print layout, the sound slots, the frame delimiters and the main window geometry.
#include <QString>

#include <array>
#include <cstdint>

namespace core {

// The station's folders, each ending with '/'.
extern QString PathBase;      // program folder (Links.mdb, cfg.MDB ...)
extern QString PathDati;      // data folder (eqarn.mdb, panel databases, icons/, map/)
void ResetPercorsiStazione(); // tests: both empty

constexpr int NumParametri = 23;   // Parametri(1..23); index 0 unused
constexpr int NumTipiEvento = 125; // event types 1..125; index 0 unused
constexpr int NumSuoni = 20;       // sound slots 1..20; index 0 unused

// Read from cfg.MDB as 16-bit values, but held as int so the open-zone default of
// parameter 12 (60000) fits.
extern std::array<int, NumParametri + 1> Parametri;

// The per-event operator settings, one value per event type.
struct RecordFiltriEventi {
    std::array<int, NumTipiEvento + 1> AttivaEv{}; // display mode 0..9
    std::array<bool, NumTipiEvento + 1> BeepEv{};
    std::array<bool, NumTipiEvento + 1> MessEv{};
    std::array<bool, NumTipiEvento + 1> StampaEv{};
    std::array<int, NumTipiEvento + 1> SuonoEv{}; // sound slot 0..20, 0 none
    std::array<bool, NumTipiEvento + 1> RipetiSuono{};
};
extern RecordFiltriEventi FiltriEventi;

// Print layout of event lines (fourth row of "config").
extern int OpzioneStampa1; // time format
extern int OpzioneStampa2; // date format
extern int OpzioneStampa3; // non-zero: archive rows start with OpzioneStampa4
extern QString OpzioneStampa4;
extern std::array<int, 5> ColonneStampa;    // 1: column k is printed
extern std::array<int, 4> PosColonneStampa; // width in characters of column k

// Sound slots 1..20 (suoni.MDB).
extern std::array<QString, NumSuoni + 1> DescrSuono;
extern std::array<QString, NumSuoni + 1> FileSuono; // full path, empty: no sound
extern std::array<int, NumSuoni + 1> TipoSuono;

// Frame delimiters of the maker's protocol: 254/255, or '{'/'}' with hexadecimal framing.
extern std::uint8_t CaratterePartenza;
extern std::uint8_t CarattereFine;
extern bool FramingEsadecimale;

// The main window once maximised, in pixels; layouts are drawn for 9600 x 7320 twips.
struct RecordGeometria {
    float Width = 0, Height = 0, Left = 0, Top = 0;
};
extern RecordGeometria GeometriaPrincipale;

// Reception layout: not 0 shows the panels above the events (stored with the icon settings).
extern int LayoutPeriferiche;

// A login awaited while the start-up opens the lines: the event consumer neither beeps nor shows
// messages meanwhile. Cleared by the login and by the main Tick; a login that ends the wait sets
// LoginConfermato.
extern bool AttesaLogin;
extern bool LoginConfermato;

// Tests: every global as before any loader ran (zeros and empty texts; delimiters 254/255,
// binary framing; main window geometry 0).
void ResetGlobaliCore();

} // namespace core
