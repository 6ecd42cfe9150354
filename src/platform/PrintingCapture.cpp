/*
 * Stands in for a printer by appending each job it accepts to a list, which the query methods then
 * filter by channel in the order the jobs closed. Failing jobs are not recorded.
 */
#include "platform/PrintingCapture.h"

#include "platform/Printing.h"

namespace platform {

BackendCattura& BackendCattura::Installa() {
    auto nuovo = std::make_unique<BackendCattura>();
    // Taken before the move: ownership passes to Stampa, but the object stays at the same address.
    BackendCattura& rif = *nuovo;
    Stampa::Istanza().ImpostaBackend(std::move(nuovo));
    return rif;
}

bool BackendCattura::Pronto(int canale) {
    // The general switch and the channel's own must both allow it; turning the general one back on
    // does not clear channels blocked singly.
    return pronto_ && !nonPronti_.contains(canale);
}

bool BackendCattura::StampaLavoro(int canale, const QStringList& righe, QString& errore) {
    if (fallisci_) {
        errore = "capture told to fail";
        return false;
    }
    lavori_.append({canale, righe});
    return true;
}

void BackendCattura::ImpostaPronto(int canale, bool pronto) {
    if (pronto)
        nonPronti_.remove(canale);
    else
        nonPronti_.insert(canale);
}

QList<QStringList> BackendCattura::Lavori(int canale) const {
    QList<QStringList> scelti;
    for (const Lavoro& l : lavori_)
        if (l.canale == canale) scelti.append(l.righe);
    return scelti;
}

QStringList BackendCattura::Righe(int canale) const {
    QStringList righe;
    for (const Lavoro& l : lavori_)
        if (l.canale == canale) righe += l.righe;
    return righe;
}

} // namespace platform
