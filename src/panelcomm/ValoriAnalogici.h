#pragma once
// One analog reading of an element as the decoders hand it on, queue it and list it:
// positions 1-7 the element code, 8-23 the 16-character time text (hh:mm:ss then ddmmyyyy),
// 24 to the end the value text as the family sent it. Built and read here only.
#include <QString>

namespace panelcomm {

constexpr int InizioOraValoreAnalogico = 8; // 1-based position of the time text
constexpr int LunghezzaOraValoreAnalogico = 16;
constexpr int InizioValoreAnalogico = 24; // 1-based position of the value text

struct RecordValoreAnalogico {
    QString CodiceElemento; // 7 characters
    QString OraeData;       // 16 characters
    QString Valore;         // the rest, as sent
};

// The record text: an element code that is not seven characters becomes "0000000"; the time
// is padded with blanks or cut to its sixteen characters.
QString TestoValoreAnalogico(const RecordValoreAnalogico& r);
// Splits a record text; false (and `r` cleared) when it is shorter than the element code.
bool LeggiValoreAnalogico(const QString& testo, RecordValoreAnalogico& r);

} // namespace panelcomm
