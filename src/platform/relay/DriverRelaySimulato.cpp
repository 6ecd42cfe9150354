/*
 * Plays the relay cards in memory. Each card routine is first recorded by Chiama(), which also
 * decides whether it fails; only on success does it select a card or touch a port byte. Inputs and
 * outputs share one store, so a byte written with a family's output routine is what its read
 * routine returns, until another write or ImpostaByte() changes it. A port call needs a card
 * selected in its family first.
 */
#include "platform/relay/DriverRelaySimulato.h"

#include <QFile>

namespace platform {

namespace {

// Port in bits 0 to 15, card in 16 to 47, family above: family 1, card 2 and port 258 give (1 <<
// 48) + 131330. The quint32 step keeps a negative card from spilling into the family bits.
qint64 Chiave(int famiglia, int carta, int porta) {
    return (qint64(famiglia) << 48) | (qint64(quint32(carta)) << 16) | quint16(porta);
}

} // namespace

int DriverRelaySimulato::Chiama(const QString& nome, const QList<int>& argomenti) {
    QStringList a;
    for (int v : argomenti)
        a << QString::number(v);
    const QString riga = nome + QLatin1Char('(') + a.join(QLatin1Char(',')) + QLatin1Char(')');
    Chiamate << riga;
    if (!FileRegistro.isEmpty()) {
        QFile f(FileRegistro);
        if (f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            f.write((riga + QLatin1Char('\n')).toUtf8());
    }
    // Decided after recording, so failing calls are in the list and the file too.
    return Guasto.contains(nome) ? ErrDriverRelayIo : 0;
}

int DriverRelaySimulato::Scrivi(int famiglia, int porta, int byte) {
    if (selezionata_[famiglia] < 0) return ErrDriverSelezione;
    porte_[Chiave(famiglia, selezionata_[famiglia], porta)] = byte & 0xFF;
    return 0;
}

int DriverRelaySimulato::Leggi(int famiglia, int porta, int& byte) {
    if (selezionata_[famiglia] < 0) return ErrDriverSelezione;
    // A port not written yet reads as 0.
    byte = porte_.value(Chiave(famiglia, selezionata_[famiglia], porta), 0);
    return 0;
}

int DriverRelaySimulato::W_7124_Initial(int cardIndex, int indirizzo, int irq) {
    const int r = Chiama(QStringLiteral("W_7124_Initial"), {cardIndex, indirizzo, irq});
    // A failed start leaves the earlier selection in place.
    if (r == 0) selezionata_[1] = cardIndex;
    return r;
}
int DriverRelaySimulato::W_7124_Set_Card(int cardIndex) {
    const int r = Chiama(QStringLiteral("W_7124_Set_Card"), {cardIndex});
    if (r == 0) selezionata_[1] = cardIndex;
    return r;
}
int DriverRelaySimulato::W_7124_Read_Back(int porta, int& byte) {
    const int r = Chiama(QStringLiteral("W_7124_Read_Back"), {porta});
    return r ? r : Leggi(1, porta, byte);
}
int DriverRelaySimulato::W_7124_DO(int porta, int byte) {
    const int r = Chiama(QStringLiteral("W_7124_DO"), {porta, byte});
    return r ? r : Scrivi(1, porta, byte);
}
int DriverRelaySimulato::W_48DIO_Initial(int zero, int indirizzo, int irq) {
    const int r = Chiama(QStringLiteral("W_48DIO_Initial"), {zero, indirizzo, irq});
    if (r == 0) selezionata_[2] = indirizzo;
    return r;
}
int DriverRelaySimulato::W_48DIO_DO(int porta, int byte) {
    const int r = Chiama(QStringLiteral("W_48DIO_DO"), {porta, byte});
    return r ? r : Scrivi(2, porta, byte);
}
int DriverRelaySimulato::W_7122_Initial(int zero, int indirizzo, int irq) {
    const int r = Chiama(QStringLiteral("W_7122_Initial"), {zero, indirizzo, irq});
    if (r == 0) selezionata_[3] = indirizzo;
    return r;
}
int DriverRelaySimulato::W_7122_DI(int porta, int& byte) {
    const int r = Chiama(QStringLiteral("W_7122_DI"), {porta});
    return r ? r : Leggi(3, porta, byte);
}
int DriverRelaySimulato::W_7122_DO(int porta, int byte) {
    const int r = Chiama(QStringLiteral("W_7122_DO"), {porta, byte});
    return r ? r : Scrivi(3, porta, byte);
}

int DriverRelaySimulato::Byte(int famiglia, int chiave, int porta) const {
    return porte_.value(Chiave(famiglia, chiave, porta), 0);
}
// Needs no selected card and is not recorded, unlike the driver routines.
void DriverRelaySimulato::ImpostaByte(int famiglia, int chiave, int porta, int byte) {
    porte_[Chiave(famiglia, chiave, porta)] = byte & 0xFF;
}
// Goes back to an empty rack with no card selected; FileRegistro is kept, so later calls still go
// to the file.
void DriverRelaySimulato::Svuota() {
    Chiamate.clear();
    Guasto.clear();
    porte_.clear();
    for (int& s : selezionata_)
        s = -1;
}

} // namespace platform
