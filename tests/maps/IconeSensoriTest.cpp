// The sensor icon set in "cfgico.mdb": what a save writes, what a load reads back, and the pictures
// the types show for missing, short and unreadable file names.
#include "core/GlobaliCore.h"
#include "maps/ServiziMappe.h"
#include "platform/ErrorLog.h"
#include "platform/dao/Dao.h"
#include "support/LogErrori.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using namespace maps;
namespace dao = platform::dao;

namespace {

// Each test works in its own temporary data folder, with an empty icon table made from the schema
// and a log file that can be read back. Rows are seeded with Esegui and pictures with Immagine,
// then LoadIcone, saveicone or CaricaFileIcona runs on the global icon set, and Righe, the set and
// the log show the result. Paths and sets are global, so they are reset both before and after each
// test.
class IconeSensoriTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetTutto();
        // The trailing slash is needed, because the file and folder names are appended to it
        // directly.
        core::PathDati = dir.Path() + "dati/";
        QDir().mkpath(core::PathDati + "map");
        QDir().mkpath(core::PathDati + "icons");
        platform::ErrorLog::SetFile(dir.File("corvel.log"));
        ASSERT_TRUE(dao::CreateFromSchema(Db(), SchemaCfgIco()));
    }
    void TearDown() override { testsupport::ResetTutto(); }
    QString Db() const { return core::PathDati + "cfgico.mdb"; }
    QStringList Log() const { return testsupport::TestiLogErrori(dir.File("corvel.log")); }
    void Esegui(const QString& sql, const QVariantList& p = {}) {
        auto db = dao::Database::Open(Db());
        // A failed assertion in a helper leaves the helper, not the test, so the test would go on
        // with its rows missing.
        ASSERT_TRUE(db.Execute(sql, p)) << db.LastError().Description.toStdString();
        db.Close();
    }
    // Rows of the set as stored: "slot|file|description" in slot order.
    QStringList Righe(int tipo) {
        QStringList r;
        auto db = dao::Database::Open(Db(), true);
        auto rs = db.OpenRecordset("SELECT * FROM icone WHERE tipo=? ORDER BY idIcone",
                                   dao::RecordsetType::Snapshot, {tipo});
        // The check for an open recordset makes a table that cannot be read come back as an empty
        // list, which the size checks then catch.
        for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext())
            r << rs.Field("idIcone").toString() + "|" + rs.Field("FileIcone").toString() + "|" +
                     rs.Field("Descrizione").toString();
        return r;
    }
    void Immagine(const QString& relativo) {
        // One flat colour, so any pixel identifies the picture after a round trip. The format
        // follows the extension of the name, and those used here keep the colour exactly.
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(QColor(10, 200, 30));
        ASSERT_TRUE(img.save(core::PathDati + relativo));
    }
    testsupport::TempDir dir;
};

} // namespace

// The set has 63 slots, 0 to 62, and a save writes a row for the empty ones too. One row exists
// before the save, for slot 7, and must be changed in place. A second save that inserted instead
// of editing would leave more than 63 rows.
TEST_F(IconeSensoriTest, SaveWritesEverySlotOnceAndLoadReadsItBack) {
    // A row of another set, to show that the save selects by set.
    Esegui("INSERT INTO icone (tipo, idIcone, FileIcone, Descrizione) VALUES (3, 4, 'stato.ico', 'Stato')");
    Esegui(
        "INSERT INTO icone (tipo, idIcone, FileIcone, Descrizione) VALUES (2, 7, 'vecchia.bmp', 'Vecchia')");
    Immagine("map/porta.png");
    Immagine("icons/stato.ico"); // the state set is loaded with the sensor types
    IconeSensori[7].Descrizione = "Porta";
    IconeSensori[7].FileIcone = "porta.png";
    IconeSensori[62].Descrizione = "Ultimo";
    saveicone(TipoIconeSensori);
    saveicone(TipoIconeSensori); // a second save edits the rows it wrote

    const QStringList righe = Righe(2);
    ASSERT_EQ(righe.size(), 63);
    EXPECT_EQ(righe[0], "0|   |   ") << "an empty name is stored as three blanks";
    EXPECT_EQ(righe[7], "7|porta.png|Porta") << "the existing row is edited";
    EXPECT_EQ(righe[62], "62|   |Ultimo");
    EXPECT_EQ(Righe(3), QStringList{"4|stato.ico|Stato"}) << "another set's rows are left alone";

    // Clears the set in memory, so that what is checked next can only come from the database.
    ResetIconeSensori();
    LoadIcone();
    EXPECT_EQ(IconeSensori[7].Descrizione, "Porta");
    EXPECT_EQ(IconeSensori[7].FileIcone, "porta.png");
    EXPECT_EQ(ImmagineSensore(7).pixelColor(0, 0), QColor(10, 200, 30));
    EXPECT_EQ(IconeSensori[0].Descrizione, "") << "three blanks read back as no name";
    EXPECT_EQ(ImmagineSensore(0), ImmagineDefault());
    EXPECT_EQ(IconeSensori[62].Descrizione, "Ultimo");
    EXPECT_TRUE(Log().isEmpty()) << Log().join('\n').toStdString();
}

// Slots 70 and -1 lie outside 0 to 62, and set 3 is not the sensor set. The row without a slot
// number counts as slot 0, and its description is trimmed.
TEST_F(IconeSensoriTest, LoadSkipsOtherSetsAndSlotsTheSetLacksAndTakesNullAsSlotZero) {
    Esegui("INSERT INTO icone (tipo, idIcone, FileIcone, Descrizione) VALUES (2, 70, '   ', 'Fuori')");
    Esegui("INSERT INTO icone (tipo, idIcone, FileIcone, Descrizione) VALUES (2, -1, '   ', 'Negativo')");
    Esegui("INSERT INTO icone (tipo, idIcone, FileIcone, Descrizione) VALUES (3, 5, '   ', 'Stato')");
    Esegui("INSERT INTO icone (tipo, FileIcone, Descrizione) VALUES (2, '   ', ' Senza numero ')");
    IconeSensori[5].Descrizione = "resta?";
    LoadIcone();
    EXPECT_EQ(IconeSensori[0].Descrizione, "Senza numero");
    EXPECT_EQ(IconeSensori[5].Descrizione, "") << "the set is cleared before it is read";
    // Starts at 1 because slot 0 rightly holds the description of the row without a number.
    for (int t = 1; t <= MaxIdIconeSensori; ++t)
        EXPECT_TRUE(IconeSensori[t].Descrizione.isEmpty()) << t;
    EXPECT_TRUE(Log().isEmpty()) << Log().join('\n').toStdString();
}

// A file that is there but is no picture and one that is missing end the same way: the slot
// forgets the name, shows the default and reports it. A name of three characters keeps its text
// and shows no picture at all, while an empty name shows the default without a report.
TEST_F(IconeSensoriTest, PictureFilesThatNameNothingOrCannotBeRead) {
    Immagine("icons/buona.ico");
    QFile rotto(core::PathDati + "map/rotta.bmp");
    ASSERT_TRUE(rotto.open(QIODevice::WriteOnly));
    rotto.write("not a picture");
    rotto.close();
    struct Caso {
        const char* file;
        const char* restaNome; // the name the slot keeps
        enum { Default, Nessuna, Propria } immagine;
        bool segnalato;
    };
    const Caso casi[] = {
        {"", "", Caso::Default, false},
        {"a.b", "a.b", Caso::Nessuna, false}, // shorter than four characters: no file, no report
        {"buona.ico", "buona.ico", Caso::Propria, false},
        {"rotta.bmp", "", Caso::Default, true},
        {"manca.png", "", Caso::Default, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file);
        // Removes the lines of the case before, so that the log can be compared as a whole.
        QFile::remove(dir.File("corvel.log"));
        // All cases use slot 3 in turn. The unreadable file follows the good one, so a picture
        // left over from the case before would be noticed.
        IconeSensori[3].FileIcone = c.file;
        CaricaFileIcona(TipoIconeSensori, 3);
        EXPECT_EQ(IconeSensori[3].FileIcone, c.restaNome);
        const QImage& img = ImmagineSensore(3);
        switch (c.immagine) {
        case Caso::Default:
            EXPECT_EQ(img, ImmagineDefault());
            break;
        case Caso::Nessuna:
            EXPECT_TRUE(img.isNull());
            break;
        case Caso::Propria:
            EXPECT_EQ(img.pixelColor(0, 0), QColor(10, 200, 30));
            break;
        }
        EXPECT_EQ(Log(), c.segnalato ? QStringList{QString("File icon not found:") + c.file} : QStringList{});
        // The window shows the same picture for the name as typed.
        if (c.immagine == Caso::Nessuna) {
            EXPECT_TRUE(ImmagineDaFile(c.file).isNull());
        }
        if (c.segnalato) {
            EXPECT_EQ(ImmagineDaFile(c.file), ImmagineDefault());
        }
    }
}

// The set is cleared even though nothing can be read, so an old description does not stay on. The
// log holds one line for the load and one for the save.
TEST_F(IconeSensoriTest, AMissingDatabaseLeavesTheDefaultsAndIsReportedOnce) {
    ASSERT_TRUE(QFile::remove(Db()));
    IconeSensori[2].Descrizione = "Prima";
    LoadIcone();
    EXPECT_EQ(IconeSensori[2].Descrizione, "");
    EXPECT_EQ(ImmagineSensore(2), ImmagineDefault());
    saveicone(TipoIconeSensori);
    EXPECT_FALSE(QFile::exists(Db())) << "a save never makes the database";
    const QStringList log = Log();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0], "errore LoadIcone");
    EXPECT_EQ(log[1], "error saveicone");
}
