#pragma once
// Serial tape devices: the device and command records, VideoTape.MDB (tables "Tape",
// "VideoTapes" and the triggers "VideoTape"), the sending of a command on the device's serial
// port, and the "K" text by which a linked station asks the owner to send one.
#include "panels/RecordAutomatico.h"
#include "platform/SerialPort.h"

#include <QString>
#include <QVector>

namespace actuators {

struct RecordComandoVideoTape {
    bool Abilitato = false;
    QString Descrizione;
    QString Comando, Comando2;
    bool DisAuto = false;
    int Tipo = 0; // map icon: 0 default, k sensor type k-1
    int NumAutomatici = 0;
    panels::ListaAutomatici Automatici = panels::UnaVoceVuota<panels::RecordAutomatico>();
};

struct RecordVideoTape {
    int IdWks = 0;
    int NodoLink = 0, ItemLink = 0; // the link a device of another station came over
    int idTape = 0;
    int Tipo = 0;
    int NumComandi = 0; // 25 for Tipo 1
    int Porta = 0;
    QString Baude, Parita, DataBit, StopBit;
    QVector<RecordComandoVideoTape> Comandi{RecordComandoVideoTape{}}; // 1..NumComandi
    bool Cancellato = false;
};

constexpr int ComandiVideoTape = 25;

// 1-based; this station's devices first (NumTapeLocali), then one other station's.
extern QVector<RecordVideoTape> ListaTape;

RecordVideoTape* Tape(int pos); // nullptr outside 1..NumTape (the list grows to it)
RecordComandoVideoTape* ComandoTape(int pos, int n);
bool IsTapeLocale(int pos);

QString GetPathVideoTapeDB(int idWks);
void ClearComandoVideoTape(RecordComandoVideoTape& c, int n);
void ClearComandiVideoTape(int pos);
void CopyComandoVideoTape(RecordComandoVideoTape& destinazione, const RecordComandoVideoTape& sorgente);
RecordComandoVideoTape GetComandoVideoTape(int pos, int n);
void LoadComandiVideoTape(int idWks, int pos);
void LoadAutomaticoVideoTape(int pos);
void SaveComandoVideoTape(int pos, int n);
void RegVideoTape(int pos, int n);
// Rewrites table "Tape" with this station's devices only.
void SaveCfgTape();
QString GetDescrVideoTape(int pos);
void TogliVideoTapeRemoti(int idWks);

// "K" + owner (2) + idTape (3) + command (3); null when a field does not fit.
QString ComponiMessaggioVideoTape(int idWks, int idTape, int n);
// A "K" text a link delivered (the reader checked the link, the station and the right): only a
// command 1..NumComandi of this station's own device is sent; anything else is logged.
void RiceviMessaggioVideoTape(const QString& testo);
// The pop-up's send: an own device's command on its port, another station's by "K" to its owner.
bool InviaComandoTape(int pos, int n);

// The hidden window with the serial port control "Comunicazione": InvioComando opens the
// device's port, writes the command's two lines as the device expects them, and closes it
// again once the bytes have reached the device.
class FrmVTCom {
public:
    static bool InvioComando(int idTape, int numVideoTape); // a list position, not the idTape
    platform::SerialPort Comunicazione;
};

void ResetVideoTape(); // tests

struct RigaLista;

// Tape command list rows of this station's devices, sorted: "03-07 Rewind", idTape x 100 + command.
QVector<RigaLista> RigheListaVideoTape();
int PosizioneTapeLocale(int idTape); // the own device with that idTape; 0 none

} // namespace actuators
