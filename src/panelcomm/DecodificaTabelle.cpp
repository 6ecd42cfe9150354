/*
 * Keeps two global text tables filled from databases: the QRM messages, which can also be saved
 * back, and the event texts of one language. Rows of the QRM table have no number, so their order
 * alone ties them to an index, whereas the language table is keyed by event code. Loading logs its
 * errors and leaves usable tables behind, with default or earlier texts where nothing was read.
 */
#include "panelcomm/DecodificaTabelle.h"

#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "panelcomm/SchemiDecodifica.h"
#include "platform/PrimoErrore.h"
#include "platform/dao/Dao.h"

namespace panelcomm {

namespace {

const QString TestoQRMPredefinito = QStringLiteral("11111111");

// One entry more than there are messages, so that message i sits at index i; entry 0 is unused and
// empty.
QVector<QString> MessaggiIniziali() {
    QVector<QString> m(NumMessaggiQRM + 1, TestoQRMPredefinito);
    m[0].clear();
    return m;
}

QString FileQRM() {
    return platform::dao::ResolveFileName(core::PathDati + QStringLiteral("QRM.MDB"));
}

} // namespace

// Must stay below TestoQRMPredefinito: MessaggiIniziali reads that string, and the globals of a
// file are initialised in the order of their definitions.
QVector<QString> MessaggiQRM = MessaggiIniziali();
QVector<QString> TestiEventiMorlivo(NumTestiMorlivo);

namespace {
void Predefiniti() {
    MessaggiQRM = MessaggiIniziali();
}
} // namespace

platform::dao::Schema SchemaQRM() {
    platform::dao::Schema s;
    s.FileName = QStringLiteral("QRM.MDB");
    s.Statements << QStringLiteral("CREATE TABLE MessaggiQRM (MessaggioQRM TEXT(255))");
    return s;
}

platform::dao::Schema SchemaLangmorl() {
    platform::dao::Schema s;
    s.FileName = QStringLiteral("langmorl.MDB");
    // LoadMorlivo builds its column name in the same way, so the two patterns must change
    // together.
    QString t = QStringLiteral("CREATE TABLE evid (eventcode INTEGER");
    for (int l = 1; l <= NumLingueMorlivo; ++l)
        t += QStringLiteral(", outputevid%1 TEXT(255)").arg(l);
    s.Statements << t + QLatin1Char(')');
    return s;
}

// The defaults are put back first, so a failed open leaves no texts of an earlier load. If reading
// stops midway, the rows already read are kept.
void LoadMessaggiQRM() {
    Predefiniti();
    platform::dao::Database db = platform::dao::Database::Open(FileQRM(), true);
    if (!db.IsOpen()) {
        core::LogErrore(db.LastError().Number, QStringLiteral("Error loading QRM mdb"));
        return;
    }
    platform::dao::Recordset rs =
        db.OpenRecordset(QStringLiteral("MessaggiQRM"), platform::dao::RecordsetType::Table);
    if (!rs.IsOpen()) {
        core::LogErrore(db.LastError().Number, QStringLiteral("Error loading QRM mdb"));
    } else if (rs.RecordCount() == 0) {
        core::LogErrore(0, QStringLiteral("QRM.mdb empty!"));
    } else {
        bool ok = rs.MoveFirst();
        // A table of 5 rows fills texts 1 to 5 and leaves 6 to 28 at the default; rows after the
        // 28th are not read.
        for (int i = 1; i <= NumMessaggiQRM && ok && !rs.Eof(); ++i, ok = rs.MoveNext()) {
            const QVariant v = rs.Field(QStringLiteral("MessaggioQRM"));
            if (!v.isNull()) MessaggiQRM[i] = v.toString();
        }
        if (rs.LastError()) core::LogErrore(rs.LastError().Number, QStringLiteral("Error loading QRM mdb"));
    }
    rs.Close();
    db.Close();
}

void SaveMessaggiQRM() {
    // The loop below indexes up to NumMessaggiQRM, so a shorter vector is replaced by the
    // defaults, and these are then what gets saved.
    if (MessaggiQRM.size() <= NumMessaggiQRM) Predefiniti();
    platform::PrimoErrore errore;
    platform::dao::Database db = platform::dao::Database::Open(FileQRM());
    if (!db.IsOpen()) {
        core::LogErrore(db.LastError().Number, QStringLiteral("error saving QRM messages"));
        return;
    }
    platform::dao::Recordset rs =
        db.OpenRecordset(QStringLiteral("MessaggiQRM"), platform::dao::RecordsetType::Table);
    if (!rs.IsOpen()) {
        core::LogErrore(db.LastError().Number, QStringLiteral("error saving QRM messages"));
        db.Close();
        return;
    }
    bool riga = rs.RecordCount() > 0 && rs.MoveFirst();
    // Existing rows are overwritten in order and missing ones added: with 10 rows in the table,
    // texts 1 to 10 are edits and 11 to 28 are new rows. An error is noted and the loop goes on,
    // to be reported after closing.
    for (int i = 1; i <= NumMessaggiQRM; ++i) {
        const bool nuova = !riga || rs.Eof();
        if (!(nuova ? rs.AddNew() : rs.Edit())) errore.Nota(rs.LastError());
        if (!rs.SetField(QStringLiteral("MessaggioQRM"), MessaggiQRM[i])) errore.Nota(rs.LastError());
        if (!rs.Update()) errore.Nota(rs.LastError());
        // After the first added row `riga` stays false, so the remaining texts are added too,
        // without moving the cursor.
        riga = !nuova && rs.MoveNext();
    }
    rs.Close();
    db.Close();
    errore.Riporta(QStringLiteral("error saving QRM messages"));
}

void LoadMorlivo(int lingua) {
    // Done before any early return, so that the table has its 400 entries even when nothing can be
    // loaded.
    if (TestiEventiMorlivo.size() != NumTestiMorlivo) TestiEventiMorlivo = QVector<QString>(NumTestiMorlivo);
    if (lingua < 1 || lingua > NumLingueMorlivo) {
        core::LogErrore(0, QStringLiteral("LoadMorlivo"));
        return;
    }
    platform::dao::Database db = platform::dao::Database::Open(
        platform::dao::ResolveFileName(core::PathBase + QStringLiteral("langmorl.MDB")), true);
    if (!db.IsOpen()) {
        core::LogErrore(db.LastError().Number, QStringLiteral("LoadMorlivo"));
        return;
    }
    // The column comes from the language number alone, never from outside text.
    const QString colonna = QStringLiteral("outputevid%1").arg(lingua);
    platform::dao::Recordset rs =
        db.OpenRecordset(QStringLiteral("evid"), platform::dao::RecordsetType::Snapshot);
    platform::PrimoErrore errore;
    if (!rs.IsOpen()) errore.Nota(db.LastError());
    for (bool ok = rs.IsOpen() && rs.RecordCount() > 0 && rs.MoveFirst(); ok && !rs.Eof();
         ok = rs.MoveNext()) {
        const int codice = rs.Field(QStringLiteral("eventcode")).toInt();
        const QVariant testo = rs.Field(colonna);
        // Tested before the values are used: a failed read ends the loop without storing that row,
        // while texts stored from earlier rows remain.
        if (rs.LastError()) {
            errore.Nota(rs.LastError());
            break;
        }
        // Code 600 goes to index 0 and 999 to index 399; other codes are skipped. A Null leaves
        // the entry as it was.
        if (codice >= PrimoEventoMorlivo && codice < PrimoEventoMorlivo + NumTestiMorlivo && !testo.isNull())
            TestiEventiMorlivo[codice - PrimoEventoMorlivo] = testo.toString().trimmed();
    }
    rs.Close();
    db.Close();
    errore.Riporta(QStringLiteral("LoadMorlivo"));
}

void ResetTabelleDecodifica() {
    Predefiniti();
    TestiEventiMorlivo = QVector<QString>(NumTestiMorlivo);
}

} // namespace panelcomm
