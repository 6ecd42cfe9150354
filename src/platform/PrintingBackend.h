#pragma once
// Where the printing component's jobs end up: the system printer, PDF files, or
// memory for tests. A backend gets each job whole, when its channel closes.
#include <QString>
#include <QStringList>

namespace platform {

class BackendStampa {
public:
    virtual ~BackendStampa() = default;
    // Whether a job on this channel can be printed now. Must answer at once, never wait.
    virtual bool Pronto(int canale) = 0;
    // Prints one finished job. False, with the reason in `errore`, when it could not.
    // A line holding the form feed character (code 12) starts a new page there.
    virtual bool StampaLavoro(int canale, const QStringList& righe, QString& errore) = 0;
    // The operator's printer setup; only called when the operator has the right.
    virtual void Impostazioni() {}
    virtual QString Nome() const = 0;
};

// The "nessuna" choice: a station without printing; never ready.
class BackendNessuno : public BackendStampa {
public:
    bool Pronto(int) override { return false; }
    bool StampaLavoro(int, const QStringList&, QString& errore) override {
        errore = "no printing on this station";
        return false;
    }
    QString Nome() const override { return "nessuna"; }
};

} // namespace platform
