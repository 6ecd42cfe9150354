#pragma once
// A camera viewer for IP cameras over HTTP. A server's address is a URL ("http://host/path",
// "{canale}" standing for the channel number) or a bare host ("http://host/snapshot.jpg?channel=N");
// its user and password go as HTTP basic authentication.
//
// An opened channel shows its live picture (VistaVisore.h): when the URL answers with an MJPEG
// stream (multipart/x-mixed-replace) every part is a frame; when it answers with one picture, it
// is asked again every PeriodoImmagini ms. A channel that has had no frame for TimeoutImmagine ms,
// or whose server fails, shows "no picture" with the cause; the last picture is dropped then, so a
// stale frame never looks live.
//
// Frame saving writes the channel's frame as the camera sent it into the channel's file (relative
// to the data folder, private to the station's user): the first frame after the channel opens,
// and with automatic saving the latest one every given seconds while it is open. Presets go to a
// bare-host server as "http://host/preset?channel=N&preset=P"; a URL server has no preset call,
// and its presets, like recorded video, are written to the error log as asked.
#include "platform/telecamere/VisoreTelecamere.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace platform {

class Timer;

class VisoreSnapshotHttp : public QObject, public VisoreTelecamere {
    Q_OBJECT
public:
    static constexpr int PeriodoImmagini = 250;  // ms between snapshots: 4 a second
    static constexpr int TimeoutImmagine = 3000; // ms without a frame: "no picture"
    static constexpr int MaxFotogramma = 8 << 20;

    explicit VisoreSnapshotHttp(int numero, QObject* parent = nullptr);
    ~VisoreSnapshotHttp() override;

    int Inizializza(const QString& pathDati, int p17, int p18) override;
    int DefinisciServer(int chiave, int tipo, const QString& descrizione, const QString& indirizzo,
                        const QString& userId, const QString& password, int resolution, int twip) override;
    int SalvataggioFrame(int chiave, int canale, bool flag, const QString& file, int secondi) override;
    int ImpostaPreset(int chiave, int canale, bool flag, int valore) override;
    int ApriCanale(int chiave, int canale, int modo) override;
    int Preset(int chiave, int canale, int valore) override;
    int ChiudiCanale(int chiave, int canale) override;
    int MostraDiagnostica() override;
    int ImpostaOperatore(const QString& codice) override;
    int ChiudiTutto() override;

    static QString UrlSnapshot(const QString& indirizzo, int canale);
    static QString UrlPreset(const QString& indirizzo, int canale, int preset); // "" when none
    void AggiornaImmagine(int chiave, int canale); // the picture tick of an opened channel
    void SalvaFrame(int chiave, int canale);       // the channel's frame into its file
    int FrameSalvati() const { return salvati_; }
    bool Aperto(int chiave, int canale) const;
    bool Flusso(int chiave, int canale) const;     // the server streams this channel
    QImage Immagine(int chiave, int canale) const; // null while there is no picture
    QString Causa(int chiave, int canale) const;   // why there is no picture

signals:
    void FrameSalvato(const QString& file);
    void NuovaImmagine(int chiave, int canale);
    void ImmagineAssente(int chiave, int canale, const QString& causa);

private:
    struct Canale {
        bool Salva = false, AutoSalva = false, Aperto = false;
        QString File;
        int Secondi = 0;
        std::unique_ptr<Timer> Ripeti, Aggiorna;
        // the live picture
        QPointer<QNetworkReply> InCorso;
        bool Flusso = false, DaSalvare = false, Assente = false;
        QByteArray Confine, Buffer, Ultimo;
        QImage Immagine;
        qint64 Da = 0; // monotonic ms of the last frame (or the opening, or the last give-up)
        QString Causa;
    };
    struct Server {
        QString Indirizzo, UserId, Password;
        QHash<int, std::shared_ptr<Canale>> Canali;
    };
    Canale& CanaleDi(int chiave, int canale);
    const Canale* TrovaCanale(int chiave, int canale) const;
    void Richiedi(int chiave, int canale, Canale& c, const Server& s);
    void LeggiFlusso(int chiave, int canale, Canale& c);
    void Fotogramma(int chiave, int canale, Canale& c, const QByteArray& dati);
    void Assente(int chiave, int canale, Canale& c, const QString& causa);
    void Chiudi(int chiave, int canale, Canale& c);
    void Scrivi(int chiave, int canale, const Canale& c);
    void Log(const QString& testo) const;

    int numero_;
    QString pathDati_;
    QHash<int, Server> server_;
    QNetworkAccessManager* rete_ = nullptr;
    int salvati_ = 0;
    bool inOperatore_ = false;
};

} // namespace platform
