// The echo on stderr never waits: a full pipe drops the line and counts it, the next line that
// goes out says how many were dropped, and a pipe whose reader has gone ends nothing.
#include "platform/EcoStderr.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

class EcoStderrTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::pipe(fd_), 0);
        platform::EcoStderr::ImpostaDescrittore(fd_[1]);
    }
    void TearDown() override {
        platform::EcoStderr::ImpostaDescrittore(-1);
        for (int f : fd_)
            if (f >= 0) ::close(f);
    }
    // Fills the pipe as a reader that stopped reading leaves it.
    void Riempi() {
        const int flags = ::fcntl(fd_[1], F_GETFL);
        ::fcntl(fd_[1], F_SETFL, flags | O_NONBLOCK);
        const QByteArray blocco(4096, 'x');
        while (::write(fd_[1], blocco.constData(), blocco.size()) > 0) {
        }
        ::fcntl(fd_[1], F_SETFL, flags);
    }
    QByteArray Leggi() {
        const int flags = ::fcntl(fd_[0], F_GETFL);
        ::fcntl(fd_[0], F_SETFL, flags | O_NONBLOCK);
        QByteArray tutto;
        char b[65536];
        for (ssize_t n = 0; (n = ::read(fd_[0], b, sizeof b)) > 0;)
            tutto.append(b, n);
        ::fcntl(fd_[0], F_SETFL, flags);
        return tutto;
    }
    int fd_[2] = {-1, -1};
};

TEST_F(EcoStderrTest, AFullPipeDropsTheLinesAtOnceAndTheNextLineOutCountsThem) {
    EXPECT_TRUE(platform::EcoStderr::Scrivi("corvel error: one"));
    EXPECT_EQ(Leggi(), QByteArray("corvel error: one\n"));

    Riempi();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 1000; ++i)
        EXPECT_FALSE(platform::EcoStderr::Scrivi("corvel error: dropped"));
    EXPECT_LT(t.elapsed(), 2000) << "a full stderr must not hold the caller";

    Leggi(); // the reader reads again
    EXPECT_TRUE(platform::EcoStderr::Scrivi("corvel error: two"));
    const QByteArray letto = Leggi();
    EXPECT_TRUE(letto.startsWith("corvel warning: 1000 lines not echoed here")) << letto.toStdString();
    EXPECT_TRUE(letto.endsWith("\ncorvel error: two\n")) << letto.toStdString();
    EXPECT_TRUE(platform::EcoStderr::Scrivi("corvel error: three"));
    EXPECT_EQ(Leggi(), QByteArray("corvel error: three\n")) << "the count is told once";

    // a line longer than the pipe takes at once is cut, never half written
    EXPECT_TRUE(platform::EcoStderr::Scrivi(QByteArray(100000, 'y')));
    EXPECT_EQ(Leggi().size(), platform::EcoStderr::MaxRiga);
}

TEST_F(EcoStderrTest, AReaderThatHasGoneEndsNothing) {
    ::close(fd_[0]);
    fd_[0] = -1;
    EXPECT_FALSE(platform::EcoStderr::Scrivi("corvel error: nobody reads"));
    // the process is still here: no SIGPIPE ended it
}

} // namespace
