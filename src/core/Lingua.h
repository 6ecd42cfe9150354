#pragma once
// Language switching, screen scaling of the reception layouts and the help page of the language.
// The window side (language menu, minimising and restoring together) is app/finestre/LinguaFinestre.h.
#include <QString>
#include <functional>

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

// What the reception window offers to this module (it registers itself when it loads).
struct FinestraRicezioneLingua {
    std::function<DesignRicezione()> LeggiDesign;              // frames as drawn
    std::function<void()> ScalaControlli;                      // panel, buttons, text box, images
    std::function<void(const LayoutRicezione&)> ApplicaLayout; // frames and lists
    std::function<void()> RefreshLingua;                       // captions and fonts
};
void RegistraRicezioneLingua(FinestraRicezioneLingua f);

void ScalaFinestre(); // once, from the start timer
void LayoutRicezioneEventi();
void LayoutRicezionePeriferiche();
const DesignRicezione& DesignRicezioneRegistrato();
// Which layout is shown is core::LayoutPeriferiche (non-zero: panels above), loaded with the
// icon settings. How a change is stored (SaveCfgLayoutRicezione of the maps); nothing is saved
// while unset.
void ImpostaSalvaLayoutRicezione(std::function<void()> salva);

// Tests: drawing and registrations forgotten (core::LayoutPeriferiche is the maps' own).
void ResetLingua();

} // namespace core
