// corvel-telecamera [--port N] [--user U --password P]: a stand-in IP camera on 127.0.0.1 (port 0:
// any free one). It prints "snapshots on 127.0.0.1:PORT" on standard error and answers:
//   GET /...mjpg... or /...mjpeg...  an MJPEG stream (multipart/x-mixed-replace), 5 frames a second;
//   GET /preset?channel=C&preset=P   takes preset P for channel C ("OK");
//   any other GET                    one JPEG snapshot.
// The channel is the request's "channel=" (or "ch=") number. Every frame shows the channel, a
// frame counter that grows with each frame served, a bar that moves with it, the time and the
// channel's preset, so a live picture is told from a frozen one. With --user, a request without
// that user and password as basic authentication gets 401. It never reads more than a head.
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

QString Campo(const QString& richiesta, const QString& nome) {
    const auto m = QRegularExpression(QStringLiteral("[?&]%1=(\\d{1,3})").arg(nome)).match(richiesta);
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
