/*
 * Keeps the first error passed to Nota and logs it at most once, however often the report methods
 * are called.
 */
#include "platform/PrimoErrore.h"

#include "platform/ErrorLog.h"
#include "platform/dao/Dao.h"

namespace platform {

void PrimoErrore::Nota(int numero, const QString& testo) {
    if (fallito_) return;
    fallito_ = true;
    numero_ = numero;
    testo_ = testo;
}

void PrimoErrore::Nota(const dao::DaoError& e) {
    if (e) Nota(e.Number, e.Description);
}

void PrimoErrore::Riporta(const QString& testoRoutine) {
    if (!fallito_ || riportato_) return;
    riportato_ = true;
    ErrorLog::Write(0, 0, numero_, testoRoutine);
}

void PrimoErrore::RiportaConTesto(const QString& testoRoutine, const QString& separatore) {
    // Goes through Riporta, so both forms share its flag and a second report of either kind writes
    // nothing.
    Riporta(testo_.isEmpty() ? testoRoutine : testoRoutine + separatore + testo_);
}

} // namespace platform
