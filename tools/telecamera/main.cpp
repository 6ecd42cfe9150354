// corvel-telecamera [--port N]: listens on 127.0.0.1 (port 0: any free one), prints
// "snapshots on 127.0.0.1:PORT" on standard error, and answers every GET with a JPEG picture of
// the channel of its "channel=" query and the time. It never reads more than a request's head.
#include <QBuffer>
#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdio>

namespace {

QByteArray Fotogramma(const QString& canale) {
    QImage img(320, 240, QImage::Format_RGB32);
    img.fill(QColor(30, 40, 60));
    QPainter p(&img);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Sans Serif"), 16));
    p.drawText(
        img.rect(), Qt::AlignCenter,
        QStringLiteral("channel %1\n%2").arg(canale, QDateTime::currentDateTime().toString(Qt::ISODate)));
    p.end();
    QByteArray jpeg;
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "JPEG");
    return jpeg;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    quint16 porta = 0;
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--port") == 0) porta = quint16(QByteArray(argv[i + 1]).toUInt());
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, porta)) {
        std::fprintf(stderr, "corvel-telecamera: cannot listen: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    std::fprintf(stderr, "snapshots on 127.0.0.1:%u\n", unsigned(server.serverPort()));
    std::fflush(stderr);
    QObject::connect(&server, &QTcpServer::newConnection, [&server] {
        while (QTcpSocket* s = server.nextPendingConnection()) {
            auto richiesta = std::make_shared<QByteArray>();
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            QObject::connect(s, &QTcpSocket::readyRead, s, [s, richiesta] {
                *richiesta += s->read(8192 - richiesta->size());
                if (!richiesta->contains("\r\n\r\n") && richiesta->size() < 8192) return;
                const auto m = QRegularExpression(QStringLiteral("channel=(\\d{1,3})"))
                                   .match(QString::fromLatin1(*richiesta));
                const QByteArray jpeg = Fotogramma(m.hasMatch() ? m.captured(1) : QStringLiteral("?"));
                s->write(
                    "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nConnection: close\r\nContent-Length: " +
                    QByteArray::number(jpeg.size()) + "\r\n\r\n" + jpeg);
                s->disconnectFromHost();
            });
        }
    });
    return app.exec();
}
