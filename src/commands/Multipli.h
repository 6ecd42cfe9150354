#pragma once
// The multiple-panel command window FrmMultipli: one of five panel commands sent to many panels
// at once. The operator picks the command, the window lists the panels in the state it applies to
// that the operator may command, and, before anything is sent, every operator whose command
// password is needed is asked for it in turn: the local operator first, then the operator of each
// station link that carries a selected panel, in link order.
#include <QVector>

#include <array>

namespace commands {

constexpr int FinestraMultipli = 11;
constexpr int NumPulsantiMultipli = 7; // ComandoButton(0)..(6); 4 and 5 do not exist

extern int KeyMultipli;
extern int ComandoMultipli; // 1, 2, 3, 4 or 7; -1 none
// The keys selected when the operator sent, which AttivaComandiMultipli commands.
extern QVector<int> SelezioneMultipli;

struct StatoMultipli {
    std::array<bool, NumPulsantiMultipli> Comando{}; // ComandoButton(i) enabled
    bool Invia = false;
    bool Annulla = false;
};
extern StatoMultipli PulsantiMultipli;

// What the window does for the logic; installed by the window while it is loaded.
class VistaMultipli {
public:
    virtual ~VistaMultipli() = default;
    virtual void Nascondi() = 0; // hidden, not unloaded
};
void ImpostaVistaMultipli(VistaMultipli* v);

// The command of button i (0..3 and 6): i + 1; -1 for another index.
int ComandoDelPulsante(int indice);

void CaricaMultipli();       // Carica: flags, stack entry, reset
void ResetComandoMultipli(); // the reset state (also AnnullaButton)
// A command button: the command chosen and the keys to list, in online table order.
QVector<int> ScegliComandoMultipli(int indice);
// The send button on the selected keys: false and a beep when none is selected.
bool InviaMultipli(const QVector<int>& selezionate);
// Asks the next pending password, or sends the chosen command to the selected keys.
void AttivaComandiMultipli();
void TerminaMultipli();

void ResetMultipli(); // tests

} // namespace commands
