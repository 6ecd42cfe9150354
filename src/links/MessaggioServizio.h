#pragma once
// The "Q" service message between stations (positions 1-based, every number zero-padded to its
// width through platform/CampiFissi):
//   1 "Q" | 2-3 ServId | 4-5 TermId | 6-8 code | 9-10 two-digit number | 11-13 three-digit
//   number | 14.. data
// A bare code is the 13-character header with both numbers 0 and no data.
#include <QString>

namespace links {

constexpr int LunghezzaTestataServizio = 13;

// A null text when a number does not fit its field: the caller reports it and sends nothing.
QString ComponiMessaggioServizio(int codice, int servId, int termId, int numero2, int numero3,
                                 const QString& dati);

// The fields of a received "Q" text; a field that cannot be read is 0 (the data empty).
struct CampiMessaggioServizio {
    int ServId = 0;
    int TermId = 0;
    int Codice = 0;
    int Numero2 = 0;
    int Numero3 = 0;
    QString Dati;
};
CampiMessaggioServizio LeggiMessaggioServizio(const QString& testo);

} // namespace links
