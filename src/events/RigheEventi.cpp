#include "events/RigheEventi.h"

#include "events/DbEventi.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "core/Utilita.h"
#include "events/CodiciEvento.h"
#include "events/OraeData.h"
#include "events/StatiEvento.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/TipiLink.h"
#include "operators/ServiziOperatori.h"
#include "panels/RecordPeriferica.h"
#include "panels/TipiPeriferica.h"
#include "platform/Clock.h"

#include <QVector>

namespace events {

namespace {

using platform::dao::ErrLocked;

int profondita = 0;              // batches open
bool inTransazione = false;      // the batch's transaction is open on events::DbEventi
platform::dao::Database dbLotto; // the handle the transaction was opened on
QVector<RigaEvento> inSospeso;   // rows of the open transaction

QString Operatore(const QString& codice) {
    const QString c = codice.trimmed();
    return c.isEmpty() ? QStringLiteral("0000") : c;
}

QString OperatoreCorrente() {
    return Operatore(operators::OperatoreCorrente.CodOperatore);
}

// Adds the row to the open recordset. False when it was not stored (UpdateRecordset reports).
bool Aggiungi(platform::dao::Recordset& rs, const RigaEvento& r) {
    bool ok = rs.AddNew();
    ok = ok && rs.SetField(QStringLiteral("CodPeriferica"), r.CodPeriferica);
    ok = ok && rs.SetField(QStringLiteral("ServId"), r.ServId);
    ok = ok && rs.SetField(QStringLiteral("NumSettore"), r.NumSettore);
    ok = ok && rs.SetField(QStringLiteral("TipoEvento"), r.TipoEvento);
    ok = ok && rs.SetField(QStringLiteral("NumZona"), r.NumZona);
    ok = ok && rs.SetField(QStringLiteral("oraEvento"), r.OraEvento);
    ok = ok && rs.SetField(QStringLiteral("dataEvento"), r.DataEvento);
    ok = ok && rs.SetField(QStringLiteral("stato"), r.Stato);
    ok = ok && rs.SetField(QStringLiteral("EvAck"), r.EvAck);
    ok = ok && rs.SetField(QStringLiteral("OperatoreEvento"), r.OperatoreEvento);
    if (ok && r.Jolly) ok = rs.SetField(QStringLiteral("Jolly"), *r.Jolly);
    if (!ok) {
        core::LogErrore(rs.LastError().Number, QStringLiteral("ScriviRigaEvento"));
        if (rs.IsOpen()) rs.CancelUpdate();
        return false;
    }
    return core::UpdateRecordset(rs);
}

// One row in its own write: durable when this returns true.
bool ScriviSingola(const RigaEvento& r) {
    const bool apri = !events::DbEventi.IsOpen();
    if (apri) {
        if (const platform::dao::DaoError e = events::ApriDbEventi()) {
            core::LogErrore(e.Number, QStringLiteral("ScriviRigaEvento: ") + e.Description);
            return false;
        }
    }
    const bool ok = Aggiungi(events::DbEventi.Eventi, r);
    if (apri) events::ChiudiDbEventi();
    return ok;
}

bool CommitConRiprova(platform::dao::Database& db) {
    for (int tentativo = 1;; ++tentativo) {
        if (db.CommitTrans()) return true;
        if (db.LastError().Number != ErrLocked || tentativo >= core::MaxTentativiUpdate) return false;
    }
}

RigaEvento RigaDellaKey(const panelcomm::RecordCentraleOnLine& c, int key) {
    RigaEvento r;
    const panels::RecordPeriferica* p = PerifericaKey(key);
    r.CodPeriferica = c.CodPeriferica;
    r.ServId = p ? p->ServId : c.ServId;
    r.NumSettore = c.NumSettore;
    return r;
}

} // namespace

LottoRigheEventi::LottoRigheEventi() {
    ++profondita;
}

LottoRigheEventi::~LottoRigheEventi() {
    if (--profondita == 0) ConsolidaRigheEventi();
}

int RigheInSospeso() {
    return int(inSospeso.size());
}

bool ConsolidaRigheEventi() {
    if (!inTransazione) return true;
    inTransazione = false;
    const QVector<RigaEvento> righe = std::move(inSospeso);
    inSospeso.clear();
    // The handle may have been closed meanwhile, which rolls the transaction back.
    const bool stesso =
        events::DbEventi.IsOpen() && dbLotto.IsOpen() && events::DbEventi.Db.Path() == dbLotto.Path();
    if (stesso && CommitConRiprova(dbLotto)) {
        dbLotto = platform::dao::Database();
        return true;
    }
    const int numero = dbLotto.LastError().Number;
    if (dbLotto.IsOpen()) dbLotto.Rollback();
    dbLotto = platform::dao::Database();
    core::LogErrore(
        numero,
        QStringLiteral("ConsolidaRigheEventi: the batch of %1 rows is written row by row").arg(righe.size()));
    int perse = 0;
    for (const RigaEvento& r : righe)
        if (!ScriviSingola(r)) ++perse;
    if (perse > 0)
        core::LogErrore(numero, QStringLiteral("ConsolidaRigheEventi: %1 event rows not stored").arg(perse));
    return perse == 0;
}

bool ScriviRigaEvento(const RigaEvento& riga) {
    // The database closed under the batch took its transaction with it: settle that first.
    if (inTransazione && !dbLotto.IsOpen()) ConsolidaRigheEventi();
    if (profondita > 0 && events::DbEventi.IsOpen()) {
        if (!inTransazione && events::DbEventi.Db.BeginTrans()) {
            inTransazione = true;
            dbLotto = events::DbEventi.Db;
        }
        if (inTransazione) {
            if (Aggiungi(events::DbEventi.Eventi, riga)) {
                inSospeso.append(riga);
                return true;
            }
            // A failed write may have ended the transaction: settle the batch, then give the
            // row one more try on its own.
            ConsolidaRigheEventi();
            return ScriviSingola(riga);
        }
    }
    return ScriviSingola(riga);
}

bool RegEventoRicevuto(const QString& oraData, int key, int codice, int zona) {
    // A replayed event must never reach the live archive.
    if (panelcomm::EventoSimulatoInCorso()) return true;
    const panelcomm::RecordCentraleOnLine* c = KeyOnLine(key);
    if (!c) {
        core::LogErrore(
            0, QStringLiteral("RegEventoRicevuto: key %1 is not in the online table (code %2, zone %3)")
                   .arg(key)
                   .arg(codice)
                   .arg(zona));
        return false;
    }
    if (c->TipoLinea == links::TipoLink::MON) return true;
    QTime ora;
    QDate data;
    GetOraeData(oraData, ora, data);
    RigaEvento r = RigaDellaKey(*c, key);
    r.TipoEvento = codice;
    r.NumZona = zona;
    r.OraEvento = ora.toString(QStringLiteral("hh:mm:ss"));
    r.DataEvento = data;
    r.Stato = 1;
    r.OperatoreEvento = OperatoreCorrente();
    return ScriviRigaEvento(r);
}

int CodiceEventoComando(int tipo, int comando) {
    struct Voce {
        int comando, evento;
    };
    auto cerca = [comando](std::initializer_list<Voce> tabella) {
        for (const Voce& v : tabella)
            if (v.comando == comando) return v.evento;
        return -1;
    };
    if (panels::IsZentar(tipo))
        return cerca({{1, 4},
                      {2, 5},
                      {3, 20},
                      {4, 59},
                      {5, 13},
                      {6, 60},
                      {7, 61},
                      {8, 10},
                      {9, 50},
                      {10, 24},
                      {11, 25}});
    if (panels::IsTarvesco(tipo)) return cerca({{12, 13}, {13, 39}, {16, 10}, {17, 50}, {26, 51}, {27, 52}});
    if (panels::IsVendrasol(tipo))
        return cerca({{51, 63},
                      {52, 71},
                      {53, 107},
                      {54, 39},
                      {55, 119},
                      {56, 99},
                      {57, 104},
                      {58, 110},
                      {59, 105},
                      {60, 106},
                      {61, 121},
                      {62, 24},
                      {63, 13},
                      {64, 24}});
    if (panels::IsTipo12(tipo)) return comando == 81 ? 39 : 0;
    return cerca({{1, 20}, {2, 4}, {3, 5}, {4, 6}, {6, 10}, {7, 7}, {11, 41}, {31, 24}, {32, 25}, {71, 120}});
}

bool RegComandoInviato(int key, int comando, int zona, const QString& operatore, int origine) {
    const panelcomm::RecordCentraleOnLine* c = KeyOnLine(key);
    if (!c) {
        core::LogErrore(0, QStringLiteral("RegComandoInviato: key %1 is not in the online table (command %2)")
                               .arg(key)
                               .arg(comando));
        return false;
    }
    const int ruolo = links::WksLocale.TipoWKS;
    // the key's station link, when it does not share this station's database, has no other writer
    const bool remoto = links::IsLinkRemoto(c->NodoLink, c->SlotLink) != 0;
    if (ruolo != links::Server && ruolo != links::SlaveServer && !remoto) return true;
    const int tipo = TipoPerifericaKey(key);
    const int evento = CodiceEventoComando(tipo, comando);
    if (evento < 0) return true;
    const bool altraFamiglia = !panels::IsZentar(tipo) && !panels::IsTarvesco(tipo) &&
                               !panels::IsVendrasol(tipo) && !panels::IsTipo12(tipo);
    RigaEvento r = RigaDellaKey(*c, key);
    r.TipoEvento = evento;
    // the outputs of the maker's panels are numbered after its five remote commands
    r.NumZona = altraFamiglia && (comando == 31 || comando == 32) ? zona + 5 : zona;
    const QDateTime adesso = platform::Clock::Now();
    r.OraEvento = adesso.time().toString(QStringLiteral("hh:mm"));
    r.DataEvento = adesso.date();
    r.Stato = 2;
    r.OperatoreEvento = Operatore(operatore);
    r.Jolly = origine;
    return ScriviRigaEvento(r);
}

bool RegEventoStato(int key, int comando, int zona, int stato, const QString& operatore, int origine) {
    const panelcomm::RecordCentraleOnLine* c = KeyOnLine(key);
    if (!c) {
        core::LogErrore(0, QStringLiteral("RegEventoStato: key %1 is not in the online table (command %2)")
                               .arg(key)
                               .arg(comando));
        return false;
    }
    RigaEvento r = RigaDellaKey(*c, key);
    r.TipoEvento = comando == 65 ? 25 : comando == 66 ? 24 : comando == 68 ? 26 : 0;
    r.NumZona = zona;
    const QDateTime adesso = platform::Clock::Now();
    r.OraEvento = adesso.time().toString(QStringLiteral("hh:mm"));
    r.DataEvento = adesso.date();
    r.Stato = stato;
    r.OperatoreEvento = Operatore(operatore);
    r.Jolly = origine;
    return ScriviRigaEvento(r);
}

void ResetRigheEventi() {
    if (inTransazione && dbLotto.IsOpen()) dbLotto.Rollback();
    inTransazione = false;
    dbLotto = platform::dao::Database();
    inSospeso.clear();
    profondita = 0;
}

} // namespace events
