#include "events/AttivazioniRegistrate.h"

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

bool TrovaRiga(platform::dao::Database& db, const QString& select, const QVariantList& parametri) {
    platform::dao::Recordset rs = db.OpenRecordset(select, platform::dao::RecordsetType::Snapshot, parametri);
    const bool trovata = rs.IsOpen() && !rs.LastError() && rs.RecordCount() > 0;
    rs.Close();
    return trovata;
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
        proprio = platform::dao::Database::Open(FileDbEventi(), true);
        if (!proprio.IsOpen()) return Ripresa::Nuova;
        db = &proprio;
    }
    const auto ack = [&] {
        return ackInAttesa() ||
               TrovaRiga(*db,
                         QStringLiteral(
                             "SELECT EvAck FROM eventi WHERE ServId = ? AND CodPeriferica = ? AND "
                             "(dataEvento > ? OR (dataEvento = ? AND oraEvento >= ?)) AND NumSettore = ? AND "
                             "EvAck = ? AND NumZona = ? LIMIT 1"),
                         {c->ServId, c->CodPeriferica, data, data, testoOra, c->NumSettore, codice, zona});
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
                   {servId, c->CodPeriferica, data, testoOra, c->NumSettore, codice, zona})) {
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
