#pragma once
// Services of the local actuators that the start-up, the menus, the shutdown, the station links,
// the maps, the macros and the automatic actions call: the lists of shell commands, relay cards,
// camera servers and tape devices, and what switches, opens or sends on them.
#include "actuators/PannelloIcone.h"
#include "actuators/RecordAttuatori.h"
#include "panels/RecordAutomatico.h"
#include "platform/SerialPort.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace links {
struct RecordCameraRicevuta;
}

namespace actuators {

// The counts of the lists (GlobaliAttuatori.h).
extern int NumCamere;      // camera servers
extern int NumSchedeRelay; // relay cards, this station's own first
extern int NumSchedeRelayLocali;
extern int NumTape; // tape devices, this station's own first
extern int NumTapeLocali;
extern bool CamereVisibili; // a camera is local or delivered by a link

// Shell commands (CmdShell.h).
extern QVector<RecordCmdShell> ListaCmdShell; // 1-based, this station's commands first
extern int NumCmdShell;
RecordCmdShell* CmdShell(int pos); // nullptr outside 1..NumCmdShell
// Runs command `pos`; false (and logged) when it is not this station's, is disabled, names no
// program, or the program cannot be started.
bool EseguiCmdShell(int pos);

// Relay cards (SchedeRelay.h, DatabaseRelay.h).
// 1-based (entry 0 unused), this station's cards first (NumSchedeRelayLocali), then the cards of
// one other station. Entries past NumSchedeRelay are not cards.
extern QVector<RecordSchedaRelay> ListaSchedeRelay;
RecordSchedaRelay* SchedaRelay(int card);  // nullptr outside 1..NumSchedeRelay (the list grows to it)
RecordRelay* RelayDi(int card, int relay); // nullptr outside the card's relays
bool AttivaRelay(int card, int relay);
bool DisattivaRelay(int card, int relay);
// Switch-on / switch-off as an operator or a macro asks: the driver for an own card, "XA" / "XS"
// to the owner for another station's.
bool ComandaRelay(int card, int relay, bool accendi);
// Every own card answered its driver's last call: the relay node shows as working.
bool SchedeRelayRaggiungibili();
QStringList MessaggiRelay(int idWks); // "XU" of every enabled relay of the own cards
void LoadListaSchedeRelay(int idWks); // appends the station's cards
QString GetDescrSchedaRelay(int card);
void LoadSchedeRelayRemote(int idWks, int nodo, int foglia);
// The data folder of a linked station (first MON link), else PathDati.
QString CartellaDatiStazione(int idWks);

// Camera servers and channels (Telecamere.h).
extern QVector<RecordCamera> ListaCamere; // 1-based, own servers first
RecordCamera* Camera(int server);         // nullptr outside 1..NumCamere (the list grows to it)
RecordVideoCamera* CanaleCamera(int server, int canale);
bool IsCameraLocale(int server);
int VisoreDi(const RecordCamera& c); // platform::VisoreKVR / NewKVR / PLUX
int ChiaveCamera(int server);        // IdWks x 100 + idCamera
int IndiceCamera(int idWks, int idCamera);
QString GetDescrCamera(int server);
void ImpostaCamereDisponibili(int idWks, bool disponibili);
// Opens a channel in its component: mode 2 automatic, 1 operator; false when the call failed.
bool ApriCanaleTelecamera(int server, int canale, int modo);
bool ChiudiCanaleTelecamera(int server, int canale);
// The camera command 71 waiting for the operator's password: the channel the panel's double-click
// named, opened in operator mode once the password window has accepted the password.
void ImpostaTelecameraCliccata(int server, int canale);
// An operator's double-click on a channel (the camera panel, the reception window's camera list):
// nothing without his viewing right (category 6); when he must give his password for it, the
// password window, which then opens it; else camera command 71 opens it.
void ApriTelecameraOperatore(int server, int canale);
extern QVector<RecordIconaPannello> IconePannelloTelecamere; // 1-based
extern int NumIconePannelloTelecamere;
// The reception window's camera list: the enabled channels of this station's servers and of the
// available ones of linked stations, sorted, with the same texts and values.
QVector<RigaLista> RigheListaTelecamere();

// The camera part of an automatic action: a trigger of a camera channel opens the channel (and
// moves it to its preset, or plays its recording) and its undo closes it; the Terminals hear of
// both ("S" / "H") even when this station's main window is not up.
void AzioneTelecameraAutomatico(int server, int canale, const panels::RecordAutomatico& t, int codPeriferica,
                                bool attiva);

// Camera servers between linked stations: a Server describes its own servers to each Terminal it
// admits (items 500..531 over the station link), and a monitoring station keeps those of its
// Server in its camera list, under the Server's number, as servers of another station (never
// written back, never saving frames or moving presets).
// A camera a monitored Server described, complete at its end item: added under a "TLC" node, or
// its entry refreshed. It stays unavailable until the list ends and its station's cameras are
// reloaded into the viewers.
void AggiungiTelecameraRicevuta(const links::RecordCameraRicevuta& r);
// This station's own camera servers to a Terminal: 500, each server's items 502..503, 501.
void TrasmettiListaVideoCamere(int nodo, int foglia);

// Tape devices (VideoTape.h).
// 1-based; this station's devices first (NumTapeLocali), then one other station's.
extern QVector<RecordVideoTape> ListaTape;
RecordVideoTape* Tape(int pos); // nullptr outside 1..NumTape (the list grows to it)
RecordComandoVideoTape* ComandoTape(int pos, int n);
bool IsTapeLocale(int pos);
QString GetDescrVideoTape(int pos);
// The pop-up's send: an own device's command on its port, another station's by "K" to its owner.
bool InviaComandoTape(int pos, int n);
// The sender of tape commands, with one serial port control per port: InvioComando opens the
// device's port, writes the command's two lines as the device expects them, and closes it again
// once the device has taken the bytes. What a full device does not take at once is written by
// ProseguiInvii from the event loop, the port's later commands queued behind it: the caller never
// waits for a device. A command the device takes nothing of for SerialPort::AttesaOutputMs is
// dropped and logged (code 25, " COM n"), once while its port stays stalled.
class FrmVTCom {
public:
    // A list position, not the idTape. False when the command is not sent: no such command, a
    // character without a byte, a port that does not open.
    static bool InvioComando(int idTape, int numVideoTape);
    static void ProseguiInvii(); // the writer's timer handler
    static int InviiInCorso();   // commands not yet written whole
};

// Start-up.
void AvvioTelecamere();         // camera channels, menu VideoCameramnu, the camera viewers
void AvvioVideoTape();          // this station's tape commands, menu VideoTapeMnu
void LoadListaTotaleCmdShell(); // shell commands of this station and of every monitored one
void LoadListaCamere();
void LoadListaVideoTape(int idWks);
// With the link tables: each rewrites its table from this station's own, not deleted entries.
void SaveCfgCamera();                 // VideoCamera.MDB, table Camera
void SaveCfgTape();                   // VideoTape.MDB, table Tape
void SaveCfgSchedeRelay();            // Relay.MDB, table Dulvo
void DelCmdShell(int idCmdShell);     // an own command; reloads the list and the automation tree
void ConfermaCancellazioneCmdShell(); // the confirmation window's action 11 (with the windows)

// The three camera viewer components (numbered 1..3).
void ChiudiVisoriTelecamere();      // shutdown: each viewer is asked to close
void MostraDebugVisore(int visore); // debug menu entries KVR, NewKVR, PLUX

// What a station link delivers: a relay ("X"), tape ("K") or camera ("W") text the link's reader
// has already checked (link kind, peer, station and right).
void TestoDispositivoLink(int nodo, int foglia, const QString& testo);
// Service code 601 / 602 of station idWks over a link: its relay cards / tape devices.
void LoadVideoTapeRemoti(int idWks, int nodo, int foglia);
// The relay cards and tape devices received from station idWks go (its link was lost).
void TogliDispositiviRemoti(int idWks);

// Windows of the menus and the tool bar (defined with the windows).
bool MostraFrmLRelay();
bool MostraFrmLVideoCamera();
bool MostraFrmLVideoTape();
bool MostraFrmLCmdShell();
bool MostraFrmPannelloRelay();
bool MostraFrmPannelloTelecamere();
// The pop-ups a click on a map item opens (the item's card or device position, number and label),
// and what closes the panel and pop-ups when links change or the operator logs out.
bool MostraFrmClickReleDulvo(int card, int relay, const QString& etichetta);
bool MostraFrmClickCmdSeriale(int pos, int numero, const QString& etichetta);
void ChiudiPannelloRelay();
void ChiudiReleClickAttiva();
void ChiudiCmdSerialeClickAttiva();

} // namespace actuators
