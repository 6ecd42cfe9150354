// The key reader that takes the serial from a file or a device: what each state of the file or
// the device answers.
#include "platform/LettoreChiave.h"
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

void Scrivi(const QString& percorso, const QByteArray& testo) {
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(testo);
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
