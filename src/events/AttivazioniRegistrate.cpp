#include "events/AttivazioniRegistrate.h"

#include "core/Utilita.h"
#include "events/DbEventi.h"
#include "events/OraeData.h"
#include "events/RigheEventi.h"
#include "events/StatiEvento.h"
#include "links/TipiLink.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/RecordPeriferica.h"

#include <QDate>
#include <QTime>
#include <QVariantList>

namespace events {

namespace {

Ripresa corrente = Ripresa::Nuova;

bool Bloccata(const platform::dao::DaoError& e) {
    return e.Number == platform::dao::ErrLocked || e.Number == platform::dao::ErrTableLocked;
}

// Whether a row answers the select. A table another connection holds locked (this station's own
// storage writer committing to a slow disk, a Terminal or an archive run on the shared file) is
// read again, as a locked record is written again: taken for "no row", a stored alarm would be
// written and asked for once more. A table that still cannot be read is reported, and the alarm
// counts as not stored (or not acknowledged): it is never dropped for want of a row.
bool TrovaRiga(platform::dao::Database& db, const QString& select, const QVariantList& parametri,
               const QString& cercata, const QString& seNonLetta) {
    for (int tentativo = 1;; ++tentativo) {
        platform::dao::Recordset rs =
            db.OpenRecordset(select, platform::dao::RecordsetType::Snapshot, parametri);
        platform::dao::DaoError e = rs.LastError();
        if (!e && !rs.IsOpen()) e = db.LastError();
        if (!e && !rs.IsOpen()) e = {platform::dao::ErrGeneric, QStringLiteral("the table was not read")};
        const bool trovata = !e && rs.RecordCount() > 0;
        rs.Close();
        if (!e) return trovata;
        if (!Bloccata(e) || tentativo >= core::MaxTentativiUpdate) {
            core::LogErrore(e.Number,
                            QStringLiteral("error CercaAttivazioneRegistrata: table eventi not read for "
                                           "%1 (%2): %3")
                                .arg(cercata, e.Description, seNonLetta));
            return false;
        }
    }
}

} // namespace

Ripresa CercaAttivazioneRegistrata(int key, int codice, int zona, const QString& oraData) {
    const panelcomm::RecordCentraleOnLine* c = KeyOnLine(key);
    if (!c || oraData.size() != 16) return Ripresa::Nuova;
    QTime ora;
    QDate data;
    GetOraeData(oraData, ora, data);
    if (!ora.isValid() || !data.isValid()) return Ripresa::Nuova;
    // A monitored Server writes the alarm rows of its panels; this station wrote only the
    // acknowledgements its own operator gave.
    const bool monitorata = c->TipoLinea == links::TipoLink::MON;
    const panels::RecordPeriferica* p = PerifericaKey(key);
    const QString testoOra = TestoOra(ora);
    const int servId = p ? p->ServId : c->ServId;
    const QString quale = QStringLiteral("panel %1 sector %2 code %3 zone %4 at %5")
                              .arg(c->CodPeriferica)
                              .arg(c->NumSettore)
                              .arg(codice)
                              .arg(zona)
                              .arg(oraData);
    // Rows handed over to the storage writer and not on disk yet are looked up in memory.
    const auto allarmeInAttesa = [&] {
        return TrovaRigaNonScritta([&](const RigaEvento& r) {
            return r.ServId == servId && r.CodPeriferica == c->CodPeriferica && r.DataEvento == data &&
                   r.OraEvento == testoOra && r.NumSettore == c->NumSettore && r.TipoEvento == codice &&
                   r.NumZona == zona && r.Stato == 1 && r.EvAck == 0;
        });
    };
    const auto ackInAttesa = [&] {
        return TrovaRigaNonScritta([&](const RigaEvento& r) {
            return r.ServId == c->ServId && r.CodPeriferica == c->CodPeriferica &&
                   (r.DataEvento > data || (r.DataEvento == data && r.OraEvento >= testoOra)) &&
                   r.NumSettore == c->NumSettore && r.EvAck == codice && r.NumZona == zona;
        });
    };
    platform::dao::Database proprio;
    platform::dao::Database* db = &DbEventi.Db;
    if (!DbEventi.Db.IsOpen()) {
        for (int tentativo = 1;; ++tentativo) {
            proprio = platform::dao::Database::Open(FileDbEventi(), true);
            if (proprio.IsOpen() || !Bloccata(proprio.LastError()) || tentativo >= core::MaxTentativiUpdate)
                break;
        }
        if (!proprio.IsOpen()) {
            // A file that is not there or not a database is the writer's to report, with its rows.
            if (Bloccata(proprio.LastError()))
                core::LogErrore(
                    proprio.LastError().Number,
                    QStringLiteral("error CercaAttivazioneRegistrata: %1 not opened for %2 (%3): taken "
                                   "as a new alarm")
                        .arg(FileDbEventi(), quale, proprio.LastError().Description));
            return Ripresa::Nuova;
        }
        db = &proprio;
    }
    const auto ack = [&] {
        return ackInAttesa() ||
               TrovaRiga(*db,
                         QStringLiteral(
                             "SELECT EvAck FROM eventi WHERE ServId = ? AND CodPeriferica = ? AND "
                             "(dataEvento > ? OR (dataEvento = ? AND oraEvento >= ?)) AND NumSettore = ? AND "
                             "EvAck = ? AND NumZona = ? LIMIT 1"),
                         {c->ServId, c->CodPeriferica, data, data, testoOra, c->NumSettore, codice, zona},
                         QStringLiteral("an acknowledgement of ") + quale, QStringLiteral("asked for again"));
    };
    Ripresa esito = Ripresa::Nuova;
    if (monitorata) {
        // No alarm row to find: an acknowledgement given here since the alarm's own time is the
        // operator's answer to it. Without one it is a new alarm (the Server keeps its row).
        if (ack()) esito = Ripresa::Riconosciuta;
    } else if (allarmeInAttesa() ||
               TrovaRiga(
                   *db,
                   QStringLiteral("SELECT TipoEvento FROM eventi WHERE ServId = ? AND CodPeriferica = ? "
                                  "AND dataEvento = ? AND oraEvento = ? AND NumSettore = ? AND "
                                  "TipoEvento = ? AND NumZona = ? AND stato = 1 AND EvAck = 0 LIMIT 1"),
                   {servId, c->CodPeriferica, data, testoOra, c->NumSettore, codice, zona},
                   QStringLiteral("the alarm row of ") + quale, QStringLiteral("taken as a new alarm"))) {
        esito = ack() ? Ripresa::Riconosciuta : Ripresa::Registrata;
    }
    if (proprio.IsOpen()) proprio.Close();
    return esito;
}

RipresaInCorso::RipresaInCorso(Ripresa r) : precedente_(corrente) {
    corrente = r;
}

RipresaInCorso::~RipresaInCorso() {
    corrente = precedente_;
}

Ripresa RipresaCorrente() {
    return corrente;
}

} // namespace events
