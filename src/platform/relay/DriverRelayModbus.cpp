/*
 * Turns card calls into Modbus TCP exchanges with one module per card address. An Initial or
 * Set_Card call selects the module, and the port calls that follow go to whichever was selected
 * last, across all three card families. A port call becomes one request and one answer in
 * Transazione(), which connects when needed, keeps the connection for later calls and, when an
 * exchange fails, drops it, notes the cause and starts the module's pause.
 */
#include "platform/relay/DriverRelayModbus.h"

#include "platform/Settings.h"

#include <QDeadlineTimer>
#include <QTcpSocket>

namespace platform {

struct DriverRelayModbus::Modulo {
    QString Host;
    quint16 Porta = 502;
    quint8 Unita = 1;
    QTcpSocket Socket;
    QElapsedTimer DaUltimoGuasto; // valid after a failure
};

DriverRelayModbus::DriverRelayModbus() = default;
DriverRelayModbus::~DriverRelayModbus() = default;

namespace {

// The high byte of a port number picks a group of 24 coils, the low byte 8 coils within it: 258
// (0x0102) gives 1 * 24 + 2 * 8 = 40.
int PrimaBobina(int porta) {
    return (porta >> 8) * 24 + (porta & 0xFF) * 8;
}

} // namespace

// For example transaction 1, unit 1, function 15, port 258 and byte 5 give 00 01 00 00 00 08 01 0F
// 00 28 00 08 01 05.
QByteArray DriverRelayModbus::Richiesta(quint16 transazione, quint8 unita, quint8 funzione, int porta,
                                        int byte) {
    const int bobina = PrimaBobina(porta);
    QByteArray pdu;
    pdu.append(char(funzione));
    pdu.append(char(bobina >> 8)).append(char(bobina & 0xFF));
    pdu.append(char(0)).append(char(8)); // 8 coils
    if (funzione == 15) pdu.append(char(1)).append(char(byte & 0xFF));
    QByteArray r;
    r.append(char(transazione >> 8)).append(char(transazione & 0xFF));
    r.append(char(0)).append(char(0)); // protocol 0
    // The length counts the unit id as well as the pdu: 8 for a write, 6 for a read.
    const int lunghezza = int(pdu.size()) + 1;
    r.append(char(lunghezza >> 8)).append(char(lunghezza & 0xFF));
    r.append(char(unita));
    return r + pdu;
}

int DriverRelayModbus::Seleziona(int indirizzo) {
    // An unknown address gets a null entry here, which stays null when the setting is empty, so
    // the next call reads the setting again.
    auto& m = moduli_[indirizzo];
    if (!m) {
        const QString voce =
            Settings::Value(QStringLiteral("relay/modbus%1").arg(indirizzo)).toString().trimmed();
        if (voce.isEmpty()) {
            causa_ = QStringLiteral(
                         "no Modbus module is set for address %1 (setting relay/modbus%1 in corvel.ini)")
                         .arg(indirizzo);
            return ErrDriverAssente;
        }
        m = std::make_shared<Modulo>();
        QString host = voce;
        // The unit id is cut off first, because "1502/3" would not convert to a port number:
        // host:1502/3 gives unit 3, then port 1502, then host.
        if (const qsizetype barra = host.indexOf(QLatin1Char('/')); barra >= 0) {
            m->Unita = quint8(host.mid(barra + 1).toUInt());
            host.truncate(barra);
        }
        if (const qsizetype dp = host.lastIndexOf(QLatin1Char(':')); dp >= 0) {
            m->Porta = quint16(host.mid(dp + 1).toUInt());
            host.truncate(dp);
        }
        m->Host = host;
    }
    selezionato_ = m;
    return 0;
}

int DriverRelayModbus::Transazione(quint8 funzione, int porta, int byte, QByteArray& risposta) {
    if (!selezionato_) {
        causa_ = QStringLiteral("no module selected");
        return ErrDriverSelezione;
    }
    Modulo& m = *selezionato_;
    const QString modulo = QStringLiteral("Modbus module %1:%2").arg(m.Host).arg(m.Porta);
    // Within the pause the cause stays the one of the failure that began it.
    if (m.DaUltimoGuasto.isValid() && m.DaUltimoGuasto.elapsed() < PausaMs) return ErrDriverRelayIo;
    const auto guasto = [&](const QString& causa) {
        causa_ = modulo + QStringLiteral(": ") + causa;
        // Dropping the connection discards a late answer, which the next request would otherwise
        // read as its own.
        m.Socket.abort();
        m.DaUltimoGuasto.start();
        return ErrDriverRelayIo;
    };
    const QString senzaRisposta = QStringLiteral("no answer within %1 ms").arg(TimeoutMs);
    const auto erroreSocket = [&] {
        return m.Socket.error() == QAbstractSocket::SocketTimeoutError ? senzaRisposta
                                                                       : m.Socket.errorString();
    };
    if (m.Socket.state() != QAbstractSocket::ConnectedState) {
        m.Socket.abort();
        m.Socket.connectToHost(m.Host, m.Porta);
        if (!m.Socket.waitForConnected(TimeoutMs))
            return guasto(QStringLiteral("not reached: ") +
                          (m.Socket.error() == QAbstractSocket::SocketTimeoutError ||
                                   m.Socket.error() == QAbstractSocket::UnknownSocketError
                               ? QStringLiteral("no connection within %1 ms").arg(TimeoutMs)
                               : m.Socket.errorString()));
    }
    const quint16 id = ++transazione_;
    const QByteArray richiesta = Richiesta(id, m.Unita, funzione, porta, byte);
    m.Socket.write(richiesta);
    if (!m.Socket.waitForBytesWritten(TimeoutMs)) return guasto(erroreSocket());
    // The answer: 7 header bytes, then function 1: fn, count, byte; function 15: fn, start, qty.
    const int attesa = 7 + (funzione == 1 ? 3 : 5);
    QByteArray r;
    // One deadline for the whole answer: its remaining time never goes below 0, which the socket
    // would take as a wait without end.
    const QDeadlineTimer scadenza(TimeoutMs);
    while (r.size() < attesa) {
        // An answer may arrive in pieces, so bytes already buffered are taken before waiting
        // again.
        if (m.Socket.bytesAvailable() == 0 && !m.Socket.waitForReadyRead(int(scadenza.remainingTime())))
            return guasto(erroreSocket());
        r += m.Socket.read(attesa - r.size());
        // A refusal is only 9 bytes long, so it is caught inside the loop; waiting for the full
        // length would end in a time-out.
        if (r.size() >= 9 && (quint8(r[7]) & 0x80))
            return guasto(QStringLiteral("refused the request (Modbus exception %1)").arg(quint8(r[8])));
    }
    if (quint8(r[0]) != (id >> 8) || quint8(r[1]) != (id & 0xFF) || quint8(r[7]) != funzione)
        return guasto(QStringLiteral("gave an answer that does not match the request"));
    m.DaUltimoGuasto.invalidate();
    risposta = r;
    return 0;
}

int DriverRelayModbus::ScriviPorta(int porta, int byte) {
    QByteArray r;
    return Transazione(15, porta, byte, r);
}

int DriverRelayModbus::LeggiPorta(int porta, int& byte) {
    QByteArray r;
    if (const int e = Transazione(1, porta, 0, r)) return e;
    // Seven header bytes, the function and the count come first, so the port byte is at index 9;
    // quint8 keeps it in 0 to 255.
    byte = quint8(r[9]);
    return 0;
}

int DriverRelayModbus::W_7124_Initial(int cardIndex, int indirizzo, int) {
    // Kept even when the selection fails, so W_7124_Set_Card() can try the address again later.
    indirizzoCarta_[cardIndex] = indirizzo;
    return Seleziona(indirizzo);
}
int DriverRelayModbus::W_7124_Set_Card(int cardIndex) {
    const auto i = indirizzoCarta_.constFind(cardIndex);
    if (i == indirizzoCarta_.constEnd()) return ErrDriverSelezione;
    return Seleziona(*i);
}
int DriverRelayModbus::W_7124_Read_Back(int porta, int& byte) {
    return LeggiPorta(porta, byte);
}
int DriverRelayModbus::W_7124_DO(int porta, int byte) {
    return ScriviPorta(porta, byte);
}
int DriverRelayModbus::W_48DIO_Initial(int, int indirizzo, int) {
    return Seleziona(indirizzo);
}
int DriverRelayModbus::W_48DIO_DO(int porta, int byte) {
    return ScriviPorta(porta, byte);
}
int DriverRelayModbus::W_7122_Initial(int, int indirizzo, int) {
    return Seleziona(indirizzo);
}
int DriverRelayModbus::W_7122_DI(int porta, int& byte) {
    return LeggiPorta(porta, byte);
}
int DriverRelayModbus::W_7122_DO(int porta, int byte) {
    return ScriviPorta(porta, byte);
}

} // namespace platform
