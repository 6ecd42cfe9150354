#pragma once
// The relay I/O card drivers: the nine routines the cards are driven with, as one interface. All
// arguments are 32-bit integers; a result of 0 means done, any other value is the error number of
// a call that failed (the station then leaves its stored states as they were).
//
// The driver in use comes from setting "relay/driver": "simulato" the simulated card (demo,
// trials), "modbus" Modbus TCP relay modules (DriverRelayModbus.h); anything else, or nothing,
// means no driver is installed and every call fails with ErrDriverAssente, as a missing driver
// library does. Tests install their own with ImpostaDriverRelay.
#include <QString>

namespace platform {

constexpr int ErrDriverAssente = 53;   // no driver for the cards
constexpr int ErrDriverRelayIo = 57;   // the card (or module) did not answer
constexpr int ErrDriverSelezione = 91; // a port call with no card selected

class DriverRelay {
public:
    virtual ~DriverRelay() = default;
    // KV-2401 (Tipo 1): started and selected by card index.
    virtual int W_7124_Initial(int cardIndex, int indirizzo, int irq) = 0;
    virtual int W_7124_Set_Card(int cardIndex) = 0;
    virtual int W_7124_Read_Back(int porta, int& byte) = 0;
    virtual int W_7124_DO(int porta, int byte) = 0;
    // KV-4801 (Tipo 2): started and selected by address.
    virtual int W_48DIO_Initial(int zero, int indirizzo, int irq) = 0;
    virtual int W_48DIO_DO(int porta, int byte) = 0;
    // KV-1441 (Tipo 3): started and selected by address.
    virtual int W_7122_Initial(int zero, int indirizzo, int irq) = 0;
    virtual int W_7122_DI(int porta, int& byte) = 0;
    virtual int W_7122_DO(int porta, int byte) = 0;
    // Why the last call that failed did, in words an installer can act on; empty when the driver
    // says nothing more than its number.
    virtual QString Causa() const { return {}; }
};

// The cause of a failed call: the driver's words, else what its number means.
QString CausaErroreRelay(const DriverRelay& driver, int numero);

// No driver installed: every call fails with ErrDriverAssente.
class DriverRelayAssente : public DriverRelay {
public:
    int W_7124_Initial(int, int, int) override { return ErrDriverAssente; }
    int W_7124_Set_Card(int) override { return ErrDriverAssente; }
    int W_7124_Read_Back(int, int&) override { return ErrDriverAssente; }
    int W_7124_DO(int, int) override { return ErrDriverAssente; }
    int W_48DIO_Initial(int, int, int) override { return ErrDriverAssente; }
    int W_48DIO_DO(int, int) override { return ErrDriverAssente; }
    int W_7122_Initial(int, int, int) override { return ErrDriverAssente; }
    int W_7122_DI(int, int&) override { return ErrDriverAssente; }
    int W_7122_DO(int, int) override { return ErrDriverAssente; }
    QString Causa() const override;
};

DriverRelay& driverRelay();
void ImpostaDriverRelay(DriverRelay* d); // does not take ownership; nullptr: the one of the setting again

} // namespace platform
