#pragma once
// Event texts of the Vendrasol family: the VDS driver's and the TVD board's (which adds a time).
#include <QString>

namespace panelcomm {

struct EventoVds {
    int Periferica = 0; // panel code (VDS) or board address (TVD)
    QString Tipo;
    int Codice = 0;
    int Numero = 0;
    int SottoNumero = 0;
    QString OraData; // TVD: 13 characters; VDS: empty (the current time)
    QString Resto;   // the analog value of a "V" text
};
// 1 letter, 2-4 panel or address, 5 type, 6-8 code, 9-12 number, 13-15 sub-number (number 0:
// the sub-number takes its place), TVD 16-27 the board's 12-character time; then, for type "V"
// only, the reading's value (VDS from 16, TVD from 28). False for a text of another length or
// with a non-digit where a digit stands: `errato` then gets the first position that does not fit.
bool LeggiEventoVDS(const QString& testo, bool scheda, EventoVds& e, qsizetype* errato = nullptr);

int DecodificaEventoVDS(int nodo);
int DecodificaEventoTVD(int nodo);

} // namespace panelcomm
