#include "platform/SerialPort.h"

#include "platform/Settings.h"

#include <QAbstractEventDispatcher>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHash>
#include <QSocketNotifier>
#include <QTimer>

#include <glib.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {
namespace {
constexpr qsizetype kChunk = 4096;          // one read from the device
constexpr qsizetype kMaxIntake = 64 * 1024; // bounds one intake when bytes keep arriving
constexpr int kEventsPerWait = 64;
constexpr int kPausaMs = 5; // the set's rest between two reads while bytes keep coming

QString Causa(int err) {
    return QString::fromLocal8Bit(std::strerror(err));
}

speed_t Velocita(qint32 baud) {
    switch (baud) {
    case 50:
        return B50;
    case 75:
        return B75;
    case 110:
        return B110;
    case 134:
        return B134;
    case 150:
        return B150;
    case 200:
        return B200;
    case 300:
        return B300;
    case 600:
        return B600;
    case 1200:
        return B1200;
    case 1800:
        return B1800;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    case 230400:
        return B230400;
    case 460800:
        return B460800;
    case 500000:
        return B500000;
    case 576000:
        return B576000;
    case 921600:
        return B921600;
    case 1000000:
        return B1000000;
    case 1152000:
        return B1152000;
    case 1500000:
        return B1500000;
    case 2000000:
        return B2000000;
    default:
        return B0;
    }
}
} // namespace

// The one epoll set of every open port, and the one watch of the event loop on it.
//
// A quiet station is woken by the first byte at once; from a wake-up that read any device on, the set
// is read again kPausaMs after each read instead (what arrives meanwhile on any line is read in one
// wake-up), until a read finds nothing and the first byte wakes the station again.
//
// Under Qt's GLib event loop (the usual one) the watch is a GLib source of the loop's own main context:
// the loop's poll waits on an outer epoll set that holds the ports' set only while the station waits for
// a first byte, and on the rest's deadline while it rests, and a wake-up calls the ports at once, with
// no Qt timer, notifier or event on the way. Switching between the two costs one epoll_ctl; nothing
// wakes the loop (a source that GLib blocked during its own dispatch would wake it twice a dispatch, so
// the source keeps its poll record and guards itself). A listener that runs an event loop of its own (a
// modal window) is not called again from it, as a Qt timer is not fired inside its own handler: while
// the ports are read the outer set does not hold theirs and the source waits for nothing. Under another
// event dispatcher, a notifier on the ports' set and a single-shot timer do the same.
class SorveglianzaPorte {
public:
    static SorveglianzaPorte& Istanza() {
        // Kept to the end of the process, as the lines' timers are.
        static SorveglianzaPorte* s = new SorveglianzaPorte;
        return *s;
    }

    bool Aggiungi(SerialPort* porta) {
        if (ep_ < 0) return false;
        porta->id_ = ++ultimo_;
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.u64 = porta->id_;
        if (epoll_ctl(ep_, EPOLL_CTL_ADD, porta->fd_, &ev) != 0) return false;
        porte_.insert(porta->id_, porta);
        return true;
    }

    // False when the device has nothing to read, as the set has seen within the present UnoSguardo
    // (a tick of the lines' clock, which asks every port for its bytes: one look at the set, not a
    // read of each device). What arrives after the look is read at the next wake-up, which the
    // bytes themselves bring about.
    bool ForseDati(SerialPort* porta) {
        if (sguardi_ == 0 || inCorso_ || porta->id_ == 0) return true;
        if (!fotoFatta_) {
            fotoFatta_ = true;
            ++foto_;
            if (pronti_.size() < size_t(porte_.size())) pronti_.resize(size_t(porte_.size()));
            const int n = epoll_wait(ep_, pronti_.data(), int(pronti_.size()), 0);
            for (int i = 0; i < n; ++i)
                if (SerialPort* p = porte_.value(pronti_[size_t(i)].data.u64, nullptr))
                    p->prontoInFoto_ = foto_;
        }
        return porta->prontoInFoto_ == foto_;
    }

    // A clock on this source (see SerialPort::AvviaOrologio); 0 without the GLib source.
    quint64 AggiungiOrologio(int ms, std::function<void()> tick) {
        if (!fonte_ || ms <= 0) return 0;
        const gint64 periodo = gint64(ms) * 1000;
        // Started from the loop's own thread, which is not waiting: its next wait counts this clock in.
        orologi_.push_back({++ultimoOrologio_, periodo, g_get_monotonic_time() + periodo, std::move(tick)});
        return ultimoOrologio_;
    }

    void TogliOrologio(quint64 id) {
        for (auto it = orologi_.begin(); it != orologi_.end(); ++it)
            if (it->Id == id) {
                orologi_.erase(it);
                return;
            }
    }

    void Togli(SerialPort* porta) {
        if (porta->id_ == 0) return;
        if (porta->fd_ >= 0) epoll_ctl(ep_, EPOLL_CTL_DEL, porta->fd_, nullptr);
        porte_.remove(porta->id_);
        porta->id_ = 0;
    }

private:
    struct Fonte {
        GSource base;
        SorveglianzaPorte* sorveglianza;
    };

    struct Orologio {
        quint64 Id;
        gint64 PeriodoUs;
        gint64 ScadenzaUs; // monotonic
        std::function<void()> Tick;
    };

    SorveglianzaPorte() : ep_(epoll_create1(EPOLL_CLOEXEC)) {
        if (ep_ < 0) return;
        QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
        if (d && d->inherits("QEventDispatcherGlib") && ApriFonte()) return;
        notifier_ = new QSocketNotifier(ep_, QSocketNotifier::Read);
        QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] { Sveglia(); });
        ritmo_ = new QTimer(notifier_);
        ritmo_->setSingleShot(true);
        ritmo_->setTimerType(Qt::PreciseTimer);
        ritmo_->setInterval(kPausaMs);
        QObject::connect(ritmo_, &QTimer::timeout, notifier_, [this] { Sveglia(); });
    }

    // The GLib source on the main context (the one Qt's loop of the main thread iterates).
    bool ApriFonte() {
        esterno_ = epoll_create1(EPOLL_CLOEXEC);
        if (esterno_ < 0) return false;
        epoll_event ev{};
        ev.events = EPOLLIN;
        if (epoll_ctl(esterno_, EPOLL_CTL_ADD, ep_, &ev) != 0) {
            ::close(esterno_);
            esterno_ = -1;
            return false;
        }
        static GSourceFuncs funzioni = {&Prepara, &Verifica, &Esegui, nullptr, nullptr, nullptr};
        GSource* s = g_source_new(&funzioni, sizeof(Fonte));
        reinterpret_cast<Fonte*>(s)->sorveglianza = this;
        g_source_set_name(s, "corvel serial ports");
        g_source_set_can_recurse(s, TRUE);
        attesa_.fd = esterno_;
        attesa_.events = G_IO_IN;
        attesa_.revents = 0;
        g_source_add_poll(s, &attesa_);
        g_source_attach(s, g_main_context_default());
        g_source_unref(s); // the context holds it
        fonte_ = s;
        dentro_ = true;
        return true;
    }

    // The outer set holds the ports' set (the first byte wakes the loop) or not; false when it
    // could not be switched.
    bool Dentro(bool si) {
        if (si == dentro_) return true;
        epoll_event e{};
        e.events = EPOLLIN;
        if (epoll_ctl(esterno_, si ? EPOLL_CTL_ADD : EPOLL_CTL_DEL, ep_, &e) != 0) return false;
        dentro_ = si;
        return true;
    }

    static SorveglianzaPorte* Di(GSource* s) { return reinterpret_cast<Fonte*>(s)->sorveglianza; }

    // The ports rest: the source wakes at the rest's end, and the clocks due by then wait for it.
    bool Riposa() const { return !inCorso_ && riposoFinoUs_ != 0; }

    // The soonest a clock is due, 0 none.
    gint64 ProssimoOrologio() const {
        gint64 prima = 0;
        for (const Orologio& o : orologi_)
            if (prima == 0 || o.ScadenzaUs < prima) prima = o.ScadenzaUs;
        return prima;
    }

    bool PorteDovute(gint64 ora) const {
        if (inCorso_) return false;
        if (riposoFinoUs_ != 0) return ora >= riposoFinoUs_;
        return (attesa_.revents & G_IO_IN) != 0;
    }

    bool OrologiDovuti(gint64 ora) const {
        const gint64 prossimo = ProssimoOrologio();
        return prossimo != 0 && ora >= prossimo && !Riposa();
    }

    static gboolean Prepara(GSource* s, gint* timeout) {
        const SorveglianzaPorte* self = Di(s);
        const gint64 ora = g_source_get_time(s);
        const gint64 fino = self->Riposa() ? self->riposoFinoUs_ : self->ProssimoOrologio();
        if (fino == 0) {
            *timeout = -1;
            return FALSE;
        }
        const gint64 resto = fino - ora;
        if (resto <= 0) return TRUE;
        *timeout = static_cast<gint>((resto + 999) / 1000);
        return FALSE;
    }

    static gboolean Verifica(GSource* s) {
        const SorveglianzaPorte* self = Di(s);
        const gint64 ora = g_source_get_time(s);
        return self->PorteDovute(ora) || self->OrologiDovuti(ora);
    }

    static gboolean Esegui(GSource* s, GSourceFunc, gpointer) {
        SorveglianzaPorte* self = Di(s);
        // The ports first: a line's tick then finds the answer that came meanwhile already read.
        if (self->PorteDovute(g_source_get_time(s))) self->Sveglia();
        self->TickOrologi(g_get_monotonic_time());
        return G_SOURCE_CONTINUE;
    }

    // Every clock due ticks, once, in the order they started; a tick may start or stop clocks, and
    // an event loop of its own ticks the clocks due meanwhile (the tick guards itself).
    void TickOrologi(gint64 ora) {
        const quint64 ultimo = ultimoOrologio_;
        for (size_t i = 0; i < orologi_.size(); ++i) {
            Orologio& o = orologi_[i];
            if (o.Id > ultimo || ora < o.ScadenzaUs) continue;
            // The period's phase is kept; ticks missed while the loop was held are not made up.
            o.ScadenzaUs += o.PeriodoUs;
            if (o.ScadenzaUs <= ora) o.ScadenzaUs += ((ora - o.ScadenzaUs) / o.PeriodoUs + 1) * o.PeriodoUs;
            const std::function<void()> tick = o.Tick; // a tick may stop its own clock
            tick();
            // The list may have changed under the tick; those ticked are not due again.
            i = size_t(-1);
        }
    }

    // Every ready device is read now; its port tells its listeners afterwards. A listener may close
    // or delete any port, so each is found again by its opening's number.
    void Sveglia() {
        if (inCorso_) return;
        inCorso_ = true;
        // Nothing wakes the loop for the ports while they are read (a listener's own event loop
        // included). Under GLib that is one epoll_ctl; the notifier is switched only here and when a
        // read finds nothing: switching it costs the event loop a wake-up of its own.
        if (fonte_)
            Dentro(false);
        else if (notifier_->isEnabled())
            notifier_->setEnabled(false);
        epoll_event ev[kEventsPerWait];
        const int n = epoll_wait(ep_, ev, kEventsPerWait, 0);
        for (int i = 0; i < n; ++i) {
            const quint64 id = ev[i].data.u64;
            SerialPort* porta = porte_.value(id, nullptr);
            if (!porta) continue;
            bool vuoto = false;
            const bool presi = porta->TakeIn(&vuoto);
            if ((ev[i].events & (EPOLLHUP | EPOLLERR)) != 0) {
                // A hung-up device stays ready for ever: from now on it is read only when asked,
                // and the read reports the fault.
                Togli(porta);
            }
            if (!presi) continue;
            // The device was just read empty: the listeners' own reads need not ask it again.
            porta->svuotato_ = vuoto;
            porta->Avvisa();
            if (SerialPort* ancora = porte_.value(id, nullptr)) ancora->svuotato_ = false;
        }
        inCorso_ = false;
        if (n > 0) {
            // Rest: kPausaMs from the end of this read.
            if (fonte_)
                riposoFinoUs_ = g_get_monotonic_time() + kPausaMs * 1000;
            else
                ritmo_->start();
        } else if (fonte_) {
            // Waits for the first byte; a set that cannot take the ports' set back is read again
            // after the rest instead, so the lines are never left unwatched.
            riposoFinoUs_ = Dentro(true) ? 0 : g_get_monotonic_time() + kPausaMs * 1000;
        } else {
            ritmo_->stop();
            notifier_->setEnabled(true);
        }
    }

    int ep_ = -1;
    quint64 ultimo_ = 0;
    QHash<quint64, SerialPort*> porte_;
    // The GLib source, its outer set and its poll record; the end of the rest (monotonic us), 0 when
    // the station waits for a first byte.
    GSource* fonte_ = nullptr;
    int esterno_ = -1;
    GPollFD attesa_{};
    gint64 riposoFinoUs_ = 0;
    bool dentro_ = false; // the outer set holds the ports' set
    std::vector<Orologio> orologi_;
    quint64 ultimoOrologio_ = 0;
    // Under another event dispatcher.
    QSocketNotifier* notifier_ = nullptr;
    QTimer* ritmo_ = nullptr; // reads the set again while bytes keep coming
    bool inCorso_ = false;    // the ports are being read
    // The look at the ready devices of the present UnoSguardo: how many are open, whether it was
    // made, its number.
    int sguardi_ = 0;
    bool fotoFatta_ = false;
    quint64 foto_ = 0;
    std::vector<epoll_event> pronti_;

    friend class SerialPort::UnoSguardo;
};

SerialPort::UnoSguardo::UnoSguardo() {
    SorveglianzaPorte& s = SorveglianzaPorte::Istanza();
    ++s.sguardi_;
    // One inside another (a tick of an event loop a tick runs) looks again: the outer look may be old.
    s.fotoFatta_ = false;
}

SerialPort::UnoSguardo::~UnoSguardo() {
    SorveglianzaPorte& s = SorveglianzaPorte::Istanza();
    if (--s.sguardi_ == 0) s.fotoFatta_ = false;
}

quint64 SerialPort::AvviaOrologio(int ms, std::function<void()> tick) {
    return SorveglianzaPorte::Istanza().AggiungiOrologio(ms, std::move(tick));
}

void SerialPort::FermaOrologio(quint64 id) {
    if (id != 0) SorveglianzaPorte::Istanza().TogliOrologio(id);
}

QString SerialDevicePath(int portNumber) {
    if (portNumber < 1) return {};
    return Settings::Value(QStringLiteral("serial/COM%1").arg(portNumber),
                           QStringLiteral("/dev/ttyS%1").arg(portNumber - 1))
        .toString();
}

SerialPort::SerialPort(QObject* parent) : QObject(parent) {}

SerialPort::~SerialPort() {
    Close();
}

bool SerialPort::ParseSettings(const QString& s, LineSettings* out) {
    const QStringList parts = s.split(QLatin1Char(','));
    if (parts.size() != 4) return false;
    LineSettings r;
    bool ok = false;
    const int baud = parts[0].trimmed().toInt(&ok);
    if (!ok || baud <= 0) return false;
    r.Baud = baud;

    const QString parity = parts[1].trimmed().toLower();
    if (parity == QLatin1String("n"))
        r.Parity = QSerialPort::NoParity;
    else if (parity == QLatin1String("e"))
        r.Parity = QSerialPort::EvenParity;
    else if (parity == QLatin1String("o"))
        r.Parity = QSerialPort::OddParity;
    else if (parity == QLatin1String("m"))
        r.Parity = QSerialPort::MarkParity;
    else if (parity == QLatin1String("s"))
        r.Parity = QSerialPort::SpaceParity;
    else
        return false;

    const QString data = parts[2].trimmed();
    if (data == QLatin1String("5"))
        r.DataBits = QSerialPort::Data5;
    else if (data == QLatin1String("6"))
        r.DataBits = QSerialPort::Data6;
    else if (data == QLatin1String("7"))
        r.DataBits = QSerialPort::Data7;
    else if (data == QLatin1String("8"))
        r.DataBits = QSerialPort::Data8;
    else
        return false;

    const QString stop = parts[3].trimmed();
    if (stop == QLatin1String("1"))
        r.StopBits = QSerialPort::OneStop;
    else if (stop == QLatin1String("1.5"))
        r.StopBits = QSerialPort::OneAndHalfStop;
    else if (stop == QLatin1String("2"))
        r.StopBits = QSerialPort::TwoStop;
    else
        return false;

    if (out) *out = r;
    return true;
}

void SerialPort::SetCommPort(int n) {
    if (fd_ >= 0) {
        SetError(
            ErrPortIsOpen,
            QStringLiteral("COM%1: cannot change the port number while the port is open").arg(commPort_));
        return;
    }
    ClearError();
    commPort_ = n;
}

int SerialPort::CommPort() const {
    return commPort_;
}

bool SerialPort::SetSettings(const QString& s) {
    LineSettings parsed;
    if (!ParseSettings(s, &parsed)) {
        SetError(ErrInvalidSettings, QStringLiteral("invalid serial settings \"%1\"").arg(s));
        return false;
    }
    settings_ = s;
    line_ = parsed;
    ClearError();
    return fd_ < 0 || ApplySettings();
}

QString SerialPort::Settings() const {
    return settings_;
}

void SerialPort::SetDTREnable(bool on) {
    dtr_ = on;
    if (fd_ >= 0) ApplyDtr();
}

bool SerialPort::DTREnable() const {
    return dtr_;
}

void SerialPort::ApplyDtr() {
    // Pseudo-terminals have no modem lines; the port works without them.
    int bit = TIOCM_DTR;
    ioctl(fd_, dtr_ ? TIOCMBIS : TIOCMBIC, &bit);
}

void SerialPort::Close() {
    if (fd_ < 0) return;
    SorveglianzaPorte::Istanza().Togli(this);
    ::close(fd_); // the device sends what it was given before it closes
    fd_ = -1;
    svuotato_ = false;
    ingresso_ = QByteArray();
    riserva_ = QByteArray();
}

bool SerialPort::SetPortOpen(bool open) {
    if (!open) {
        Close();
        ClearError();
        return true;
    }
    if (fd_ >= 0) {
        ClearError();
        return true;
    }
    const QString path = DevicePath();
    if (path.isEmpty()) {
        SetError(ErrInvalidPort, QStringLiteral("COM%1: invalid port number").arg(commPort_));
        return false;
    }
    pseudoTerminal_ = QFileInfo(path).canonicalFilePath().startsWith(QLatin1String("/dev/pts/"));
    auto fallito = [&](int number, int err) {
        SetError(number, QStringLiteral("COM%1 (%2): %3").arg(commPort_).arg(path, Causa(err)));
        return false;
    };
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        const bool assente = err == ENOENT || err == ENODEV || err == ENXIO || err == ENOTDIR;
        return fallito(assente ? ErrInvalidPort : ErrPortInUse, err);
    }
    // One user of a device at a time, whoever opens it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        return fallito(ErrPortInUse, err == EWOULDBLOCK ? EBUSY : err);
    }
    termios t{};
    if (tcgetattr(fd, &t) != 0) {
        const int err = errno;
        ::close(fd);
        return fallito(ErrDeviceSetup, err);
    }
    fd_ = fd;
    ingresso_ = QByteArray();
    scartati_ = 0;
    if (!ApplySettings()) {
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    ApplyDtr();
    if (!SorveglianzaPorte::Istanza().Aggiungi(this)) {
        const int err = errno;
        ::close(fd_);
        fd_ = -1;
        return fallito(ErrDeviceSetup, err);
    }
    ClearError();
    return true;
}

bool SerialPort::PortOpen() const {
    return fd_ >= 0;
}

bool SerialPort::ApplySettings() {
    termios t{};
    bool ok = tcgetattr(fd_, &t) == 0;
    QString causa;
    if (ok) {
        // Raw bytes both ways: no echo, no line editing, no CR/LF translation, no XON/XOFF, no
        // signal characters; a read returns what is there.
        cfmakeraw(&t);
        t.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK | ISTRIP);
        t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
        t.c_cflag |= CLOCAL | CREAD;
        switch (line_.DataBits) {
        case QSerialPort::Data5:
            t.c_cflag |= CS5;
            break;
        case QSerialPort::Data6:
            t.c_cflag |= CS6;
            break;
        case QSerialPort::Data7:
            t.c_cflag |= CS7;
            break;
        default:
            t.c_cflag |= CS8;
            break;
        }
        switch (line_.Parity) {
        case QSerialPort::EvenParity:
            t.c_cflag |= PARENB;
            break;
        case QSerialPort::OddParity:
            t.c_cflag |= PARENB | PARODD;
            break;
        case QSerialPort::MarkParity:
            t.c_cflag |= PARENB | CMSPAR | PARODD;
            break;
        case QSerialPort::SpaceParity:
            t.c_cflag |= PARENB | CMSPAR;
            break;
        default:
            break;
        }
        if (line_.StopBits == QSerialPort::TwoStop) t.c_cflag |= CSTOPB;
        t.c_cc[VMIN] = 0;
        t.c_cc[VTIME] = 0;
        const speed_t v = Velocita(line_.Baud);
        if (v == B0) {
            ok = false;
            causa = QStringLiteral("no such speed");
        } else if (line_.StopBits == QSerialPort::OneAndHalfStop) {
            ok = false;
            causa = QStringLiteral("1.5 stop bits are not supported");
        } else {
            cfsetispeed(&t, v);
            cfsetospeed(&t, v);
            ok = tcsetattr(fd_, TCSANOW, &t) == 0;
        }
    }
    if (!ok && causa.isEmpty()) causa = Causa(errno);
    if (!ok && pseudoTerminal_) {
        // A pseudo-terminal has no wire: what it refuses it carries the bytes without all the same.
        if (tcgetattr(fd_, &t) == 0) {
            cfmakeraw(&t);
            t.c_cc[VMIN] = 0;
            t.c_cc[VTIME] = 0;
            tcsetattr(fd_, TCSANOW, &t);
        }
        return true;
    }
    if (!ok)
        SetError(ErrDeviceSetup, QStringLiteral("COM%1 (%2): settings \"%3\" refused: %4")
                                     .arg(commPort_)
                                     .arg(DevicePath(), settings_, causa));
    return ok;
}

qint64 SerialPort::Output(const QByteArray& bytes, int attesaMs) {
    if (fd_ < 0) {
        SetError(ErrPortNotOpen, QStringLiteral("COM%1: output on a closed port").arg(commPort_));
        return -1;
    }
    qsizetype scritti = 0;
    int err = 0;
    QDeadlineTimer deadline; // from the first time the device is full (a frame most often is taken at once)
    bool pieno = false;
    while (scritti < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.constData() + scritti, size_t(bytes.size() - scritti));
        if (n > 0) {
            scritti += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            err = errno;
            break;
        }
        // The device is full: wait until it takes more, within the bound.
        if (!std::exchange(pieno, true)) deadline.setRemainingTime(qMax(0, attesaMs));
        if (deadline.hasExpired()) break;
        pollfd p{fd_, POLLOUT, 0};
        ::poll(&p, 1, int(qMax<qint64>(1, deadline.remainingTime())));
    }
    if (scritti == bytes.size()) {
        ClearError();
        return scritti;
    }
    if (err != 0) {
        SetError(ErrIo, scritti == 0 ? QStringLiteral("COM%1: %2").arg(commPort_).arg(Causa(err))
                                     : QStringLiteral("COM%1: %2 of %3 bytes not written: %4")
                                           .arg(commPort_)
                                           .arg(bytes.size() - scritti)
                                           .arg(bytes.size())
                                           .arg(Causa(err)));
    } else {
        SetError(ErrTxFull, QStringLiteral("COM%1: the device took %2 of %3 bytes within %4 ms")
                                .arg(commPort_)
                                .arg(scritti)
                                .arg(bytes.size())
                                .arg(qMax(0, attesaMs)));
    }
    // Nothing written is a failure, whatever the cause.
    return scritti == 0 ? -1 : scritti;
}

// Keeps the newest MaxNonLetti bytes received.
void SerialPort::Keep(const char* bytes, qsizetype n) {
    // The buffer the last Input handed out, once its reader has let it go: no allocation an answer.
    if (ingresso_.capacity() == 0 && !riserva_.isNull() && riserva_.isDetached()) {
        if (riserva_.capacity() <= kChunk) {
            ingresso_ = std::move(riserva_);
            ingresso_.resize(0); // keeps the room
        }
        riserva_ = QByteArray();
    }
    if (n >= MaxNonLetti) {
        scartati_ += ingresso_.size() + (n - MaxNonLetti);
        ingresso_.clear();
        bytes += n - MaxNonLetti;
        n = MaxNonLetti;
    } else if (ingresso_.size() + n > MaxNonLetti) {
        const qsizetype via = ingresso_.size() + n - MaxNonLetti;
        scartati_ += via;
        ingresso_.remove(0, via);
    }
    ingresso_.append(bytes, n);
}

bool SerialPort::TakeIn(bool* vuoto) {
    // The device is read from here as well as from the event loop, so a poll tick sees
    // what has arrived since the last one.
    if (svuotato_ || !SorveglianzaPorte::Istanza().ForseDati(this)) {
        ClearError();
        return false;
    }
    char chunk[kChunk];
    bool svuotato = false;
    qsizetype presi = 0;
    int err = 0;
    while (presi < kMaxIntake) {
        const ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n > 0) {
            Keep(chunk, n);
            presi += n;
            // A short read is the device emptied (an answer); a full one of a terminal's line
            // buffer may have more behind it.
            if (n < kChunk / 4) {
                svuotato = true;
                break;
            }
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) err = errno;
        svuotato = n < 0 && err == 0;
        break;
    }
    if (vuoto) *vuoto = svuotato;
    // Within a look at the set, a device read empty is not read again (the next frame's clearing read).
    if (svuotato) prontoInFoto_ = 0;
    if (err != 0)
        SetError(ErrIo, QStringLiteral("COM%1: %2").arg(commPort_).arg(Causa(err)));
    else
        ClearError();
    return presi > 0;
}

// Bytes taken in by a caller's read are told from the event loop too, after the call.
void SerialPort::TakeInAndTell() {
    if (TakeIn()) Tell();
}

void SerialPort::Tell() {
    if (avvisoInCoda_) return;
    avvisoInCoda_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            avvisoInCoda_ = false;
            Avvisa();
        },
        Qt::QueuedConnection);
}

void SerialPort::ImpostaAvviso(std::function<void()> avviso) {
    avviso_ = std::move(avviso);
}

void SerialPort::Avvisa() {
    if (!avviso_) return;
    // A copy: the listener may delete this port, and its function with it.
    const std::function<void()> avviso = avviso_;
    avviso();
}

int SerialPort::InBufferCount() {
    if (fd_ < 0) {
        SetError(ErrPortNotOpen, QStringLiteral("COM%1: the port is not open").arg(commPort_));
        return 0;
    }
    TakeInAndTell();
    return static_cast<int>(ingresso_.size());
}

QByteArray SerialPort::Input(int maxBytes) {
    if (fd_ < 0) {
        SetError(ErrPortNotOpen, QStringLiteral("COM%1: input on a closed port").arg(commPort_));
        return {};
    }
    const bool presi = TakeIn();
    // Nothing waiting (a line's clearing read before its next frame): the room kept stays kept.
    if (ingresso_.isEmpty()) return {};
    // The caller takes every byte: there is nothing left to tell the listeners of.
    if (maxBytes <= 0 || maxBytes >= ingresso_.size()) {
        // Kept as well (shared): taken back by the next intake once the caller has let it go.
        riserva_ = std::exchange(ingresso_, QByteArray());
        return riserva_;
    }
    if (presi) Tell();
    QByteArray out = ingresso_.left(maxBytes);
    ingresso_.remove(0, maxBytes);
    // After a flood the buffer gives its memory back once little is left.
    if (ingresso_.capacity() > 4 * ingresso_.size() + kChunk) ingresso_.squeeze();
    return out;
}

qint64 SerialPort::PrendiScartati() {
    const qint64 n = scartati_;
    scartati_ = 0;
    return n;
}

int SerialPort::LastErrorNumber() const {
    return errorNumber_;
}

QString SerialPort::LastErrorText() const {
    return errorText_;
}

QString SerialPort::DevicePath() const {
    return SerialDevicePath(commPort_);
}

void SerialPort::SetError(int number, const QString& text) {
    errorNumber_ = number;
    errorText_ = text;
}

void SerialPort::ClearError() {
    errorNumber_ = 0;
    errorText_.clear();
}

} // namespace platform
