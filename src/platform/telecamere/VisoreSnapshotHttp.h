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
// and its presets, like recorded video, are written to the error log as asked. A channel with a
// closing preset goes to it when it closes; with an automatic return it goes back to that preset
// the given minutes after the last preset asked while it is open.
//
// A camera is outside input: what it sends is read in bounded steps and never held beyond
// MaxFotogramma bytes of a picture or MaxIntestazioni bytes of a part's headers. An answer past a
// limit, or not a picture, closes the connection: the channel shows "no picture" with the cause,
// the error log says it once, and the camera is asked again after AttesaRiprova ms. Pictures are
// decoded off the GUI thread (one at a time per viewer; a newer frame replaces one that waits), so
// neither a big picture nor a fast camera holds the lines. A redirect is followed only to the same
// scheme, host and port (with the credentials); one elsewhere is refused and logged once.
#include "platform/telecamere/LettoreMjpeg.h"
#include "platform/telecamere/VisoreTelecamere.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QThreadPool;

namespace platform {

class RichiestaHttp;
class Timer;

class VisoreSnapshotHttp : public QObject, public VisoreTelecamere {
    Q_OBJECT
public:
    static constexpr int PeriodoImmagini = 250;                           // ms between snapshots: 4 a second
    static constexpr int TimeoutImmagine = 3000;                          // ms without a frame: "no picture"
    static constexpr int MaxFotogramma = LettoreMjpeg::MaxParte;          // bytes of one picture
    static constexpr int MaxIntestazioni = LettoreMjpeg::MaxIntestazioni; // bytes of headers
    static constexpr int MaxPixel = 8192;                                 // width or height of a picture
    static constexpr int LarghezzaMostrata = 1280; // a larger picture is decoded to fit 1280 x 960
    static constexpr int AltezzaMostrata = 960;
    static constexpr int BufferLettura = 64 << 10; // bytes the network reads ahead of the viewer
    static constexpr int AttesaRiprova = 3000;     // ms before asking again a camera that failed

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
    void RitornoPreset(int chiave, int canale);    // the automatic return to the channel's preset
    int FrameSalvati() const { return salvati_; }
    bool Aperto(int chiave, int canale) const;
    bool Flusso(int chiave, int canale) const;     // the server streams this channel
    QImage Immagine(int chiave, int canale) const; // null while there is no picture
    QString Causa(int chiave, int canale) const;   // why there is no picture
    QString TestoDiagnostica() const;              // one line per server and per channel it knows

signals:
    void FrameSalvato(const QString& file);
    void PresetInviato(int chiave, int canale, int preset); // a preset call went to the server
    void NuovaImmagine(int chiave, int canale);
    void ImmagineAssente(int chiave, int canale, const QString& causa);

private:
    struct Canale {
        bool Salva = false, AutoSalva = false, Aperto = false;
        QString File;
        int Secondi = 0;
        std::unique_ptr<Timer> Ripeti, Aggiorna, Ritorno;
        // presets: taken on closing, and the return to it after some minutes
        bool ChiudiPreset = false, AutoPreset = false;
        int NumPreset = 0, Minuti = 0;
        // the live picture
        QPointer<RichiestaHttp> InCorso;
        bool Flusso = false, DaSalvare = false, Assente = false, RinvioRifiutato = false;
        bool RegistratoDetto = false; // the recorded video it cannot show has been logged
        QByteArray Buffer, Ultimo;    // a snapshot as it comes; the last frame as the camera sent it
        LettoreMjpeg Lettore;         // a stream's parts
        // decoding: the frame being decoded and the newest one waiting for it
        bool InDecodifica = false;
        QByteArray InAttesa;
        quint64 Generazione = 0; // grows at each opening and closing: a late decode is dropped
        QImage Immagine;
        qint64 Da = 0;      // monotonic ms of the last frame (or the opening, or the last give-up)
        qint64 Riprova = 0; // monotonic ms before which a failed camera is not asked again
        QString Causa;
    };
    struct Server {
        QString Descrizione, Indirizzo, UserId, Password;
        QHash<int, std::shared_ptr<Canale>> Canali;
    };
    Canale& CanaleDi(int chiave, int canale);
    const Canale* TrovaCanale(int chiave, int canale) const;
    void Richiedi(int chiave, int canale, Canale& c, const Server& s);
    RichiestaHttp* Chiedi(const QString& url, const Server& s);
    static void Lascia(QPointer<RichiestaHttp>& r); // closes it and lets it go
    void LeggiFlusso(int chiave, int canale, Canale& c);
    void Rifiuta(int chiave, int canale, Canale& c, const QString& causa);
    void Decodifica(int chiave, int canale, Canale& c, const QByteArray& dati);
    void Decodificato(int chiave, int canale, quint64 generazione, const QByteArray& dati, const QImage& img,
                      const QString& errore);
    void Fotogramma(int chiave, int canale, Canale& c, const QByteArray& dati, const QImage& immagine);
    void Assente(int chiave, int canale, Canale& c, const QString& causa, bool registra = true);
    void Chiudi(int chiave, int canale, Canale& c);
    void Scrivi(int chiave, int canale, const Canale& c);
    void Log(const QString& testo) const;

    int numero_;
    QString pathDati_;
    QHash<int, Server> server_;
    QThreadPool* decodifica_ = nullptr;
    int salvati_ = 0;
    bool inOperatore_ = false;
};

} // namespace platform
