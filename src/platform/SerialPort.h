#pragma once
// The station's serial port control, over QSerialPort.
//
// Port number n names the device of setting "serial/COM<n>", by default "/dev/ttyS<n-1>", so a
// USB adapter or a pseudo-terminal can stand for a port. The settings text is
// "baud,parity,data,stop" as in "9600,n,8,1": parity n/e/o/m/s, data bits 5..8, stop bits
// 1, 1.5 or 2. A pseudo-terminal (/dev/pts/N, as in tests and the simulator) takes any valid
// settings text: Linux keeps it at 8 bits without parity, and it has no wire they would matter on.
// Nothing here throws: a failing operation returns false (or -1) and leaves an
// error number and text, which the next successful operation clears.
//
// The device is driven through termios directly. Every open port's device is watched through one
// epoll set, and the event loop watches that set's one descriptor: a wake-up costs the same with
// one line as with 64, where a notifier per device would have the loop poll every device at every
// wake-up (at 64 lines answering about 1,000 times a second, that poll was most of the station's
// CPU). QSerialPort gives the names of the line settings only.
//
// Received bytes are buffered by the port, at most MaxNonLetti of them: a line that sends more
// than that between two reads is noise, and the oldest bytes are dropped (counted in Scartati), so
// the newest, where a real answer follows the noise, are kept. InBufferCount and Input first take
// in whatever the device holds at that moment, so a poll timer sees the bytes without the event
// loop having run. Output writes the bytes and waits (bounded) until the device has taken them, so
// a port closed right after an Output does not lose them.
#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

#include <functional>

namespace platform {

QString SerialDevicePath(int portNumber); // setting "serial/COM<n>", default "/dev/ttyS<n-1>"

class SerialPort : public QObject {
    Q_OBJECT
public:
    // Error numbers left by the operations.
    static constexpr int ErrInvalidSettings = 380; // malformed settings text
    static constexpr int ErrPortIsOpen = 8000;     // operation not allowed while the port is open
    static constexpr int ErrInvalidPort = 8002;    // no such device (or port number below 1)
    static constexpr int ErrPortInUse = 8005;      // the device is busy or access is denied
    static constexpr int ErrDeviceSetup = 8010;    // the device refused the line settings
    static constexpr int ErrPortNotOpen = 8012;    // input or output on a closed port
    static constexpr int ErrIo = 8020;             // a read or write on the device failed
    static constexpr int ErrTxFull = 1010;         // the device took no more bytes within the wait
    static constexpr int AttesaOutputMs = 2000;    // the longest an Output waits for the device

    explicit SerialPort(QObject* parent = nullptr);
    ~SerialPort() override;

    void SetCommPort(int n); // refused (ErrPortIsOpen) while open
    int CommPort() const;
    bool SetSettings(const QString& s); // applied at once when the port is open
    QString Settings() const;           // "9600,n,8,1"
    void SetDTREnable(bool on);
    bool DTREnable() const;
    bool SetPortOpen(bool open);
    bool PortOpen() const;
    // Bytes written, -1 when none were. Waits at most attesaMs for a full device to take them (0:
    // takes what the device takes at once); what it did not take leaves ErrTxFull or ErrIo.
    qint64 Output(const QByteArray& bytes, int attesaMs = AttesaOutputMs);
    int InBufferCount();                // bytes waiting
    QByteArray Input(int maxBytes = 0); // at most maxBytes of them; 0: everything waiting
    int LastErrorNumber() const;
    QString LastErrorText() const;

    QString DevicePath() const; // the device of the current port number

    // What one port keeps unread: several times the longest frame any panel or board sends, and
    // more than a 115200-baud line carries between two ticks of a second.
    static constexpr qsizetype MaxNonLetti = 16 * 1024;
    qsizetype Capacita() const { return ingresso_.capacity(); } // tests: memory the buffer holds
    // Bytes dropped since the last call (the oldest of a line that sent more than MaxNonLetti
    // between two reads); the count starts again at 0.
    qint64 PrendiScartati();

    // The fields of a settings text; false for a malformed one.
    struct LineSettings {
        qint32 Baud = 9600;
        QSerialPort::Parity Parity = QSerialPort::NoParity;
        QSerialPort::DataBits DataBits = QSerialPort::Data8;
        QSerialPort::StopBits StopBits = QSerialPort::OneStop;
    };
    static bool ParseSettings(const QString& s, LineSettings* out);

    // The port's listener, told that bytes have arrived: called from the event loop (never from
    // inside InBufferCount or Input), once for each wake-up that took bytes in from the device, and
    // once (queued, at most one on its way) after reads of InBufferCount or Input that took bytes
    // in and left some of them unread. A plain call, not a signal: at 64 lines it is made about a
    // thousand times a second. The listener may close or delete the port.
    void ImpostaAvviso(std::function<void()> avviso);

    // While one lives, every port's read asks the devices once (one look at the watch set) rather
    // than each device: a device the look found empty is not read. The lines' clock holds one
    // around each tick of every line; bytes that arrive after the look are read at the next wake-up.
    class UnoSguardo {
    public:
        UnoSguardo();
        ~UnoSguardo();
        UnoSguardo(const UnoSguardo&) = delete;
        UnoSguardo& operator=(const UnoSguardo&) = delete;
    };

    // A clock run by the ports' watch, under GLib's event loop: `tick` every `ms`, at the first
    // wake-up of the watch at or after its time. While the ports rest between reads (bytes keep
    // coming) that is the rest's end, at most the rest (5 ms) late and never early, so a clock costs
    // the busy station no wake-up of its own; otherwise its own time wakes the loop. The ticks keep
    // the period's phase. A tick that runs an event loop of its own is called again from it when
    // due: it guards itself. 0 when the event loop is not GLib's (the caller keeps a Qt timer
    // then). The id is given back to FermaOrologio.
    static quint64 AvviaOrologio(int ms, std::function<void()> tick);
    static void FermaOrologio(quint64 id);

private:
    friend class SorveglianzaPorte;
    bool ApplySettings();
    void ApplyDtr();
    bool TakeIn(bool* vuoto = nullptr); // true when bytes were taken in; *vuoto: the device is empty
    void TakeInAndTell();
    void Tell();   // the listener told from the event loop, after the call
    void Avvisa(); // tells the listener now
    void Keep(const char* bytes, qsizetype n);
    void Close();
    void SetError(int number, const QString& text);
    void ClearError();

    int fd_ = -1;
    quint64 id_ = 0;      // this opening's number in the watch set
    QByteArray ingresso_; // received, not yet read: at most MaxNonLetti bytes
    QByteArray riserva_;  // what the last Input handed out, its room used again once the caller let it go
    qint64 scartati_ = 0;
    std::function<void()> avviso_;
    bool avvisoInCoda_ = false; // a notice of bytes a caller's read took in is on its way
    bool svuotato_ = false;     // the listeners are told of a read that left the device empty
    quint64 prontoInFoto_ = 0;  // the watch set's look at ready devices that found this one ready
    int commPort_ = 1;
    QString settings_ = QStringLiteral("9600,n,8,1");
    LineSettings line_;
    bool dtr_ = true;
    bool pseudoTerminal_ = false; // line settings cannot be applied to it, nor are they needed
    int errorNumber_ = 0;
    QString errorText_;
};

} // namespace platform
