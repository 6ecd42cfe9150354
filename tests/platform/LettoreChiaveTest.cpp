// The key reader that takes the serial from a file or a device: what each state of the file or
// the device answers.
#include "platform/LettoreChiave.h"
#include "platform/ErrorLog.h"
#include "support/LogErrori.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Risposta {
    int risultato;
    std::uint16_t stato;
    std::uint8_t presenza;
    std::int32_t serial;
};

Risposta Chiama(platform::LettoreChiave& l) {
    platform::RichiestaChiave r;
    const int esito = l.ChiamaLettore(r);
    return {esito, r.Stato, r.Presenza, r.Valore};
}

// The state file as a reader's helper keeps it: the station's user's alone.
void Scrivi(const QString& percorso, const QByteArray& testo) {
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(testo);
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(percorso).constData(), 0600), 0);
}

int Rifiuti(const QString& log) {
    return int(testsupport::TestiLogErrori(log).filter(QStringLiteral("refused")).size());
}

TEST(LettoreChiaveFile, StateFileHoldsTheSerialOfTheKeyIn) {
    testsupport::TempDir dir;
    platform::LettoreChiaveFile lettore(dir.File("chiave"));
    Risposta r = Chiama(lettore);
    EXPECT_EQ(r.risultato, 0) << "no file yet: a reader with no key";
    EXPECT_EQ(r.stato & 1, 1);
    EXPECT_EQ(r.presenza, 1);
    Scrivi(dir.File("chiave"), "123456\n");
    r = Chiama(lettore);
    EXPECT_EQ(r.presenza, 0);
    EXPECT_EQ(r.serial, 123456);
    for (const char* nessuna : {"", "0", "1", "abc", "99999999999", "-5"}) {
        Scrivi(dir.File("chiave"), nessuna);
        r = Chiama(lettore);
        EXPECT_EQ(r.presenza, 1) << nessuna;
        EXPECT_EQ(r.serial, 0) << nessuna;
    }
    platform::LettoreChiaveFile assente(dir.File("manca/chiave"));
    EXPECT_NE(Chiama(assente).risultato, 0) << "no folder: no reader";
}

TEST(LettoreChiaveFile, DeviceLinesChangeTheState) {
    testsupport::TempDir dir;
    const QByteArray fifo = QFile::encodeName(dir.File("lettore"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    platform::LettoreChiaveFile lettore(dir.File("lettore"));
    const int scrittore = ::open(fifo.constData(), O_RDWR | O_NONBLOCK); // keeps the FIFO open
    ASSERT_GE(scrittore, 0);
    EXPECT_EQ(Chiama(lettore).presenza, 1);
    ASSERT_EQ(::write(scrittore, "4242\n77", 7), 7);
    Risposta r = Chiama(lettore);
    EXPECT_EQ(r.presenza, 0);
    EXPECT_EQ(r.serial, 4242) << "a line not yet ended changes nothing";
    ASSERT_EQ(::write(scrittore, "77\n\n", 4), 4);
    r = Chiama(lettore);
    EXPECT_EQ(r.presenza, 1) << "the last line, empty: the key came out";
    ASSERT_EQ(::write(scrittore, "9001\n", 5), 5);
    EXPECT_EQ(Chiama(lettore).serial, 9001);
    ::close(scrittore);
}

// Whoever may write the state file or the device could log in as any key's owner: a file or device
// that group or others may write, or that belongs to another user than the station's or root, is
// refused (the call fails: no key) and logged once per cause, not at every poll.
TEST(LettoreChiaveFile, AFileOthersMayWriteIsRefusedAndLoggedOnce) {
    testsupport::TempDir dir;
    platform::ErrorLog::SetFile(dir.File("corvel.log"));
    const QString percorso = dir.File("chiave");
    const QByteArray nome = QFile::encodeName(percorso);
    Scrivi(percorso, "123456\n");
    platform::LettoreChiaveFile lettore(percorso);
    ASSERT_EQ(Chiama(lettore).serial, 123456);

    struct Caso {
        mode_t modo;
        bool accettato;
    };
    for (const Caso& c : {Caso{0600, true}, Caso{0640, true}, Caso{0644, true}, Caso{0400, true},
                          Caso{0620, false}, Caso{0602, false}, Caso{0666, false}, Caso{0660, false}}) {
        SCOPED_TRACE(testing::Message() << std::oct << c.modo);
        ASSERT_EQ(::chmod(nome.constData(), c.modo), 0);
        const int prima = Rifiuti(dir.File("corvel.log"));
        for (int poll = 0; poll < 5; ++poll) {
            const Risposta r = Chiama(lettore);
            EXPECT_EQ(r.risultato == 0, c.accettato);
            EXPECT_EQ(r.serial == 123456, c.accettato);
        }
        const int dopo = Rifiuti(dir.File("corvel.log"));
        EXPECT_EQ(dopo - prima, c.accettato ? 0 : 1) << "refused: one line for five polls";
        ASSERT_EQ(::chmod(nome.constData(), 0600), 0);
        EXPECT_EQ(Chiama(lettore).serial, 123456) << "accepted again once mended";
    }
    const QStringList log = testsupport::TestiLogErrori(dir.File("corvel.log"));
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().contains(percorso)) << log.last().toStdString();
    EXPECT_TRUE(log.last().contains(QStringLiteral("group or others may write it (mode 0660)")))
        << log.last().toStdString();

    if (::geteuid() == 0) { // only root can give a file away
        ASSERT_EQ(::chown(nome.constData(), 4242, 4242), 0);
        EXPECT_NE(Chiama(lettore).risultato, 0);
        EXPECT_TRUE(testsupport::TestiLogErrori(dir.File("corvel.log"))
                        .last()
                        .contains(QStringLiteral("belongs to user 4242")));
        ASSERT_EQ(::chown(nome.constData(), 0, 0), 0);
        EXPECT_EQ(Chiama(lettore).serial, 123456) << "root's file";
    }
    platform::ErrorLog::Reset();
}

// The same for a device or FIFO, checked again at every poll while it stays open.
TEST(LettoreChiaveFile, ADeviceOthersMayWriteIsRefused) {
    testsupport::TempDir dir;
    platform::ErrorLog::SetFile(dir.File("corvel.log"));
    const QByteArray fifo = QFile::encodeName(dir.File("lettore"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    platform::LettoreChiaveFile lettore(dir.File("lettore"));
    const int scrittore = ::open(fifo.constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(scrittore, 0);
    ASSERT_EQ(::write(scrittore, "4242\n", 5), 5);
    EXPECT_EQ(Chiama(lettore).serial, 4242);
    ASSERT_EQ(::chmod(fifo.constData(), 0622), 0);
    Risposta r = Chiama(lettore);
    EXPECT_NE(r.risultato, 0) << "the open device is checked again";
    ASSERT_EQ(::write(scrittore, "777\n", 4), 4);
    EXPECT_NE(Chiama(lettore).risultato, 0);
    EXPECT_EQ(Rifiuti(dir.File("corvel.log")), 1);
    ASSERT_EQ(::chmod(fifo.constData(), 0600), 0);
    r = Chiama(lettore);
    EXPECT_EQ(r.risultato, 0);
    // The path given to another file while the FIFO is open: the file now named is read.
    ASSERT_EQ(::unlink(fifo.constData()), 0);
    Scrivi(dir.File("lettore"), "555\n");
    EXPECT_EQ(Chiama(lettore).serial, 555);
    ::close(scrittore);
    platform::ErrorLog::Reset();
}

TEST(LettoreChiaveSimulato, ScriptsInsertRemoveAndFailures) {
    platform::LettoreChiaveSimulato l;
    EXPECT_EQ(Chiama(l).presenza, 1);
    l.Inserisci(55);
    EXPECT_EQ(Chiama(l).serial, 55);
    l.ImpostaMuto(true);
    EXPECT_EQ(Chiama(l).stato & 1, 0);
    l.ImpostaGuasto(3);
    EXPECT_EQ(Chiama(l).risultato, 3);
    EXPECT_EQ(l.Chiamate(), 4);
}

} // namespace
