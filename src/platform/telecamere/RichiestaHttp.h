#pragma once
// One HTTP GET to a camera, over a socket of its own, read in bounded steps: the answer's header
// may not pass the given size, the socket never reads more than LetturaMax bytes ahead of the
// caller, and a redirect is followed only to the same scheme, host and port (at most three
// times), with the same credentials; one elsewhere ends the request with RinvioRifiutato set and
// the credentials never leave. The request is HTTP/1.0, so the body is plain bytes up to
// Content-Length or the end of the connection.
//
// Signals: Intestazioni once the header of a 2xx answer is whole, Dati when body bytes are
// there (Leggi takes them), Finito once at the end (Errore() empty when the body ended well).
// Interrompi closes the connection and sends nothing more.
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <QUrl>

class QTcpSocket;

namespace platform {

class RichiestaHttp : public QObject {
    Q_OBJECT
public:
    static constexpr int LetturaMax = 64 << 10;

    RichiestaHttp(const QUrl& url, const QByteArray& autorizzazione, int maxIntestazioni, int timeoutMs,
                  QObject* parent = nullptr);
    ~RichiestaHttp() override;

    void Avvia();
    void Interrompi();
    QByteArray Intestazione(const QByteArray& nome) const { return intestazioni_.value(nome.toLower()); }
    QByteArray Leggi() { return std::exchange(corpo_, QByteArray()); }
    QString Errore() const { return errore_; }
    bool RinvioRifiutato() const { return rinvioRifiutato_; }
    QUrl Url() const { return url_; }

signals:
    void Intestazioni();
    void Dati();
    void Finito();

private:
    void Connetti();
    void Letti();
    bool Testa(); // false: the request ended here
    void Fine(const QString& errore);

    QUrl url_;
    QByteArray autorizzazione_;
    int maxIntestazioni_, rinvii_ = 0;
    QTcpSocket* socket_ = nullptr;
    QTimer attesa_;
    QByteArray testa_, corpo_;
    QHash<QByteArray, QByteArray> intestazioni_;
    bool inCorpo_ = false, finito_ = false, rinvioRifiutato_ = false;
    int stato_ = 0;
    qint64 lunghezza_ = -1, ricevuti_ = 0;
    QString errore_;
};

} // namespace platform
