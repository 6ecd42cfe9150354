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
    ChiudiDispositivo();
}

bool LettoreChiaveFile::LeggiDispositivo() {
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
        ChiudiDispositivo();
        return n == 0;
    }
}

void LettoreChiaveFile::ChiudiDispositivo() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

QString LettoreChiaveFile::Rifiuto(const struct stat& st) {
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return QStringLiteral("group or others may write it (mode %1)")
            .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
        return QStringLiteral("it belongs to user %1, neither the station's (%2) nor root")
            .arg(st.st_uid)
            .arg(::geteuid());
    return QString();
}

bool LettoreChiaveFile::Accettabile(const struct stat& st) {
    const QString perche = Rifiuto(st);
    if (perche.isEmpty()) {
        rifiutato_.clear();
        return true;
    }
    // Logged when it starts and when its cause changes, not at every poll.
    if (perche != rifiutato_)
        ErrorLog::Write(
            ErrorLog::Gravita::Errore, 0, 0, 0,
            QStringLiteral("key reader %1 refused, no key is read from it: %2").arg(percorso_, perche));
    rifiutato_ = perche;
    return false;
}

int LettoreChiaveFile::ChiamaLettore(RichiestaChiave& richiesta) {
    const QByteArray percorso = QFile::encodeName(percorso_);
    if (fd_ >= 0) {
        // The device kept open, while the path still names it and nobody else may write it.
        struct stat aperto {};
        struct stat ora {};
        if (::fstat(fd_, &aperto) != 0 || ::stat(percorso.constData(), &ora) != 0 ||
            aperto.st_dev != ora.st_dev || aperto.st_ino != ora.st_ino)
            ChiudiDispositivo();
        else if (!Accettabile(aperto)) {
            ChiudiDispositivo();
            return 1;
        }
    }
    if (fd_ < 0) {
        // Opened first and then looked at, so what is checked is what is read.
        const int fd = ::open(percorso.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            // A missing file in an existing folder is a reader with no key; no folder, no reader.
            if (errno != ENOENT || !QFileInfo(percorso_).dir().exists()) return 1;
            rifiutato_.clear();
            Rispondi(richiesta, 0);
            return 0;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !Accettabile(st)) {
            ::close(fd);
            return 1;
        }
        if (S_ISREG(st.st_mode)) {
            char testo[64];
            ssize_t n;
            do
                n = ::read(fd, testo, sizeof testo);
            while (n < 0 && errno == EINTR);
            ::close(fd);
            if (n < 0) return 1;
            Rispondi(richiesta, Serial(QByteArray(testo, int(n))));
            return 0;
        }
        fd_ = fd;
        resto_.clear();
    }
    if (!LeggiDispositivo()) return 1;
    Rispondi(richiesta, ultimo_);
    return 0;
}

} // namespace platform
