// Our panel-family drivers: their texts byte for byte, the Zentar output numbering, and the
// drivers running on a pseudo-terminal pair with the test playing the line's device.
#include "platform/ErrorLog.h"
#include "platform/SerialPort.h"
#include "platform/Settings.h"
#include "platform/drivers/DriverFamiglie.h"
#include "platform/drivers/DriverSeriali.h"
#include "platform/drivers/NumerazioneZnt.h"
#include "platform/drivers/TestiDriver.h"
#include "support/PtyPair.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QVector>
#include <gtest/gtest.h>

using namespace platform::drivers;

namespace {

// Numbers are padded with zeros to the width of their field, so panel 12 is written 012. An empty
// letter in the zone command becomes '-', which keeps HZ012Q00-000 at the same 12 characters as
// HZ012N21S045. A minus sign takes one of the places: -1 in a three-place field is -01. An enable
// value of -1 is sent as 1, and 0xabc goes out in decimal as 2748.
TEST(DriverTesti, CommandTextsAreFixedWidth) {
    struct Caso {
        QString ottenuto;
        const char* atteso;
    } casi[] = {
        {testi::TvcPeriferica("aaa", 5), "HPaaa005"},
        {testi::TvcPeriferica("aaa", 0), "HPaaa000"},
        {testi::TvcCodiceSlot("aaa", 2, "iab"), "HSaaa2iab"},
        {testi::TvcComando12(12), "H12012"},
        {testi::TvcComando13(999), "H13999"},
        {testi::TvcComandoZona(12, "N", 2, 1, "S", 45), "HZ012N21S045"},
        {testi::TvcComandoZona(12, "Q", 0, 0, "", 0), "HZ012Q00-000"},
        {testi::ZntPeriferica(17, 3), "GP17003"},
        {testi::ZntComando(3, 8, 18), "GC00308018"},
        {testi::ZntPolarita(17, 65, 1), "GO17065P1"},
        {testi::ZntAbilitazione(17, 65, -1), "GO17065E1"},
        {testi::ZntAbilitazione(17, 1, 0), "GO17001E0"},
        {testi::VdsPeriferica(7), "AP007"},
        {testi::VdsComando(7, 99, 12, -1), "AC0070990012-01"},
        {testi::VdsComando(7, 253, 0, 0), "AC0072530000000"},
        {testi::RftPeriferica(4, 0xabc), "FP0042748"},
        {testi::RftSensore(4, 17, "0A1B2C3D"), "FS0040170A1B2C3D"},
        {testi::RftComando(4), "FC004"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(c.ottenuto, QLatin1String(c.atteso));
}

// A value that does not fit gives no text at all, never a cut or widened one that would shift the
// fields after it. So 1000 is refused where three digits fit, and -100 is refused because it needs
// four places where -01 needs three. Codes of the wrong length, letters outside the accepted ones
// and number 0 for a slot or an output are refused too.
TEST(DriverTesti, ValuesThatDoNotFitGiveNoText) {
    const QString nulli[] = {
        testi::TvcPeriferica("aa", 5),
        testi::TvcPeriferica("a a", 5),
        testi::TvcPeriferica("aaa", 1000),
        testi::TvcPeriferica("aaa", -1),
        testi::TvcCodiceSlot("aaa", 0, "iaa"),
        testi::TvcComandoZona(1, "X", 1, 1, "S", 1),
        testi::TvcComandoZona(1, "N", 10, 1, "S", 1),
        testi::TvcComandoZona(1, "N", 1, 1, "K", 1),
        testi::ZntComando(1, 100, 1),
        testi::ZntComando(1, 8, 1000),
        testi::ZntPolarita(17, 0, 1),
        testi::VdsComando(1, 1, 10000, 0),
        testi::VdsComando(1, 1, 0, -100),
        testi::RftSensore(1, 1, "1234567"),
        testi::RftPeriferica(1, 10000),
    };
    // The result must be null, not just empty: an empty but non-null QString would fail here.
    for (const QString& n : nulli)
        EXPECT_TRUE(n.isNull()) << n.toStdString();
}

// A TVC text has 13 fixed characters, then a description that may be absent, so 12 characters are
// too few. The VDS value at the end may vary in length, but seven digits pass and six do not. In
// an RFT text the three characters after the node may be letters, while the digit places before
// the eight-character code may not: 01001A fails where 010012 passes.
TEST(DriverTesti, EventLayouts) {
    struct Caso {
        Famiglia f;
        const char* testo;
        bool valido;
    } casi[] = {
        {Famiglia::Tvc, "T00512E010045", true},
        {Famiglia::Tvc, "T00512E010045Porta ingresso", true},
        {Famiglia::Tvc, "T00512E01004", false}, // short
        {Famiglia::Tvc, "T0x512E010045", false},
        {Famiglia::Tvc, "T005121010045", false}, // no type letter
        {Famiglia::Znt, "Z003E10001012", true},
        {Famiglia::Znt, "Z003E1000101", false},
        {Famiglia::Znt, "Z003E100010 2", false},
        {Famiglia::Vds, "V007V002001200312.5", true},
        {Famiglia::Vds, "V007E00100070000", true},
        {Famiglia::Vds, "V007E0010007000", true},
        {Famiglia::Vds, "V007E001000700", false},
        {Famiglia::Rft, "R004xxxE0100120A1B2C3D", true},
        {Famiglia::Rft, "R004xxxE0100120A1B2C3", false},
        {Famiglia::Rft, "R004xxxE01001A0A1B2C3D", false},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(TestoEventoValido(c.f, c.testo), c.valido) << c.testo;
}

// Inputs the fuzzer found (fuzz/TestiDriver.cpp), each read in the reads that broke it: a line
// read whole and a line read as the port cut it are the same line, and so is its fate.
TEST(DriverTesti, LongestLineIsReadHoweverThePortCutsIt) {
    // The 13 is the length of T04512E005345, so the whole line is exactly MaxRiga bytes, the
    // longest one accepted.
    const QByteArray descrizione(LettoreTestiDriver::MaxRiga - 13, 'x');
    const QByteArray lunga = "T04512E005345" + descrizione; // a zone with the longest description
    struct Caso {
        const char* nome;
        // Each element is handed over in one Aggiungi call, as one read of the port would deliver
        // it.
        QVector<QByteArray> letture;
        QStringList testi;
        int scarti;
    };
    // The line end does not count towards the limit: MaxRiga bytes followed by CR and LF still
    // pass, while one more byte of text makes the line a refused one. In both refused cases the
    // next line must come out untouched.
    const Caso casi[] = {
        {"CR and LF in separate reads",
         {lunga + "\r", "\nT00512E010045\r\n"},
         {QString::fromLatin1(lunga), "T00512E010045"},
         0},
        {"the whole line, then CR, then LF", {lunga, "\r", "\n"}, {QString::fromLatin1(lunga)}, 0},
        {"one byte more is too long", {lunga + "y\r", "\nT00512E010045\n"}, {"T00512E010045"}, 1},
        {"one byte more, read whole", {lunga + "y\r\nT00512E010045\n"}, {"T00512E010045"}, 1},
    };
    for (const Caso& c : casi) {
        // The reader carries an unfinished line from one call to the next, so each case needs a
        // fresh one.
        LettoreTestiDriver l(Famiglia::Tvc);
        QStringList testi, scarti;
        for (const QByteArray& b : c.letture)
            testi += l.Aggiungi(b, &scarti);
        // The comparison sits inside EXPECT_TRUE so that a failure shows the number of texts
        // instead of printing the very long lines.
        EXPECT_TRUE(testi == c.testi) << c.nome << ": " << testi.size() << " texts";
        EXPECT_EQ(scarti.size(), c.scarti) << c.nome;
    }
}

// For a type-9 panel, outputs 1 to 36 keep their number on the line and 37 to 68 move up by 28: 37
// becomes 65, 50 becomes 78, 68 becomes 96.
TEST(NumerazioneZnt, Type9ExpansionOutputs) {
    struct Caso {
        int uscita, linea;
    } coppie[] = {{1, 1}, {35, 35}, {36, 36}, {37, 65}, {50, 78}, {68, 96}};
    for (const Caso& c : coppie) {
        EXPECT_EQ(UscitaZntSuLinea(TipoZntEspansione, c.uscita), c.linea) << c.uscita;
        EXPECT_EQ(UscitaZntDaLinea(TipoZntEspansione, c.linea), c.uscita) << c.linea;
    }
    // Zero is the answer for "no such output"; 69 is the first number past the last output of this
    // type.
    for (int nessuna : {0, 69, 100, 256, -1})
        EXPECT_EQ(UscitaZntSuLinea(TipoZntEspansione, nessuna), 0) << nessuna;
    // Line numbers 37 to 64 lie in the gap between the two blocks and belong to no output, though
    // 37 and 50 are valid as output numbers.
    for (int nessuna : {0, 37, 50, 64, 97, 256})
        EXPECT_EQ(UscitaZntDaLinea(TipoZntEspansione, nessuna), 0) << nessuna;
}

TEST(NumerazioneZnt, BothDirectionsAgreeForEveryOutput) {
    for (int tipo : {0, 8, TipoZntEspansione, 10}) {
        QSet<int> numeri;
        for (int u = 1; u <= MaxUsciteZnt; ++u) {
            const int n = UscitaZntSuLinea(tipo, u);
            // An output without a line number is left out here; the size check after the loop
            // makes sure that no more of them are left out than the type allows.
            if (n == 0) continue;
            // A number already in the set would mean that two outputs share it on the line, and
            // the way back could not tell them apart.
            EXPECT_FALSE(numeri.contains(n)) << tipo << " " << u;
            numeri.insert(n);
            EXPECT_EQ(UscitaZntDaLinea(tipo, n), u) << tipo << " " << u;
        }
        // The 68 are the 36 outputs that keep their number plus the 32 that are moved.
        EXPECT_EQ(numeri.size(), tipo == TipoZntEspansione ? 68 : 256) << tipo;
        // Every number the line can carry reads back to the output that sent it, or to none.
        for (int n = 0; n <= 300; ++n) {
            const int u = UscitaZntDaLinea(tipo, n);
            // Holds in both directions: a number that was sent must give an output, and one that
            // was not must give 0. Running to 300 also covers numbers above the highest output.
            EXPECT_EQ(u == 0, !numeri.contains(n)) << tipo << " " << n;
        }
    }
}

// --- on a pseudo-terminal pair ------------------------------------------------------------

constexpr int kPortaDriver = 90, kPortaDispositivo = 91;
// Milliseconds, and only an upper bound: the waits end as soon as their condition holds.
constexpr int kAttesa = 3000;

// The driver under test opens COM90, one end of the pseudo-terminal pair, and the fixture opens
// COM91, the other end, as the device. What the driver writes is read with Righe, and what Scrivi
// sends comes back through LeggiTesto.
class DriverSerialeTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetTutto();
        ASSERT_TRUE(pty_.Ok()) << pty_.Error().toStdString();
        // A port number is turned into a path through the setting serial/COM<number>, so both
        // settings must be in place before either end is opened.
        platform::Settings::SetValue("serial/COM90", pty_.PathA());
        platform::Settings::SetValue("serial/COM91", pty_.PathB());
        platform::ErrorLog::SetFile(dir_.File("corvel.log"));
        dispositivo_.SetCommPort(kPortaDispositivo);
        ASSERT_TRUE(dispositivo_.SetSettings("9600,n,8,1"));
        ASSERT_TRUE(dispositivo_.SetPortOpen(true)) << dispositivo_.LastErrorText().toStdString();
    }
    void TearDown() override {
        dispositivo_.SetPortOpen(false);
        testsupport::ResetTutto();
    }

    // The next `n` lines the driver wrote, without their CR LF.
    QStringList Righe(int n) { return Righe(n, dispositivo_, ricevuto_); }
    // The same at another line's device; `ricevuto` keeps what came after the last whole line.
    static QStringList Righe(int n, platform::SerialPort& dispositivo, QByteArray& ricevuto) {
        // May return more than `n` lines when several come in one read, so a comparison with the
        // exact list also catches a line too many.
        QStringList righe;
        const bool venute = QTest::qWaitFor(
            [&] {
                // Runs again at each turn of the wait, while qWaitFor keeps the event loop going;
                // the bytes are collected across turns because a read may end in the middle of a
                // line.
                ricevuto += dispositivo.Input();
                qsizetype fine;
                while ((fine = ricevuto.indexOf("\r\n")) >= 0) {
                    righe << QString::fromLatin1(ricevuto.left(fine));
                    ricevuto.remove(0, fine + 2);
                }
                return righe.size() >= n;
            },
            kAttesa);
        // Does not end the test, so the caller still gets the lines that came and its own
        // comparison shows which are missing.
        EXPECT_TRUE(venute) << "waited for " << n << " lines, got " << righe.join('|').toStdString();
        return righe;
    }
    // Checks that the port took all the bytes. A failed ASSERT leaves only this helper; the
    // calling test goes on.
    void Scrivi(const QByteArray& b) { ASSERT_EQ(dispositivo_.Output(b), b.size()); }
    QString Log() {
        QFile f(dir_.File("corvel.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Reads texts of node `nodo` until `n` have come (or the wait ends).
    QStringList Testi(DriverFamiglia& d, int nodo, int n) {
        // An empty text means that nothing is waiting, so each turn of the wait takes all that is
        // there. Like Righe, this may return more than `n`.
        QStringList t;
        const bool venuti = QTest::qWaitFor(
            [&] {
                for (QString x = d.LeggiTesto(nodo); !x.isEmpty(); x = d.LeggiTesto(nodo))
                    t << x;
                return t.size() >= n;
            },
            kAttesa);
        EXPECT_TRUE(venuti) << "waited for " << n << " texts, got " << t.join('|').toStdString();
        return t;
    }

    testsupport::PtyPair pty_;
    testsupport::TempDir dir_;
    platform::SerialPort dispositivo_;
    // Holds the start of an unfinished line between two calls of Righe; a test can also look here
    // for leftover bytes.
    QByteArray ricevuto_;
};

TEST_F(DriverSerialeTest, TvcLineSendsItsSetupAtStartAndReadsEventTexts) {
    DriverTvc& d = Tvc();
    auto linea = d.NuovaLinea();
    linea->Apri(kPortaDriver, 6);
    // Handed over before the line starts: kept and sent at the start.
    linea->ImpostaPeriferica("aaa", 5);
    // The codes run from iaa for slot 1 to iag for slot 7.
    for (int s = 1; s <= 7; ++s)
        linea->CodiceSlot("aaa", s, QStringLiteral("ia%1").arg(QChar('a' + s - 1)));
    // Unlike the line's setup, a driver command given before the start is not kept for later.
    d.Comando12(5); // not started: logged, not sent
    EXPECT_TRUE(Log().contains("command 12 not sent: the line is not started"));
    // A successful start returns -1, a failed one 0.
    ASSERT_EQ(linea->Avvia(0), -1);
    EXPECT_EQ(Righe(8), QStringList({"HPaaa005", "HSaaa1iaa", "HSaaa2iab", "HSaaa3iac", "HSaaa4iad",
                                     "HSaaa5iae", "HSaaa6iaf", "HSaaa7iag"}));

    d.Comando12(5);
    d.Comando13(5);
    // The driver is given only the panel number; it finds the line through the panel set there
    // with ImpostaPeriferica, here panel 5.
    d.ComandoZona(5, "N", 2, 1, "S", 45);
    d.ComandoZona(5, "Q", 0, 0, "", 0);
    d.Comando12(8); // no line serves panel 8
    EXPECT_EQ(Righe(4), QStringList({"H12005", "H13005", "HZ005N21S045", "HZ005Q00-000"}));
    EXPECT_TRUE(Log().contains("command 12 for panel 8 not sent: no line serves it"));

    // Event texts: in pieces, CR LF or LF, an empty line, a bad one, a Latin-1 description.
    Scrivi("T00512E0100");
    QTest::qWait(30); // nothing tells the piece has come: time to take it in alone (or it comes whole)
    EXPECT_TRUE(d.LeggiTesto(6).isEmpty()); // a piece is no text yet
    Scrivi("45Porta ingresso\r\n\r\nT00512XX10045\r\nT00500R010001");
    // Completes the text with a single Latin-1 byte and a bare LF. The byte 0xE8 must be read as
    // the letter whose UTF-8 form is c3 a8.
    Scrivi("\xe8\n");
    // Four lines were ended but only two texts come: the empty line leaves nothing, and the one
    // with XX is refused and logged.
    EXPECT_EQ(Testi(d, 6, 2),
              QStringList({"T00512E010045Porta ingresso", QString::fromUtf8("T00500R010001\xc3\xa8")}));
    EXPECT_TRUE(
        Log().contains("TVC line COM90 (node 6): text refused, not in the event layout: \"T00512XX10045\""));
    EXPECT_TRUE(d.LeggiTesto(6).isEmpty());
    EXPECT_TRUE(d.LeggiTesto(99).isEmpty()); // no such node

    // Cleared and stopped; a text that came before the stop is still read.
    Scrivi("T00512E010046\r\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !d.Chiuso(); }, kAttesa)); // the text has come, unread
    // Address 0 clears the panel. It is set before the stop so that HPaaa000 still goes out on the
    // running line.
    linea->ImpostaPeriferica("aaa", 0);
    linea->Ferma();
    EXPECT_EQ(Righe(1), QStringList({"HPaaa000"}));
    EXPECT_EQ(d.LeggiTesto(6), "T00512E010046");
    // True again only now that the last waiting text has been read, not at the stop itself.
    EXPECT_TRUE(d.Chiuso());
}

TEST_F(DriverSerialeTest, ZntLineKeepsOutputsAndCommandsGoToTheLineOfThePanel) {
    testsupport::PtyPair altro;
    ASSERT_TRUE(altro.Ok());
    platform::Settings::SetValue("serial/COM92", altro.PathA());
    platform::Settings::SetValue("serial/COM94", altro.PathB());
    platform::SerialPort altroDispositivo; // the device of the second line
    altroDispositivo.SetCommPort(94);
    ASSERT_TRUE(altroDispositivo.SetSettings("9600,n,8,1"));
    ASSERT_TRUE(altroDispositivo.SetPortOpen(true)) << altroDispositivo.LastErrorText().toStdString();
    // The second device needs a buffer of its own, or its unfinished lines would mix with those of
    // the first.
    QByteArray altroRicevuto;
    DriverZnt& d = Znt();
    auto prima = d.NuovaLinea();
    auto seconda = d.NuovaLinea();
    prima->Apri(kPortaDriver, 3);
    seconda->Apri(92, 4);
    // Both lines use 17 for the unit, and only the panels differ, 9 and 10; commands are therefore
    // routed by panel.
    prima->ImpostaPeriferica(17, 9);
    seconda->ImpostaPeriferica(17, 10);
    // Outputs of a type-9 panel, numbered for the line.
    for (int u : {1, 36, 37, 68}) {
        // The line expects its own numbering: outputs 37 and 68 are sent as 65 and 96.
        const int n = UscitaZntSuLinea(TipoZntEspansione, u);
        prima->PolaritaUscita(17, n, u == 37 ? 1 : 0);
        prima->AbilitaUscita(17, n, -1);
    }
    ASSERT_EQ(prima->Avvia(0), -1);
    ASSERT_EQ(seconda->Avvia(0), -1);
    // Polarity and enabling were set in turn for each output, yet the start sends the panel first,
    // then the four polarities, then the four enablings: nine lines.
    EXPECT_EQ(Righe(9), QStringList({"GP17009", "GO17001P0", "GO17036P0", "GO17065P1", "GO17096P0",
                                     "GO17001E1", "GO17036E1", "GO17065E1", "GO17096E1"}));
    d.Comando(10, 3, 2); // the other line's panel
    d.Comando(9, 8, 18);
    d.Comando(9, 1, 1);
    // The other line's command is on the other line; this line has its own two, nothing between them.
    EXPECT_EQ(Righe(2), QStringList({"GC00908018", "GC00901001"}));
    EXPECT_TRUE(ricevuto_.isEmpty());
    EXPECT_EQ(Righe(2, altroDispositivo, altroRicevuto), QStringList({"GP17010", "GC01003002"}));

    // The second text is too short for the ZNT layout, so only the first is handed over.
    Scrivi("Z009E10001012\r\nZ009E100010\r\n");
    EXPECT_EQ(Testi(d, 3, 1), QStringList({"Z009E10001012"}));
    EXPECT_TRUE(d.LeggiTesto(4).isEmpty());
    prima->Ferma();
    seconda->Ferma();
}

// Both families use COM90 in turn, so the VDS line is stopped before the RFT line starts.
TEST_F(DriverSerialeTest, VdsAndRftLines) {
    {
        DriverVds& d = Vds();
        auto linea = d.NuovaLinea();
        linea->Apri(kPortaDriver, 2);
        linea->ImpostaPeriferica(7);
        ASSERT_EQ(linea->Avvia(0), -1);
        d.Comando(7, 99, 12, -1);
        EXPECT_EQ(Righe(2), QStringList({"AP007", "AC0070990012-01"}));
        Scrivi("V007V002001200312.5\r\n");
        EXPECT_EQ(Testi(d, 2, 1), QStringList({"V007V002001200312.5"}));
        // Here too 0 clears the panel, and it must come before the stop to be sent.
        linea->ImpostaPeriferica(0);
        linea->Ferma();
        EXPECT_EQ(Righe(1), QStringList({"AP000"}));
    }
    {
        DriverRft& d = Rft();
        auto linea = d.NuovaLinea();
        linea->Apri(kPortaDriver, 5);
        linea->ImpostaPeriferica(4, 0xabc);
        linea->Sensore(4, 1, "0A1B2C3D");
        linea->Sensore(4, 2, "bad"); // refused, logged
        ASSERT_EQ(linea->Avvia(0), -1);
        linea->Comando(4);
        // The refused sensor 2 leaves no trace on the line: the command follows sensor 1 directly.
        EXPECT_EQ(Righe(3), QStringList({"FP0042748", "FS0040010A1B2C3D", "FC004"}));
        EXPECT_TRUE(Log().contains("sensor 2 refused"));
        Scrivi("R004xxxE0100120A1B2C3D\r\n");
        EXPECT_EQ(Testi(d, 5, 1), QStringList({"R004xxxE0100120A1B2C3D"}));
        linea->Ferma();
    }
}

TEST_F(DriverSerialeTest, StartOnAMissingPortFails) {
    // The setting exists but the path it names does not, so the failure comes from opening the
    // port.
    platform::Settings::SetValue("serial/COM93", dir_.File("nothing-here"));
    auto linea = Vds().NuovaLinea();
    linea->Apri(93, 8);
    EXPECT_EQ(linea->Avvia(0), 0);
    EXPECT_TRUE(Log().contains("VDS line COM93 (node 8): cannot start"));
    EXPECT_TRUE(Vds().LeggiTesto(8).isEmpty());
}

TEST_F(DriverSerialeTest, OverlongLineIsDroppedAndTheNextOneRead) {
    auto linea = Tvc().NuovaLinea();
    linea->Apri(kPortaDriver, 6);
    ASSERT_EQ(linea->Avvia(0), -1);
    // No line end yet: the reader has to give up the line while it is still coming in.
    Scrivi(QByteArray(PortaLinea::MaxRiga + 200, 'x'));
    EXPECT_TRUE(Tvc().LeggiTesto(6).isEmpty());
    // The yyy still belongs to the overlong line and is dropped with it; reading starts again only
    // after its CR LF.
    Scrivi("yyy\r\nT00512E010045\r\n");
    // Had any of the long line been taken for a text, it would be read before the next one.
    EXPECT_EQ(Testi(Tvc(), 6, 1), QStringList({"T00512E010045"}));
    EXPECT_TRUE(Tvc().LeggiTesto(6).isEmpty());
    EXPECT_TRUE(Log().contains("line longer than"));
    linea->Ferma();
}

} // namespace
