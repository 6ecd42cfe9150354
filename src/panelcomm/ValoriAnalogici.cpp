/*
 * Packs an analog reading into one fixed-position text and cuts such a text back into its three
 * fields, both by the same constants.
 */
#include "panelcomm/ValoriAnalogici.h"

#include "panelcomm/Indirizzi.h"

namespace panelcomm {

QString TestoValoreAnalogico(const RecordValoreAnalogico& r) {
    const QString codice =
        r.CodiceElemento.size() == LunghezzaCodiceElemento ? r.CodiceElemento : QStringLiteral("0000000");
    return codice +
           r.OraeData.left(LunghezzaOraValoreAnalogico)
               .leftJustified(LunghezzaOraValoreAnalogico, QLatin1Char(' ')) +
           r.Valore;
}

bool LeggiValoreAnalogico(const QString& testo, RecordValoreAnalogico& r) {
    r = RecordValoreAnalogico{};
    if (testo.size() < LunghezzaCodiceElemento) return false;
    r.CodiceElemento = testo.left(LunghezzaCodiceElemento);
    // Positions count from 1 and mid counts from 0, so the time starts at index 7 and the value at
    // index 23.
    r.OraeData = testo.mid(InizioOraValoreAnalogico - 1, LunghezzaOraValoreAnalogico);
    r.Valore = testo.mid(InizioValoreAnalogico - 1);
    return true;
}

} // namespace panelcomm
