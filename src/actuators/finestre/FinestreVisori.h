#pragma once
// The camera viewers' windows: one FrmVisoreTelecamera per opened channel, captioned with the
// channel's number and description, shown on the right of the screen one below the other without
// taking the focus. The main window installs them when it is made.
#include "platform/telecamere/VistaVisore.h"

#include <QHash>
#include <QPointer>
#include <QString>

namespace platform {
class FrmVisoreTelecamera;
}

namespace actuators {

class FinestreVisori : public platform::VistaVisore {
public:
    ~FinestreVisori() override;
    void CanaleAperto(int visore, int chiave, int canale) override;
    void Fotogramma(int visore, int chiave, int canale, const QImage& immagine,
                    const QDateTime& ora) override;
    void NessunaImmagine(int visore, int chiave, int canale, const QString& causa) override;
    void CanaleChiuso(int visore, int chiave, int canale) override;
    void OperatoreCambiato(int visore) override;
    void Diagnostica(int visore, std::function<QString()> testo) override;

    platform::FrmVisoreTelecamera* Finestra(int visore, int chiave, int canale) const;

private:
    static qint64 Chiave(int visore, int chiave, int canale) {
        return (qint64(visore) << 40) | (qint64(chiave + (1 << 20)) << 16) | qint64(canale & 0xffff);
    }
    void Posiziona(platform::FrmVisoreTelecamera* f) const;

    QHash<qint64, QPointer<platform::FrmVisoreTelecamera>> finestre_;
    QHash<int, QString> operatore_; // per viewer
};

QString DidascaliaCanale(int chiave, int canale); // "01-02 Porta" for the server of that key

void InstallaVisoriTelecamere();
void TogliVisoriTelecamere();

} // namespace actuators
