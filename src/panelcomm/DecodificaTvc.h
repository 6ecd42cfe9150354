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

bool LeggiEventoTVC(const QString& testo, bool scheda, EventoTvc& e);

int DecodificaEventoTVC(int nodo);
int DecodificaEventoTTV(int nodo);

} // namespace panelcomm
