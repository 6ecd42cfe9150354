#pragma once
// PDF files in place of paper: each job becomes one file in a folder, named by
// channel and time ("canale1_20240131-142501-007.pdf"; "_2", "_3" ... on a clash).
#include "platform/PrintingBackend.h"

namespace platform {

class BackendPdf : public BackendStampa {
public:
    explicit BackendPdf(const QString& cartella); // a path ending with '/'
    // Ready when the folder exists or can be made, and is writable.
    bool Pronto(int canale) override;
    bool StampaLavoro(int canale, const QStringList& righe, QString& errore) override;
    // There is no printer to set up: tells the operator where the files go.
    void Impostazioni() override;
    QString Nome() const override { return "pdf"; }

    QString Cartella() const { return cartella_; }
    QString UltimoFile() const { return ultimoFile_; } // of the last job written

private:
    QString NuovoNome(int canale) const;

    QString cartella_;
    QString ultimoFile_;
};

} // namespace platform
