/*
 * Writes rows into a temporary simula.MDB, starts the replay and compares the raises it makes with
 * a list. The replay asks a recording double for the key of a row and hands it the raise, so both
 * the lookups and the results can be checked. The rows have to be written before AvviaSimulazione
 * is called. Replay state and installed services are global, hence the reset around each test.
 */
#include "panelcomm/Simulazione.h"
#include "core/GlobaliCore.h"
#include "panelcomm/SimulazioneServizi.h"
#include "platform/Dialogs.h"
#include "platform/LanguageTexts.h"
#include "platform/dao/Dao.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace core;
using namespace panelcomm;
using platform::dao::Database;

namespace {

// Fields follow the order of the braces in the tests. stato is a QVariant so that {} can store a
// NULL, and ora stays free text so that times with and without seconds can be stored.
struct Riga {
    int servId, codPeriferica, settore, tipo, zona;
    const char* ora;
    QDate data;
    QVariant stato;
};

// The defaulted comparison takes in simulato too, so an expected list also checks that each raise
// came while EventoSimulatoInCorso was true.
struct Alzato {
    QString oraData;
    int key, tipo, zona;
    bool simulato;
    bool operator==(const Alzato&) const = default;
};

// Online panels: (ServId, CodPeriferica, sector) -> key; records every raise.
class ServiziRegistrati : public ServiziSimulazione {
public:
    int GetKeyCentrale(int servId, int codPeriferica, int settore) override {
        // Noted before the answer, so lookups that find no panel show up too. Only panel 5 of
        // server 1 has keys: sector 2 gives 12, sector 0 gives 10, area 99 gives 9.
        chieste << QString("%1/%2/%3").arg(servId).arg(codPeriferica).arg(settore);
        if (servId == 1 && codPeriferica == 5) return settore == 99 ? 9 : 10 + settore;
        return -1;
    }
    void EventoAllarme(const QString& oraData, int key, int tipo, int zona) override {
        alzati.push_back({oraData, key, tipo, zona, EventoSimulatoInCorso()});
    }
    QStringList chieste;
    std::vector<Alzato> alzati;
};

class SimulazioneTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetTutto();
        core::PathDati = dir.Path();
        ImpostaServiziSimulazione(&servizi);
        platform::ImpostaDialoghi(&dialoghi);
    }
    void TearDown() override { testsupport::ResetTutto(); }

    void CreaSimula(const std::vector<Riga>& righe) {
        // A failed ASSERT leaves only this helper: the failure is recorded and the calling test
        // goes on.
        ASSERT_TRUE(platform::dao::CreateFromSchema(dir.File("simula.MDB"), SchemaSimula()));
        Database db = Database::Open(dir.File("simula.MDB"));
        ASSERT_TRUE(db.IsOpen());
        for (const Riga& r : righe)
            ASSERT_TRUE(
                db.Execute("INSERT INTO eventi (ServId, CodPeriferica, NumSettore, TipoEvento, NumZona, "
                           "oraEvento, dataEvento, stato, EvAck, OperatoreEvento) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, '0000')",
                           {r.servId, r.codPeriferica, r.settore, r.tipo, r.zona, QString(r.ora),
                            QDateTime(r.data, QTime(0, 0)), r.stato}))
                << db.LastError().Description.toStdString();
        db.Close();
    }

    // One replay step: the 100 line ticks that replay one row.
    void Passo() {
        for (int i = 0; i < 100; ++i)
            SimulaEvento();
    }

    testsupport::TempDir dir;
    ServiziRegistrati servizi;
    platform::DialoghiScriptati dialoghi;
};

const QDate giorno(2024, 3, 7);

TEST_F(SimulazioneTest, ReplaysOneRowPer100CallsAndSkipsWhatIsNotAPanelEvent) {
    CreaSimula({
        {1, 5, 2, 12, 3, "10:15:30", giorno, 1}, // raised
        {1, 5, 2, 30, 3, "10:16", giorno, 1},    // link and command codes 29..49: skipped
        {1, 5, 2, 29, 3, "10:16", giorno, 1},
        {1, 5, 2, 49, 3, "10:16", giorno, 1},
        {1, 5, 2, 12, 3, "10:17", giorno, 0}, // not a received event
        {1, 5, 2, 12, 3, "10:17", giorno, 2},
        {1, 5, 2, 12, 3, "10:17", giorno, {}}, // unreadable stato counts as 0
        {2, 7, 1, 12, 3, "10:18", giorno, 1},  // panel not online
        {1, 5, 40, 50, 4, "09:05", giorno, 1}, // sector above 32: area 99
        {1, 5, 0, 28, 0, "23:59", QDate(2023, 12, 31), 1},
    });
    AvviaSimulazione();
    ASSERT_TRUE(SimulazioneAttiva);

    SimulaEvento(); // the first call of a round replays
    ASSERT_EQ(servizi.alzati.size(), 1u);
    for (int i = 0; i < 99; ++i)
        SimulaEvento();
    EXPECT_EQ(servizi.alzati.size(), 1u);
    for (int riga = 2; riga <= 10; ++riga)
        Passo();

    // Three of the ten rows come through. Seconds are cut from 10:15:30 and the date follows as
    // day, month, year; sector 2 becomes key 12, sector 40 is asked for as 99 and gives key 9.
    // Codes 28 and 50 lie just outside the skipped range on either side.
    const std::vector<Alzato> attesi = {
        {"10:1507032024", 12, 12, 3, true},
        {"09:0507032024", 9, 50, 4, true},
        {"23:5931122023", 10, 28, 0, true},
    };
    EXPECT_EQ(servizi.alzati, attesi);
    EXPECT_TRUE(servizi.chieste.contains("2/7/1"));
    EXPECT_TRUE(servizi.chieste.contains("1/5/99"));
    EXPECT_FALSE(EventoSimulatoInCorso());

    // past the last row the replay ends
    EXPECT_TRUE(SimulazioneAttiva);
    // The replay is still on after the last row; the eleventh round finds no row and switches it
    // off, and the round after that raises nothing.
    Passo();
    EXPECT_FALSE(SimulazioneAttiva);
    Passo();
    EXPECT_EQ(servizi.alzati.size(), 3u);
    EXPECT_TRUE(dialoghi.Chiamate().isEmpty());
}

TEST_F(SimulazioneTest, MissingFileOrTableIsSaidAndLeavesTheReplayOff) {
    AvviaSimulazione();
    EXPECT_FALSE(SimulazioneAttiva);
    ASSERT_EQ(dialoghi.Messaggi().size(), 1);
    EXPECT_EQ(dialoghi.Messaggi()[0], platform::TestiLingua::Istanza().Testo(790));
    EXPECT_FALSE(QFile::exists(dir.File("simula.MDB"))); // never created by the attempt

    {
        Database db = Database::Create(dir.File("simula.MDB"));
        ASSERT_TRUE(db.Execute("CREATE TABLE altro (a SHORT)"));
        db.Close();
    }
    AvviaSimulazione();
    EXPECT_FALSE(SimulazioneAttiva);
    // Messages add up over both attempts: one for the missing file, one for the missing table.
    EXPECT_EQ(dialoghi.Messaggi().size(), 2);
    Passo();
    EXPECT_TRUE(servizi.alzati.empty());
}

TEST_F(SimulazioneTest, EmptyTableShowsText13) {
    CreaSimula({});
    AvviaSimulazione();
    EXPECT_FALSE(SimulazioneAttiva);
    EXPECT_EQ(dialoghi.Messaggi(), QStringList{platform::TestiLingua::Istanza().Testo(13)});
}

TEST_F(SimulazioneTest, StartingAgainReplaysFromTheFirstRow) {
    CreaSimula({{1, 5, 1, 12, 1, "08:00", giorno, 1}, {1, 5, 1, 13, 1, "08:01", giorno, 1}});
    AvviaSimulazione();
    Passo();
    AvviaSimulazione();
    Passo();
    // The second entry would be type 13 if the replay went on from where it stood.
    ASSERT_EQ(servizi.alzati.size(), 2u);
    EXPECT_EQ(servizi.alzati[0].tipo, 12);
    EXPECT_EQ(servizi.alzati[1].tipo, 12);
}

TEST_F(SimulazioneTest, TimeTextOfAStoredRow) {
    EXPECT_EQ(TestoOraDataSimulazione("07:04:59", QDateTime(QDate(2001, 2, 3), QTime(0, 0))),
              "07:0403022001");
    // Hours are padded to two digits and seconds dropped. An hour past 23, a text that is no time
    // and a missing date each give an empty text.
    EXPECT_EQ(TestoOraDataSimulazione("7:04", QDate(2001, 2, 3)), "07:0403022001");
    EXPECT_EQ(TestoOraDataSimulazione("25:04", QDate(2001, 2, 3)), QString());
    EXPECT_EQ(TestoOraDataSimulazione("ore 7", QDate(2001, 2, 3)), QString());
    EXPECT_EQ(TestoOraDataSimulazione("07:04", QVariant()), QString());
}

} // namespace
