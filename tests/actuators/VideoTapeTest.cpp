// Serial tape devices: the bytes a command writes on a real pseudo-terminal (all there before the
// port closes), VideoTape.MDB (one blank for an empty line, older files upgraded once, a linked
// station's file never altered), the "K" text and what a received one may start.
#include "AmbienteAttuatori.h"

#include "actuators/GlobaliAttuatori.h"
#include "actuators/ServiziAttuatori.h"
#include "actuators/VideoTape.h"
#include "events/RigheEventi.h"
#include "platform/Clock.h"
#include "support/PtyPair.h"
#include "support/PtySordo.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSerialPort>

using namespace actuators;
using testattuatori::AmbienteAttuatori;

namespace {

class VideoTapeTest : public AmbienteAttuatori {
protected:
    // Returns the position in the device table, which the other functions take, and not idTape.
    // Without further arguments the device belongs to the own station, 1, and sits on COM 3.
    int NuovoTape(int idTape, int porta = 3, int idWks = 1) {
        const int pos = ++NumTape;
        RecordVideoTape& t = *Tape(pos);
        t = {};
        t.IdWks = idWks;
        t.idTape = idTape;
        t.Tipo = 1;
        t.NumComandi = ComandiVideoTape;
        t.Porta = porta;
        t.Baude = "9600";
        t.Parita = "n";
        t.DataBit = "8";
        t.StopBit = "1";
        ClearComandiVideoTape(pos);
        // The count of own devices is set to the position of the latest one, so a test must add
        // its own devices before those of linked stations; otherwise a linked one would be counted
        // as own.
        if (idWks == 1) NumTapeLocali = pos;
        return pos;
    }
    // What the device end of the pair received, waiting at most a second for `quanti` bytes.
    static QByteArray Ricevuti(QSerialPort& dispositivo, int quanti) {
        QByteArray b;
        QElapsedTimer t;
        t.start();
        // Bytes may already be buffered when the wait reports nothing new, hence the second
        // condition. With `quanti` 0 the loop is skipped; a test that expects silence passes 1 and
        // so waits the full second.
        while (b.size() < quanti && t.elapsed() < 1000)
            if (dispositivo.waitForReadyRead(50) || dispositivo.bytesAvailable() > 0)
                b += dispositivo.readAll();
        // One more read after the expected count, so that surplus bytes already there make the
        // comparison fail instead of going unseen.
        b += dispositivo.readAll();
        return b;
    }
    void Esegui(const QString& file, const QString& sql) {
        auto db = platform::dao::Database::Open(file);
        ASSERT_TRUE(db.Execute(sql)) << db.LastError().Description.toStdString();
        db.Close();
    }
};

TEST_F(VideoTapeTest, ACommandWritesItsTwoLinesAsTheDeviceExpectsThem) {
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.Ok()) << pty.Error().toStdString();
    platform::Settings::SetValue("serial/COM3", pty.PathA());
    QSerialPort dispositivo(pty.PathB());
    ASSERT_TRUE(dispositivo.open(QIODevice::ReadOnly));
    const int pos = NuovoTape(12);
    // The first line is trimmed and ends in CR LF, the second is trimmed and ends in CR alone, and
    // a blank line writes nothing at all. So " 0007 " goes out as 0007 and CR. The last case has
    // nothing to send and still counts as a success.
    const struct {
        const char *uno, *due, *byte;
    } casi[] = {{" PLAY ", "", "PLAY\r\n"},
                {"", "REW", "REW\r"},
                {"STOP", " 0007 ", "STOP\r\n0007\r"},
                {"  ", "", ""}};
    int n = 0;
    for (const auto& c : casi) {
        ++n;
        ComandoTape(pos, n)->Comando = c.uno;
        ComandoTape(pos, n)->Comando2 = c.due;
        EXPECT_TRUE(FrmVTCom::InvioComando(pos, n)) << n;
        EXPECT_EQ(Ricevuti(dispositivo, int(strlen(c.byte))), QByteArray(c.byte)) << n;
    }
    EXPECT_TRUE(TestiLog().isEmpty()) << Log().toStdString();
}

// A character the device has no byte for stops the whole command, which would otherwise reach
// the device with a NUL in its place; a Latin-1 letter goes as its byte.
TEST_F(VideoTapeTest, ACommandWithACharacterOutsideLatin1IsNotSent) {
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.Ok()) << pty.Error().toStdString();
    platform::Settings::SetValue("serial/COM3", pty.PathA());
    QSerialPort dispositivo(pty.PathB());
    ASSERT_TRUE(dispositivo.open(QIODevice::ReadOnly));
    const int pos = NuovoTape(12);
    // The euro sign has no Latin-1 byte, while the e with an acute accent in the next command is
    // the single byte E9.
    ComandoTape(pos, 1)->Comando = QStringLiteral("PLAY \u20ac1");
    ComandoTape(pos, 2)->Comando = QStringLiteral("CAM\u00e9");
    EXPECT_FALSE(InviaComandoTape(pos, 1));
    // Not even the valid characters before the euro sign may arrive: the check has to come before
    // the first byte is written.
    EXPECT_TRUE(Ricevuti(dispositivo, 1).isEmpty());
    EXPECT_TRUE(Log().contains("U+20ac")) << Log().toStdString();
    EXPECT_TRUE(InviaComandoTape(pos, 2));
    // Six bytes: C, A, M, E9, CR and LF. Sent as UTF-8 the letter would take two bytes and the
    // device would get seven.
    EXPECT_EQ(Ricevuti(dispositivo, 6), QByteArray("CAM\xe9\r\n"));
}

TEST_F(VideoTapeTest, APortThatCannotBeOpenedIsReportedWithItsNumber) {
    // The setting leads COM 7 to a path in the test's own folder where nothing exists, so opening
    // fails on any machine.
    platform::Settings::SetValue("serial/COM7", dir.File("nessuna-porta"));
    const int pos = NuovoTape(1, 7);
    ComandoTape(pos, 1)->Comando = "PLAY";
    EXPECT_FALSE(FrmVTCom::InvioComando(pos, 1));
    EXPECT_TRUE(LogContiene(" COM 7"));
}

TEST_F(VideoTapeTest, CommandsAreStoredWithABlankForAnEmptyLineAndOldFilesUpgradedOnce) {
    const int pos = NuovoTape(3);
    ComandoTape(pos, 5)->Descrizione = "Riavvolgi";
    ComandoTape(pos, 5)->Comando = "REW";
    RegVideoTape(pos, 5);
    // Storing the same command twice must replace its row; the count of 1 below would be 2 if each
    // save only added one.
    RegVideoTape(pos, 5);
    {
        auto db = platform::dao::Database::Open(core::PathBase + "VideoTape.MDB", true);
        auto rs = db.OpenRecordset("SELECT * FROM VideoTapes", platform::dao::RecordsetType::Snapshot);
        ASSERT_EQ(rs.RecordCount(), 1);
        EXPECT_EQ(rs.Field("Comando2").toString(), " ");
    }
    // Memory is cleared first, so the description found after loading can only come from the file.
    ClearComandiVideoTape(pos);
    LoadComandiVideoTape(1, pos);
    EXPECT_EQ(ComandoTape(pos, 5)->Descrizione, "Riavvolgi");
    // The stored blank may come back as a blank, so the comparison trims it. Sending trims the
    // lines too, and such a line writes nothing.
    EXPECT_EQ(ComandoTape(pos, 5)->Comando2.trimmed(), "");
    EXPECT_EQ(ComandoTape(pos, 6)->Descrizione, "VideoTape 006");

    // An older own file without Tipo gets it at the first load.
    Esegui(core::PathBase + "VideoTape.MDB", "DROP TABLE VideoTapes");
    Esegui(
        core::PathBase + "VideoTape.MDB",
        "CREATE TABLE VideoTapes (idTape SHORT, NumVideoTape SHORT, Abilitato SHORT, Descrizione TEXT (50), "
        "Comando TEXT (100), Comando2 TEXT (100), DisAuto BIT)");
    Esegui(core::PathBase + "VideoTape.MDB",
           "INSERT INTO VideoTapes VALUES (3, 2, -1, 'Play', 'PLAY', ' ', 0)");
    // This load has to add the missing column and still read the row. The SELECT on Tipo below
    // opens only if the column is really in the file.
    LoadComandiVideoTape(1, pos);
    EXPECT_EQ(ComandoTape(pos, 2)->Descrizione, "Play");
    auto db = platform::dao::Database::Open(core::PathBase + "VideoTape.MDB", true);
    EXPECT_TRUE(db.OpenRecordset("SELECT Tipo FROM VideoTapes").IsOpen());
}

TEST_F(VideoTapeTest, ALinkedStationsFileIsReadButNeverAltered) {
    QDir().mkpath(core::PathBase + "s5/");
    auto& mon = Connessione(links::ConnMonitor, 5, 1);
    mon.DBPath = core::PathBase + "s5/";
    links::AddFoglia(links::AddNodoLinks("MON"));
    links::InitStatoLinks();
    const QString f = mon.DBPath + "VideoTape.MDB";
    ASSERT_TRUE(platform::dao::Database::Create(f).IsOpen());
    Esegui(f, "CREATE TABLE Tape (idTape SHORT, Tipo SHORT, Porta SHORT, Baude TEXT (20), Parita TEXT (5), "
              "DataBit TEXT (5), StopBit TEXT (5))");
    Esegui(f, "INSERT INTO Tape VALUES (4, 1, 2, '9600', 'n', '8', '1')");
    // The two rows differ in their number and in Tipo, 1 against 2. Only the device with Tipo 1
    // gets its port, line settings and commands; the other keeps its place in the list with port 0
    // and no commands.
    Esegui(f, "INSERT INTO Tape VALUES (5, 2, 2, '9600', 'n', '8', '1')");
    Esegui(
        f,
        "CREATE TABLE VideoTapes (idTape SHORT, NumVideoTape SHORT, Abilitato SHORT, Descrizione TEXT (50), "
        "Comando TEXT (100), Comando2 TEXT (100), DisAuto BIT)");
    Esegui(f, "INSERT INTO VideoTapes VALUES (4, 1, -1, 'Play remoto', 'PLAY', ' ', 0)");
    // One own device takes position 1, so the linked station's two devices come at 2 and 3.
    // Loading them twice must leave three in all, not five.
    NuovoTape(1);
    LoadVideoTapeRemoti(5, 1, 1);
    LoadVideoTapeRemoti(5, 1, 1);
    ASSERT_EQ(NumTape, 3) << "a second announcement replaces the first";
    EXPECT_EQ(ComandoTape(2, 1)->Descrizione, "Play remoto");
    EXPECT_EQ(Tape(3)->NumComandi, 0);
    EXPECT_EQ(GetDescrVideoTape(2), "COM2 9600,n,8 004  Video Tape");
    EXPECT_EQ(GetDescrVideoTape(3), "COM0 ,, 005 ");
    auto db = platform::dao::Database::Open(f, true);
    // The same SELECT that opens on the own file after a load must fail here: the linked station's
    // table is read without Tipo and left without it.
    EXPECT_FALSE(db.OpenRecordset("SELECT Tipo FROM VideoTapes").IsOpen())
        << "the peer's file is not altered";
    db.Close();

    SaveCfgTape();
    auto proprio = platform::dao::Database::Open(core::PathBase + "VideoTape.MDB", true);
    EXPECT_EQ(proprio.OpenRecordset("SELECT * FROM Tape").RecordCount(), 1) << "only own devices are written";
}

TEST_F(VideoTapeTest, AReceivedKSendsOnlyAnOwnDevicesExistingCommand) {
    // K is followed by two digits of station, three of device and three of command: 3, 12 and 7
    // give K03012007.
    EXPECT_EQ(ComponiMessaggioVideoTape(3, 12, 7), "K03012007");
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.Ok()) << pty.Error().toStdString();
    platform::Settings::SetValue("serial/COM3", pty.PathA());
    QSerialPort dispositivo(pty.PathB());
    ASSERT_TRUE(dispositivo.open(QIODevice::ReadOnly));
    const int pos = NuovoTape(12);
    // A device of station 5 with the same number and port as the own one. If the station were
    // ignored when matching, NO could reach the terminal in place of REC.
    const int remoto = NuovoTape(12, 3, 5);
    Tape(remoto)->NodoLink = 1;
    ComandoTape(pos, 7)->Comando = "REC";
    ComandoTape(remoto, 7)->Comando = "NO";
    RiceviMessaggioVideoTape("K01012007");
    EXPECT_EQ(Ricevuti(dispositivo, 5), QByteArray("REC\r\n"));
    // Four texts that must send nothing: command 26 is past the last of 25, command 0 is before
    // the first, station 5 is a linked one and device 99 does not exist. Each leaves one log line,
    // which makes the four counted below.
    RiceviMessaggioVideoTape("K01012026");
    RiceviMessaggioVideoTape("K01012000");
    RiceviMessaggioVideoTape("K05012007");
    RiceviMessaggioVideoTape("K01099007");
    EXPECT_TRUE(Ricevuti(dispositivo, 1).isEmpty());
    EXPECT_EQ(TestiLog().filter("RiceviMessaggioVideoTape").size(), 4);
}

TEST_F(VideoTapeTest, TheListShowsOwnDevicesCommandsSorted) {
    NuovoTape(3);
    NuovoTape(1);
    NuovoTape(2, 3, 5);
    const auto righe = RigheListaVideoTape();
    // Two own devices with 25 commands each give 50 rows; the device of station 5 adds none. Dato
    // is device * 100 + command, so the rows run from 101 to 325, although device 3 was added
    // before device 1.
    ASSERT_EQ(righe.size(), 50);
    EXPECT_EQ(righe[0].Testo, "01-01 VideoTape 001");
    EXPECT_EQ(righe[0].Dato, 101);
    EXPECT_EQ(righe[49].Dato, 325);
}

} // namespace

namespace {

// A device that stopped reading: the command goes out from the event loop, never waited for; one
// the device takes nothing of for two seconds fails, logged once while the port stays stalled (the
// command behind it fails too, without a second line); once the device reads again its commands go
// through, and a new stall is logged again.
TEST_F(VideoTapeTest, ADeviceThatStopsReadingHoldsNothingUpAndIsLoggedOncePerStall) {
    testsupport::PtySordo pty;
    ASSERT_TRUE(pty.Ok());
    // Fills the terminal until it takes no more, so the next byte written has to wait for the
    // device to read.
    ASSERT_TRUE(pty.Riempi());
    platform::Settings::SetValue("serial/COM3", pty.Percorso());
    // The stall is timed on this clock, which moves only when the test advances it. The check that
    // the caller does not wait uses QElapsedTimer instead, because it concerns real time.
    platform::Clock::SetNow(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    const int pos = NuovoTape(12);
    ComandoTape(pos, 1)->Comando = "PLAY";
    ComandoTape(pos, 1)->Comando2 = "CAM 1";
    ComandoTape(pos, 2)->Comando = "STOP";
    // Lines of the log with code 25 and the port.
    const auto righe = [&] {
        // Waits for the event lines first, so that a count is not taken before they are written. A
        // log that does not exist yet counts as 0; that return is cast because both returns of the
        // lambda must have the same type.
        events::AttendiRigheEventi();
        QFile f(dir.File("corvel.log"));
        if (!f.open(QIODevice::ReadOnly)) return qsizetype(0);
        const QStringList l = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        return l.filter(QRegularExpression("\t25\t[^\t]*\t COM 3$")).size();
    };

    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(FrmVTCom::InvioComando(pos, 1));
    EXPECT_TRUE(InviaComandoTape(pos, 2)); // behind it on the same port
    EXPECT_LT(t.elapsed(), platform::SerialPort::AttesaOutputMs / 2) << "the caller does not wait";
    EXPECT_EQ(FrmVTCom::InviiInCorso(), 2);
    // One millisecond short of the limit nothing may fail yet. The single millisecond added next
    // reaches it, and only the first command is dropped.
    platform::Clock::Advance(platform::SerialPort::AttesaOutputMs - 1);
    FrmVTCom::ProseguiInvii();
    EXPECT_EQ(FrmVTCom::InviiInCorso(), 2);
    EXPECT_EQ(righe(), 0);
    platform::Clock::Advance(1);
    FrmVTCom::ProseguiInvii();
    EXPECT_EQ(FrmVTCom::InviiInCorso(), 1);
    ASSERT_EQ(righe(), 1) << Log().toStdString();
    // The second command gets a full wait of its own, counted from when it became the first in
    // line. It fails as well, but the port is still in the same stall, so the log stays at one
    // line.
    platform::Clock::Advance(platform::SerialPort::AttesaOutputMs);
    FrmVTCom::ProseguiInvii();
    EXPECT_EQ(FrmVTCom::InviiInCorso(), 0);
    EXPECT_EQ(righe(), 1) << "once while the port stays stalled";

    pty.Svuota(); // the device reads again
    EXPECT_TRUE(FrmVTCom::InvioComando(pos, 1));
    // With room in the terminal the command is written during the call itself, so nothing is left
    // pending and ProseguiInvii is not needed.
    EXPECT_EQ(FrmVTCom::InviiInCorso(), 0);
    // The bytes used to fill the terminal may come out first, so only the end of what was read is
    // compared.
    EXPECT_TRUE(pty.Svuota().endsWith("PLAY\r\nCAM 1\r"));
    ASSERT_TRUE(pty.Riempi());
    EXPECT_TRUE(FrmVTCom::InvioComando(pos, 2));
    platform::Clock::Advance(platform::SerialPort::AttesaOutputMs);
    FrmVTCom::ProseguiInvii();
    // The successful send in between ended the first stall, so this failure is logged again and
    // the count goes from 1 to 2.
    EXPECT_EQ(righe(), 2) << "a new stall";
}

// A write on a device that takes nothing within the wait fails: nothing written is -1, never 0.
TEST_F(VideoTapeTest, AnOutputThatWritesNothingIsAFailure) {
    testsupport::PtySordo pty;
    ASSERT_TRUE(pty.Ok());
    ASSERT_TRUE(pty.Riempi());
    platform::Settings::SetValue("serial/COM3", pty.Percorso());
    platform::SerialPort p;
    p.SetCommPort(3);
    ASSERT_TRUE(p.SetPortOpen(true)) << p.LastErrorText().toStdString();
    // A wait of 0 tries once and 50 goes through the timed wait; both must report the same failure
    // and error number.
    for (int attesa : {0, 50}) {
        EXPECT_EQ(p.Output("R", attesa), -1) << attesa;
        EXPECT_EQ(p.LastErrorNumber(), platform::SerialPort::ErrTxFull);
    }
    pty.Svuota();
    // Once the terminal has room, a wait of 0 is enough: the result is the three bytes written,
    // and the earlier error number is back to 0.
    EXPECT_EQ(p.Output("REC", 0), 3);
    EXPECT_EQ(p.LastErrorNumber(), 0);
}

} // namespace
