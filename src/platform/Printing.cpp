/*
 * Collects text per channel in memory and passes a channel's lines to the backend as one job when
 * the channel closes. Inizializza picks the backend from the settings; text may arrive without
 * one, but a job closed then is logged as failed. Both Trova overloads guard access to the channel
 * map, so a number out of range leads to an early return. Failures while printing end up in the
 * error log, not with the caller.
 */
#include "platform/Printing.h"

#include "platform/ErrorLog.h"
#include "platform/PrintingPdf.h"
#include "platform/Settings.h"

namespace platform {

namespace {
// The error code the program's print routines report under, and the runtime's
// number for a printer error.
constexpr int CodiceStampa = 22;
constexpr int ErrStampante = 482;
} // namespace

Stampa& Stampa::Istanza() {
    static Stampa stampa;
    return stampa;
}

void Stampa::Inizializza(const QString& pathBase) {
    const QString scelta = Settings::Value("stampa/backend", "pdf").toString().trimmed().toLower();
    // Needs the factory to be installed already; without it control falls through to the log entry
    // and the PDF backend below.
    if (scelta == "stampante" && fabbricaStampante_) {
        backend_ = fabbricaStampante_(Settings::Value("stampa/stampante").toString().trimmed());
        return;
    }
    if (scelta == "nessuna") {
        backend_ = std::make_unique<BackendNessuno>();
        return;
    }
    if (scelta == "stampante")
        ErrorLog::Write(0, CodiceStampa, ErrStampante,
                        "stampa/backend \"stampante\": no system printer here, using pdf");
    else if (scelta != "pdf")
        ErrorLog::Write(0, CodiceStampa, ErrStampante,
                        "stampa/backend \"" + scelta + "\" unknown (stampante, pdf, nessuna): using pdf");
    QString cartella = Settings::Value("stampa/cartella").toString().trimmed();
    // Joined without a separator, so pathBase must end with a slash for the folder to lie inside
    // it.
    if (cartella.isEmpty()) cartella = pathBase + "stampe/";
    backend_ = std::make_unique<BackendPdf>(cartella);
}

void Stampa::ImpostaFabbricaStampante(FabbricaStampante f) {
    fabbricaStampante_ = std::move(f);
}

Stampa::Canale* Stampa::Trova(int canale) {
    if (canale < 1 || canale > NumCanali) return nullptr;
    // operator[] adds a closed, empty channel at first use, so a number from 1 to 3 never gives
    // nullptr here, unlike in the const overload, which adds nothing.
    return &canali_[canale];
}

const Stampa::Canale* Stampa::Trova(int canale) const {
    auto it = canali_.constFind(canale);
    return it == canali_.constEnd() ? nullptr : &*it;
}

bool Stampa::ApriCanale(int canale) {
    Canale* c = Trova(canale);
    // Readiness is asked even when a job is already open; a false result then leaves that job and
    // its lines as they were.
    if (!c || !backend_ || !backend_->Pronto(canale)) return false;
    c->aperto = true;
    return true;
}

void Stampa::StampaAColonna(int canale, int colonna, const QString& testo, bool fineRiga) {
    Canale* c = Trova(canale);
    if (!c) return;
    c->aperto = true;
    QString& riga = c->rigaCorrente;
    if (colonna > 0) {
        // With colonna 10, a line of 4 characters is padded to 10 and the text starts at 10; a
        // line of 12 gets one blank and the text starts at 13; a line of exactly 10 needs neither.
        if (riga.size() < colonna)
            riga = riga.leftJustified(colonna, ' ');
        else if (riga.size() > colonna)
            riga += ' ';
    }
    riga += testo;
    // Set even for an empty text, so closing the channel still keeps a blank line that was started
    // but not ended.
    c->rigaIniziata = true;
    if (fineRiga) {
        c->righe.append(riga);
        riga.clear();
        c->rigaIniziata = false;
    }
}

void Stampa::ChiudiCanale(int canale) {
    Canale* c = Trova(canale);
    if (!c || !c->aperto) return;
    if (c->rigaIniziata) c->righe.append(c->rigaCorrente);
    // The lines are taken out and the channel reset before the backend runs, so the job is already
    // closed whatever the backend does. The line count is stored after the reset, which would
    // otherwise zero it.
    const QStringList lavoro = c->righe;
    *c = Canale();
    c->righeUltimoLavoro = int(lavoro.size());
    if (lavoro.isEmpty()) return;
    // Stays empty when the job succeeds, which is what decides about the log entry; a backend that
    // fails without a reason gets a general one.
    QString errore;
    if (!backend_)
        errore = "no printer set up";
    else if (!backend_->StampaLavoro(canale, lavoro, errore) && errore.isEmpty())
        errore = "the job failed";
    if (!errore.isEmpty())
        ErrorLog::Write(0, CodiceStampa, ErrStampante,
                        QString("Stampa canale %1, %2 righe: %3").arg(canale).arg(lavoro.size()).arg(errore));
}

int Stampa::InterrogaCanale(int canale) {
    return Trova(canale) && backend_ && backend_->Pronto(canale) ? 1 : 0;
}

void Stampa::ImpostaStampanti(bool dirittoOperatore) {
    if (dirittoOperatore && backend_) backend_->Impostazioni();
}

void Stampa::ImpostaBackend(std::unique_ptr<BackendStampa> b) {
    backend_ = std::move(b);
}

bool Stampa::CanaleAperto(int canale) const {
    const Canale* c = Trova(canale);
    return c && c->aperto;
}

int Stampa::RigheStampate(int canale) const {
    const Canale* c = Trova(canale);
    if (!c) return 0;
    return int(c->aperto ? c->righe.size() : c->righeUltimoLavoro);
}

QStringList Stampa::RigheInCorso(int canale) const {
    const Canale* c = Trova(canale);
    return c && c->aperto ? c->righe : QStringList();
}

void Stampa::Reset() {
    canali_.clear();
    backend_.reset();
    fabbricaStampante_ = {};
}

} // namespace platform
