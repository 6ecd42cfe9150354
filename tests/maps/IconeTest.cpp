// The icon sets and cfgico.mdb, the display settings of the options string and the hover label:
// what is read, what is written back, where the label goes.
#include "core/AmbienteCore.h"

#include "core/SchemiCore.h"
#include "maps/EtichetteIcone.h"
#include "maps/IconeMappe.h"
#include "maps/OpzioniMappe.h"
#include "maps/SchemiIcone.h"
#include "maps/ServiziMappe.h"
#include "platform/DisegniSvg.h"
#include "platform/LanguageTexts.h"
#include "platform/dao/Schema.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSet>

#include <map>

using namespace maps;

namespace {

// Tests put rows and picture files into a fresh "cfgico.mdb" and its folders, call LoadIcone, and
// then look at the sets IconeStato, IconeSensori and IconeRelay and at the pictures held by
// Icons(). The save tests go the other way and read the table back with Righe. The pictures are 16
// pixels wide while the built-in state drawings are 32, so a width of 16 proves that a file was
// loaded.
class IconeTest : public testcore::AmbienteCore {
protected:
    void SetUp() override {
        AmbienteCore::SetUp();
        ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathDati + "cfgico.mdb", SchemaIcone()));
        QDir().mkpath(core::PathDati + "icons");
        QDir().mkpath(core::PathDati + "map");
    }
    // The values are variants so that a test can store Null, by passing an empty QVariant, as well
    // as numbers and text.
    void Riga(const QVariant& tipo, const QVariant& id, const QVariant& file, const QVariant& descrizione) {
        auto db = platform::dao::Database::Open(core::PathDati + "cfgico.mdb");
        ASSERT_TRUE(
            db.Execute("INSERT INTO icone (tipo, idIcone, FileIcone, Descrizione) VALUES (?, ?, ?, ?)",
                       {tipo, id, file, descrizione}));
        db.Close();
    }
    // A picture file: red with a white corner, so the see-through copy can be checked.
    void Immagine(const QString& percorso) {
        QImage i(16, 16, QImage::Format_RGB32);
        i.fill(Qt::red);
        i.setPixel(0, 0, qRgb(255, 255, 255));
        // The content is PNG whatever the extension, so the ".ico" files of these tests are read
        // by their content.
        ASSERT_TRUE(i.save(percorso, "PNG"));
    }
    QStringList Righe() {
        QStringList out;
        auto db = platform::dao::Database::Open(core::PathDati + "cfgico.mdb", true);
        auto rs =
            db.OpenRecordset("SELECT tipo, idIcone, FileIcone, Descrizione FROM icone ORDER BY tipo, idIcone",
                             platform::dao::RecordsetType::Snapshot);
        // A table that could not be opened gives an empty list.
        for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext())
            out << QString("%1/%2/[%3]/[%4]")
                       .arg(rs.Field("tipo").toInt())
                       .arg(rs.Field("idIcone").toInt())
                       .arg(rs.Field("FileIcone").toString(), rs.Field("Descrizione").toString());
        return out;
    }
};

// A row is dropped only when its slot does not exist. A missing slot number becomes 0, and a Null
// file name gives the built-in picture of that slot. Only the missing file is reported, which is
// why the log has exactly one entry at the end.
TEST_F(IconeTest, RowsFillTheirSlotsAndBadRowsAreSkipped) {
    Immagine(core::PathDati + "icons/allarme.ico");
    Riga(3, 70, "allarme.ico", "fuori");         // beyond slot 14: skipped
    Riga(3, QVariant(), "allarme.ico", " Uno "); // no slot: slot 0
    Riga(6, 1, "manca.ico", "Spento");           // a file that is not there
    Riga(2, 5, "ab", "Corto");                   // a name that names no file
    Riga(3, 4, QVariant(), "Senza file");
    LoadIcone();

    EXPECT_EQ(IconeStato[0].FileIcone, "allarme.ico");
    EXPECT_EQ(IconeStato[0].Descrizione, "Uno");
    EXPECT_EQ(Icons().iGenerale[0].width(), 16);
    // the drawing-map copy lets the white through
    EXPECT_EQ(Icons().iTGenerale[0].toImage().pixelColor(0, 0).alpha(), 0);
    // The red pixel stays opaque, so white alone is made transparent.
    EXPECT_EQ(Icons().iTGenerale[0].toImage().pixelColor(5, 5).alpha(), 255);
    EXPECT_EQ(IconeStato[4].FileIcone, "");
    EXPECT_EQ(IconeStato[4].Descrizione, "Senza file");
    EXPECT_EQ(Icons().iGenerale[4].toImage(), Icons().Img[4].toImage());

    EXPECT_EQ(IconeRelay[1].FileIcone, "") << "a missing file is forgotten";
    EXPECT_EQ(Icons().iRelay[1].toImage(), Icons().Img[16].toImage());
    EXPECT_TRUE(Segnalato("File icon not found:manca.ico", 0));

    EXPECT_EQ(IconeSensori[5].FileIcone, "ab") << "a short name stays";
    EXPECT_TRUE(Icons().iSensori[5].isNull());
    EXPECT_EQ(Log().size(), 1);
}

TEST_F(IconeTest, BuiltInPicturesOfTheStateAndRelaySlots) {
    LoadIcone();
    // state slots 11, 13 and 14 take pictures of other numbers; relay on 15, off 16
    const std::pair<int, int> casi[] = {{0, 0}, {10, 10}, {11, 14}, {12, 12}, {13, 11}, {14, 13}};
    for (auto [slot, immagine] : casi) {
        EXPECT_EQ(Icons().iGenerale[size_t(slot)].toImage(), Icons().Img[size_t(immagine)].toImage()) << slot;
        EXPECT_EQ(Icons().iTGenerale[size_t(slot)].toImage(), Icons().TImg[size_t(immagine)].toImage())
            << slot;
    }
    EXPECT_EQ(Icons().iRelay[0].toImage(), Icons().Img[15].toImage());
    EXPECT_EQ(Icons().iSensori[62].toImage(), Icons().Default.toImage());
    // A slot past the end of a set and a set number that does not exist both give an empty picture
    // rather than an index out of range.
    EXPECT_TRUE(IconaSlot(TipoIconeStato, 15).isNull());
    EXPECT_TRUE(IconaSlot(7, 0).isNull());
}

// The hue family of the colour most of a picture's opaque, non-white pixels have (its fill).
QString Famiglia(const QImage& img) {
    // Counts exact colours. Half-transparent edge pixels and those of lightness 235 or more are
    // left out, so the white sign on a drawing cannot outweigh its fill.
    QHash<QRgb, int> conta;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.alpha() == 255 && c.lightness() < 235) ++conta[c.rgb()];
        }
    // 0 is transparent black, which is never counted since only opaque pixels are. Its count is
    // therefore 0 and the first colour met replaces it. A picture with nothing to count stays at 0
    // and comes out as "grey".
    QRgb fondo = 0;
    for (auto it = conta.cbegin(); it != conta.cend(); ++it)
        if (it.value() > conta.value(fondo)) fondo = it.key();
    const QColor c = QColor::fromRgb(fondo);
    // Must come before the hue tests, because a colour without saturation has the hue -1, which
    // would pass as red.
    if (c.hsvSaturation() < 40) return "grey";
    const int h = c.hsvHue();
    // Red lies on both sides of zero on the colour wheel, so 350 and 5 are both red, while 290 to
    // 339 is left for pink at the end.
    if (h < 15 || h >= 340) return "red";
    if (h < 35) return "orange";
    if (h < 65) return "yellow";
    if (h < 160) return "green";
    if (h < 190) return "cyan";
    if (h < 240) return "blue";
    if (h < 290) return "violet";
    return "pink";
}

// Every state slot without a file shows a drawing of its own that reads by its colour, on bitmap
// maps and on drawing maps alike (the white of its sign is not see-through), and the windows
// that show it larger draw it again at their size; the item kinds have pictures of their own. A
// sheet of them is saved to look at.
TEST_F(IconeTest, EveryStateSlotHasItsOwnDrawingThatReadsByItsColour) {
    LoadIcone();
    // Slots 8 and 11 to 14 are not listed: they must differ from all the others but have no colour
    // to check.
    const std::map<int, QString> colori = {{0, "red"},   {1, "yellow"}, {2, "orange"}, {3, "grey"},
                                           {4, "blue"},  {5, "violet"}, {6, "grey"},   {7, "green"},
                                           {10, "cyan"}, {9, "pink"}};
    QSet<QByteArray> viste;
    for (int slot = 0; slot <= MaxIdIcone(TipoIconeStato); ++slot) {
        SCOPED_TRACE(slot);
        // Converted to one format so that images compare pixel by pixel and the raw bytes used
        // below mean the same for every slot.
        const QImage img = Icons().iGenerale[size_t(slot)].toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(img.size(), QSize(32, 32));
        EXPECT_NE(img, Icons().Default.toImage().convertToFormat(QImage::Format_ARGB32));
        // The stored icon and a drawing made on demand at 32 pixels must be the same, so that
        // windows which draw their own copy agree with the map.
        EXPECT_EQ(img, DisegnoStato(slot, 32).toImage().convertToFormat(QImage::Format_ARGB32));
        EXPECT_EQ(img.pixelColor(0, 0).alpha(), 0) << "a drawing, not a filled square";
        // The raw bytes are the key of the set, so only two completely identical pictures count as
        // alike.
        EXPECT_FALSE(
            viste.contains(QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes())))
            << "two slots look alike";
        viste.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()));
        // Uses count before at, since at throws for a slot that has no colour listed.
        if (colori.count(slot)) {
            EXPECT_EQ(Famiglia(img), colori.at(slot));
        }
        // the drawing-map copy keeps every opaque pixel of the picture
        const QImage t = Icons().iTGenerale[size_t(slot)].toImage().convertToFormat(QImage::Format_ARGB32);
        // Checks one direction only: what is opaque in the picture stays opaque in the copy.
        // Nothing is asked of the pixels that are transparent already.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (img.pixelColor(x, y).alpha() == 255) {
                    ASSERT_EQ(t.pixelColor(x, y).alpha(), 255) << x << "," << y;
                }
        const QPixmap grande = DisegnoStato(slot, 44);
        EXPECT_EQ(grande.size(), QSize(44, 44));
    }
    EXPECT_TRUE(DisegnoStato(15, 32).isNull());
    EXPECT_FALSE(DisegnoTelecamera(28).isNull());

    // every drawing the program carries reads
    const QStringList disegni = QDir(":/icone").entryList(QDir::Files);
    // Guards against an empty resource folder, with which the loop below would pass without
    // checking anything.
    EXPECT_GE(disegni.size(), 24);
    for (const QString& d : disegni)
        EXPECT_FALSE(platform::PixmapDisegno(d, 32).isNull()) << d.toStdString();
    EXPECT_TRUE(platform::PixmapDisegno("manca.svg", 32).isNull());
    // the item kinds: an element, a panel, an input, a line, a command, a macro
    for (int n = 15; n < NumImmaginiIncorporate; ++n) {
        EXPECT_FALSE(Icons().Img[size_t(n)].isNull()) << n;
        EXPECT_EQ(Icons().Img[size_t(n)].toImage().pixelColor(0, 0).alpha(), 0) << n;
    }
    // Each of these is compared with the general picture 20, not with the others.
    for (int n : {22, 23, 24, 28, 29})
        EXPECT_NE(Icons().Img[size_t(n)].toImage(), Icons().Img[20].toImage()) << n;

    // Fifteen columns, one for each state slot, and three rows of 52 pixel cells: the state
    // drawings at 44 pixels, their drawing-map copies, and the built-in pictures 15 to 29.
    QImage foglio(15 * 52, 3 * 52, QImage::Format_ARGB32);
    foglio.fill(QColor(240, 240, 240));
    QPainter g(&foglio);
    for (int slot = 0; slot <= 14; ++slot) {
        g.drawPixmap(slot * 52 + 4, 4, DisegnoStato(slot, 44));
        g.drawPixmap(slot * 52 + 12, 58, Icons().iTGenerale[size_t(slot)]);
        g.drawPixmap(slot * 52 + 12, 110, Icons().Img[size_t(slot + 15)]);
    }
    // The painter has to finish before the image it paints on is saved.
    g.end();
    const QString cartella = QStringLiteral(CORVEL_BINARY_DIR "/screenshots/");
    QDir().mkpath(cartella);
    EXPECT_TRUE(foglio.save(cartella + "IconeStato_disegni.png"));
}

// The name set beforehand shows that the sets are cleared before the database is opened or in
// spite of its failure.
TEST_F(IconeTest, AMissingDatabaseLeavesTheDefaultsAndIsReported) {
    IconeStato[2].FileIcone = "vecchio.ico";
    QFile::remove(core::PathDati + "cfgico.mdb");
    LoadIcone();
    EXPECT_EQ(IconeStato[2].FileIcone, "");
    EXPECT_EQ(Icons().iGenerale[2].toImage(), Icons().Img[2].toImage());
    EXPECT_TRUE(Segnalato("errore LoadIcone", platform::dao::ErrFileNotFound));
}

// The set has two slots and one of them already has a row. Saving edits that row and adds the
// other, and a second save finds both, so the count stays at two.
TEST_F(IconeTest, SavingWritesEverySlotOnceAndReadsBack) {
    Immagine(core::PathDati + "icons/acceso.ico");
    Riga(6, 0, "vecchio.ico", "Vecchio");
    // The lists hold the file names and the descriptions in slot order, as the form gives them.
    // The empty second entry becomes the three blanks seen in the table.
    LeggiIconeDaForm(TipoIconeRelay, {"acceso.ico", ""}, {"Relè attivo", ""});
    saveicone(TipoIconeRelay);
    EXPECT_EQ(Righe(), QStringList({"6/0/[acceso.ico]/[Relè attivo]", "6/1/[   ]/[   ]"}));
    saveicone(TipoIconeRelay);
    EXPECT_EQ(Righe().size(), 2) << "a second save edits the rows";

    // Empties the set in memory, so the values below must come from the file.
    IconeRelay = {};
    LoadIcone();
    EXPECT_EQ(IconeRelay[0].FileIcone, "acceso.ico");
    EXPECT_EQ(IconeRelay[1].FileIcone, "") << "three blanks read as no file";
    EXPECT_EQ(Icons().iRelay[0].width(), 16);
}

// A table the set loader or writer cannot read or write in full is reported by that routine, with
// its own text; the sets still get their defaults.
TEST_F(IconeTest, TheSetLoaderAndTheSetWriterReportTheirOwnFailures) {
    QFile::remove(core::PathDati + "cfgico.mdb");
    // a table that lost its column of the set
    NuovoDb("dati/cfgico.mdb",
            {"CREATE TABLE icone (idIcone SHORT, FileIcone TEXT (255), Descrizione TEXT (255))",
             "INSERT INTO icone VALUES (2, 'manca.ico', 'Guasto')"});
    IconeStato[2].Descrizione = "vecchia";
    LoadIcone();
    EXPECT_TRUE(TestiLog().contains("errore LoadIcons")) << TestiLog().join('|').toStdString();
    EXPECT_FALSE(TestiLog().contains("errore LoadIcone")) << "the database itself was read";
    EXPECT_EQ(IconeStato[2].Descrizione, "");
    EXPECT_EQ(Icons().iGenerale[2].toImage(), Icons().Img[2].toImage());

    saveicone(TipoIconeRelay);
    EXPECT_TRUE(TestiLog().contains("errore SaveIcons")) << TestiLog().join('|').toStdString();
    // Has to be checked before the database is removed again, because the log keeps growing and
    // the save below adds this very text.
    EXPECT_FALSE(TestiLog().contains("error saveicone")) << "the database itself was opened";

    QFile::remove(core::PathDati + "cfgico.mdb");
    saveicone(TipoIconeRelay);
    EXPECT_TRUE(TestiLog().contains("error saveicone"));
}

// ---- options string ----------------------------------------------------------------------------

class OpzioniTest : public testcore::AmbienteCore {
protected:
    // The options are a single string in the config table of "cfg.MDB", where each setting has a
    // fixed position: the layout is the fourth character, the numeric labels the fifth and the
    // icon size the thirteenth.
    void SetUp() override {
        AmbienteCore::SetUp();
        for (const auto& s : core::SchemiCore())
            ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathBase + s.FileName, s));
    }
    // Accepts a variant so that a test can also store Null. It changes the first row, the one
    // Letto reads back.
    void Opzioni(const QVariant& v) { Esegui("cfg.MDB", "UPDATE config SET Options=? WHERE rowid=1", {v}); }
    QString Letto() {
        auto db = platform::dao::Database::Open(core::PathBase + "cfg.MDB", true);
        auto rs = db.OpenRecordset("config", platform::dao::RecordsetType::Snapshot);
        return rs.Field("Options").toString();
    }
};

// A writer replaces its one character and fills a string that is too short with zeros up to it.
// "123" with size 2 becomes "123", nine zeros and "2", thirteen characters in all, while "12345"
// with layout 1 changes only its fourth character. Text past the thirteenth position, such as
// "x9", is kept.
TEST_F(OpzioniTest, EachWriterChangesItsOwnPositionAndKeepsTheOthers) {
    struct Caso {
        const char* prima;
        // A plain function pointer is enough, since the lambdas capture nothing and work on global
        // settings.
        void (*scrivi)();
        const char* dopo;
    };
    auto layoutSi = [] {
        core::LayoutPeriferiche = 1;
        SaveCfgLayoutRicezione();
    };
    auto numericheSi = [] {
        EtichetteNumeriche = true;
        SaveCfgEtichetteMappa();
    };
    auto numericheNo = [] {
        EtichetteNumeriche = false;
        SaveCfgEtichetteMappa();
    };
    auto dimensione2 = [] {
        DimIcone = 2;
        SaveCfgDimIcone();
    };
    const Caso casi[] = {
        {"0110000000000", dimensione2, "0110000000002"},
        {"0110000000000x9", dimensione2, "0110000000002x9"},
        {"11100", numericheNo, "11100"},
        {"11101", numericheNo, "11100"},
        {"1110", numericheSi, "11101"}, // too short: the archive schedule and layout stay
        {"123", dimensione2, "1230000000002"},
        {"123", layoutSi, "1231"},
        {"12345", layoutSi, "12315"},
        {"", numericheSi, "00001"},
    };
    for (const Caso& c : casi) {
        Opzioni(QString::fromLatin1(c.prima));
        c.scrivi();
        EXPECT_EQ(Letto(), QString::fromLatin1(c.dopo)) << c.prima;
    }
    Opzioni(QVariant());
    dimensione2();
    EXPECT_EQ(Letto(), "0000000000002") << "Null reads as empty";
    EXPECT_TRUE(Log().isEmpty());
}

// The writers edit the row that is there and add none, so the table stays empty.
TEST_F(OpzioniTest, ATableWithoutRowsIsNotGivenOne) {
    Esegui("cfg.MDB", "DELETE FROM config");
    DimIcone = 3;
    SaveCfgDimIcone();
    auto db = platform::dao::Database::Open(core::PathBase + "cfg.MDB", true);
    EXPECT_EQ(db.OpenRecordset("config", platform::dao::RecordsetType::Snapshot).RecordCount(), 0);
}

// "0110" reaches the layout but not the labels, so the layout becomes 0 and the labels keep their
// value. "011" reaches neither, and both stay as they were.
TEST_F(OpzioniTest, TheReaderTakesEachPositionOnlyWhenTheStringReachesIt) {
    struct Caso {
        const char* opzioni;
        int dim;
        int layout;
        bool numeriche;
    };
    // the flags start set, so a short string is seen to leave them
    const Caso casi[] = {
        {"0111000000003", 3, 1, false}, {"011100000000", 0, 1, false},
        {"0110", 0, 0, true},           {"011", 0, 1, true},
        {"01101x", 0, 0, true},
    };
    for (const Caso& c : casi) {
        Opzioni(QString::fromLatin1(c.opzioni));
        core::LayoutPeriferiche = 1;
        EtichetteNumeriche = true;
        // A value that no case expects. It shows that a string of fewer than thirteen characters
        // sets the size to 0, unlike the two flags, which are left alone.
        DimIcone = 9;
        LoadCfgDimIcone();
        EXPECT_EQ(DimIcone, c.dim) << c.opzioni;
        EXPECT_EQ(core::LayoutPeriferiche, c.layout) << c.opzioni;
        EXPECT_EQ(EtichetteNumeriche, c.numeriche) << c.opzioni;
    }
}

// ---- hover label -------------------------------------------------------------------------------

TEST(EtichetteIcone, DirectLabelsStayInsideTheAreaAndFlipAboveAtTheBottom) {
    struct Caso {
        int modo, top, left, lato, larghezza, altezza, larghezzaArea, altezzaArea;
        int attesoTop, attesoLeft;
    };
    const Caso casi[] = {
        {3, 100, 200, 32, 60, 20, 640, 480, 132, 186},  // below, centred
        {3, 440, 200, 32, 60, 20, 640, 480, 420, 186},  // would pass the bottom: above
        {3, 100, 0, 32, 100, 20, 640, 480, 132, 7},     // leftmost icon: 100 twips in
        {3, 100, 620, 32, 100, 20, 640, 480, 132, 530}, // rightmost: ends 150 twips before the edge
        {14, 400, 50, 32, 40, 20, 640, 480, 380, 46},   // station strip: above the icon
        {15, 400, 630, 32, 40, 20, 640, 480, 380, 590},
    };
    for (const Caso& c : casi) {
        const auto p = PosizionaEtichetta(c.modo, c.top, c.left, c.lato, c.larghezza, c.altezza,
                                          c.larghezzaArea, c.altezzaArea);
        EXPECT_EQ(p.Top, c.attesoTop) << c.modo << " " << c.top << " " << c.left;
        EXPECT_EQ(p.Left, c.attesoLeft) << c.modo << " " << c.top << " " << c.left;
    }
}

// Above means 32 pixels higher here: 200 gives 168. An icon at 20 would give -12, so its label
// goes below, at 20 + 32 = 52. The position above has to be greater than 0, so 32 gives 64. The
// side margins are those of the direct labels: 800 - 80 - 10 = 710 on the right, 7 on the left.
TEST(EtichetteIcone, FramedLabelsGoAboveTheIconUnlessThatLeavesTheArea) {
    struct Caso {
        int top, left, lato, larghezza, altezza, larghezzaArea, altezzaArea;
        int attesoTop, attesoLeft;
    };
    const Caso casi[] = {
        {200, 300, 32, 80, 20, 800, 600, 168, 276},
        {20, 300, 32, 80, 20, 800, 600, 52, 276}, // above would not be inside: below
        {32, 300, 32, 80, 20, 800, 600, 64, 276}, // exactly 0 is not inside either
        {590, 790, 32, 80, 20, 800, 600, 558, 710},
        {200, 0, 32, 80, 20, 800, 600, 168, 7},
    };
    for (const Caso& c : casi) {
        const auto p = PosizionaFrameEtichetta(c.top, c.left, c.lato, c.larghezza, c.altezza, c.larghezzaArea,
                                               c.altezzaArea);
        EXPECT_EQ(p.Top, c.attesoTop) << c.top << " " << c.left;
        EXPECT_EQ(p.Left, c.attesoLeft) << c.top << " " << c.left;
    }
}

TEST(EtichetteIcone, StateIconCaptionsAndTheUnknownOnes) {
    // The captions come from the language files, so these must be loaded and a language chosen
    // before the texts can be compared.
    platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
    platform::TestiLingua::Istanza().SelezionaLingua(2);
    EXPECT_EQ(CaptionEtichetta(ModoIconeStato, 0), "Alarm");
    EXPECT_EQ(CaptionEtichetta(ModoIconeStato, 17), "Cameras");
    EXPECT_EQ(CaptionEtichetta(ModoIconeStato, 22), "Panel");
    // Covers numbers between the known ones as well as a negative one: all give the placeholder
    // text.
    for (int indice : {12, 15, 16, 18, -1})
        EXPECT_EQ(CaptionEtichetta(ModoIconeStato, indice), "???") << indice;
}

// MostraEtichetta remembers the icon it last placed the label for. The test moves the label away
// by hand, so its position tells whether a call placed it again.
TEST(EtichetteIcone, TheSameIconIsPlacedOnceUntilTheLabelIsHiddenOrAnotherIconComes) {
    // This test has no fixture, so it clears the remembered icon itself, here and again at the
    // end, so that neither an earlier nor a later test is affected.
    testsupport::ResetTutto();
    QWidget area;
    area.resize(640, 480);
    // Declared after its parent, so the label is destroyed first and the parent does not delete it
    // a second time.
    QLabel label(&area);
    // A child widget counts as visible only while its parent is shown, so without this the check
    // of isVisible would fail.
    area.show();
    MostraEtichetta(&label, 3, 100, 200, 32, ModoIconeStato);
    ASSERT_TRUE(label.isVisible());
    const QPoint prima = label.pos();
    label.move(1, 1);
    MostraEtichetta(&label, 3, 100, 200, 32, ModoIconeStato);
    EXPECT_EQ(label.pos(), QPoint(1, 1)) << "the same icon again: nothing happens";
    // Another icon number replaces the remembered one, so going back to icon 3 places the label at
    // its first position again.
    MostraEtichetta(&label, 4, 100, 200, 32, ModoIconeStato);
    MostraEtichetta(&label, 3, 100, 200, 32, ModoIconeStato);
    EXPECT_EQ(label.pos(), prima);
    label.hide();
    label.move(1, 1);
    MostraEtichetta(&label, 3, 100, 200, 32, ModoIconeStato);
    EXPECT_EQ(label.pos(), prima) << "a hidden label is placed again";
    testsupport::ResetTutto();
}

} // namespace
