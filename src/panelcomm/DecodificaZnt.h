#pragma once
// Event texts of the Zentar family: the ZNT driver's and the TZN board's (which adds a time).
#include <QString>

namespace panelcomm {

struct EventoZnt {
    int Periferica = 0; // panel code (ZNT) or board address (TZN)
    QString Tipo;
    int Codice = 0;
    int Area = 0;
    int Zona = 0;
    QString OraData; // TZN: 13 characters; ZNT: empty (the current time)
};
// 1 letter, 2-4 panel or address, 5 type, 6-8 code, 9-10 area, 11-13 zone, TZN 14-25 time: 13
// characters (ZNT) or 25 (TZN). False for any other text: `errato` then gets the first position
// that does not fit (platform::FuoriSagoma).
bool LeggiEventoZNT(const QString& testo, bool scheda, EventoZnt& e, qsizetype* errato = nullptr);

int DecodificaEventoZNT(int nodo);
int DecodificaEventoTZN(int nodo);

} // namespace panelcomm
