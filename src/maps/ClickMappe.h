#pragma once
// What the live map windows do, worked out without windows: the open flags they share and a
// click on an item icon (by the item's kind, the mouse button and the panel family).
//
// A click acts only within the operator's rights. A shell command item runs only this station's
// own, enabled command, as a program with its arguments, after the operator's level and password
// rule of command category 3 (the map's output commands); a macro item goes to the macro runner,
// which checks every item against the operator's rights.
#include <QString>

namespace maps {

extern bool MappaBmpAperta;  // the bitmap map window is loaded
extern bool MappaDwgAperta;  // the drawing map window is loaded
extern int DispositivoClick; // the clicked item (or camera channel) for the pop-up or password window
extern int ElementoClick;    // its panel sector (or camera server)

constexpr int CategoriaUsciteMappa = 3; // outputs and shell commands of a map
constexpr int CategoriaVideoMappa = 6;
constexpr int AzionePopupRele = 81;     // the password window opens the output pop-up
constexpr int AzioneTelecamera = 71;    // ... opens the camera channel
constexpr int AzioneCmdShellMappa = 82; // ... runs the clicked shell command

// What a mouse press on an item icon does before anything runs.
enum class EsitoClick {
    AzioneTipo,      // the kind's own action (ImgSensMappaClickAzione)
    PopupPeriferica, // the panel pop-up
    Nessuno,         // nothing (right button on a type-12 panel)
};
// Kinds 6, 11 to 16 and 18 act whatever the button; the others act on the right button (nothing
// on a type-12 panel) and open the panel pop-up on the left one.
EsitoClick EsitoClickItem(int tipo, bool destro, bool tipo12);

// A press on icon i of the shown map (IdxMappaAperta).
void ImgSensMappaMouseDown(int i, bool destro);
// The action of item i's kind.
void ImgSensMappaClickAzione(int i);
// The password window's action 82: the shell command remembered at the ask runs, once.
void EseguiCmdShellCliccato();

// What the map windows and a click need of the windows, the shell and the subsystems above. The
// default is a station without those windows (nothing opens); shell commands and camera channels
// run through the actuators.
class ServiziFinestreMappe {
public:
    virtual ~ServiziFinestreMappe() = default;
    virtual void PushFinestraAttiva(int codice);    // the map window pushes 24 or 25
    virtual void RiattivaFinestraSotto(int codice); // ... and pops it when it goes
    virtual void MinimizzaFinestre();               // a double-click on the map
    virtual void DisabilitaMappa();
    virtual bool MostraFrmClickperiferica(); // panel pop-up on IdxPerifericaSelezionata
    virtual bool MostraFrmClickRele();       // output pop-up on DispositivoClick
    virtual bool MostraFrmClickSensore();    // zone pop-up on DispositivoClick
    virtual bool MostraFrmComandi(int key);  // the panel's command window
    virtual bool MostraMappa(int indice, int priorita);
    virtual bool ApriTelecamera(int server, int canale); // camera command 71
    virtual bool MostraFrmClickReleDulvo(int card, int relay, const QString& etichetta);
    virtual bool MostraFrmClickCmdSeriale(int tape, int comando, const QString& etichetta);
    virtual bool EseguiCmdShell(int pos);
    virtual bool EseguiMacro(int indice); // the macro runner (rights per item)
};
ServiziFinestreMappe& serviziFinestreMappe();
void ImpostaServiziFinestreMappe(ServiziFinestreMappe* s); // does not take ownership; nullptr the default

void ResetClickMappe(); // tests

} // namespace maps
