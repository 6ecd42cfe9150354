#pragma once
// Language switching, screen scaling of the reception layouts and the help page of the language.
// The window side (language menu, minimising and restoring together) is app/finestre/LinguaFinestre.h.
#include <QString>

namespace core {

// ---- language -------------------------------------------------------------
constexpr int NumVociLingua = 10;
// Text number of the caption of language entry k (mnuLingua1..10): 1..8, 18, 19; 0 outside 1..10.
int TestoVoceLingua(int k);
// Menu entry k: select language k, then RefreshVersione. False when k is not installed.
bool SelezionaLinguaMenu(int k);
// Applies the current language to the windows: the main window does it (VistaPrincipale), so
// nothing happens before it exists.
void RefreshVersione();
// Dates and numbers follow the current language from now on (QLocale's default); the start-up
// calls it once the language files are read, the language menu on every change.
void ApplicaLocaleLingua();

// The help page of the current language: PathBase + "corvel<N>.html", or that of language 1
// when the current one has none; empty when neither exists.
QString FileHelp();

// ---- reception window layouts ---------------------------------------------
// Drawn values are twips of the 9600 x 7320 main window; computed layouts are
// those values scaled with ScalaLarghezza / ScalaAltezza (pixels of the real one).
struct Rettangolo {
    double Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const Rettangolo&) const = default;
};
// The reception window as drawn, recorded once by ScalaFinestre.
struct DesignRicezione {
    Rettangolo FrmEventi, frmperiferiche;
    double ListaEventiLeft = 0, ListaEventiTop = 0; // margins of ListaEventi in its frame
};
struct LayoutRicezione {
    Rettangolo FrmEventi, frmperiferiche, FrmListaTelecamere;
    // each list fills its frame: ListaEventi, ListaPeriferiche, ListaTelecamere
    Rettangolo ListaEventi, ListaPeriferiche, ListaTelecamere;
};
// The two layouts as pure computations on the recorded drawing, scaled with
// ScalaLarghezza / ScalaAltezza of the current main window geometry.
LayoutRicezione CalcolaLayoutRicezioneEventi(const DesignRicezione& d);      // side by side
LayoutRicezione CalcolaLayoutRicezionePeriferiche(const DesignRicezione& d); // panels above

// The reception window as this module sees it; the window installs itself when it is made.
class VistaRicezione {
public:
    virtual ~VistaRicezione() = default;
    virtual DesignRicezione LeggiDesign() = 0;                // frames as drawn
    virtual void ScalaControlli() = 0;                        // panel, buttons, text box, images
    virtual void ApplicaLayout(const LayoutRicezione& l) = 0; // frames and lists
    virtual void RefreshLingua() = 0;                         // captions and fonts
    virtual void ImpostaIconeRicezione() = 0;                 // status images 0..13 from the state icons
};
VistaRicezione* vistaRicezione(); // nullptr while there is no reception window
// The design is recorded again from the window installed.
void ImpostaVistaRicezione(VistaRicezione* v);

void ScalaFinestre(); // once, from the start timer
void LayoutRicezioneEventi();
void LayoutRicezionePeriferiche();
// Which layout is shown is core::LayoutPeriferiche (non-zero: panels above), loaded with the
// icon settings.

// What this module needs of the maps, which lie above it: the shell installs the maps' own
// when they store the layout; tests install a derived one.
class ServiziLingua {
public:
    virtual ~ServiziLingua() = default;
    // How a change of layout is stored (SaveCfgLayoutRicezione of the maps); nothing by default.
    virtual void SalvaLayoutRicezione();
};
ServiziLingua& serviziLingua();
void ImpostaServiziLingua(ServiziLingua* s); // does not take ownership; nullptr restores the default

// Tests: drawing, view and services forgotten (core::LayoutPeriferiche is the maps' own).
void ResetLingua();

} // namespace core
