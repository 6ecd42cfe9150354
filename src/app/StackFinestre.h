#pragma once
// The window activation stack: which monitoring windows are open above each
// other, which panel key each one is about, and which window gets the focus
// back when the top one closes.
//
// Windows (and the subsystems owning the key variables) register with the
// stack by window code; the stack itself touches no widget, it only calls the
// hooks given at registration, so it runs in tests without windows.
#include <functional>

class QWidget;

namespace app {

// Window codes of the stack.
enum CodiceFinestra : int {
    FinSelezioneMappa = 1, // no window: the current map selection
    FinScheda = 2,         // frmScheda
    FinComandi = 3,        // FrmComandi
    FinRicezione = 5,      // FrmRicezione
    FinTelecomandi = 6,    // FrmTelecomandi
    FinPrincipale = 9,     // frmbase
    FinPannelloRelay = 10, // FrmPannelloRelay
    FinMultipli = 11,      // FrmMultipli
    FinEsclusione = 12,    // FrmEsclusione
    FinClickSensore = 13,  // FrmClickSensore
    FinPassword = 17,      // FPassword
    FinKeyMultipli = 18,   // no window: the key of the multiple commands
    FinElenco = 19,        // FrmElenco
    FinPannelloTelecamere = 20,
    FinPEsclusione = 22, // FrmPEsclusione
    FinRelecomandi = 23, // FrmRelecomandi
    FinMappaBmp = 24,    // frmMappaBmp
    FinMappaDwg = 25,    // frmMappaDwg
    FinClickPeriferica = 26,
    FinClickRele = 27,
    FinClickReleDulvo = 28,
    FinClickDestro = 29, // KeyClickDestro, read only
    FinClickCmdSeriale = 30,
    FinListaVA = 31,
    FinVAComandi = 32,
};

// What the stack needs of a window. Every hook is optional.
struct FinestraStack {
    std::function<bool()> Visibile;  // the window exists and is shown
    std::function<void()> Abilita;   // enable it
    std::function<bool()> DaiFocus;  // give it the focus; false when it cannot take it
    std::function<void()> Riabilita; // map windows: RiabilitaMappa (re-enable, resume the tour)
};

// Hooks of the window of `codice` (replaces an earlier registration of that code).
void RegistraFinestra(int codice, FinestraStack finestra);
// Convenience for a plain widget: `finestra` returns the window, or nullptr while it is not loaded.
// The key variable is registered too when `contesto` is given.
void RegistraFinestra(int codice, std::function<QWidget*()> finestra, int* contesto = nullptr);
// The key variable of a window code (KeyScheda, KeyComandi, the selected key of
// SelezioneCorrente ...); nullptr removes it. Codes 1, 24 and 25 share one variable.
void RegistraContesto(int codice, int* contesto);
void TogliFinestra(int codice); // forgets hooks and key variable of the code

void PushFinestraAttiva(int codice, int contesto);
void PopFinestraAttiva();
void RiattivaFinestraTop();
// The closing window passes its own code: its topmost entry is removed (not
// whatever is on top), then the top window is re-activated.
void RiattivaFinestraSotto(int codice);
int GetElementoFinestra();
int GetContestoFinestraTop();
int GetPosizioneContestoTop(); // 1-based position, -1 when no entry has a key

// Read access for the windows and tests. Positions are 1-based.
int NumeroFinestreStack();
int CodiceFinestraStack(int posizione);   // -1 outside 1..NumeroFinestreStack()
int ContestoFinestraStack(int posizione); // -1 outside 1..NumeroFinestreStack()
int CapacitaStackFinestre();

// Tests: empty stack, no registrations.
void ResetStackFinestre();

} // namespace app
