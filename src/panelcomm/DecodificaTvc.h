#pragma once
// Event texts of the Tarvesco family: the TVC driver's and the TTV board's (which adds a time).
// The text after the fields is the zone's description: a sensor without one learns it once.
#include <QString>

namespace panelcomm {

struct EventoTvc {
    int Periferica = 0; // panel code (TVC) or board address (TTV)
    QString Tipo;
    int Codice = 0;
    int Zona = 0;    // 10000 x position 5 + 1000 x position 6 + positions 11-13
    int Linea = 0;   // the zone's line digit (position 5)
    QString OraData; // TTV: 16 characters; TVC: empty (the current time)
    QString Testo;
};
// The text as a zone description: control characters removed, trimmed, at most the column's
// 255 characters.
QString DescrizioneAppresa(const QString& testo);

// 1 letter, 2-4 panel code or board address, 5-6 the zone's first two digits, 7 type letter, 8-10
// code, 11-13 the zone's last three digits; TVC: the text from 14; TTV: 14-25 the board's
// 12-character time, the text from 26. False for a text shorter than that or with a non-digit
// where a digit stands: `errato` then gets the first position that does not fit.
bool LeggiEventoTVC(const QString& testo, bool scheda, EventoTvc& e, qsizetype* errato = nullptr);

int DecodificaEventoTVC(int nodo);
int DecodificaEventoTTV(int nodo);

} // namespace panelcomm
