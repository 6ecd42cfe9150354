/*
 * Picks the relay driver in use and words its failures. A driver installed by pointer comes before
 * the one built from the setting, which is made on first use and kept until the setting names
 * another.
 */
#include "platform/relay/DriverRelay.h"

#include "platform/Settings.h"
#include "platform/relay/DriverRelayModbus.h"
#include "platform/relay/DriverRelaySimulato.h"

#include <memory>

namespace platform {

namespace {

DriverRelay* installato = nullptr;
std::unique_ptr<DriverRelay> daImpostazione;
QString nomeImpostazione;

} // namespace

DriverRelay& driverRelay() {
    if (installato) return *installato;
    const QString nome = Settings::Value(QStringLiteral("relay/driver")).toString().trimmed().toLower();
    // The name is compared on each such call, but a driver is rebuilt only when it changes,
    // because a new one starts with no card selected. The old one is destroyed then, so a
    // reference from driverRelay() must not be kept.
    if (!daImpostazione || nome != nomeImpostazione) {
        nomeImpostazione = nome;
        if (nome == QLatin1String("simulato")) {
            auto simulato = std::make_unique<DriverRelaySimulato>();
            // Read only when this driver is built, so a later change of the file name alone has no
            // effect on it.
            simulato->FileRegistro = Settings::Value(QStringLiteral("relay/registro")).toString();
            daImpostazione = std::move(simulato);
        } else if (nome == QLatin1String("modbus"))
            daImpostazione = std::make_unique<DriverRelayModbus>();
        else
            daImpostazione = std::make_unique<DriverRelayAssente>();
    }
    return *daImpostazione;
}

QString DriverRelayAssente::Causa() const {
    return QStringLiteral("no relay driver is set (setting relay/driver in corvel.ini: modbus or simulato)");
}

QString CausaErroreRelay(const DriverRelay& driver, int numero) {
    const QString parole = driver.Causa();
    if (!parole.isEmpty()) return parole;
    switch (numero) {
    case ErrDriverAssente:
        return QStringLiteral("no driver for the card");
    case ErrDriverRelayIo:
        return QStringLiteral("the card did not answer");
    case ErrDriverSelezione:
        return QStringLiteral("the card is not selected in its driver");
    default:
        return QStringLiteral("driver error %1").arg(numero);
    }
}

void ImpostaDriverRelay(DriverRelay* d) {
    installato = d;
}

} // namespace platform
