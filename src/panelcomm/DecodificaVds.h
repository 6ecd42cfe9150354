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
// the sub-number takes its place), VDS rest 16.., TVD 16-27 time and rest 28..
bool LeggiEventoVDS(const QString& testo, bool scheda, EventoVds& e);

int DecodificaEventoVDS(int nodo);
int DecodificaEventoTVD(int nodo);

} // namespace panelcomm
