#include "platform/EcoStderr.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

namespace platform::EcoStderr {
namespace {

int g_fd = STDERR_FILENO;
qint64 g_nonScritte = 0;

// Room for a line now, and a reader at the other end.
bool Pronto() {
    pollfd p{g_fd, POLLOUT, 0};
    int n = 0;
    do {
        n = ::poll(&p, 1, 0);
    } while (n < 0 && errno == EINTR);
    return n == 1 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0 && (p.revents & POLLOUT) != 0;
}

// One write of the whole buffer or less, never waiting. A reader that left between the poll and
// the write gives EPIPE: its SIGPIPE is held and taken here, so it does not end the process.
bool ScriviUnaVolta(const char* dati, qsizetype n) {
    sigset_t pipe, prima;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigset_t inAttesa;
    sigemptyset(&inAttesa);
    ::sigpending(&inAttesa);
    const bool giaInAttesa = sigismember(&inAttesa, SIGPIPE) == 1;
    ::pthread_sigmask(SIG_BLOCK, &pipe, &prima);
    ssize_t scritti = 0;
    do {
        scritti = ::write(g_fd, dati, static_cast<size_t>(n));
    } while (scritti < 0 && errno == EINTR);
    if (scritti < 0 && errno == EPIPE && !giaInAttesa) {
        const timespec subito{0, 0};
        ::sigtimedwait(&pipe, nullptr, &subito);
    }
    ::pthread_sigmask(SIG_SETMASK, &prima, nullptr);
    return scritti == n;
}

} // namespace

bool Scrivi(const QByteArray& riga) noexcept {
    try {
        if (!Pronto()) {
            ++g_nonScritte;
            return false;
        }
        if (g_nonScritte > 0) {
            const QByteArray nota = "corvel warning: " + QByteArray::number(g_nonScritte) +
                                    " lines not echoed here, as stderr was not taking them; the error "
                                    "log file has every report\n";
            if (!ScriviUnaVolta(nota.constData(), nota.size()) || !Pronto()) {
                ++g_nonScritte;
                return false;
            }
            g_nonScritte = 0;
        }
        QByteArray testo = riga.left(MaxRiga - 1);
        testo.append('\n');
        if (ScriviUnaVolta(testo.constData(), testo.size())) return true;
        ++g_nonScritte;
    } catch (...) {
    }
    return false;
}

void ImpostaDescrittore(int fd) {
    g_fd = fd >= 0 ? fd : STDERR_FILENO;
    g_nonScritte = 0;
}

} // namespace platform::EcoStderr
