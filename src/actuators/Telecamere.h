#pragma once
// Camera servers and their channels: the records, VideoCamera.MDB (tables "Camera",
// "VideoCameras", "Mappa" and the triggers "VideoCamera"), the start-up of the three camera
// viewer components with every server and channel, the servers a linked station delivers, and
// the camera actions ("W") a Server sends.
//
// A server is known to the components by station x 100 + idCamera, so idCamera is 1..99; only
// this station's servers are written back; passwords live in the station's private database.
#include "actuators/RecordAttuatori.h"
#include "actuators/ServiziAttuatori.h"

#include <QString>
#include <QVector>

namespace actuators {

extern bool TelecamereInizializzate;

constexpr int MaxIdCamera = 99;

int NumCanaliTipo(int tipo); // 9, 16, 4; 0 for other types
QString EtichettaTipoCamera(int tipo);

void ClearVideoCamera(RecordVideoCamera& v, int canale);
void ClearCanaliCamera(int server);
void CopyVideoCamera(RecordVideoCamera& destinazione, const RecordVideoCamera& sorgente);
RecordVideoCamera GetVideoCamera(int server, int canale);
void AggiornaCamereVisibili();

void LoadVideoCameras(int server);
void LoadMappeVideoCamera(int server);
void LoadAutomaticoVideoCamera(int server);
void SaveVideoCamera(int server, int canale);
void SaveMappeVideoCamera(int server, int canale);
void RegVideoCamera(int server, int canale);
void LoadCamereRemote(int idWks);

// The numbers of a channel's settings: a preset (on closing, and the one returned to), the
// minutes of the automatic return and the seconds of automatic frame saving.
constexpr int MaxPresetCamera = 255;
constexpr int MaxMinutiCamera = 32767;
constexpr int MaxSecondiCamera = 32767;

// The file a channel's frames are saved to is a picture in the station's data folder: a name
// ending in ".jpg" or ".jpeg", without a folder.
bool NomeFileFrameValido(const QString& nome);
constexpr int TestoNomeFileFrame = 33; // "A picture name ending in .jpg, without a folder: ..."
// What the viewer is given for a stored name: its base name (an older file or a typed name with
// a folder keeps only that), or nothing, so no frame is saved, when that is not a picture's name.
QString NomeFileFrame(const QString& nome);
// Another channel of this station's servers that saves its frames to the same file (base names
// compared without case), as its list row "02-03 Porta"; empty when none does.
QString CanaleStessoFileFrame(int server, int canale, const QString& nome);
constexpr int TestoFileFrameInUso = 34; // "Channel %1 already saves its frames to this file"

// The frame and preset settings of a channel to its server's component (start-up, the settings
// window); the first failing call's error, 0 when all were done.
int InviaImpostazioniCanale(int server, int canale, const RecordVideoCamera& v);
bool ApriTelecameraCliccata();
// A "W" camera action a Server sent ("WS" open, "WH" close + station, server, channel): only
// for a server of that station and a channel it has.
void RiceviMessaggioTelecamera(const QString& testo);

void ResetTelecamere(); // tests

} // namespace actuators

#include "actuators/PannelloIcone.h"

namespace actuators {

// Channel list rows of this station's servers, sorted: "02-03 Porta", server x 100 + channel.
QVector<RigaLista> RigheListaVideoCamere();
QString EtichettaCanale(int server, int canale); // "02-03"

} // namespace actuators
