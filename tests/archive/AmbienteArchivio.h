/*
 * Gives each archive test a private data folder and a known global state, then helpers to fill and
 * read event databases there. SetUp resets the program's globals, points them at the temporary
 * folder and sets today's date; a derived fixture calls it before its own setup. Database creates
 * a file when needed and passes the rows to Aggiungi, Righe reads them back as strings that tests
 * compare, and Log returns what the error log holds. The state lives in globals, so TearDown
 * resets it again.
 */
#pragma once
// Fixture of the archive tests: program and data folder in a temp dir, the language texts of
// data/lingue, the default print layout, a lean event code table, two panels and an event
// database filled by the test.
#include "archive/ArchivioAutomatico.h"
#include "archive/RicercaArchivio.h"
#include "core/GlobaliCore.h"
#include "events/DbEventi.h"
#include "events/GlobaliEventi.h"
#include "events/SchemaEventi.h"
#include "panels/GlobaliPeriferiche.h"
#include "platform/Clock.h"
#include "platform/DialoghiScriptati.h"
#include "platform/Dialogs.h"
#include "platform/ErrorLog.h"
#include "platform/LanguageTexts.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Schema.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace testarchivio {

// The defaults let a test give only date and time: {2026-03-29, "10:00:00"} is code 12 from panel
// 1 of ServId 1. The other arguments are positional, with zone before code, so a sixth argument
// sets the zone.
struct Evento {
    Evento(QDate d, QString o, int s = 1, int p = 1, int se = 0, int z = 0, int c = 12, int st = 1,
           QString op = "0000", QVariant j = {}, int ack = 0)
        : data(d), ora(o), servId(s), codPeriferica(p), settore(se), zona(z), codice(c), stato(st),
          operatore(op), jolly(j), evAck(ack) {}
    QDate data;
    QString ora;
    int servId, codPeriferica, settore, zona, codice, stato;
    QString operatore;
    QVariant jolly;
    int evAck;
};

class AmbienteArchivio : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetTutto();
        core::PathBase = dir.Path();
        core::PathDati = dir.Path() + "dati/";
        QDir().mkpath(core::PathDati);
        platform::ErrorLog::SetFile(dir.File("corvel.log"));
        platform::ImpostaDialoghi(&dialoghi);
        core::OpzioneStampa1 = core::OpzioneStampa2 = core::OpzioneStampa3 = 0;
        core::OpzioneStampa4 = QStringLiteral(" ");
        core::ColonneStampa = {1, 1, 1, 1, 0};
        core::PosColonneStampa = {20, 11, 14, 11};
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        // Rows dated up to 31 March count as old and those of 1 April as today's. The day is a
        // Wednesday, so a weekly transfer falls next on Monday 6 April.
        platform::Clock::SetNow(QDateTime(QDate(2026, 4, 1), QTime(9, 0, 0)));
        // Indexed directly by event code: 126 entries make 125 a valid index, and entry 0 stays at
        // its defaults.
        events::CodiciEvento = QVector<events::RecordCodEvento>(126);
        events::MaxCodEvento = 125;
        for (int c = 1; c <= 125; ++c) {
            events::CodiciEvento[c].CodEvento = c;
            events::CodiciEvento[c].EventodiCentrale = c == 12 || c == 21;
            events::CodiciEvento[c].EventoinArchivio = c == 12 || c == 21 || c == 38;
        }
        // Panels count from 1, so two panels need three entries.
        panels::ListaPeriferiche.resize(3);
        panels::NumPeriferiche = 2;
        for (int i = 1; i <= 2; ++i) {
            panels::ListaPeriferiche[i].ServId = 1;
            panels::ListaPeriferiche[i].CodPeriferica = i;
            panels::ListaPeriferiche[i].descrizione = QStringLiteral("Pannello %1").arg(i);
            panels::ListaPeriferiche[i].IndiceLista = i;
        }
        panels::ListaPeriferiche[2].tipo = 1; // with sectors
    }
    // Runs while dir and dialoghi still exist, because the globals hold paths into the one and a
    // pointer to the other.
    void TearDown() override { testsupport::ResetTutto(); }

    QString Dati(const QString& f) const { return core::PathDati + f; }

    // An event database `nome` of the data folder with the rows.
    void Database(const QString& nome, const QVector<Evento>& righe) {
        platform::dao::Schema s = events::SchemaEqarn();
        // The same events schema serves under any file name, live database or history alike.
        s.FileName = nome;
        // An existing file keeps its rows and gains the new ones; a test that loops removes it
        // first to start afresh.
        if (!QFile::exists(Dati(nome))) {
            ASSERT_TRUE(platform::dao::CreateFromSchema(Dati(nome), s));
        }
        Aggiungi(nome, righe);
    }
    void Aggiungi(const QString& nome, const QVector<Evento>& righe) {
        platform::dao::Database db = platform::dao::Database::Open(Dati(nome));
        ASSERT_TRUE(db.IsOpen());
        ASSERT_TRUE(db.BeginTrans());
        // Values are bound by position, so their order must follow the column list, where the code
        // comes before the zone. A failed insert returns before the commit.
        for (const Evento& e : righe)
            ASSERT_TRUE(
                db.Execute("INSERT INTO eventi (CodPeriferica, ServId, NumSettore, TipoEvento, NumZona, "
                           "oraEvento, dataEvento, stato, EvAck, OperatoreEvento, Jolly) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           {e.codPeriferica, e.servId, e.settore, e.codice, e.zona, e.ora, e.data, e.stato,
                            e.evAck, e.operatore, e.jolly}))
                << db.LastError().Description.toStdString();
        ASSERT_TRUE(db.CommitTrans());
    }
    // Rows of table eventi of `nome` as "yyyy-MM-dd hh:mm:ss code", in rowid order.
    QStringList Righe(const QString& nome) {
        QStringList out;
        platform::dao::Database db = platform::dao::Database::Open(Dati(nome), true);
        // The marker keeps a file that can't be opened from comparing equal to an empty table.
        if (!db.IsOpen()) return {"(unreadable)"};
        platform::dao::Recordset rs = db.OpenRecordset("eventi", platform::dao::RecordsetType::Snapshot);
        for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext())
            out << rs.Field("dataEvento").toDate().toString("yyyy-MM-dd") + " " +
                       rs.Field("oraEvento").toString() + " " + rs.Field("TipoEvento").toString();
        return out;
    }
    QString Log() const {
        // If the log was never written, the open fails and the result is an empty string.
        QFile f(dir.File("corvel.log"));
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }

    testsupport::TempDir dir;
    platform::DialoghiScriptati dialoghi;
};

} // namespace testarchivio
