/*
 * Passes lines of text from stdin and from local TCP clients to an executor function and writes
 * its answer lines back. Both channels send the raw bytes through a DivisoreRighe first, because a
 * read can end in the middle of a line, and then through Rispondi, which answers an overlong line
 * without calling the executor. Every TCP client has a splitter of its own, so the half lines of
 * two clients never mix.
 */
#include "CanaleControllo.h"

#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace simpanel {

QList<DivisoreRighe::Riga> DivisoreRighe::Aggiungi(const QByteArray& bytes) {
    QList<Riga> out;
    for (const char c : bytes) {
        if (c == '\n') {
            if (corrente_.endsWith('\r')) corrente_.chop(1);
            out.append(scarta_ ? Riga{{}, true} : Riga{QString::fromUtf8(corrente_), false});
            corrente_.clear();
            scarta_ = false;
            continue;
        }
        if (scarta_) continue;
        corrente_.append(c);
        // The limit counts bytes, before UTF-8 decoding. The rest of the line is then skipped up
        // to its "\n", where a single refused entry is added.
        if (corrente_.size() > MaxRiga) {
            corrente_.clear();
            scarta_ = true;
        }
    }
    return out;
}

QStringList Rispondi(const DivisoreRighe::Riga& r, const Esecutore& e) {
    if (r.TroppoLunga)
        return {QStringLiteral("ERR line longer than %1 characters").arg(DivisoreRighe::MaxRiga)};
    return e(r.Testo);
}

CanaleStdin::CanaleStdin(Esecutore e, QObject* parent) : QObject(parent), esegui_(std::move(e)) {
    notifier_ = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &CanaleStdin::Leggi);
}

void CanaleStdin::Leggi() {
    char buf[4096];
    const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    // At end of input the descriptor stays readable, so a notifier left enabled would fire without
    // pause.
    if (n <= 0) {
        // End of input (or a broken one): the line and the socket keep the simulator going.
        notifier_->setEnabled(false);
        return;
    }
    for (const DivisoreRighe::Riga& r : righe_.Aggiungi(QByteArray(buf, static_cast<qsizetype>(n)))) {
        for (const QString& s : Rispondi(r, esegui_)) {
            std::fputs(s.toUtf8().constData(), stdout);
            std::fputc('\n', stdout);
        }
        std::fflush(stdout);
    }
}

CanaleTcp::CanaleTcp(Esecutore e, QObject* parent) : QObject(parent), esegui_(std::move(e)) {
    server_ = new QTcpServer(this);
    connect(server_, &QTcpServer::newConnection, this, &CanaleTcp::NuovaConnessione);
}

bool CanaleTcp::Ascolta(int porta, QString* errore) {
    // Port 0 lets the system choose a free one, which Porta then tells.
    if (server_->listen(QHostAddress::LocalHost, static_cast<quint16>(porta))) return true;
    *errore = QStringLiteral("cannot listen on 127.0.0.1:%1: %2").arg(porta).arg(server_->errorString());
    return false;
}

int CanaleTcp::Porta() const {
    return server_->serverPort();
}

void CanaleTcp::NuovaConnessione() {
    // One signal can stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket* s = server_->nextPendingConnection()) {
        righe_.insert(s, DivisoreRighe());
        connect(s, &QTcpSocket::readyRead, this, [this, s] { Leggi(s); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            righe_.remove(s);
            // The socket is still emitting its own signal here, so it cannot be deleted at once.
            s->deleteLater();
        });
    }
}

void CanaleTcp::Leggi(QTcpSocket* s) {
    const auto it = righe_.find(s);
    if (it == righe_.end()) return;
    for (const DivisoreRighe::Riga& r : it->Aggiungi(s->readAll())) {
        QByteArray risposta;
        for (const QString& riga : Rispondi(r, esegui_))
            risposta += riga.toUtf8() + '\n';
        s->write(risposta);
        s->flush();
    }
}

} // namespace simpanel
