/*
 * Checks how numbered texts are read from lingua<n>.txt files, how the current language is chosen,
 * and that the shipped files hold the texts the sources ask for. In the format and selection tests
 * the fixture writes small files to a temporary folder, Inizializza loads them, and Testo answers
 * from the current language, or with the number in brackets if it has no such text. Bad lines are
 * skipped and reported in the error log, which the tests read back. The tests on shipped files
 * take their folder from CORVEL_SOURCE_DIR instead.
 */
#include "platform/LanguageTexts.h"
#include "platform/ErrorLog.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

using platform::TestiLingua;

namespace {

class LanguageTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetTutto();
        // Set after the reset and before any file is read, so that complaints about bad lines end
        // up where Log looks.
        platform::ErrorLog::SetFile(dir_.File("corvel.log"));
    }
    void TearDown() override { testsupport::ResetTutto(); }
    // The file is closed when the helper returns, so its contents are on disk before Inizializza
    // reads them.
    void Scrivi(int n, const QByteArray& contenuto) {
        QFile f(dir_.File(QString("lingua%1.txt").arg(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenuto);
    }
    QString Log() const {
        QFile f(dir_.File("corvel.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The one shared instance, not a fresh object per test: without the reset, languages loaded by
    // one test would still be there in the next.
    TestiLingua& t = TestiLingua::Istanza();
    testsupport::TempDir dir_;
};

TEST_F(LanguageTextsTest, ReadsTheFormat) {
    // Covers a byte order mark, CR LF line ends, comments, headers and a last line without a line
    // end. A text starts after the first tab and keeps its spaces and further tabs, while a font
    // name is trimmed. Number 11 has an empty text, which is valid and differs from a missing one.
    Scrivi(1, "\xEF\xBB\xBF## commento iniziale\r\n"
              "#nome=Italiano\r\n"
              "#font1=DejaVu Sans\r\n"
              "#font2= DejaVu Sans Mono \r\n"
              "\r\n"
              "1\tItaliano\r\n"
              "10\tUscire dal\\nprogramma?\r\n"
              "11\t\r\n"
              "12\t  spazi  \t tab\r\n"
              "## 13\tcommentato\r\n"
              "senza tab\r\n"
              "x\tnon numero\r\n"
              "0\tzero\r\n"
              "801\toltre\r\n"
              "14\tprimo\r\n"
              "14\tsecondo\r\n"
              "#colore=rosso\r\n"
              "800\tultimo");
    // 800 is the highest text number accepted: 800 itself is read and 801 is refused.
    ASSERT_TRUE(t.Inizializza(800, dir_.Path()));
    const struct {
        int n;
        QString testo;
    } casi[] = {
        {1, "Italiano"}, {10, "Uscire dal\nprogramma?"},
        {11, ""},        {12, "  spazi  \t tab"},
        {13, "[13]"},    {0, "[0]"},
        {801, "[801]"},  {14, "secondo"},
        {800, "ultimo"}, {2, "[2]"},
    };
    // A number given twice keeps the later text, so 14 reads "secondo" although the repetition is
    // reported.
    for (const auto& c : casi)
        EXPECT_EQ(t.Testo(c.n), c.testo) << c.n;
    EXPECT_EQ(t.NomeLingua(1), "Italiano");
    EXPECT_EQ(t.Font1(), "DejaVu Sans");
    EXPECT_EQ(t.Font2(), "DejaVu Sans Mono");

    // Every bad line is reported with its file and line number, and skipped.
    const QString log = Log();
    for (const char* atteso : {"lingua1.txt line 11: not <number><TAB><text>", "line 12: not", "line 13: not",
                               "line 14: text number 801 beyond 800", "line 16: text number 14 given again",
                               "line 17: unknown header #colore"})
        EXPECT_TRUE(log.contains(atteso)) << atteso << "\n" << log.toStdString();
    // Exactly six reports, one for each bad line; comments, the blank line and the empty text 11
    // cause none.
    EXPECT_EQ(log.count('\n'), 6) << log.toStdString();
}

TEST_F(LanguageTextsTest, SelectionAmongInstalledLanguages) {
    Scrivi(2, "#nome=English\n1\tItalian\n2\tEnglish\n");
    Scrivi(5, "#nome=Deutsch\n#font1=Serif\n1\tItalienisch\n");
    ASSERT_TRUE(t.Inizializza(800, dir_.Path()));
    // Numbers need not follow each other: 2 and 5 are found though 1, 3 and 4 are missing.
    EXPECT_EQ(t.LingueInstallate(), (QList<int>{2, 5}));
    EXPECT_EQ(t.LinguaCorrente(), 2) << "the first language found is the current one";
    EXPECT_EQ(t.Testo(1), "Italian");
    // A file without font headers gets the default fonts.
    EXPECT_EQ(t.Font1(), "Sans Serif");
    EXPECT_EQ(t.Font2(), "Monospace");

    EXPECT_TRUE(t.SelezionaLingua(5));
    EXPECT_EQ(t.LinguaCorrente(), 5);
    EXPECT_EQ(t.Testo(1), "Italienisch");
    EXPECT_EQ(t.Testo(2), "[2]") << "no fall back to another language";
    EXPECT_EQ(t.Font1(), "Serif");
    EXPECT_EQ(t.NomeLingua(5), "Deutsch");

    // A refused selection leaves the current language as it was, both for numbers without a file
    // and for 0, 11 and -1.
    for (int assente : {1, 3, 0, 11, -1}) {
        EXPECT_FALSE(t.SelezionaLingua(assente)) << assente;
        EXPECT_EQ(t.LinguaCorrente(), 5) << assente;
        EXPECT_EQ(t.NomeLingua(assente), "") << assente;
    }
}

TEST_F(LanguageTextsTest, WithoutLanguageFilesEveryTextIsItsNumber) {
    // Texts can be asked for before anything is loaded.
    EXPECT_EQ(t.Testo(86), "[86]") << "before Inizializza";
    EXPECT_FALSE(t.Inizializza(800, dir_.Path()));
    EXPECT_EQ(t.LinguaCorrente(), 0);
    EXPECT_TRUE(t.LingueInstallate().isEmpty());
    EXPECT_EQ(t.Testo(1), "[1]");
    EXPECT_EQ(t.Font1(), "Sans Serif");
    EXPECT_EQ(t.Font2(), "Monospace");
    EXPECT_TRUE(Log().contains("no language file")) << Log().toStdString();
}

TEST_F(LanguageTextsTest, ShippedFilesAgree) {
    const QString cartella = QString(CORVEL_SOURCE_DIR) + "/data/lingue/";
    TestiLingua::Lingua it, en;
    ASSERT_TRUE(TestiLingua::LeggiFile(cartella + "lingua1.txt", 800, it));
    ASSERT_TRUE(TestiLingua::LeggiFile(cartella + "lingua2.txt", 800, en));
    // An empty log shows that neither file has a line the reader complains about, such as a
    // repeated number or an unknown header.
    EXPECT_TRUE(Log().isEmpty()) << Log().toStdString();
    EXPECT_EQ(it.Nome, "Italiano");
    EXPECT_EQ(en.Nome, "English");
    // The numbers are sorted so that the comparison does not depend on the order in which the
    // container gives its keys.
    auto numeri = [](const TestiLingua::Lingua& l) {
        QList<int> n = l.Testi.keys();
        std::sort(n.begin(), n.end());
        return n;
    };
    EXPECT_EQ(numeri(it), numeri(en)) << "both languages give the same text numbers";
    // Inside this loop `t` is a list of texts and hides the fixture's `t`.
    for (auto t : {it.Testi.values(), en.Testi.values()})
        for (const QString& testo : t)
            EXPECT_FALSE(testo.trimmed().isEmpty());

    ASSERT_TRUE(t.Inizializza(800, cartella));
    EXPECT_EQ(t.LinguaCorrente(), 1);
    EXPECT_EQ(t.Testo(1), "Italiano");
    EXPECT_EQ(t.Testo(2), "English");
}

// Every text number the sources ask for, with where: literal calls of Testo(N) and
// TestoNumerato(N, i), the named text
// constants (constexpr int Testo... = N), the main window's menu entries and tool bar tips.
QMap<int, QStringList> NumeriDelCodice() {
    // In each form the first group captures the text number, and the loop below relies on that.
    // Only numbers written as digits are found: a call such as Testo(n) matches none of the forms.
    static const QRegularExpression forme[] = {
        QRegularExpression(QStringLiteral(R"(\bTesto\s*\(\s*(\d+)\s*\))")),
        QRegularExpression(QStringLiteral(R"(\bTestoNumerato\s*\(\s*(\d+)\s*,)")),
        QRegularExpression(QStringLiteral(R"(constexpr\s+int\s+Testo\w*\s*=\s*(\d+)\s*;)")),
        QRegularExpression(QStringLiteral(R"(Nuov[ao](?:Voce|Menu)\(\s*[^,()]+,\s*"[^"]*",\s*(\d+))")),
        QRegularExpression(QStringLiteral(R"(\{\s*\d+\s*,\s*"[a-z]"\s*,\s*(\d+)\s*,\s*QStyle::)")),
    };
    QMap<int, QStringList> numeri;
    const QString radice = QStringLiteral(CORVEL_SOURCE_DIR "/src/");
    QDirIterator it(radice, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString percorso = it.next();
        QFile f(percorso);
        // A source that cannot be opened is skipped without a word; the checks on the result in
        // the test below guard against a scan that saw too little.
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString testo = QString::fromUtf8(f.readAll());
        for (const QRegularExpression& forma : forme)
            for (const QRegularExpressionMatch& m : forma.globalMatch(testo)) {
                const int n = m.captured(1).toInt();
                if (n == 0) continue; // an entry with a fixed caption
                // The line is the number of line ends before the match plus one, so a match in the
                // first line gives 1.
                const int riga = int(testo.left(m.capturedStart()).count(QLatin1Char('\n'))) + 1;
                // Places are gathered under their number, so a missing text is reported once per
                // file with each place found for it.
                numeri[n] << QStringLiteral("%1:%2").arg(QDir(radice).relativeFilePath(percorso)).arg(riga);
            }
    }
    return numeri;
}

TEST_F(LanguageTextsTest, EveryNumberTheCodeAsksForIsInEveryShippedFile) {
    // Scans the sources once, then holds each language file against the same list.
    const QMap<int, QStringList> numeri = NumeriDelCodice();
    // The scan must see the code: the main window alone asks for dozens.
    ASSERT_GT(numeri.size(), 50);
    // Known numbers that must turn up: if a form stopped matching the way the code is written, the
    // loop over the files would check fewer numbers and still pass.
    for (int n : {86, 101, 132, 486, 514, 515, 575, 726})
        EXPECT_TRUE(numeri.contains(n)) << n << " is asked for and must be found by the scan";
    const QDir cartella(QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
    // The files are found by name pattern, so a language added to the folder is checked without a
    // change here.
    const QStringList file = cartella.entryList({QStringLiteral("lingua*.txt")}, QDir::Files);
    ASSERT_GE(file.size(), 2);
    for (const QString& nome : file) {
        TestiLingua::Lingua lingua;
        ASSERT_TRUE(TestiLingua::LeggiFile(cartella.filePath(nome), 800, lingua));
        for (auto it = numeri.cbegin(); it != numeri.cend(); ++it)
            EXPECT_TRUE(lingua.Testi.contains(it.key()))
                << nome.toStdString() << " has no text " << it.key() << ", asked for in "
                << it.value().join(QStringLiteral(", ")).toStdString();
    }
}

} // namespace
