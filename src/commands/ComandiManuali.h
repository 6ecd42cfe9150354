#pragma once
// The panel command window FrmComandi and the telecommand window FrmTelecomandi as the logic
// sees them: which of the 35 buttons a panel shows and enables, what a click runs, and the
// telecommand queueing. Every button has one command category: the same category enables it
// (level and selected entries of the operator of the panel's link), is checked again when it is
// clicked, and says whether the command password is asked.
#include "operators/ServiziOperatori.h"

#include <QString>
#include <QStringList>

#include <array>

namespace commands {

constexpr int NumBottoniComandi = 35; // ComandoButton(0)..(34)
constexpr int CodiceFinestraComandi = 3;
constexpr int CodiceFinestraTelecomandi = 6;
constexpr int MaxIstanti = 253; // NumIstanti of the telecommand window

extern int KeyComandi;
extern int KeyTelecomandi;
extern int KeyEsclusione;
extern int KeyPEsclusione;
// Flags of the selected entry of the link operator of KeyComandi, one per command category.
extern std::array<bool, operators::NumCategorie> SelezioneComandi;

enum class TipoAzione {
    Esegui, // a catalogued panel command through EseguiComandoPeriferica
    Apri,   // a window that completes the command (ApriFormComando)
    Accoda, // a raw panel command queued with the operator mark
};

struct VoceBottone {
    TipoAzione Tipo;
    int Codice;          // catalogue command, window code or raw panel command
    int Categoria;       // the command category of the button
    int AzionePassword;  // AzioneComando while the password window waits
    int CategoriaZentar; // the category on a Zentar panel (button 18), else -1
};

// The button's row; nullptr for 7, 8, 10 and numbers outside 0..34.
const VoceBottone* VoceComando(int bottone);
int CategoriaBottone(int bottone, int tipoPeriferica);
int TestoBottoneComandi(int bottone); // caption text number

struct StatoBottone {
    bool Visibile = false;
    bool Abilitato = false;
    int Testo = 0;
};
using BottoniComandi = std::array<StatoBottone, NumBottoniComandi>;

// Captions, visibility and enabling for `key`, set anew on every call (nothing is kept from the
// panel shown before). Reads SelezioneComandi.
BottoniComandi SetBottoniComandi(int key);

// ---- FrmComandi -----------------------------------------------------------------------------
// CaricaComandi: the window opens on `key` (the key of the window below): the flags, the stack
// entry, the selection of the link operator, the keys of the windows it may open.
void CaricaComandi(int key);
QString CaptionComandi(); // text 240, a blank, the key's name
enum class EsitoComando {
    Eseguito, // run, queued or its window opened
    Password, // the password window waits with AzioneComando
    Rifiutato // not shown, not enabled, or the operator may not command it: a beep, the window stays
};
// A click on button `bottone` of the window on KeyComandi. Except when refused the window hides
// afterwards; the main window is marked active again only when a command ran from here, not when
// the password window or the window of the command follows.
EsitoComando ClickComando(int bottone);
// The close button (and ChiudiComandiAttiva): the window hides, the window below is activated.
void LasciaComandi();

// ---- FrmTelecomandi -------------------------------------------------------------------------
void CaricaTelecomandi(int key);
QString CaptionTelecomandi();
QStringList RigheTelecomandi(); // five rows: the descriptions of telecommands 1..5
// The masked box: a value above 253 becomes "253"; anything else stays as typed.
QString LimitaIstanti(const QString& testo);
// Button 0 activate (65, 88), 1 deactivate (68, 88), 2 pulse (66, instants 1..254). `riga` is
// the selected row (-1 none). False: a beep and the window stays.
bool ComandoTelecomandi(int bottone, int riga, const QString& istanti);
void ScaricaTelecomandi();

// ---- what the windows of these commands reach ----------------------------------------------
// ApriFormComando: the window that completes a command (5, 104 exclusion, 103 and 116 inclusion,
// 118 the mode last set, in the zone window; 15, 16 the slot-panel window; 18, 28, 113, 114, 117
// the output window; other codes nothing).
void ApriFormComando(int codice);

// The windows of the command windows as the logic sees them; the window library installs one.
class VistaComandi {
public:
    virtual ~VistaComandi() = default;
    virtual void MostraEsclusione(bool includi) = 0;         // FrmEsclusione
    virtual void MostraPEsclusione(bool includi) = 0;        // FrmPEsclusione
    virtual void MostraRelecomandi(int tipo) { (void)tipo; } // FrmRelecomandi
    virtual void NascondiComandi() = 0;                      // FrmComandi hides (ChiudiComandiAttiva)
    virtual void AggiornaComandi() = 0;                      // FrmComandi shows SetBottoniComandi again
};
VistaComandi* vistaComandi();
void ImpostaVistaComandi(VistaComandi* v); // does not take ownership; nullptr: no windows

// What the command windows call elsewhere; the default is the station's routine, or, where it
// is not there, what the station does without it.
class ServiziComandiManuali {
public:
    virtual ~ServiziComandiManuali() = default;
    // The catalogue executor, reached as the password window reaches it (ServiziOperatori).
    virtual void EseguiComandoPeriferica(int codice, int key);
};
ServiziComandiManuali& serviziComandiManuali();
void ImpostaServiziComandiManuali(ServiziComandiManuali* s); // nullptr restores the default

// The panel command window's button 9 after the password: panel command 10 for `key`.
void AccodaComandoBottone9(int key);

void ResetComandiManuali(); // tests: keys -1, windows closed, no view, default services

} // namespace commands
