#pragma once
// A simulated relay card rack: remembers every port byte of every card and records every call in
// order ("W_7124_DO(258,5)"), so tests and the demo see what the station drove. A card is known
// by its family and its card index (KV-2401) or address (the other two). A call can be made to
// fail (Guasto), as a card that stops answering. The station's simulated card (setting
// "relay/driver=simulato") writes its calls to the file of setting "relay/registro" too.
#include "platform/relay/DriverRelay.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace platform {

class DriverRelaySimulato : public DriverRelay {
public:
    int W_7124_Initial(int cardIndex, int indirizzo, int irq) override;
    int W_7124_Set_Card(int cardIndex) override;
    int W_7124_Read_Back(int porta, int& byte) override;
    int W_7124_DO(int porta, int byte) override;
    int W_48DIO_Initial(int zero, int indirizzo, int irq) override;
    int W_48DIO_DO(int porta, int byte) override;
    int W_7122_Initial(int zero, int indirizzo, int irq) override;
    int W_7122_DI(int porta, int& byte) override;
    int W_7122_DO(int porta, int byte) override;

    QStringList Chiamate; // every call, in order
    QString FileRegistro; // when set, every call is also appended to this file, one a line
    QSet<QString> Guasto; // routine names that fail with ErrDriverRelayIo
    // The byte of a port of a card: family 1, 2 or 3 (the card type) and its card index or address.
    int Byte(int famiglia, int chiave, int porta) const;
    void ImpostaByte(int famiglia, int chiave, int porta, int byte); // as the card's own inputs would
    void Svuota();

private:
    int Chiama(const QString& nome, const QList<int>& argomenti);
    int Scrivi(int famiglia, int porta, int byte);
    int Leggi(int famiglia, int porta, int& byte);
    QMap<qint64, int> porte_;               // (family, card, port) -> byte
    int selezionata_[4] = {-1, -1, -1, -1}; // per family, the card selected; -1 none
};

} // namespace platform
