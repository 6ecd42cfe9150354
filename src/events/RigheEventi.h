#pragma once
// The rows of table "eventi" of the live event database (events::DbEventi): one row per received
// event, issued command, acknowledgement, login, link or panel on/off-line event. Every row goes
// through ScriviRigaEvento, which stores it with core::UpdateRecordset.
//
// Batches: while a LottoRigheEventi is alive, the rows are written inside one transaction of
// the event database, committed when the outermost batch ends: a burst of events costs one
// durable write instead of one per row, and every row is on disk before the routine that opened
// the batch returns. A commit that fails is rolled back and each row is written again on its
// own, so no row of the batch is lost without a report.
#include <QDate>
#include <QString>

#include <optional>

namespace events {

struct RigaEvento {
    int CodPeriferica = 0;
    int ServId = 0;
    int NumSettore = 0;
    int TipoEvento = 0;
    int NumZona = 0;
    QString OraEvento; // "hh:mm:ss" or "hh:mm"
    QDate DataEvento;
    int Stato = 1; // 1 received, 2 command, 3 remote command of the operator, 4 of the automation
    int EvAck = 0;
    QString OperatoreEvento = QStringLiteral("0000");
    std::optional<int> Jolly; // the origin of a command; left Null by the other writers
};

// Adds the row to events::DbEventi. Where the station keeps the database closed (Slave Server,
// Terminal) it is opened for the write and closed after. False, reported, when the row was not
// stored; inside a batch, true means the row is in the open transaction.
bool ScriviRigaEvento(const RigaEvento& riga);

class LottoRigheEventi {
public:
    LottoRigheEventi();
    ~LottoRigheEventi();
    LottoRigheEventi(const LottoRigheEventi&) = delete;
    LottoRigheEventi& operator=(const LottoRigheEventi&) = delete;
};
// Commits the rows of the open batch now (also what the end of the outermost batch does). False
// when some row could not be stored (reported).
bool ConsolidaRigheEventi();
int RigheInSospeso(); // rows written in the open transaction, not yet committed

// The writers of the event core. Each returns false only when a row that belongs in the table
// was not stored (reported); a case that writes no row returns true.
// A received panel event: the panel's time and date, status 1, the current operator. Nothing
// for a key on a "MON" line (its Server writes it) nor for a replayed event.
bool RegEventoRicevuto(const QString& oraData, int key, int codice, int zona);
// An issued command, on a Server or Slave Server or for a key whose link does not share the
// database: the event code the command maps to for the panel's family, status 2, the command's
// operator and origin; an unmapped command writes nothing.
bool RegComandoInviato(int key, int comando, int zona, const QString& operatore, int origine);
// An output command of the maker's panels: 25 for command 65, 24 for 66, 26 for 68, else 0;
// the status and the operator the caller gives.
bool RegEventoStato(int key, int comando, int zona, int stato, const QString& operatore, int origine);

// The event code of command `comando` on a panel of type `tipoPeriferica`; -1 when the command
// writes no row.
int CodiceEventoComando(int tipoPeriferica, int comando);

void ResetRigheEventi(); // tests: no batch open (an open transaction is rolled back)

} // namespace events
