/*
 * Sends a channel's lines to a system printer as one job and lets the user choose that printer.
 * Printing and the dialog look the printer up afresh, while the readiness check answers from a
 * timed result that the other two refresh or discard. The last function hands Stampa a factory
 * that builds this backend from a printer name.
 */
#include "platform/finestre/PrintingPrinter.h"

#include "platform/Printing.h"
#include "platform/PrintingRender.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

namespace {
constexpr qint64 ValiditaVerificaMs = 5000;
}

BackendStampante::BackendStampante(const QString& nomeStampante) : nome_(nomeStampante) {}

QString BackendStampante::Risolvi() const {
    // A named printer that no longer exists gives an empty name rather than the default one, so
    // its jobs are not diverted to another printer.
    if (!nome_.isEmpty()) return QPrinterInfo::printerInfo(nome_).isNull() ? QString() : nome_;
    return QPrinterInfo::defaultPrinterName();
}

bool BackendStampante::Pronto(int) {
    if (!daUltimaVerifica_.isValid() || daUltimaVerifica_.elapsed() > ValiditaVerificaMs) {
        pronto_ = !Risolvi().isEmpty();
        daUltimaVerifica_.start();
    }
    return pronto_;
}

bool BackendStampante::StampaLavoro(int canale, const QStringList& righe, QString& errore) {
    const QString nome = Risolvi();
    if (nome.isEmpty()) {
        // The failed lookup counts as a check, so Pronto() says not ready for the next 5000 ms
        // without asking again.
        pronto_ = false;
        daUltimaVerifica_.start();
        errore = nome_.isEmpty() ? QString("no printer available") : "printer " + nome_ + " not found";
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(nome);
    printer.setDocName(QString("corvel canale %1").arg(canale));
    if (!DisegnaRighe(printer, righe, errore)) {
        errore = nome + ": " + errore;
        return false;
    }
    return true;
}

void BackendStampante::Impostazioni() {
    QPrinter printer(QPrinter::HighResolution);
    const QString attuale = Risolvi();
    if (!attuale.isEmpty()) printer.setPrinterName(attuale);
    QPrintDialog dialogo(&printer, QApplication::activeWindow());
    if (dialogo.exec() != QDialog::Accepted) return;
    nome_ = printer.printerName();
    Settings::SetValue("stampa/stampante", nome_);
    // Without this, Pronto() could go on answering for the former printer for up to 5 s.
    daUltimaVerifica_.invalidate();
}

} // namespace platform

namespace platform {
void InstallaStampanteDiSistema() {
    Stampa::Istanza().ImpostaFabbricaStampante([](const QString& nome) -> std::unique_ptr<BackendStampa> {
        return std::make_unique<BackendStampante>(nome);
    });
}
} // namespace platform
