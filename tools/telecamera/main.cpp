// corvel-telecamera [--port N] [--user U --password P]: a stand-in IP camera on 127.0.0.1 (port 0:
// any free one). It prints "snapshots on 127.0.0.1:PORT" on standard error and answers:
//   GET /...mjpg... or /...mjpeg...  an MJPEG stream (multipart/x-mixed-replace), 5 frames a second;
//   GET /preset?channel=C&preset=P   takes preset P for channel C ("OK");
//   GET /broken/CASE...              a misbehaving camera, for the viewer's limits (below);
//   any other GET                    one JPEG snapshot.
// The misbehaving cases: huge (a stream part that announces 1 GiB and sends it), bigsnapshot (a
// snapshot that does the same), noboundary (a stream that never sends its boundary), header (an
// answer whose header never ends), partheader (a part whose headers never end), short and long
// (stream parts whose Content-Length is 100 bytes short or 5000 long), drip (a stream sent one
// byte every 100 ms), html (an endless HTML page for a snapshot), htmlparts (a stream of HTML
// parts), wide (a snapshot 9000 pixels wide), big (a 4000 x 3000 snapshot), redirect?to=PORT (302 to the same
// path on 127.0.0.1:PORT). Endless ones are written as fast as the client reads. The channel is the request's
// "channel=" (or "ch=") number. Every frame shows the channel, a frame counter that grows with each frame
// served, a bar that moves with it, the time and the channel's preset, so a live picture is told from a
// frozen one. With --user, a request without that user and password as basic authentication gets 401. It
// never reads more than a head.
#include <QBuffer>
#include <QDateTime>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

quint64 contatore = 0;
QString Campo(const QString& richiesta, const QString& nome, int cifre = 3);
QHash<QString, int> preset;

QByteArray Fotogramma(const QString& canale) {
    ++contatore;
    QImage img(320, 240, QImage::Format_RGB32);
    img.fill(QColor(30, 40, 60));
    QPainter p(&img);
    p.fillRect(int(contatore * 8 % 320), 200, 40, 16, QColor(240, 180, 40));
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Sans Serif"), 16));
    QString testo = QStringLiteral("channel %1\nframe %2\n%3")
                        .arg(canale)
                        .arg(contatore)
                        .arg(QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss.zzz")));
    if (preset.contains(canale)) testo += QStringLiteral("\npreset %1").arg(preset.value(canale));
    p.drawText(img.rect().adjusted(0, 0, 0, -40), Qt::AlignCenter, testo);
    p.end();
    QByteArray jpeg;
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "JPEG");
    return jpeg;
}

// Writes `testa`, then `riempi` over and over as fast as the client takes it.
void Inonda(QTcpSocket* s, const QByteArray& testa, const QByteArray& riempi) {
    s->write(testa);
    const auto altro = [s, riempi] {
        while (s->bytesToWrite() < (256 << 10))
            s->write(riempi);
    };
    QObject::connect(s, &QTcpSocket::bytesWritten, s, altro);
    altro();
}

constexpr char TestaFlusso[] =
    "HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace; boundary=corvelframe\r\n\r\n";

// A stream whose parts carry `scarto` bytes more (or fewer) in their Content-Length than they have.
void FlussoSbagliato(QTcpSocket* s, const QString& canale, int scarto) {
    s->write(TestaFlusso);
    auto* ritmo = new QTimer(s);
    const auto invia = [s, canale, scarto] {
        const QByteArray jpeg = Fotogramma(canale);
        s->write("--corvelframe\r\nContent-Type: image/jpeg\r\nContent-Length: " +
                 QByteArray::number(jpeg.size() + scarto) + "\r\n\r\n" + jpeg + "\r\n");
    };
    QObject::connect(ritmo, &QTimer::timeout, s, invia);
    invia();
    ritmo->start(200);
}

bool Guasto(QTcpSocket* s, const QString& riga, const QString& canale) {
    const auto m = QRegularExpression(QStringLiteral("^GET /broken/(\\w+)")).match(riga);
    if (!m.hasMatch()) return false;
    const QString caso = m.captured(1);
    const QByteArray zeri(64 << 10, '\0');
    if (caso == QLatin1String("huge")) {
        Inonda(s,
               QByteArray(TestaFlusso) +
                   "--corvelframe\r\nContent-Type: image/jpeg\r\nContent-Length: 1073741824\r\n\r\n",
               zeri);
    } else if (caso == QLatin1String("bigsnapshot")) {
        Inonda(s, "HTTP/1.0 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: 1073741824\r\n\r\n", zeri);
    } else if (caso == QLatin1String("noboundary")) {
        Inonda(s, TestaFlusso, QByteArray(64 << 10, 'x'));
    } else if (caso == QLatin1String("header")) {
        Inonda(s, "HTTP/1.0 200 OK\r\nX-Pad: ", QByteArray(64 << 10, 'a'));
    } else if (caso == QLatin1String("partheader")) {
        Inonda(s, QByteArray(TestaFlusso) + "--corvelframe\r\nX-Pad: ", QByteArray(64 << 10, 'a'));
    } else if (caso == QLatin1String("short")) {
        FlussoSbagliato(s, canale, -100);
    } else if (caso == QLatin1String("long")) {
        FlussoSbagliato(s, canale, 5000);
    } else if (caso == QLatin1String("drip")) {
        auto dati = std::make_shared<QByteArray>(QByteArray(TestaFlusso) +
                                                 "--corvelframe\r\nContent-Type: image/jpeg\r\n\r\n" +
                                                 Fotogramma(canale));
        auto* ritmo = new QTimer(s);
        QObject::connect(ritmo, &QTimer::timeout, s, [s, dati, i = qsizetype(0)]() mutable {
            s->write(dati->mid(i++ % dati->size(), 1));
        });
        ritmo->start(100);
    } else if (caso == QLatin1String("html")) {
        Inonda(s, "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<html><body>",
               QByteArray(64 << 10, ' ').replace(0, 4, "<p/>"));
    } else if (caso == QLatin1String("htmlparts")) {
        s->write(TestaFlusso);
        auto* ritmo = new QTimer(s);
        const auto invia = [s] {
            s->write("--corvelframe\r\nContent-Type: text/html\r\n\r\n<html><body>login</body></html>\r\n");
        };
        QObject::connect(ritmo, &QTimer::timeout, s, invia);
        invia();
        ritmo->start(200);
    } else if (caso == QLatin1String("wide") || caso == QLatin1String("big")) {
        QImage img = caso == QLatin1String("big") ? QImage(4000, 3000, QImage::Format_RGB32)
                                                  : QImage(9000, 16, QImage::Format_RGB32);
        img.fill(Qt::gray);
        QByteArray jpeg;
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "JPEG");
        s->write("HTTP/1.0 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: " +
                 QByteArray::number(jpeg.size()) + "\r\n\r\n" + jpeg);
        s->disconnectFromHost();
    } else if (caso == QLatin1String("redirect")) {
        const QString verso = Campo(riga, QStringLiteral("to"), 5);
        s->write("HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:" + verso.toLatin1() +
                 "/snapshot.jpg\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
        s->disconnectFromHost();
    } else {
        s->write("HTTP/1.1 404 Not Found\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
        s->disconnectFromHost();
    }
    return true;
}

QString Campo(const QString& richiesta, const QString& nome, int cifre) {
    const auto m =
        QRegularExpression(QStringLiteral("[?&]%1=(\\d{1,%2})").arg(nome).arg(cifre)).match(richiesta);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    quint16 porta = 0;
    QByteArray credenziali;
    QByteArray utente, password;
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "--port") == 0) porta = quint16(QByteArray(argv[i + 1]).toUInt());
        if (qstrcmp(argv[i], "--user") == 0) utente = argv[i + 1];
        if (qstrcmp(argv[i], "--password") == 0) password = argv[i + 1];
    }
    if (!utente.isEmpty()) credenziali = "Basic " + (utente + ':' + password).toBase64();
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, porta)) {
        std::fprintf(stderr, "corvel-telecamera: cannot listen: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    std::fprintf(stderr, "snapshots on 127.0.0.1:%u\n", unsigned(server.serverPort()));
    std::fflush(stderr);
    QObject::connect(&server, &QTcpServer::newConnection, [&server, credenziali] {
        while (QTcpSocket* s = server.nextPendingConnection()) {
            auto richiesta = std::make_shared<QByteArray>();
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            QObject::connect(s, &QTcpSocket::readyRead, s, [s, richiesta, credenziali] {
                if (richiesta->contains("\r\n\r\n")) {
                    s->readAll(); // a stream's client says nothing more that matters
                    return;
                }
                *richiesta += s->read(8192 - richiesta->size());
                if (!richiesta->contains("\r\n\r\n") && richiesta->size() < 8192) return;
                const QString testo = QString::fromLatin1(*richiesta);
                const QString riga = testo.section(QStringLiteral("\r\n"), 0, 0);
                if (!credenziali.isEmpty() &&
                    !testo.contains(QStringLiteral("Authorization: ") + QString::fromLatin1(credenziali),
                                    Qt::CaseInsensitive)) {
                    s->write("HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"camera\"\r\n"
                             "Connection: close\r\nContent-Length: 0\r\n\r\n");
                    s->disconnectFromHost();
                    return;
                }
                QString canale = Campo(riga, QStringLiteral("channel"));
                if (canale.isEmpty()) canale = Campo(riga, QStringLiteral("ch"));
                if (canale.isEmpty()) canale = QStringLiteral("?");
                if (Guasto(s, riga, canale)) return;
                if (riga.contains(QLatin1String("/preset"))) {
                    preset[canale] = Campo(riga, QStringLiteral("preset")).toInt();
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n"
                             "Content-Length: 2\r\n\r\nOK");
                    s->disconnectFromHost();
                    return;
                }
                if (riga.contains(QLatin1String("mjpg"), Qt::CaseInsensitive) ||
                    riga.contains(QLatin1String("mjpeg"), Qt::CaseInsensitive)) {
                    s->write("HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace; "
                             "boundary=corvelframe\r\nCache-Control: no-cache\r\n\r\n");
                    auto* ritmo = new QTimer(s);
                    const auto invia = [s, canale] {
                        const QByteArray jpeg = Fotogramma(canale);
                        s->write("--corvelframe\r\nContent-Type: image/jpeg\r\nContent-Length: " +
                                 QByteArray::number(jpeg.size()) + "\r\n\r\n" + jpeg + "\r\n");
                    };
                    QObject::connect(ritmo, &QTimer::timeout, s, invia);
                    invia();
                    ritmo->start(200);
                    return;
                }
                const QByteArray jpeg = Fotogramma(canale);
                s->write(
                    "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nConnection: close\r\nContent-Length: " +
                    QByteArray::number(jpeg.size()) + "\r\n\r\n" + jpeg);
                s->disconnectFromHost();
            });
        }
    });
    return app.exec();
}
