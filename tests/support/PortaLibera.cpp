#include "support/PortaLibera.h"

#include <QDir>
#include <QHostAddress>
#include <QTcpServer>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

namespace testsupport {

namespace {

// Below the usual ephemeral range (32768-60999) and above the ports the station uses unmoved.
constexpr int kPrima = 12000;
constexpr int kUltima = 32000;

bool Tieni(int porta) {
    const QString cartella = QDir::tempPath() + QStringLiteral("/corvel-test-porte");
    QDir().mkpath(cartella);
    const QByteArray file = (cartella + QStringLiteral("/%1").arg(porta)).toLocal8Bit();
    const int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    return true; // held until the process ends
}

bool Libera(int porta) {
    QTcpServer s;
    return s.listen(QHostAddress::Any, static_cast<quint16>(porta));
}

} // namespace

int PortaLibera(int quante) {
    static int prossima = kPrima + static_cast<int>(::getpid() * 37 % (kUltima - kPrima));
    for (int tentativi = 0; tentativi < kUltima - kPrima; ++tentativi) {
        if (prossima + quante > kUltima) prossima = kPrima;
        const int porta = prossima;
        prossima += quante;
        bool ok = true;
        for (int i = 0; i < quante && ok; ++i)
            ok = Tieni(porta + i) && Libera(porta + i);
        if (ok) return porta;
    }
    std::abort(); // no free port at all: nothing a test could do
}

} // namespace testsupport
