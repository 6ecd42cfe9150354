#pragma once
// A camera viewer for IP cameras that give a snapshot over HTTP: a server's address is its
// snapshot URL ("http://host/path", "{canale}" standing for the channel number) or a bare host
// ("http://host/snapshot.jpg?channel=N"); its user and password go as HTTP basic authentication.
// Frame saving writes the snapshot of an opened channel into the channel's file (relative to the
// data folder, private to the station's user); automatic saving fetches one every given seconds
// while the channel is open. There is no picture window here: presets and recorded video are
// written to the error log as asked, for the operator's record.
#include "platform/telecamere/VisoreTelecamere.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class QNetworkAccessManager;

namespace platform {

class Timer;

class VisoreSnapshotHttp : public QObject, public VisoreTelecamere {
    Q_OBJECT
public:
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
    void SalvaFrame(int chiave, int canale); // one snapshot into the channel's file, now
    int FrameSalvati() const { return salvati_; }

signals:
    void FrameSalvato(const QString& file);

private:
    struct Canale {
        bool Salva = false, AutoSalva = false, Aperto = false;
        QString File;
        int Secondi = 0;
        std::unique_ptr<Timer> Ripeti;
    };
    struct Server {
        QString Indirizzo, UserId, Password;
        QHash<int, std::shared_ptr<Canale>> Canali;
    };
    Canale& CanaleDi(int chiave, int canale);
    void Log(const QString& testo) const;

    int numero_;
    QString pathDati_;
    QHash<int, Server> server_;
    QNetworkAccessManager* rete_ = nullptr;
    int salvati_ = 0;
};

} // namespace platform
