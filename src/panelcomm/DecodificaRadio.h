#pragma once
// Event texts of the radio receivers (RFT driver). A TRF board's texts raise no event: each is
// taken off the buffer and logged, so the board's link goes on being read.
#include <QString>

namespace panelcomm {

struct EventoRadio {
    int Periferica = 0;
    QString Tipo;
    int Codice = 0;
    int Zona = 0;
    QString Dispositivo; // identifier of the transmitting device, 8 characters
};
// 1 letter, 2-4 panel code, 5-7 unused, 8 type, 9-11 code, 12-14 zone, 15-22 device: exactly 22
// characters. False for any other text: `errato` then gets the first position that does not fit
// (platform::FuoriSagoma).
bool LeggiEventoRadio(const QString& testo, EventoRadio& e, qsizetype* errato = nullptr);

int DecodificaEventoRadio(int nodo);
int DecodificaEventoTRF(int nodo);

} // namespace panelcomm
