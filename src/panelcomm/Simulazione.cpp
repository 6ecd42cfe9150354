/*
 * Replays recorded events from the table eventi of simula.MDB as if they were newly decoded
 * alarms. AvviaSimulazione opens the table and stands on its first row; after that one call of
 * SimulaEvento in a hundred handles a row and moves on, until the end of the table or a failure
 * leads to FermaSimulazione. The open database, the position in it, the call counter and the flags
 * are shared by the whole process without a lock, so these functions must not run concurrently.
 */
#include "panelcomm/Simulazione.h"

#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "events/SchemaEventi.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/SimulazioneServizi.h"
#include "panelcomm/Smistamento.h"
#include "platform/Dialogs.h"
#include "platform/LanguageTexts.h"
#include "platform/dao/Dao.h"

#include <QDateTime>

namespace panelcomm {

bool SimulazioneAttiva = false;

namespace {

using platform::dao::Database;
using platform::dao::Recordset;

Database db;
Recordset eventi;
int contatore = 0;       // calls of SimulaEvento, over all lines, 0..99
bool inSimulato = false; // a replayed event is being raised

ServiziSimulazione serviziPredefiniti;
ServiziSimulazione* serviziCorrenti = &serviziPredefiniti;

// Must stay above 1: with 1 the remainder would always be 0 and the test for 1 in SimulaEvento
// would never pass.
constexpr int OgniChiamate = 100;

// The recordset is closed before the database it was opened from.
void Chiudi() {
    eventi.Close();
    db.Close();
}

// A value that does not convert to a number gives `seNullo`, so a row with an unreadable stato
// counts as 0 and is not replayed.
int Intero(const QVariant& v, int seNullo = 0) {
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n : seNullo;
}

// Raises one replayed event with the flag that keeps it out of the event table.
class GuardiaSimulato {
public:
    GuardiaSimulato() { inSimulato = true; }
    // Runs also when the raise throws; a flag left set would make later live events pass for
    // replayed ones. Guards must not be nested, since the inner one would clear the flag for the
    // outer.
    ~GuardiaSimulato() { inSimulato = false; }
    GuardiaSimulato(const GuardiaSimulato&) = delete;
    GuardiaSimulato& operator=(const GuardiaSimulato&) = delete;
};

// Callers build `motivo` from db.LastError() before the call, so the error text is read before
// Chiudi closes the database.
void NonAperto(const QString& motivo) {
    Chiudi();
    SimulazioneAttiva = false;
    core::LogErrore(0, QStringLiteral("AvviaSimulazione: ") + motivo);
    platform::dialoghi().Messaggio(platform::TestiLingua::Istanza().Testo(790), QString(),
                                   platform::IconaMessaggio::Avviso);
}

} // namespace

int ServiziSimulazione::GetKeyCentrale(int servId, int codPeriferica, int settore) {
    return panelcomm::GetKeyCentrale(servId, codPeriferica, settore);
}

void ServiziSimulazione::EventoAllarme(const QString& oraData, int key, int tipoEvento, int numZona) {
    panelcomm::EventoAllarme(oraData, key, tipoEvento, numZona);
}

// The caller keeps ownership, and the object must outlive its use here; nullptr brings the default
// back.
void ImpostaServiziSimulazione(ServiziSimulazione* s) {
    serviziCorrenti = s ? s : &serviziPredefiniti;
}

QString TestoOraDataSimulazione(const QVariant& ora, const QVariant& data) {
    // "hh:mm" or "hh:mm:ss"; the seconds are not part of the replayed text
    const QStringList parti = ora.toString().trimmed().split(QLatin1Char(':'));
    bool okOre = false, okMinuti = false;
    const int ore = parti.value(0).toInt(&okOre);
    const int minuti = parti.value(1).toInt(&okMinuti);
    // Missing parts convert as failures, so "7" is refused, as are four parts or an hour of 25.
    // "7:05:30" with 3 March 2024 gives "07:0503032024"; an empty result tells the caller that the
    // row has no usable time or date.
    const QTime t = okOre && okMinuti && parti.size() <= 3 ? QTime(ore, minuti) : QTime();
    QDate d = data.toDate();
    if (!d.isValid()) d = data.toDateTime().date();
    if (!t.isValid() || !d.isValid()) return {};
    return t.toString(QStringLiteral("hh:mm")) + d.toString(QStringLiteral("ddMMyyyy"));
}

void AvviaSimulazione() {
    try {
        // a replay already running starts again from the first row
        Chiudi();
        SimulazioneAttiva = false;
        const QString path = platform::dao::ResolveFileName(core::PathDati + QStringLiteral("simula.MDB"));
        db = Database::Open(path, true);
        if (!db.IsOpen()) {
            NonAperto(path + QStringLiteral(": ") + db.LastError().Description);
            return;
        }
        if (!db.TableExists(QStringLiteral("eventi"))) {
            NonAperto(path + QStringLiteral(": no table eventi"));
            return;
        }
        eventi = db.OpenRecordset(QStringLiteral("eventi"), platform::dao::RecordsetType::Snapshot);
        if (!eventi.IsOpen()) {
            NonAperto(path + QStringLiteral(": ") + db.LastError().Description);
            return;
        }
        SimulazioneAttiva = true;
        // Both ends at once mean a table without rows: the operator gets a message and the replay
        // stops before it starts.
        if (eventi.Eof() && eventi.Bof()) {
            platform::dialoghi().Messaggio(platform::TestiLingua::Istanza().Testo(13));
            FermaSimulazione();
            return;
        }
        eventi.MoveFirst();
    } catch (...) {
        FermaSimulazione();
        core::LogErrore(0, QStringLiteral("AvviaSimulazione"));
    }
}

void SimulaEvento() {
    // Counts even while no replay runs, and a start does not reset it. Calls 1, 101, 201 and so on
    // do the work, so the first row can wait up to 100 calls after AvviaSimulazione.
    contatore = (contatore + 1) % OgniChiamate;
    if (contatore != 1 || !SimulazioneAttiva) return;
    try {
        if (!eventi.IsOpen() || eventi.Eof()) {
            FermaSimulazione();
            return;
        }
        const int stato = Intero(eventi.Field(QStringLiteral("stato")));
        const int tipo = Intero(eventi.Field(QStringLiteral("TipoEvento")));
        // Types 29 to 49 are left out, while 28 and 50 are replayed. A row left out still uses up
        // its turn.
        if (stato == 1 && (tipo < 29 || tipo > 49)) {
            const QString oraData = TestoOraDataSimulazione(eventi.Field(QStringLiteral("oraevento")),
                                                            eventi.Field(QStringLiteral("dataevento")));
            if (oraData.isEmpty()) {
                core::LogErrore(0, QStringLiteral("SimulaEvento: row without a readable time or date"));
            } else {
                int settore = Intero(eventi.Field(QStringLiteral("NumSettore")));
                // Sector 32 is looked up as it is; 33 and above all become 99.
                if (settore > 32) settore = 99;
                const int key = serviziCorrenti->GetKeyCentrale(
                    Intero(eventi.Field(QStringLiteral("ServId"))),
                    Intero(eventi.Field(QStringLiteral("CodPeriferica"))), settore);
                // A key of 0 or below counts as no panel found, and the row is passed over without
                // a log entry.
                if (key > 0) {
                    // Lives only to the end of this block, so the flag is down again before the
                    // move to the next row.
                    GuardiaSimulato guardia;
                    serviziCorrenti->EventoAllarme(oraData, key, tipo,
                                                   Intero(eventi.Field(QStringLiteral("numzona"))));
                }
            }
        }
        // whatever the row held
        if (!eventi.MoveNext() && !eventi.Eof()) {
            // a table that cannot be read further would fail on every tick: stop here
            core::LogErrore(eventi.LastError().Number, QStringLiteral("SimulaEvento"));
            // Reaching the end is not treated as a failure: the Eof test at the next turn ends the
            // replay, so SimulazioneAttiva stays true until then.
            FermaSimulazione();
        }
    } catch (...) {
        core::LogErrore(0, QStringLiteral("SimulaEvento"));
        // Without the stop, an exception raised before MoveNext would leave the same row current,
        // to be replayed again at each turn.
        FermaSimulazione();
    }
}

// Leaves the call counter as it is; a later start opens the table anew and begins at the first
// row.
void FermaSimulazione() {
    Chiudi();
    SimulazioneAttiva = false;
}

bool EventoSimulatoInCorso() {
    return inSimulato;
}

platform::dao::Schema SchemaSimula() {
    // the same table as the live event database, so stored rows can be copied in as they are
    platform::dao::Schema s = events::SchemaEqarn();
    s.FileName = QStringLiteral("simula.MDB");
    return s;
}

void ResetSimulazione() {
    FermaSimulazione();
    // With the counter at 0, the first SimulaEvento call after a start handles a row at once.
    contatore = 0;
    inSimulato = false;
    serviziCorrenti = &serviziPredefiniti;
}

} // namespace panelcomm
