#include "platform/LettoreChiave.h"

#include "platform/ErrorLog.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

LettoreChiave* installato = nullptr;

// A decimal serial of a key: 2 .. 2^31-1; anything else reads as no key.
std::int32_t Serial(const QByteArray& riga) {
    bool ok = false;
    const qlonglong n = riga.trimmed().toLongLong(&ok);
    return ok && n >= 2 && n <= INT32_MAX ? static_cast<std::int32_t>(n) : 0;
}

void Rispondi(RichiestaChiave& r, std::int32_t serial) {
    r.Stato = 1;
    r.Valore = serial;
    r.Presenza = serial != 0 ? 0 : 1;
}

} // namespace

LettoreChiave* lettoreChiave() {
    return installato;
}

void ImpostaLettoreChiave(LettoreChiave* lettore) {
    installato = lettore;
}

void InstallaLettoreConfigurato() {
    static std::unique_ptr<LettoreChiaveFile> configurato;
    const QString percorso = Settings::Value(QStringLiteral("chiave/dispositivo")).toString().trimmed();
    if (percorso.isEmpty()) return;
    configurato = std::make_unique<LettoreChiaveFile>(percorso);
    ImpostaLettoreChiave(configurato.get());
}

int LettoreChiaveSimulato::ChiamaLettore(RichiestaChiave& richiesta) {
    ++chiamate_;
    if (guasto_ != 0) return guasto_;
    if (muto_) {
        richiesta.Stato = 0;
        return 0;
    }
    richiesta.Stato = 1;
    richiesta.Valore = presente_ ? serial_ : 0; // a serial of 0 or 1 is answered as it is
    richiesta.Presenza = presente_ ? 0 : 1;
    return 0;
}

LettoreChiaveFile::~LettoreChiaveFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool LettoreChiaveFile::LeggiDispositivo() {
    if (fd_ < 0) {
        fd_ = ::open(QFile::encodeName(percorso_).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) return false;
    }
    char buffer[256];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            resto_.append(buffer, n);
            qsizetype fine;
            while ((fine = resto_.indexOf('\n')) >= 0) {
                ultimo_ = Serial(resto_.left(fine));
                resto_.remove(0, fine + 1);
            }
            if (resto_.size() > 64) resto_.clear(); // no serial is that long: noise
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        if (n < 0 && errno == EINTR) continue;
        // End of a FIFO whose writer went away, or a read error: open again at the next call.
        ::close(fd_);
        fd_ = -1;
        return n == 0;
    }
}

int LettoreChiaveFile::ChiamaLettore(RichiestaChiave& richiesta) {
    struct stat st {};
    if (::stat(QFile::encodeName(percorso_).constData(), &st) != 0) {
        // A missing file in an existing folder is a reader with no key; no folder, no reader.
        if (!QFileInfo(percorso_).dir().exists()) return 1;
        Rispondi(richiesta, 0);
        return 0;
    }
    if (S_ISREG(st.st_mode)) {
        QFile f(percorso_);
        if (!f.open(QIODevice::ReadOnly)) return 1;
        Rispondi(richiesta, Serial(f.read(64)));
        return 0;
    }
    if (!LeggiDispositivo()) return 1;
    Rispondi(richiesta, ultimo_);
    return 0;
}

} // namespace platform
