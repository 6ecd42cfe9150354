/*
 * Writes actuator settings inside panels::InTransazione, which hands each lambda the open database
 * and a PrimoErrore. Failures are noted there instead of ending the program flow, and the error
 * that comes back is logged once with the caller's text.
 */
#include "actuators/ScritturaAttuatori.h"

#include "commands/ServiziComandi.h"
#include "core/Utilita.h"
#include "panels/ColonneDao.h"
#include "platform/PrimoErrore.h"

namespace actuators {

using platform::PrimoErrore;
using platform::dao::Database;
using platform::dao::Recordset;

namespace {

// Needs a record already opened for writing by AddNew or ModificaOAggiungi. Registra comes last,
// once the columns have been filled.
void ScriviValori(Recordset& rs, const ValoriRiga& valori, PrimoErrore& pe) {
    for (const auto& [colonna, valore] : valori)
        panels::Scrivi(rs, colonna, valore, pe);
    panels::Registra(rs, pe);
}

} // namespace

void ScriviRigaPunto(const QString& file, const QStringList& aggiornamenti, const QString& tabella,
                     const QString& criterio, const QVariantList& chiave, const ValoriRiga& valori,
                     const QString& testoErrore) {
    const auto e = panels::InTransazione(file, aggiornamenti, [&](Database& db, PrimoErrore& pe) {
        Recordset rs = db.OpenRecordset(tabella, platform::dao::RecordsetType::Dynaset);
        if (!rs.IsOpen()) {
            pe.Nota(db.LastError());
            return;
        }
        // A row added here has to get its key from `valori`, so callers such as SaveVideoCamera
        // list the key columns there too.
        if (panels::ModificaOAggiungi(rs, criterio, chiave, pe)) ScriviValori(rs, valori, pe);
        rs.Close();
    });
    if (e) core::LogErrore(e.Number, testoErrore);
}

// The DELETE and the new rows share one transaction, so a row that fails brings the old contents
// back. Empty `righe` leave the table empty.
void RiscriviTabella(const QString& file, const QStringList& aggiornamenti, const QString& tabella,
                     const QVector<ValoriRiga>& righe, const QString& testoErrore) {
    const auto e = panels::InTransazione(file, aggiornamenti, [&](Database& db, PrimoErrore& pe) {
        if (!db.Execute(QStringLiteral("DELETE FROM ") + tabella)) pe.Nota(db.LastError());
        Recordset rs = db.OpenRecordset(tabella, platform::dao::RecordsetType::Dynaset);
        if (!rs.IsOpen()) {
            pe.Nota(db.LastError());
            return;
        }
        for (const ValoriRiga& riga : righe) {
            if (!rs.AddNew()) {
                pe.Nota(rs.LastError());
                continue;
            }
            ScriviValori(rs, riga, pe);
        }
        rs.Close();
    });
    if (e) core::LogErrore(e.Number, testoErrore);
}

void RegPunto(const QVector<std::function<void()>>& passi, const QString& testoErrore) {
    PrimoErrore e(0);
    for (const auto& passo : passi)
        e.Passo(passo);
    // Runs last so that the tree is rebuilt after the steps have saved the triggers.
    e.Passo([] { commands::CaricaAlberoAutomatico(); });
    e.Riporta(testoErrore);
}

} // namespace actuators
