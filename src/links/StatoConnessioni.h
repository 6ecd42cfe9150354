#pragma once
// What the connection windows of one link node show and do: the rows of a serial line's slots,
// of a board node's boards, of a station connection's panels and of any other node's leaves, the
// caption and state text, which buttons show, and the enabling and disabling behind them.
//
// Every change of a link's state from these windows (enabling or disabling a line, a board or a
// station connection, resetting a board) needs access right 26 of the logged-in operator: the
// buttons show greyed out without it, and the routines refuse.
#include <QString>
#include <QVector>

namespace links {

constexpr int DirittoStatoLink = 26;
bool PuoCambiareStatoLink(); // OperatoreCorrente has right 26

struct RigaConnessione {
    int Indice = 0; // slot, board, panel entry or leaf index: column 0, not shown
    QString Col1, Col2, Col3;
};

struct VistaConnessione {
    QString Didascalia;
    int Icona = 0; // IconeLink.h pictures
    bool Abilita = false, Disabilita = false, Reset = false, Messaggio = false;
    QString TestoAbilita; // caption of the enable button
    QVector<RigaConnessione> Righe;
    QVector<RigaConnessione> RigheFerme; // board node: boards not running (grid 1)
    QVector<int> Larghezze;              // twips of columns 0..3
};

// ---- serial line node (FrmConnSER) ----------------------------------------------------------------
VistaConnessione VistaConnSER(int nodo);
bool AbilitaLineaSeriale(int nodo);
// Also raises the communication-lost event 21: for every slot with a panel on an RVX line, for the
// first slot on the other serial kinds.
bool DisabilitaLineaSeriale(int nodo);
// The 17-character "N" record of event 21 of the panel, decoded at once by the server-record decoder.
void AccodaEventoLineaDisabilitata(int nodo, int codPeriferica);

// ---- board node (FrmConnTCP): Righe are the running boards, RigheFerme the others -----------------
VistaConnessione VistaConnTCP(int nodo);
bool AbilitaScheda(int nodo, int foglia);
bool DisabilitaScheda(int nodo, int foglia); // and event 21 for its panel at once
bool ResetScheda(int nodo, int foglia);      // "9;" on the board's link

// ---- station connection (FrmConnSRVTRM) -----------------------------------------------------------
VistaConnessione LoadStatoConnessioneSRVTRM(int nodo, int foglia);
bool AbilitaConnessioneStazione(int nodo, int foglia);
bool DisabilitaConnessioneStazione(int nodo, int foglia);

// ---- any other node (FrmConnGEN): it only lists ----------------------------------------------------
VistaConnessione VistaConnGEN(int nodo);

} // namespace links
