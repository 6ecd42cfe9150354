// QRM.MDB message texts and the langmorl.MDB event texts, on real database files.
#include "panelcomm/DecodificaTabelle.h"
#include "core/GlobaliCore.h"
#include "panelcomm/SchemiDecodifica.h"
#include "platform/ErrorLog.h"
#include "platform/dao/Dao.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace panelcomm;

// Gives each test clean globals and a temporary directory of its own. Both base paths point there,
// so the databases a test creates under dir are the ones the loaders find.
class TabelleDecodifica : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetTutto();
        core::PathBase = dir.Path();
        core::PathDati = dir.Path();
        platform::ErrorLog::SetFile(dir.File("corvel.log"));
    }
    void TearDown() override { testsupport::ResetTutto(); }
    QString Log() const {
        QFile f(dir.File("corvel.log"));
        // An unopened log reads as an empty text, so a contains() check then fails instead of
        // stopping the test.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    testsupport::TempDir dir;
};

TEST_F(TabelleDecodifica, QrmRowsGiveTheirTextsAndNullsKeepTheDefault) {
    ASSERT_TRUE(platform::dao::CreateFromSchema(dir.File("QRM.MDB"), SchemaQRM()));
    auto db = platform::dao::Database::Open(dir.File("QRM.MDB"));
    ASSERT_TRUE(db.Execute("INSERT INTO MessaggiQRM (MessaggioQRM) VALUES (?)", {QStringLiteral("uno")}));
    ASSERT_TRUE(db.Execute("INSERT INTO MessaggiQRM (MessaggioQRM) VALUES (NULL)"));
    ASSERT_TRUE(db.Execute("INSERT INTO MessaggiQRM (MessaggioQRM) VALUES (?)", {QStringLiteral("tre")}));
    db.Close();
    LoadMessaggiQRM();
    // The rows land in insertion order from index 1. Row 2 holds NULL and entry 28 has no row, so
    // both keep the eight-ones default.
    EXPECT_EQ(MessaggiQRM[1], "uno");
    EXPECT_EQ(MessaggiQRM[2], "11111111");
    EXPECT_EQ(MessaggiQRM[3], "tre");
    EXPECT_EQ(MessaggiQRM[28], "11111111");

    MessaggiQRM[28] = QStringLiteral("ultimo");
    SaveMessaggiQRM();
    // Clears the texts in memory, so what the second load shows can come from the saved file
    // alone.
    ResetTabelleDecodifica();
    LoadMessaggiQRM();
    EXPECT_EQ(MessaggiQRM[1], "uno");
    EXPECT_EQ(MessaggiQRM[2], "11111111"); // written back as its text
    EXPECT_EQ(MessaggiQRM[28], "ultimo");
}

TEST_F(TabelleDecodifica, EmptyOrMissingQrmIsReportedAndKeepsTheDefaults) {
    // The first load runs with no file, the second with a table that has no rows; the log tells
    // the two apart.
    LoadMessaggiQRM();
    EXPECT_TRUE(Log().contains("Error loading QRM mdb"));
    ASSERT_TRUE(platform::dao::CreateFromSchema(dir.File("QRM.MDB"), SchemaQRM()));
    LoadMessaggiQRM();
    EXPECT_TRUE(Log().contains("QRM.mdb empty!"));
    EXPECT_EQ(MessaggiQRM[1], "11111111");
}

TEST_F(TabelleDecodifica, MorlivoTextsOfOneLanguage) {
    ASSERT_TRUE(platform::dao::CreateFromSchema(dir.File("langmorl.MDB"), SchemaLangmorl()));
    auto db = platform::dao::Database::Open(dir.File("langmorl.MDB"));
    ASSERT_TRUE(db.Execute("INSERT INTO evid (eventcode, outputevid1, outputevid2) VALUES (600, ?, ?)",
                           {QStringLiteral("  Allarme  "), QStringLiteral("Alarm")}));
    ASSERT_TRUE(db.Execute("INSERT INTO evid (eventcode, outputevid1) VALUES (999, 'Fine')"));
    ASSERT_TRUE(db.Execute("INSERT INTO evid (eventcode, outputevid1) VALUES (1000, 'Fuori')"));
    ASSERT_TRUE(db.Execute("INSERT INTO evid (eventcode, outputevid1) VALUES (NULL, 'Nessuno')"));
    db.Close();
    LoadMorlivo(1);
    // The index is the event code minus 600: 600 goes to 0 and 999 to 399. The rows with code 1000
    // and NULL stand for codes outside that range. The blanks around Allarme are trimmed.
    EXPECT_EQ(TestiEventiMorlivo[0], "Allarme");
    EXPECT_EQ(TestiEventiMorlivo[399], "Fine");
    LoadMorlivo(2);
    EXPECT_EQ(TestiEventiMorlivo[0], "Alarm");
    EXPECT_EQ(TestiEventiMorlivo[399], "Fine"); // no text in language 2: kept
}

} // namespace
