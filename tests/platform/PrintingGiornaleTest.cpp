// The event printer's daily PDF: one file a day, a complete PDF after every line, the lines in order
// across pages and across runs of the station.
#include "platform/PrintingGiornale.h"
#include "platform/Clock.h"
#include "platform/ErrorLog.h"
#include "platform/Printing.h"
#include "platform/PrintingPdf.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

using platform::Stampa;

namespace {

// A file that is missing or cannot be opened reads as empty, which `LeggiPdf` then answers with
// "no PDF header".
QByteArray LeggiTutto(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a PDF reader finds in the file: the pages' text lines, reached as a reader reaches them
// (the last startxref, the cross-reference sections back through /Prev, the catalogue, the page
// list, each page's content stream of the length it declares). `Errore` says what a reader would
// stumble on.
struct PdfLetto {
    QString Errore;
    QList<QStringList> Pagine;
};

// Stops at the first thing that does not hold and says so in `Errore`; callers must check that it
// is empty before they trust the pages.
PdfLetto LeggiPdf(const QByteArray& pdf) {
    PdfLetto esito;
    const auto errore = [&](const QString& e) {
        esito.Errore = e;
        return esito;
    };
    if (!pdf.startsWith("%PDF-1.")) return errore("no PDF header");
    // A file whose last update was cut short fails here, before any offset is followed.
    if (!pdf.endsWith("%%EOF\n")) return errore("no %%EOF at the end");
    // A file that grows by updates holds one `startxref` for each; the last one leads to the
    // newest table.
    const qsizetype sx = pdf.lastIndexOf("startxref\n");
    if (sx < 0) return errore("no startxref");
    // Object number to byte offset, filled from the newest section back to the oldest.
    QMap<int, qint64> posizioni;
    qint64 root = -1;
    for (qint64 sezione = pdf.mid(sx + 10).split('\n').value(0).toLongLong(); sezione >= 0;) {
        if (!pdf.mid(sezione).startsWith("xref\n"))
            return errore(QStringLiteral("no xref at %1").arg(sezione));
        const qsizetype trailer = pdf.indexOf("trailer", sezione);
        // The 5 skips `xref` and its line end. The split leaves an empty last element after the
        // final line end, which the loop below stays short of.
        const QList<QByteArray> righe = pdf.mid(sezione + 5, trailer - sezione - 5).split('\n');
        for (int i = 0; i + 1 < righe.size(); ++i) {
            // A subsection opens with its first object number and its count: `4 2` is followed by
            // the entries of objects 4 and 5.
            const QList<QByteArray> h = righe[i].trimmed().split(' ');
            if (h.size() != 2) return errore("a malformed subsection");
            for (int k = 0; k < h[1].toInt(); ++k) {
                // The split took the line end away; it is put back so that the full entry can be
                // measured. Position 17 comes after ten digits of offset, a blank, five of
                // generation and another blank, and holds `n` for an object in use.
                const QByteArray voce = righe[++i] + '\n';
                if (voce.size() != 20) return errore("an entry that is not 20 bytes");
                // Newer sections are read first, so an offset already known is the current one and
                // an older section must not replace it.
                if (voce[17] == 'n' && !posizioni.contains(h[0].toInt() + k))
                    posizioni.insert(h[0].toInt() + k, voce.left(10).toLongLong());
            }
        }
        const QByteArray diz = pdf.mid(trailer, pdf.indexOf(">>", trailer) - trailer);
        const QRegularExpressionMatch r =
            QRegularExpression("/Root (\\d+) 0 R").match(QString::fromLatin1(diz));
        // Only the newest trailer that names a root counts, for the same reason.
        if (root < 0 && r.hasMatch()) root = r.captured(1).toInt();
        const QRegularExpressionMatch p = QRegularExpression("/Prev (\\d+)").match(QString::fromLatin1(diz));
        // A trailer without `/Prev` is the oldest, and -1 ends the loop.
        sezione = p.hasMatch() ? p.captured(1).toLongLong() : -1;
    }
    // The offset must land exactly on the object's own heading, so a table off by a single byte
    // makes the lookup fail.
    const auto oggetto = [&](int n, QByteArray* corpo) {
        const qint64 pos = posizioni.value(n, -1);
        const QByteArray inizio = QByteArray::number(n) + " 0 obj\n";
        if (pos < 0 || !pdf.mid(pos).startsWith(inizio)) return false;
        *corpo = pdf.mid(pos + inizio.size(), pdf.indexOf("endobj", pos) - pos - inizio.size());
        return true;
    };
    // Answers -1 when the key is missing. No object has that number, so `oggetto` fails on it and
    // the caller needs no test of its own.
    const auto riferimento = [](const QByteArray& corpo, const char* chiave) {
        const QRegularExpressionMatch m =
            QRegularExpression(QString::fromLatin1(chiave) + " (\\d+) 0 R").match(QString::fromLatin1(corpo));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    QByteArray catalogo, lista;
    if (!oggetto(int(root), &catalogo)) return errore("no catalogue");
    if (!oggetto(riferimento(catalogo, "/Pages"), &lista)) return errore("no page list");
    // The list is cut at `/Kids` so that a reference standing before it is not taken for a page.
    const QString kids = QString::fromLatin1(lista.mid(lista.indexOf("/Kids")));
    for (const QRegularExpressionMatch& k : QRegularExpression("(\\d+) 0 R").globalMatch(kids)) {
        QByteArray pagina, flusso;
        if (!oggetto(k.captured(1).toInt(), &pagina)) return errore("a page is missing");
        // The blank after `/Page` keeps `/Type /Pages` from passing as a page.
        if (!pagina.contains("/Type /Page ")) return errore("a page that is no page");
        if (!oggetto(riferimento(pagina, "/Contents"), &flusso)) return errore("a page without its text");
        const qint64 lunghezza =
            QRegularExpression("/Length (\\d+)").match(QString::fromLatin1(flusso)).captured(1).toLongLong();
        const qsizetype dati = flusso.indexOf("stream\n") + 7;
        // After the declared number of bytes only white space may stand before `endstream`. A
        // length too short leaves text in front of it, and one too long swallows it.
        if (flusso.mid(dati + lunghezza).trimmed().left(9) != "endstream")
            return errore("a stream of another length");
        QByteArray contenuto = flusso.mid(dati, lunghezza);
        if (flusso.contains("/Filter /FlateDecode")) {
            // `qUncompress` wants the expected size in four big-endian bytes before the zlib data;
            // this one says 65536. The explicit 4 is needed because the literal begins with a zero
            // byte.
            contenuto = qUncompress(QByteArray("\x00\x01\x00\x00", 4) + contenuto);
            if (contenuto.isEmpty()) return errore("a compressed stream that does not inflate");
        }
        QStringList testo;
        const QString s = QString::fromLatin1(contenuto);
        // Each line of text is a string followed by the `'` operator. The pattern steps over
        // escaped characters, so `\)` does not end the string, and the replacement then takes the
        // backslashes off: `\(` becomes `(`.
        for (const QRegularExpressionMatch& m :
             QRegularExpression(R"(\(((?:\\.|[^\\)])*)\) ')").globalMatch(s))
            testo << m.captured(1).replace(QRegularExpression(R"(\\(.))"), "\\1");
        esito.Pagine << testo;
    }
    return esito;
}

// Joins the pages into one list, so that the order can be compared without regard to where the
// pages break.
QStringList Tutte(const PdfLetto& l) {
    QStringList tutte;
    for (const QStringList& p : l.Pagine)
        tutte << p;
    return tutte;
}

class PrintingGiornaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // `Stampa` is one instance for the whole process, so what an earlier test left in it must
        // go first.
        testsupport::ResetTutto();
        platform::ErrorLog::SetFile(dir_.File("corvel.log"));
        // The file names carry the date, so the clock is fixed for `Giorno` to find them.
        platform::Clock::SetNow(QDateTime(QDate(2024, 1, 31), QTime(14, 25, 1)));
        s.Inizializza(dir_.Path()); // PDF in PathBase + "stampe/"
    }
    void TearDown() override { testsupport::ResetTutto(); }

    // One event on the event printer: two lines, as the event print makes them.
    QStringList Evento(int n) {
        // The number, padded to four digits in the first line (`0003`), makes every event
        // different, so a lost, doubled or swapped one shows. The date is plain text and does not
        // follow the clock.
        const QStringList righe = {
            QStringLiteral("%1 31/01/24 14:25 Allarme zona (3)").arg(n, 4, 10, QChar('0')),
            QStringLiteral("     Magazzino nord - Centrale %1").arg(n)};
        // The channel is opened and closed for each event, so the day's file has to go on across
        // separate jobs.
        EXPECT_TRUE(s.ApriCanale(1));
        for (const QString& r : righe)
            s.StampaAColonna(1, 0, r, true);
        s.ChiudiCanale(1);
        return righe;
    }
    QString Giorno(const char* data) const { return dir_.Path() + "stampe/canale1_" + data + ".pdf"; }
    QStringList FileStampe() const {
        return QDir(dir_.Path() + "stampe/").entryList(QDir::Files, QDir::Name);
    }
    QString Log() const { return QString::fromUtf8(LeggiTutto(dir_.File("corvel.log"))); }

    Stampa& s = Stampa::Istanza();
    testsupport::TempDir dir_;
};

TEST_F(PrintingGiornaleTest, ManyEventsGoOnOneFileADayInOrderReadableAfterEachLine) {
    QStringList attese;
    // Two lines an event make 300 lines, which is 4 pages of 66 and 36 on the fifth.
    for (int n = 1; n <= 150; ++n) {
        attese << Evento(n);
        // Readable while it grows: a reader opening it between two events finds every line so far.
        if (n % 17 == 0 || n == 1) {
            // Checked after event 1 and every 17th: at 17 the 34 lines are still on the first
            // page, at 34 the 68 lines have just passed onto the second.
            const PdfLetto l = LeggiPdf(LeggiTutto(Giorno("20240131")));
            ASSERT_TRUE(l.Errore.isEmpty()) << "after event " << n << ": " << l.Errore.toStdString();
            ASSERT_EQ(Tutte(l), attese) << "after event " << n;
        }
    }
    EXPECT_EQ(FileStampe(), QStringList{"canale1_20240131.pdf"});
    const PdfLetto l = LeggiPdf(LeggiTutto(Giorno("20240131")));
    ASSERT_TRUE(l.Errore.isEmpty()) << l.Errore.toStdString();
    EXPECT_EQ(Tutte(l), attese);
    ASSERT_EQ(l.Pagine.size(), 5) << "300 lines, 66 a page";
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(l.Pagine[p].size(), platform::GiornalePdf::RighePerPagina) << "page " << p + 1 << " full";

    // Listings and data sheets stay one file per job; the next day has a file of its own.
    ASSERT_TRUE(s.ApriCanale(2));
    s.StampaAColonna(2, 0, "Elenco operatori", true);
    s.ChiudiCanale(2);
    // The date changes without another `Inizializza`, so the station must notice it at the next
    // print.
    platform::Clock::SetNow(QDateTime(QDate(2024, 2, 1), QTime(0, 0, 5)));
    const QStringList domani = Evento(151);
    EXPECT_EQ(FileStampe(), (QStringList{"canale1_20240131.pdf", "canale1_20240201.pdf",
                                         "canale2_20240131-142501-000.pdf"}));
    EXPECT_EQ(Tutte(LeggiPdf(LeggiTutto(Giorno("20240201")))), domani);
    EXPECT_EQ(Tutte(LeggiPdf(LeggiTutto(Giorno("20240131")))), attese)
        << "yesterday's file is left as it was";
    EXPECT_TRUE(Log().isEmpty()) << Log().toStdString();
}

TEST_F(PrintingGiornaleTest, AStationStartedAgainGoesOnInTheDaysFileOnANewPage) {
    QStringList attese;
    for (int n = 1; n <= 40; ++n) // 80 lines: the second page is under way
        attese << Evento(n);
    // A write cut short by a crash leaves half an update at the end.
    {
        // The tail is an object without its end, table or trailer. The inner block closes the
        // file, and so flushes it, before the station opens it again.
        QFile f(Giorno("20240131"));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("9 0 obj\n<< /Length 40 >>\nstream\nBT (mezza");
    }
    s.Reset();
    s.Inizializza(dir_.Path()); // the next run
    attese << Evento(41);
    const PdfLetto l = LeggiPdf(LeggiTutto(Giorno("20240131")));
    ASSERT_TRUE(l.Errore.isEmpty()) << l.Errore.toStdString();
    EXPECT_EQ(Tutte(l), attese);
    // The old run left 66 and 14 lines. The new one does not fill up the second page but puts its
    // 2 lines on a third.
    ASSERT_EQ(l.Pagine.size(), 3) << "the new run starts a page";
    EXPECT_EQ(l.Pagine[2].size(), 2);
    EXPECT_EQ(FileStampe(), QStringList{"canale1_20240131.pdf"});

    // A file of the day the station did not make is left alone: the day goes on in the next name.
    s.Reset();
    QFile::remove(Giorno("20240131"));
    {
        // The station's own file was just removed, so this one has the expected name but foreign
        // contents, which must stay as they are byte for byte.
        QFile f(Giorno("20240131"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a printout");
    }
    s.Inizializza(dir_.Path());
    const QStringList dopo = Evento(4);
    EXPECT_EQ(LeggiTutto(Giorno("20240131")), QByteArray("not a printout"));
    EXPECT_EQ(Tutte(LeggiPdf(LeggiTutto(dir_.Path() + "stampe/canale1_20240131_2.pdf"))), dopo);
}

TEST_F(PrintingGiornaleTest, FormFeedsLongLinesAndCharactersOfTheLine) {
    platform::GiornalePdf g(dir_.File("g.pdf"));
    QString errore;
    // 104 characters, broken after 96: the second line gets the 4 left over and "fine".
    const QString lunga = QString(100, 'x') + "fine";
    ASSERT_TRUE(
        g.Aggiungi({"prima", "(parentesi) e \\ e \u00e8 e \u20ac", "\f", "dopo il salto", lunga}, errore))
        << errore.toStdString();
    // A form feed at the start of a line breaks the page before its text, one at the end breaks it
    // after. The last one must carry over to the next call, which puts "pagina nuova" on a page of
    // its own. The empty line is kept.
    ASSERT_TRUE(g.Aggiungi({"\fsubito", "", "ultima\f"}, errore)) << errore.toStdString();
    ASSERT_TRUE(g.Aggiungi({"pagina nuova"}, errore)) << errore.toStdString();
    const PdfLetto l = LeggiPdf(LeggiTutto(dir_.File("g.pdf")));
    ASSERT_TRUE(l.Errore.isEmpty()) << l.Errore.toStdString();
    // `LeggiPdf` decodes the text as Latin-1, where the accented letter is the single byte 0xE8.
    // The euro sign has no place there and is printed as a question mark.
    const QString e = QString::fromLatin1("\xe8");
    EXPECT_EQ(l.Pagine, (QList<QStringList>{{"prima", "(parentesi) e \\ e " + e + " e ?"},
                                            {"dopo il salto", QString(96, 'x'), "xxxxfine"},
                                            {"subito", "", "ultima"},
                                            {"pagina nuova"}}));
}

} // namespace
