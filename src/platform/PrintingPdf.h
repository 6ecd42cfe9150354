#pragma once
// PDF files in place of paper. Channel 1, the event printer (a line printer in the field), goes
// on one continuous file a day, "canale1_20240131.pdf", page after page as its lines come (see
// GiornalePdf; "_2", "_3" ... when a damaged file of the day is left aside). Every job of the
// other channels becomes one file of its own, named by channel and time
// ("canale2_20240131-142501-007.pdf"; "_2", "_3" ... on a clash).
#include "platform/PrintingBackend.h"
#include "platform/PrintingGiornale.h"

#include <QDate>

#include <memory>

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
    static constexpr int CanaleGiornale = 1;

private:
    QString NuovoNome(int canale) const;
    bool StampaGiornale(const QStringList& righe, QString& errore);

    QString cartella_;
    QString ultimoFile_;
    std::unique_ptr<GiornalePdf> giornale_; // of the day giornoGiornale_
    QDate giornoGiornale_;
};

} // namespace platform
