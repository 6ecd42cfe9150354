#include "platform/SerialPort.h"

#include "platform/Settings.h"

#include <QDeadlineTimer>
#include <QFileInfo>

namespace platform {
namespace {
constexpr int kOutputWaitMs = 2000; // the longest an Output waits for the device to take the bytes
constexpr int kMaxReadRounds = 64;  // bounds one intake when bytes keep arriving
} // namespace

QString SerialDevicePath(int portNumber) {
    if (portNumber < 1) return {};
    return Settings::Value(QStringLiteral("serial/COM%1").arg(portNumber),
                           QStringLiteral("/dev/ttyS%1").arg(portNumber - 1))
        .toString();
}

SerialPort::SerialPort(QObject* parent) : QObject(parent) {
    // readyRead is also emitted inside the reads of InBufferCount and Input: the notice is queued,
    // so whoever listens never runs in the middle of a read.
    connect(&port_, &QSerialPort::readyRead, this, [this] {
        if (avvisoInCoda_) return;
        avvisoInCoda_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                avvisoInCoda_ = false;
                emit DatiArrivati();
            },
            Qt::QueuedConnection);
    });
}

SerialPort::~SerialPort() {
    if (port_.isOpen()) port_.close();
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
    if (port_.isOpen()) {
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
    return !port_.isOpen() || ApplySettings();
}

QString SerialPort::Settings() const {
    return settings_;
}

void SerialPort::SetDTREnable(bool on) {
    dtr_ = on;
    if (port_.isOpen()) {
        // Pseudo-terminals have no modem lines; the port works without them.
        port_.setDataTerminalReady(on);
        port_.clearError();
    }
}

bool SerialPort::DTREnable() const {
    return dtr_;
}

bool SerialPort::SetPortOpen(bool open) {
    if (!open) {
        if (port_.isOpen()) port_.close();
        ClearError();
        return true;
    }
    if (port_.isOpen()) {
        ClearError();
        return true;
    }
    const QString path = DevicePath();
    if (path.isEmpty()) {
        SetError(ErrInvalidPort, QStringLiteral("COM%1: invalid port number").arg(commPort_));
        return false;
    }
    port_.setPortName(path);
    pseudoTerminal_ = QFileInfo(path).canonicalFilePath().startsWith(QLatin1String("/dev/pts/"));
    if (!port_.open(QIODevice::ReadWrite)) {
        const auto cause = port_.error();
        const int number = cause == QSerialPort::DeviceNotFoundError ? ErrInvalidPort
                           : cause == QSerialPort::PermissionError   ? ErrPortInUse
                           : cause == QSerialPort::OpenError         ? ErrPortInUse
                                                                     : ErrDeviceSetup;
        SetError(number, QStringLiteral("COM%1 (%2): %3").arg(commPort_).arg(path, port_.errorString()));
        port_.clearError();
        return false;
    }
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!ApplySettings()) {
        port_.close();
        return false;
    }
    port_.setDataTerminalReady(dtr_);
    port_.clearError();
    ClearError();
    return true;
}

bool SerialPort::PortOpen() const {
    return port_.isOpen();
}

bool SerialPort::ApplySettings() {
    const bool ok = port_.setBaudRate(line_.Baud) && port_.setParity(line_.Parity) &&
                    port_.setDataBits(line_.DataBits) && port_.setStopBits(line_.StopBits);
    if (!ok && pseudoTerminal_) {
        // A pseudo-terminal has no wire: Linux keeps it at 8 data bits without parity and
        // refuses the rest, yet it carries the bytes all the same.
        port_.clearError();
        return true;
    }
    if (!ok) {
        SetError(ErrDeviceSetup, QStringLiteral("COM%1 (%2): settings \"%3\" refused: %4")
                                     .arg(commPort_)
                                     .arg(port_.portName(), settings_, port_.errorString()));
        port_.clearError();
    }
    return ok;
}

qint64 SerialPort::Output(const QByteArray& bytes) {
    if (!port_.isOpen()) {
        SetError(ErrPortNotOpen, QStringLiteral("COM%1: output on a closed port").arg(commPort_));
        return -1;
    }
    if (bytes.isEmpty()) {
        ClearError();
        return 0;
    }
    if (port_.write(bytes) < 0) {
        SetError(ErrIo, QStringLiteral("COM%1: %2").arg(commPort_).arg(port_.errorString()));
        port_.clearError();
        return -1;
    }
    const QDeadlineTimer deadline(kOutputWaitMs);
    while (port_.bytesToWrite() > 0 && !deadline.hasExpired()) {
        if (!port_.waitForBytesWritten(static_cast<int>(deadline.remainingTime())) &&
            port_.error() != QSerialPort::TimeoutError && port_.error() != QSerialPort::NoError)
            break;
    }
    const qint64 pending = port_.bytesToWrite();
    if (pending > 0) {
        SetError(ErrIo, QStringLiteral("COM%1: %2 of %3 bytes not written")
                            .arg(commPort_)
                            .arg(pending)
                            .arg(bytes.size()));
        port_.clearError();
        return bytes.size() - pending;
    }
    port_.clearError();
    ClearError();
    return bytes.size();
}

void SerialPort::TakeIn() {
    // The device is read from here as well as from the event loop, so a poll tick sees
    // what has arrived since the last one.
    for (int i = 0; i < kMaxReadRounds && port_.waitForReadyRead(0); ++i) {
    }
    const auto cause = port_.error();
    if (cause != QSerialPort::NoError && cause != QSerialPort::TimeoutError)
        SetError(ErrIo, QStringLiteral("COM%1: %2").arg(commPort_).arg(port_.errorString()));
    else
        ClearError();
    port_.clearError();
}

int SerialPort::InBufferCount() {
    if (!port_.isOpen()) {
        SetError(ErrPortNotOpen, QStringLiteral("COM%1: the port is not open").arg(commPort_));
        return 0;
    }
    TakeIn();
    return static_cast<int>(port_.bytesAvailable());
}

QByteArray SerialPort::Input(int maxBytes) {
    if (!port_.isOpen()) {
        SetError(ErrPortNotOpen, QStringLiteral("COM%1: input on a closed port").arg(commPort_));
        return {};
    }
    TakeIn();
    return maxBytes > 0 ? port_.read(maxBytes) : port_.readAll();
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
