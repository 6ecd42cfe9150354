#pragma once
// The control channels: lines of instructions on stdin and on a local TCP socket, each line
// answered on the channel it came from.
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;

namespace simpanel {

// The answer lines of one instruction line.
using Esecutore = std::function<QStringList(const QString& riga)>;

// Cuts a byte stream into lines ("\n", an optional "\r" before it). A line longer than MaxRiga
// is refused as a whole, answered with an error, and the stream goes on after its end.
class DivisoreRighe {
public:
    static constexpr int MaxRiga = 1024;
    struct Riga {
        QString Testo;
        bool TroppoLunga = false;
    };
    QList<Riga> Aggiungi(const QByteArray& bytes);

private:
    QByteArray corrente_;
    bool scarta_ = false;
};

QStringList Rispondi(const DivisoreRighe::Riga& r, const Esecutore& e);

class CanaleStdin : public QObject {
    Q_OBJECT
public:
    explicit CanaleStdin(Esecutore e, QObject* parent = nullptr);

private:
    void Leggi();

    Esecutore esegui_;
    DivisoreRighe righe_;
    QSocketNotifier* notifier_ = nullptr;
};

class CanaleTcp : public QObject {
    Q_OBJECT
public:
    explicit CanaleTcp(Esecutore e, QObject* parent = nullptr);
    bool Ascolta(int porta, QString* errore); // on 127.0.0.1 only
    int Porta() const;

private:
    void NuovaConnessione();
    void Leggi(QTcpSocket* s);

    Esecutore esegui_;
    QTcpServer* server_ = nullptr;
    QHash<QTcpSocket*, DivisoreRighe> righe_;
};

} // namespace simpanel
