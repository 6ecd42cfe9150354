#pragma once
// The printing component: numbered channels (1 the event printer, 2 archive and
// report lists, 3 data sheets and listings) of text lines. Lines are collected
// per channel while its job is open and handed to the backend when it closes.
#include "platform/PrintingBackend.h"

#include <functional>

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

namespace platform {

class Stampa {
public:
    static constexpr int NumCanali = 3;

    static Stampa& Istanza();

    // Chooses the backend from the setting "stampa/backend": "stampante" (the
    // system printer), "pdf" (the default: one PDF file per job in the folder of
    // "stampa/cartella", default pathBase + "stampe/") or "nessuna".
    void Inizializza(const QString& pathBase);
    // Opens a job on the channel, or goes on with the one already open. False at once,
    // and no new job, when the channel cannot be printed on now (no backend before Inizializza).
    bool ApriCanale(int canale);
    // Places the text on the channel's current line: at `colonna` (0-based), padding
    // with blanks; column 0 continues where the line stands. Past the column already,
    // the text follows after one blank, so nothing is overwritten. `fineRiga` ends the line.
    // Text sent to a channel with no open job starts one, so it is not lost.
    void StampaAColonna(int canale, int colonna, const QString& testo, bool fineRiga);
    // Ends the channel's job: an unfinished line is kept as a line, the job goes to
    // the backend; a failure is written to the error log. An empty job prints nothing.
    void ChiudiCanale(int canale);
    // 1 when a printer is available for the channel now, else 0; opens nothing.
    int InterrogaCanale(int canale);
    // The printer setup; shown only when the operator has the right.
    void ImpostaStampanti(bool dirittoOperatore);
    // The system printer backend needs the window library (its setup is a dialog): the program installs
    // how it is made before Inizializza. Without it "stampante" falls back to pdf, and says so in the log.
    using FabbricaStampante = std::function<std::unique_ptr<BackendStampa>(const QString& nomeStampante)>;
    void ImpostaFabbricaStampante(FabbricaStampante f);
    // Replaces the backend (tests install the capture one); jobs still open are kept.
    void ImpostaBackend(std::unique_ptr<BackendStampa> b);

    BackendStampa* Backend() const { return backend_.get(); }
    bool CanaleAperto(int canale) const;
    // Lines of the channel's job: the open one, or the last one closed; an
    // unfinished line is not counted.
    int RigheStampate(int canale) const;
    QStringList RigheInCorso(int canale) const; // finished lines of the open job
    void Reset(); // tests: every channel forgotten, no backend (nothing is ready), no printer factory

private:
    struct Canale {
        bool aperto = false;
        QStringList righe;
        QString rigaCorrente;
        bool rigaIniziata = false;
        int righeUltimoLavoro = 0;
    };
    Canale* Trova(int canale);
    const Canale* Trova(int canale) const;

    std::unique_ptr<BackendStampa> backend_;
    FabbricaStampante fabbricaStampante_;
    QMap<int, Canale> canali_;
};

} // namespace platform
