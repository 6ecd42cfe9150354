#pragma once
// The camera servers a Server describes to a station that monitors it, as configuration items
// (links/DatoDownLoad.h, codes 500..531; positions 9..10 the Server's number, 11..13 idCamera):
//   500 begin of the list | per camera: 502, 504 Descrizione, 505 Indirizzo, 506 UserId,
//   507 Password, 531 TipoCamera, 508 Tipo, 509 Resolution, 510 Twip, per channel ccc: 511
//   Descrizione, 512 Abilitato, 513 map count, 514 Tipo, per map entry ccc mmm: 521 file, 522 top,
//   523 left; 503 end of the camera | 501 end of the list
//
// A station takes them only on a link to that Server (MON), for that Server's own cameras. A
// camera is filled per connection and kept, complete, at its 503; its transfer state is its own,
// apart from a panel's. A received camera lives in memory only: its user and password are never
// written to a file or the log, and travel only over the authenticated station link.
#include <QString>
#include <QStringList>
#include <QVector>

namespace links {

struct MappaCameraRicevuta {
    QString nomefile; // a base name: the map folder is this station's
    float top = 0;
    float left = 0;
};

struct CanaleCameraRicevuto {
    QString Descrizione;
    int Abilitato = 0;
    int Tipo = 0;
    QVector<MappaCameraRicevuta> Mappe{MappaCameraRicevuta{}}; // 1..NumMappe
    int NumMappe = 0;
};

struct RecordCameraRicevuta {
    int IdWks = 0; // the Server that owns it
    int idCamera = 0;
    QString Descrizione;
    QString Indirizzo;
    QString UserId;
    QString Password;
    int TipoCamera = 0;
    int Tipo = 0;      // 1: 9 channels, 2: 16, 3: 4
    int NumCanali = 1; // until 508 names the type: channel 1 only
    int Resolution = 0;
    int Twip = 0;
    QVector<CanaleCameraRicevuto> Canali = QVector<CanaleCameraRicevuto>(2); // 1..NumCanali
};

void AggiornaTelecamereDaLink(int nodo, int foglia, const QString& testo);

// The items 502..503 of one camera, with the key of the link they go on (null texts are not made).
QStringList TestiTelecamera(int servIdLink, int termIdLink, const RecordCameraRicevuta& c);

// Cameras received since start-up, the latest of each Server and idCamera.
const QVector<RecordCameraRicevuta>& TelecamereRicevute();
void ResetRicezioneTelecamere(); // tests: none received, no transfer
// 0 when the type names no channel count.
int NumCanaliTipoCamera(int tipo);

} // namespace links
