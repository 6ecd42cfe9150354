#pragma once
// Camera servers and their channels: the records, VideoCamera.MDB (tables "Camera",
// "VideoCameras", "Mappa" and the triggers "VideoCamera"), the start-up of the three camera
// viewer components with every server and channel, the servers a linked station delivers, and
// the camera actions ("W") a Server sends.
//
// A server is known to the components by station x 100 + idCamera, so idCamera is 1..99; only
// this station's servers are written back; passwords live in the station's private database.
#include "panels/RecordAutomatico.h"

#include <QString>
#include <QVector>

namespace actuators {

struct PosizioneMappa {
    QString NomeFile;
    double Left = 0, Top = 0;
};

struct RecordVideoCamera {
    bool Abilitato = false;
    QString Descrizione;
    bool DisAuto = false, Avvio = false, SalvaFile = false, AutoSalvaFile = false;
    QString FileName = QStringLiteral("Filename.jpg");
    int Secondi = 0, Minuti = 0;
    bool AbilitaChiudiPreset = false, AbilitaAutoPreset = false;
    int ChiudiPreset = 0;
    int NumAutomatici = 0;
    panels::ListaAutomatici Automatici = panels::UnaVoceVuota<panels::RecordAutomatico>();
    int NumMappe = 0;
    QVector<PosizioneMappa> Mappe{PosizioneMappa{}}; // 1..NumMappe
    int Tipo = 0;                                    // map icon
};

struct RecordCamera {
    int IdWks = 0;
    bool disponibile = false;
    int idCamera = 0;
    int Tipo = 0;
    int NumCanali = 0;
    QString Indirizzo, Descrizione, UserId, Password;
    int Resolution = 0;
    int TipoCamera = 0; // 0 KVR, 2 NewKVR, other PLUX
    bool ZOLT = false;
    int Twip = 0;
    QVector<RecordVideoCamera> Canali{RecordVideoCamera{}}; // 1..NumCanali
    bool Cancellato = false;
};

extern QVector<RecordCamera> ListaCamere; // 1-based, own servers first
extern bool TelecamereInizializzate;

constexpr int MaxIdCamera = 99;

RecordCamera* Camera(int server); // nullptr outside 1..NumCamere (the list grows to it)
RecordVideoCamera* CanaleCamera(int server, int canale);
bool IsCameraLocale(int server);
int NumCanaliTipo(int tipo); // 9, 16, 4; 0 for other types
QString EtichettaTipoCamera(int tipo);
int VisoreDi(const RecordCamera& c); // platform::VisoreKVR / NewKVR / PLUX
int ChiaveCamera(int server);        // IdWks x 100 + idCamera

void ClearVideoCamera(RecordVideoCamera& v, int canale);
void ClearCanaliCamera(int server);
void CopyVideoCamera(RecordVideoCamera& destinazione, const RecordVideoCamera& sorgente);
RecordVideoCamera GetVideoCamera(int server, int canale);
int IndiceCamera(int idWks, int idCamera);
void AggiornaCamereVisibili();
QString GetDescrCamera(int server);

void LoadVideoCameras(int server);
void LoadMappeVideoCamera(int server);
void LoadAutomaticoVideoCamera(int server);
void SaveCfgCamera(); // this station's servers only
void SaveVideoCamera(int server, int canale);
void SaveMappeVideoCamera(int server, int canale);
void RegVideoCamera(int server, int canale);
void LoadCamereRemote(int idWks);
void ImpostaCamereDisponibili(int idWks, bool disponibili);

// The frame and preset settings of a channel to its server's component (start-up, the settings
// window); the first failing call's error, 0 when all were done.
int InviaImpostazioniCanale(int server, int canale, const RecordVideoCamera& v);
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
bool ApriTelecameraCliccata();
// A "W" camera action a Server sent ("WS" open, "WH" close + station, server, channel): only
// for a server of that station and a channel it has.
void RiceviMessaggioTelecamera(const QString& testo);

void ResetTelecamere(); // tests

} // namespace actuators

#include "actuators/PannelloIcone.h"

namespace actuators {

extern QVector<RecordIconaPannello> IconePannelloTelecamere; // 1-based
extern int NumIconePannelloTelecamere;

// Channel list rows of this station's servers, sorted: "02-03 Porta", server x 100 + channel.
QVector<RigaLista> RigheListaVideoCamere();
// The reception window's camera list: the enabled channels of this station's servers and of the
// available ones of linked stations, sorted, with the same texts and values.
QVector<RigaLista> RigheListaTelecamere();
QString EtichettaCanale(int server, int canale); // "02-03"

} // namespace actuators
