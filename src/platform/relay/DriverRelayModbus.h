#pragma once
// Relay cards as Modbus TCP relay modules (the DIN-rail Ethernet relay boards sold for Linux
// automation): a card's address names one module through setting "relay/modbus<address>", as
// "192.168.1.50:502" or "192.168.1.50:502/3" (unit id, 1 by default). Relay n of the card is coil
// n - 1 of the module: a port byte is written as 8 coils (function 15) and read back from them
// (function 1), so the three card families drive the same modules.
//
// The calls are synchronous, as the card drivers are: each waits at most TimeoutMs for the
// module, on the GUI thread, and never runs the event loop. A module that did not answer is not
// tried again for PausaMs, so a dead module costs the station one time-out, not one per call.
#include "platform/relay/DriverRelay.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>

#include <memory>

class QTcpSocket;

namespace platform {

class DriverRelayModbus : public DriverRelay {
public:
    static constexpr int TimeoutMs = 300;
    static constexpr int PausaMs = 5000;

    DriverRelayModbus();
    ~DriverRelayModbus() override;

    int W_7124_Initial(int cardIndex, int indirizzo, int irq) override;
    int W_7124_Set_Card(int cardIndex) override;
    int W_7124_Read_Back(int porta, int& byte) override;
    int W_7124_DO(int porta, int byte) override;
    int W_48DIO_Initial(int zero, int indirizzo, int irq) override;
    int W_48DIO_DO(int porta, int byte) override;
    int W_7122_Initial(int zero, int indirizzo, int irq) override;
    int W_7122_DI(int porta, int& byte) override;
    int W_7122_DO(int porta, int byte) override;
    QString Causa() const override { return causa_; }

    // The Modbus request for a port, as sent (tests): function 1 or 15, the first coil, the byte.
    static QByteArray Richiesta(quint16 transazione, quint8 unita, quint8 funzione, int porta, int byte);

private:
    struct Modulo;
    int Seleziona(int indirizzo);
    int ScriviPorta(int porta, int byte);
    int LeggiPorta(int porta, int& byte);
    int Transazione(quint8 funzione, int porta, int byte, QByteArray& risposta);

    QHash<int, std::shared_ptr<Modulo>> moduli_; // by card address
    QHash<int, int> indirizzoCarta_;             // KV-2401 card index -> address
    std::shared_ptr<Modulo> selezionato_;
    quint16 transazione_ = 0;
    QString causa_; // of the last failure
};

} // namespace platform
