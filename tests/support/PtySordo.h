#pragma once
// A pseudo-terminal whose far end never reads, as a device that stopped taking bytes: the test
// holds the master and never reads it; the station opens the slave (Percorso). Riempi fills what
// the device end holds until it takes nothing more; Svuota reads it all, as a device that reads
// again.
#include <QByteArray>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace testsupport {

class PtySordo {
public:
    PtySordo() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        char nome[128] = {};
        if (::ptsname_r(master_, nome, sizeof nome) != 0) return;
        percorso_ = QString::fromLocal8Bit(nome);
        // Raw, so the bytes the station writes reach the master as they are.
        const int slave = ::open(nome, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (slave < 0) return;
        termios t{};
        if (::tcgetattr(slave, &t) == 0) {
            ::cfmakeraw(&t);
            ::tcsetattr(slave, TCSANOW, &t);
        }
        ::close(slave);
    }
    ~PtySordo() {
        if (master_ >= 0) ::close(master_);
    }
    PtySordo(const PtySordo&) = delete;
    PtySordo& operator=(const PtySordo&) = delete;

    bool Ok() const { return !percorso_.isEmpty(); }
    QString Percorso() const { return percorso_; }

    // Writes on the slave until it takes nothing for 200 ms; false when it could not be opened.
    bool Riempi() const {
        const int slave =
            ::open(percorso_.toLocal8Bit().constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (slave < 0) return false;
        // Big writes first, then smaller ones for the room a big one does not fit in.
        for (const int misura : {4096, 256, 16, 1}) {
            const QByteArray blocco(misura, 'x');
            for (int vuoti = 0; vuoti < 50;) {
                const ssize_t n = ::write(slave, blocco.constData(), size_t(blocco.size()));
                if (n > 0) {
                    vuoti = 0;
                    continue;
                }
                if (n < 0 && errno == EINTR) continue;
                ++vuoti;
                pollfd p{slave, POLLOUT, 0};
                if (::poll(&p, 1, misura == 1 ? 200 : 20) <= 0) break;
            }
        }
        ::close(slave);
        return true;
    }
    // Everything the device end holds.
    QByteArray Svuota() const {
        QByteArray tutto;
        char b[4096];
        for (;;) {
            const ssize_t n = ::read(master_, b, sizeof b);
            if (n > 0) {
                tutto.append(b, n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) break;
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) break;
        }
        return tutto;
    }

private:
    int master_ = -1;
    QString percorso_;
};

} // namespace testsupport
