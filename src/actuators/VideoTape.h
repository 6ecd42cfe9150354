#pragma once
// Serial tape devices: the device and command records, VideoTape.MDB (tables "Tape",
// "VideoTapes" and the triggers "VideoTape"), the sending of a command on the device's serial
// port, and the "K" text by which a linked station asks the owner to send one.
#include "actuators/RecordAttuatori.h"
#include "actuators/ServiziAttuatori.h"
#include "platform/SerialPort.h"

#include <QString>
#include <QVector>

namespace actuators {

constexpr int ComandiVideoTape = 25;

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
void TogliVideoTapeRemoti(int idWks);

// "K" + owner (2) + idTape (3) + command (3); null when a field does not fit.
QString ComponiMessaggioVideoTape(int idWks, int idTape, int n);
// A "K" text a link delivered (the reader checked the link, the station and the right): only a
// command 1..NumComandi of this station's own device is sent; anything else is logged.
void RiceviMessaggioVideoTape(const QString& testo);

void ResetVideoTape(); // tests

struct RigaLista;

// Tape command list rows of this station's devices, sorted: "03-07 Rewind", idTape x 100 + command.
QVector<RigaLista> RigheListaVideoTape();
int PosizioneTapeLocale(int idTape); // the own device with that idTape; 0 none

} // namespace actuators
