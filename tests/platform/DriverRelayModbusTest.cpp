// The Modbus TCP relay modules: the requests byte-exact, a write and a read-back against a small
// module in a thread of the test (the driver waits on its socket without an event loop), a card
// address without a module, and a module that does not answer.
#include "platform/relay/DriverRelayModbus.h"
#include "platform/Settings.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using platform::DriverRelayModbus;

// One Modbus TCP module with 48 coils: answers functions 1 and 15 on one connection.
class ModuloFinto {
public:
    ModuloFinto() {
        ascolto_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(ascolto_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(ascolto_, 1);
        socklen_t l = sizeof a;
        ::getsockname(ascolto_, reinterpret_cast<sockaddr*>(&a), &l);
        porta_ = ntohs(a.sin_port);
        filo_ = std::thread([this] { Servi(); });
    }
    ~ModuloFinto() {
        ::shutdown(ascolto_, SHUT_RDWR);
        ::close(ascolto_);
        if (connessione_ >= 0) ::shutdown(connessione_, SHUT_RDWR);
        filo_.join();
    }
    int Porta() const { return porta_; }
    std::atomic<int> Bobine[6] = {}; // coil bytes 0..5
    std::atomic<bool> Mezza{false};  // answer with the first bytes only, then fall silent

private:
    bool Leggi(int s, unsigned char* b, int n) {
        for (int letti = 0; letti < n;) {
            const ssize_t r = ::recv(s, b + letti, size_t(n - letti), 0);
            if (r <= 0) return false;
            letti += int(r);
        }
        return true;
    }
    void Servi() {
        connessione_ = ::accept(ascolto_, nullptr, nullptr);
        if (connessione_ < 0) return;
        unsigned char h[7], pdu[260];
        while (Leggi(connessione_, h, 7)) {
            const int lunghezza = (h[4] << 8 | h[5]) - 1;
            if (lunghezza <= 0 || lunghezza > 250 || !Leggi(connessione_, pdu, lunghezza)) break;
            const int bobina = pdu[1] << 8 | pdu[2];
            unsigned char r[12] = {h[0], h[1], 0, 0, 0, 0, h[6], pdu[0]};
            int n = 8;
            if (pdu[0] == 1) {
                r[n++] = 1;
                r[n++] = static_cast<unsigned char>(Bobine[bobina / 8].load());
            } else {
                Bobine[bobina / 8] = pdu[6];
                for (int i = 1; i <= 4; ++i)
                    r[n++] = pdu[i];
            }
            r[5] = static_cast<unsigned char>(n - 6);
            ::send(connessione_, r, Mezza ? 5 : size_t(n), MSG_NOSIGNAL);
        }
        ::close(connessione_);
    }
    int ascolto_ = -1, connessione_ = -1, porta_ = 0;
    std::thread filo_;
};

TEST(DriverRelayModbus, RequestsAreByteExact) {
    EXPECT_EQ(DriverRelayModbus::Richiesta(7, 1, 15, 258, 0x81).toHex(),
              QByteArray("000700000008010f002800080181"))
        << "port 258 is chip 1 port 2: coil 40";
    EXPECT_EQ(DriverRelayModbus::Richiesta(1, 3, 1, 1, 0).toHex(), QByteArray("000100000006030100080008"));
}

TEST(DriverRelayModbus, AModuleIsWrittenAndReadBackAndAMissingOneFailsFast) {
    platform::Settings::Reset();
    ModuloFinto modulo;
    platform::Settings::SetValue("relay/modbus768", QStringLiteral("127.0.0.1:%1").arg(modulo.Porta()));
    platform::Settings::SetValue("relay/modbus900", "127.0.0.1:1/2"); // nothing listens on port 1
    DriverRelayModbus d;
    ASSERT_EQ(d.W_48DIO_Initial(0, 768, 5), 0);
    EXPECT_EQ(d.W_48DIO_DO(1, 0x05), 0);
    EXPECT_EQ(modulo.Bobine[1].load(), 0x05) << "port 1 is coils 8..15";
    modulo.Bobine[2] = 0x80;
    int byte = 0;
    EXPECT_EQ(d.W_7122_DI(2, byte), 0);
    EXPECT_EQ(byte, 0x80);

    EXPECT_EQ(d.W_7122_Initial(0, 1234, 5), platform::ErrDriverAssente) << "no module for that address";
    ASSERT_EQ(d.W_7122_Initial(0, 900, 5), 0);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(d.W_7122_DO(0, 1), platform::ErrDriverRelayIo);
    EXPECT_EQ(d.W_7122_DO(0, 1), platform::ErrDriverRelayIo);
    EXPECT_LT(t.elapsed(), 2 * DriverRelayModbus::TimeoutMs)
        << "a silent module costs one wait, not one per call";
    platform::Settings::Reset();
}

// An answer cut short: the call ends as a failure within its time limit, however the wait for
// the rest is split, and never waits without a limit.
TEST(DriverRelayModbus, AnAnswerCutShortEndsWithinTheTimeLimit) {
    platform::Settings::Reset();
    ModuloFinto modulo;
    modulo.Mezza = true;
    platform::Settings::SetValue("relay/modbus768", QStringLiteral("127.0.0.1:%1").arg(modulo.Porta()));
    DriverRelayModbus d;
    ASSERT_EQ(d.W_48DIO_Initial(0, 768, 5), 0);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(d.W_48DIO_DO(1, 0x05), platform::ErrDriverRelayIo);
    EXPECT_LT(t.elapsed(), 2 * DriverRelayModbus::TimeoutMs);
    platform::Settings::Reset();
}

} // namespace
