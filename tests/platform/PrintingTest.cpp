/*
 * Exercises the print channels from the single text call up to the finished PDF. Text goes by
 * channel and column into `Stampa`, which builds the lines and hands them to its backend as one
 * job when the channel is closed. Most tests put a capturing backend in that place and compare the
 * jobs it received; the later ones let `Inizializza` choose the backend from the settings and look
 * at the files or messages it leaves. `Stampa` is shared by the whole process, so the fixture
 * resets everything before and after each test.
 */
#include "platform/Printing.h"
#include "platform/Clock.h"
#include "platform/DialoghiScriptati.h"
#include "platform/ErrorLog.h"
#include "platform/PrintingCapture.h"
#include "platform/PrintingPdf.h"
#include "platform/Settings.h"
#include "platform/finestre/PrintingPrinter.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using platform::BackendCattura;
using platform::Stampa;

namespace {

// A missing file reads as empty, so an empty `Log()` also covers a log that was never written.
QByteArray LeggiTutto(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Installs no backend: each test chooses its own, and one relies on there being none at the start.
class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetTutto();
        platform::ErrorLog::SetFile(dir_.File("corvel.log"));
    }
    void TearDown() override { testsupport::ResetTutto(); }
    QString Log() const { return QString::fromUtf8(LeggiTutto(dir_.File("corvel.log"))); }

    Stampa& s = Stampa::Istanza();
    testsupport::TempDir dir_;
};

// One call of `StampaAColonna`; `fine` ends the line after the text.
struct Pezzo {
    int colonna;
    QString testo;
    bool fine;
};
struct CasoColonne {
    const char* nome;
    std::vector<Pezzo> pezzi;
    QStringList righe;
};

TEST_F(PrintingTest, ColumnPlacementAndLineEnds) {
    const QString titolo = "Elenco delle periferiche"; // 24 characters
    // The column counts from 0 and is reached by padding: (80 - 24) / 2 = 28 blanks centre the
    // title, and after the 4 characters of " 001" column 6 needs 2 more. When the line is already
    // past the column, as with 8 characters and column 4, the text follows after one blank.
    const CasoColonne casi[] = {
        {"title centred on 80 columns", {{28, titolo, true}}, {QString(28, ' ') + titolo}},
        {"column 0 continues the line", {{0, "Codice ", false}, {0, "12", true}}, {"Codice 12"}},
        {"padding up to the column", {{0, " 001", false}, {6, "Magazzino", true}}, {" 001  Magazzino"}},
        {"exactly at the column", {{0, "abcd", false}, {4, "X", true}}, {"abcdX"}},
        {"past the column: one blank, nothing overwritten",
         {{0, "abcdefgh", false}, {4, "X", true}},
         {"abcdefgh X"}},
        {"negative column as 0", {{-3, "a", true}}, {"a"}},
        {"empty lines kept", {{0, "", true}, {0, "x", true}, {0, " ", true}}, {"", "x", " "}},
        {"unfinished line kept at close", {{0, "a", true}, {10, "b", false}}, {"a", QString(10, ' ') + "b"}},
        {"form feed is a line of its own", {{0, "\f", true}}, {"\f"}},
    };
    auto& cattura = BackendCattura::Installa();
    for (const auto& caso : casi) {
        // Without this the jobs of earlier cases would stay in the list, and neither the count of
        // one nor index 0 would hold.
        cattura.Svuota();
        ASSERT_TRUE(s.ApriCanale(3));
        for (const Pezzo& p : caso.pezzi)
            s.StampaAColonna(3, p.colonna, p.testo, p.fine);
        s.ChiudiCanale(3);
        ASSERT_EQ(cattura.Lavori().size(), 1) << caso.nome;
        EXPECT_EQ(cattura.Lavori()[0].canale, 3) << caso.nome;
        EXPECT_EQ(cattura.Lavori()[0].righe, caso.righe) << caso.nome;
    }
}

TEST_F(PrintingTest, JobsPerChannelAreSeparateAndEndAtClose) {
    auto& cattura = BackendCattura::Installa();
    ASSERT_TRUE(s.ApriCanale(1));
    ASSERT_TRUE(s.ApriCanale(3));
    s.StampaAColonna(1, 0, "evento 1", true);
    s.StampaAColonna(3, 0, "titolo", true);
    EXPECT_TRUE(s.ApriCanale(1)); // already open: the same job goes on
    s.StampaAColonna(1, 0, "evento 2", true);
    s.StampaAColonna(1, 0, "a meta", false);
    // The unfinished "a meta" does not count until closing the channel ends its line, which makes
    // the number 3 below.
    EXPECT_EQ(s.RigheStampate(1), 2);
    EXPECT_EQ(s.RigheInCorso(1), (QStringList{"evento 1", "evento 2"}));
    EXPECT_TRUE(cattura.Lavori().isEmpty()) << "nothing reaches the printer before the job ends";

    s.ChiudiCanale(1);
    EXPECT_FALSE(s.CanaleAperto(1));
    EXPECT_TRUE(s.CanaleAperto(3));
    // The count and the captured job can still be read after the channel is closed.
    EXPECT_EQ(s.RigheStampate(1), 3);
    EXPECT_EQ(cattura.Lavori(1), (QList<QStringList>{{"evento 1", "evento 2", "a meta"}}));
    EXPECT_TRUE(cattura.Lavori(3).isEmpty());

    s.ChiudiCanale(3);
    s.ChiudiCanale(3); // closing a closed channel does nothing
    EXPECT_EQ(cattura.Lavori(3), (QList<QStringList>{{"titolo"}}));

    // An empty job prints nothing; text on a channel not opened is kept in a job of its own.
    ASSERT_TRUE(s.ApriCanale(2));
    s.ChiudiCanale(2);
    EXPECT_EQ(s.RigheStampate(2), 0);
    s.StampaAColonna(2, 0, "senza apertura", true);
    s.ChiudiCanale(2);
    EXPECT_EQ(cattura.Righe(2), QStringList{"senza apertura"});
    // One job from each channel: the second close of channel 3 and the empty job on channel 2
    // added none.
    EXPECT_EQ(cattura.Lavori().size(), 3);
}

TEST_F(PrintingTest, NotReadyAnswersFalseAtOnceAndPrintsNothing) {
    // Must come before `Installa`, while there is still no backend to ask.
    EXPECT_FALSE(s.ApriCanale(1)) << "no backend before Inizializza";
    EXPECT_EQ(s.InterrogaCanale(1), 0);

    auto& cattura = BackendCattura::Installa();
    EXPECT_EQ(s.InterrogaCanale(2), 1);
    // The channels are 1 to 3. Text sent to another number is dropped and opens no job, as the
    // empty list at the end confirms.
    for (int fuori : {0, 4, -1}) {
        EXPECT_FALSE(s.ApriCanale(fuori)) << fuori;
        EXPECT_EQ(s.InterrogaCanale(fuori), 0) << fuori;
        s.StampaAColonna(fuori, 0, "perso", true);
        s.ChiudiCanale(fuori);
    }

    // Only channel 3 is made unready; the form without a channel, further down, holds for the
    // whole printer.
    cattura.ImpostaPronto(3, false);
    EXPECT_EQ(s.InterrogaCanale(3), 0);
    EXPECT_FALSE(s.ApriCanale(3));
    EXPECT_FALSE(s.CanaleAperto(3));
    EXPECT_TRUE(s.ApriCanale(1));
    s.ChiudiCanale(1);

    cattura.ImpostaPronto(false);
    EXPECT_FALSE(s.ApriCanale(1));
    EXPECT_EQ(s.InterrogaCanale(1), 0);
    cattura.ImpostaPronto(true);
    cattura.ImpostaPronto(3, true);
    EXPECT_TRUE(s.ApriCanale(3));
    s.ChiudiCanale(3);
    EXPECT_TRUE(cattura.Lavori().isEmpty());
}

TEST_F(PrintingTest, AFailedJobIsReportedInTheErrorLog) {
    auto& cattura = BackendCattura::Installa();
    cattura.ImpostaFallimento(true);
    // Opening still succeeds, because the failure comes only when the job is handed over at close.
    // The log entry gives the channel, the number of lines and the backend's own cause.
    ASSERT_TRUE(s.ApriCanale(1));
    s.StampaAColonna(1, 0, "allarme", true);
    s.ChiudiCanale(1);
    EXPECT_TRUE(Log().contains("Stampa canale 1, 1 righe: capture told to fail")) << Log().toStdString();
    EXPECT_TRUE(Log().contains("\t0\t22\t482\t"));
}

TEST_F(PrintingTest, PrinterSetupOnlyWithTheRight) {
    auto& cattura = BackendCattura::Installa();
    s.ImpostaStampanti(false);
    // Without the right the request stops in `Stampa` and never reaches the backend.
    EXPECT_EQ(cattura.RichiesteImpostazioni(), 0);
    s.ImpostaStampanti(true);
    EXPECT_EQ(cattura.RichiesteImpostazioni(), 1);
}

TEST_F(PrintingTest, BackendChosenByTheStationSetting) {
    // Done before the loop, since one of the cases asks for "stampante".
    platform::InstallaStampanteDiSistema();
    // An invalid `QVariant` stands for a setting that is not there. " Nessuna " shows that blanks
    // and capitals do not matter. An unknown name falls back to "pdf", and only that is reported.
    struct Caso {
        QVariant valore;
        QString nome;
        bool segnalato;
    } casi[] = {
        {QVariant(), "pdf", false},        {"pdf", "pdf", false},  {" Nessuna ", "nessuna", false},
        {"stampante", "stampante", false}, {"laser", "pdf", true},
    };
    for (const Caso& c : casi) {
        platform::Settings::Reset();
        // The log is started afresh for each case, so that a report from one does not count for
        // the next.
        QFile::remove(dir_.File("corvel.log"));
        if (c.valore.isValid()) platform::Settings::SetValue("stampa/backend", c.valore);
        s.Inizializza(dir_.Path());
        ASSERT_NE(s.Backend(), nullptr);
        EXPECT_EQ(s.Backend()->Nome(), c.nome) << c.valore.toString().toStdString();
        EXPECT_EQ(Log().contains("stampa/backend"), c.segnalato) << c.valore.toString().toStdString();
    }
    platform::Settings::SetValue("stampa/backend", "nessuna");
    s.Inizializza(dir_.Path());
    EXPECT_FALSE(s.ApriCanale(1));

    platform::Settings::Reset();
    s.Inizializza(dir_.Path());
    // The cast holds because the loop has shown that without a setting the backend is the PDF one.
    EXPECT_EQ(static_cast<platform::BackendPdf*>(s.Backend())->Cartella(), dir_.Path() + "stampe/");
    platform::Settings::SetValue("stampa/cartella", dir_.Path() + "altrove");
    s.Inizializza(dir_.Path());
    // The folder was set without a final slash and comes back with one, so file names can be added
    // to it directly.
    EXPECT_EQ(static_cast<platform::BackendPdf*>(s.Backend())->Cartella(), dir_.Path() + "altrove/");
}

TEST_F(PrintingTest, PdfBackendWritesOneRealPdfPerJobOfListingsAndDataSheets) {
    // The 7 milliseconds appear in the file name as `007`. The clock then stands still, so two
    // jobs on one channel compete for the same name.
    platform::Clock::SetNow(QDateTime(QDate(2024, 1, 31), QTime(14, 25, 1, 7)));
    s.Inizializza(dir_.Path()); // the default: PDF files in PathBase + "stampe/"
    auto* pdf = static_cast<platform::BackendPdf*>(s.Backend());

    // Each row takes two calls, the number at column 0 and the text at column 10. The file name is
    // asked for after the close, because that is when the job is written.
    auto stampa = [&](int canale, int righe, bool saltoPagina) {
        EXPECT_TRUE(s.ApriCanale(canale));
        for (int i = 1; i <= righe; ++i) {
            s.StampaAColonna(canale, 0, QString("%1").arg(i, 3, 10, QChar('0')), false);
            s.StampaAColonna(canale, 10, "Allarme zona - Magazzino nord", true);
            if (saltoPagina && i == 5) s.StampaAColonna(canale, 0, "\f", true);
        }
        s.ChiudiCanale(canale);
        return pdf->UltimoFile();
    };
    // `[^s]` leaves out the page tree's `/Type /Pages`, which would add one to the count.
    auto pagine = [](const QByteArray& dati) {
        return int(QString::fromLatin1(dati).count(QRegularExpression("/Type\\s*/Page[^s]")));
    };

    const QString primo = stampa(2, 10, true);
    EXPECT_EQ(primo, dir_.Path() + "stampe/canale2_20240131-142501-007.pdf");
    const QByteArray dati = LeggiTutto(primo);
    EXPECT_TRUE(dati.startsWith("%PDF")) << dati.left(16).toStdString();
    EXPECT_GT(dati.size(), 1000);
    EXPECT_EQ(pagine(dati), 2) << "the form feed starts the second page";

    const QString secondo = stampa(3, 150, false);
    EXPECT_EQ(secondo, dir_.Path() + "stampe/canale3_20240131-142501-007.pdf");
    // Channel 2 has already used this instant, so the name gets `_2` rather than overwriting the
    // first file; channel 3 needed none, since its number sets it apart.
    EXPECT_EQ(stampa(2, 1, false), dir_.Path() + "stampe/canale2_20240131-142501-007_2.pdf")
        << "same instant: a name of its own";
    EXPECT_EQ(pagine(LeggiTutto(secondo)), 3) << "long jobs break into pages";
    EXPECT_TRUE(LeggiTutto(primo).startsWith("%PDF")) << "the first file is kept";
    EXPECT_TRUE(Log().isEmpty()) << Log().toStdString();
}

TEST_F(PrintingTest, PdfFolderThatCannotBeMadeIsNotReady) {
    // A plain file stands where a parent folder is needed, so the folder cannot be made even by
    // root, whom permission bits would not stop.
    QFile blocco(dir_.File("file"));
    ASSERT_TRUE(blocco.open(QIODevice::WriteOnly));
    blocco.close();
    s.ImpostaBackend(std::make_unique<platform::BackendPdf>(dir_.File("file/stampe/")));
    EXPECT_FALSE(s.ApriCanale(1));
    EXPECT_EQ(s.InterrogaCanale(1), 0);
}

TEST_F(PrintingTest, PdfSetupTellsWhereTheFilesGo) {
    // The scripted dialogs record the messages instead of showing them, so the test can read what
    // the user would have seen.
    platform::DialoghiScriptati d;
    platform::ImpostaDialoghi(&d);
    s.Inizializza(dir_.Path());
    s.ImpostaStampanti(false);
    EXPECT_TRUE(d.Chiamate().isEmpty());
    s.ImpostaStampanti(true);
    // A single message is expected, from the second call only, with the folder written in the
    // separators of the platform.
    EXPECT_EQ(d.Messaggi(), QStringList{QDir::toNativeSeparators(dir_.Path() + "stampe/")});
}

} // namespace
