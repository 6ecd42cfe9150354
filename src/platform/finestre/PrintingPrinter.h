#pragma once
// The system printer (CUPS): a job is printed when its channel closes. Without a
// printer the channels are not ready. A window-side file: its setup is a dialog.
#include "platform/PrintingBackend.h"

#include <QElapsedTimer>

namespace platform {

class BackendStampante : public BackendStampa {
public:
    // An empty name uses the system's default printer.
    explicit BackendStampante(const QString& nomeStampante = {});
    // Ready when the named (or a default) printer exists. The answer is kept for a few
    // seconds, so a busy Tick does not query the print system on every call.
    bool Pronto(int canale) override;
    bool StampaLavoro(int canale, const QStringList& righe, QString& errore) override;
    // The print dialog; the printer chosen is kept in the setting "stampa/stampante".
    void Impostazioni() override;
    QString Nome() const override { return "stampante"; }

    QString NomeStampante() const { return nome_; }

private:
    QString Risolvi() const; // the printer to use now, empty when none

    QString nome_;
    bool pronto_ = false;
    QElapsedTimer daUltimaVerifica_;
};

} // namespace platform

namespace platform {
// Makes "stampante" of the setting stampa/backend the system printer (before Stampa::Inizializza).
void InstallaStampanteDiSistema();
} // namespace platform
