/*
 * Runs one GET on the event loop. Connetti opens the socket, the request goes out once it is
 * connected, and Letti gathers bytes into testa_ until Testa has parsed the header, then into
 * corpo_, which the caller empties at Dati. Failures and the normal end meet in Fine, which emits
 * Finito. finito_ is the common stop flag: it is tested again after Intestazioni and Dati, because
 * a slot may call Interrompi. The caller connects the signals before Avvia.
 */
#include "platform/telecamere/RichiestaHttp.h"

#include <QSslSocket>
#include <QTcpSocket>

#include <limits>
#include <utility>

namespace platform {

namespace {

constexpr int MaxRinvii = 3;

int Porta(const QUrl& u) {
    return u.port(u.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
}

bool StessaOrigine(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && Porta(a) == Porta(b);
}

} // namespace

RichiestaHttp::RichiestaHttp(const QUrl& url, const QByteArray& autorizzazione, int maxIntestazioni,
                             int timeoutMs, QObject* parent)
    : QObject(parent), url_(url), autorizzazione_(autorizzazione), maxIntestazioni_(maxIntestazioni) {
    attesa_.setSingleShot(true);
    attesa_.setInterval(timeoutMs);
    connect(&attesa_, &QTimer::timeout, this,
            [this] { Fine(QStringLiteral("the camera did not answer in time")); });
}

RichiestaHttp::~RichiestaHttp() {
    // Set before abort, which can emit disconnected at once; the handler then finds the request
    // over and emits no Finito from a dying object.
    finito_ = true;
    if (socket_) socket_->abort();
}

void RichiestaHttp::Avvia() {
    Connetti();
}

void RichiestaHttp::Interrompi() {
    finito_ = true;
    attesa_.stop();
    if (socket_) socket_->abort();
}

void RichiestaHttp::Connetti() {
    // On a redirect this may run inside a signal of the old socket. Its connections are cut first
    // so that the abort is not taken for the end of the request, and its deletion waits for the
    // event loop.
    if (socket_) {
        socket_->disconnect(this);
        socket_->abort();
        socket_->deleteLater();
    }
    testa_.clear();
    corpo_.clear();
    intestazioni_.clear();
    inCorpo_ = false;
    stato_ = 0;
    lunghezza_ = -1;
    ricevuti_ = 0;
    const bool tls = url_.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    if (!tls && url_.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0) {
        // Queued, so that Finito comes after Avvia has returned, as it does for network failures.
        QMetaObject::invokeMethod(
            this,
            [this] {
                Fine(QStringLiteral("unsupported address %1").arg(url_.toString(QUrl::RemoveUserInfo)));
            },
            Qt::QueuedConnection);
        return;
    }
    socket_ = tls ? new QSslSocket(this) : new QTcpSocket(this);
    // With a bounded buffer the socket stops reading when the caller falls behind, instead of
    // piling up a fast stream in memory.
    socket_->setReadBufferSize(LetturaMax);
    const auto invia = [this] {
        QByteArray host = url_.host(QUrl::FullyEncoded).toLatin1();
        if (host.contains(':')) host = '[' + host + ']'; // an IPv6 address
        if (url_.port() > 0) host += ':' + QByteArray::number(url_.port());
        QByteArray percorso =
            url_.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
        if (!percorso.startsWith('/')) percorso.prepend('/');
        QByteArray r = "GET " + percorso + " HTTP/1.0\r\nHost: " + host +
                       "\r\nUser-Agent: corvel\r\nAccept: image/*, multipart/x-mixed-replace\r\n";
        if (!autorizzazione_.isEmpty()) r += "Authorization: " + autorizzazione_ + "\r\n";
        socket_->write(r + "\r\n");
    };
    connect(socket_, &QTcpSocket::readyRead, this, &RichiestaHttp::Letti);
    // Bytes received before the close may still be in the socket, so they are read before judging
    // how the answer ended. Without a Content-Length the close itself is the normal end of the
    // body.
    connect(socket_, &QTcpSocket::disconnected, this, [this] {
        while (!finito_ && socket_ && socket_->bytesAvailable() > 0)
            Letti();
        if (finito_) return;
        if (!inCorpo_)
            Fine(QStringLiteral("the camera closed the connection before its answer"));
        else if (lunghezza_ >= 0 && ricevuti_ < lunghezza_)
            Fine(QStringLiteral("the camera closed the connection before the end of its answer"));
        else
            Fine({});
    });
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        if (finito_ || e == QAbstractSocket::RemoteHostClosedError) return; // disconnected says it
        Fine(socket_->errorString());
    });
    // Started before connecting, so the wait also covers the connection and the TLS handshake.
    attesa_.start();
    if (auto* s = qobject_cast<QSslSocket*>(socket_)) {
        // Over TLS the request waits for encrypted, not connected, so the Authorization header
        // goes out after the handshake.
        connect(s, &QSslSocket::encrypted, this, invia);
        s->connectToHostEncrypted(url_.host(), quint16(Porta(url_)));
    } else {
        connect(socket_, &QTcpSocket::connected, this, invia);
        socket_->connectToHost(url_.host(), quint16(Porta(url_)));
    }
}

void RichiestaHttp::Letti() {
    if (finito_ || !socket_) return;
    const QByteArray dati = socket_->read(LetturaMax);
    if (dati.isEmpty()) return;
    // Each read starts the wait again: it limits silence, not the length of the answer, so a
    // stream may run on.
    attesa_.start();
    qsizetype nuovi = dati.size();
    if (!inCorpo_) {
        testa_ += dati;
        // Testa also returns true while the header is incomplete, so inCorpo_ has to be tested as
        // well. Once it is set, corpo_ holds what came after the header, and that alone counts as
        // body.
        if (!Testa()) return;
        if (!inCorpo_) return;
        nuovi = corpo_.size();
    } else {
        corpo_ += dati;
    }
    // Bytes past Content-Length are not the answer's.
    if (lunghezza_ >= 0 && ricevuti_ + nuovi > lunghezza_) {
        // With length 1000, 900 bytes received and 150 new, 50 are cut from the end of corpo_.
        const qint64 troppi = ricevuti_ + nuovi - lunghezza_;
        corpo_.chop(troppi);
        nuovi -= troppi;
    }
    ricevuti_ += nuovi;
    if (!corpo_.isEmpty()) emit Dati();
    if (finito_) return;
    if (lunghezza_ >= 0 && ricevuti_ >= lunghezza_) {
        Fine({});
        return;
    }
    // A full read buffer sends no new readyRead: what is left is read at the next turn.
    if (socket_ && socket_->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &RichiestaHttp::Letti, Qt::QueuedConnection);
}

bool RichiestaHttp::Testa() {
    qsizetype fine = testa_.indexOf("\r\n\r\n");
    qsizetype salto = 4;
    // Some servers end lines with a bare LF; whichever empty line comes first ends the header.
    if (const qsizetype lf = testa_.indexOf("\n\n"); lf >= 0 && (fine < 0 || lf < fine)) {
        fine = lf;
        salto = 2;
    }
    if (fine < 0 || fine > maxIntestazioni_) {
        if (fine < 0 && testa_.size() <= maxIntestazioni_) return true;
        Fine(QStringLiteral("the answer's header is longer than %1 bytes").arg(maxIntestazioni_));
        return false;
    }
    const QList<QByteArray> righe = testa_.left(fine).split('\n');
    const QList<QByteArray> prima = righe.value(0).trimmed().split(' ');
    bool ok = false;
    // "HTTP/1.1 200 OK" gives "200" as the second word; value() yields an empty text for a missing
    // word, which fails the conversion.
    stato_ = prima.value(1).toInt(&ok);
    if (!prima.value(0).startsWith("HTTP/") || !ok) {
        Fine(QStringLiteral("the camera's answer is not HTTP"));
        return false;
    }
    for (qsizetype i = 1; i < righe.size(); ++i) {
        const qsizetype due = righe[i].indexOf(':');
        if (due <= 0) continue;
        const QByteArray nome = righe[i].left(due).trimmed().toLower();
        // Of a repeated header the first one counts. Names are kept in lower case, as Intestazione
        // looks them up.
        if (!intestazioni_.contains(nome)) intestazioni_.insert(nome, righe[i].mid(due + 1).trimmed());
    }
    QByteArray resto = testa_.mid(fine + salto);
    testa_.clear();
    // url_ takes the new address even when the redirect is refused, so Url() can tell where it
    // pointed. Connetti does not reset rinvii_, so the limit holds for the whole chain. A 3xx
    // without Location ends below as a plain error.
    if (stato_ / 100 == 3 && intestazioni_.contains("location")) {
        const QUrl verso = url_.resolved(QUrl::fromEncoded(intestazioni_.value("location")));
        if (!StessaOrigine(url_, verso)) {
            rinvioRifiutato_ = true;
            url_ = verso;
            Fine(QStringLiteral("redirect to another address refused"));
        } else if (++rinvii_ > MaxRinvii) {
            Fine(QStringLiteral("too many redirects"));
        } else {
            url_ = verso;
            Connetti();
        }
        return false;
    }
    if (stato_ / 100 != 2) {
        // Skips the 9 characters of "HTTP/1.1 ", leaving for example "404 Not Found".
        Fine(QStringLiteral("the camera answered %1")
                 .arg(QString::fromLatin1(righe.value(0).trimmed().mid(9))));
        return false;
    }
    const QByteArray n = intestazioni_.value("content-length");
    if (!n.isEmpty()) {
        // A length that is no number, is negative or has more than 15 digits becomes the largest
        // qint64: no body reaches it, so the close is reported as an early end.
        lunghezza_ = n.size() <= 15 ? n.toLongLong(&ok) : -1;
        if (!ok || lunghezza_ < 0) lunghezza_ = std::numeric_limits<qint64>::max();
    }
    inCorpo_ = true;
    emit Intestazioni();
    if (finito_) return false;
    // Filled after the signal, so Leggi gives nothing inside Intestazioni; Letti then announces
    // these bytes with Dati.
    corpo_ = std::move(resto);
    return true;
}

void RichiestaHttp::Fine(const QString& errore) {
    if (finito_) return;
    // Set before abort, whose disconnected handler would otherwise come back here and report a
    // second end.
    finito_ = true;
    attesa_.stop();
    errore_ = errore;
    if (socket_) socket_->abort();
    emit Finito();
}

} // namespace platform
