#pragma once
// The first error of a routine that goes on after a failing step, for the single report at its
// end: later errors are dropped, the report is written through the error log once.
#include <QString>

#include <exception>

namespace platform {

namespace dao {
struct DaoError;
}

class PrimoErrore {
public:
    // `numeroPasso`: the number an exception of a step is noted with (the main Tick reports -1,
    // the start-up 0).
    explicit PrimoErrore(int numeroPasso = -1) : numeroPasso_(numeroPasso) {}

    void Nota(int numero, const QString& testo = QString()); // 0 is a number like any other
    void Nota(const dao::DaoError& e);                       // only an error (number not 0)
    // Runs one step; what it throws is noted (its what() as the text) and goes no further.
    template <class F> void Passo(F&& f) noexcept {
        try {
            f();
        } catch (const std::exception& e) {
            Nota(numeroPasso_, QString::fromLocal8Bit(e.what()));
        } catch (...) {
            Nota(numeroPasso_);
        }
    }

    bool Fallito() const { return fallito_; }
    explicit operator bool() const { return fallito_; }
    int Numero() const { return numero_; }
    const QString& Testo() const { return testo_; }

    // The report, when an error was noted and not yet reported: its number and the routine's
    // fixed text.
    void Riporta(const QString& testoRoutine);
    // The same with the noted text after the routine's, joined by `separatore` (an empty noted
    // text leaves the routine's alone).
    void RiportaConTesto(const QString& testoRoutine, const QString& separatore);

private:
    int numeroPasso_;
    bool fallito_ = false;
    bool riportato_ = false;
    int numero_ = 0;
    QString testo_;
};

} // namespace platform
