#pragma once
// Jobs kept in memory, for tests; can be told the printer is not ready.
#include "platform/PrintingBackend.h"

#include <QList>
#include <QSet>

namespace platform {

class BackendCattura : public BackendStampa {
public:
    struct Lavoro {
        int canale = 0;
        QStringList righe;
    };

    // Makes a new one the backend of Stampa::Istanza() and returns it; owned by Stampa, so
    // valid until the next ImpostaBackend, Inizializza or Reset.
    static BackendCattura& Installa();

    bool Pronto(int canale) override;
    bool StampaLavoro(int canale, const QStringList& righe, QString& errore) override;
    void Impostazioni() override { ++impostazioni_; }
    QString Nome() const override { return "cattura"; }

    void ImpostaPronto(bool pronto) { pronto_ = pronto; }           // every channel
    void ImpostaPronto(int canale, bool pronto);                    // one channel
    void ImpostaFallimento(bool fallisci) { fallisci_ = fallisci; } // jobs fail at close

    const QList<Lavoro>& Lavori() const { return lavori_; }
    QList<QStringList> Lavori(int canale) const;
    QStringList Righe(int canale) const; // the lines of every job of the channel, in order
    int RichiesteImpostazioni() const { return impostazioni_; } // times the printer setup was shown
    void Svuota() { lavori_.clear(); }

private:
    bool pronto_ = true;
    QSet<int> nonPronti_;
    bool fallisci_ = false;
    QList<Lavoro> lavori_;
    int impostazioni_ = 0;
};

} // namespace platform
