#pragma once
// What the panel assignment windows decide, on the edit copy LinksModifica: the panels of this
// station given to the slots of the serial lines and to the interface boards (frmcollega), the
// panels each Terminal connection sees (frmTerminali) and the event codes forwarded to a remote
// Terminal (frmTermEventi). Nothing reaches Links, Links.mdb or a peer before a save.
#include "links/ModelloLinks.h"
#include "links/TipiLink.h"

#include <QString>
#include <QVector>

namespace links {

struct VoceLista {
    QString Testo;
    int Dato = 0; // node, panel, connection index or event code
};

// "nnn descrizione" of panel idx of ListaPeriferiche; empty when there is no such panel.
QString TestoPeriferica(int idx);

// ---- lines and boards (frmcollega) ----------------------------------------------------------------

bool IsNodoAssegnabile(TipoLink tipo); // the serial and board kinds
// The panel type fits the line kind: TVC/TTV Tarvesco, ZNT/TZN Zentar, VDS/TVD Vendrasol,
// RFT/TRF type 12, RVX/TCP every other type.
bool PerifericaAdattaAlNodo(int tipoPeriferica, TipoLink tipo);

class AssegnazioneLinee {
public:
    // A fresh copy of the lines and boards, and every panel's mark from its OnLine flag.
    void Carica();
    QVector<VoceLista> VociNodi() const; // the combo, in node order; item data: node
    // The slots of a serial line or the boards of a board node; item data: its panel index (0 free).
    QVector<VoceLista> VociPosti(int nodo) const;
    // The station's own panels not yet assigned whose type fits the node; item data: panel index.
    QVector<VoceLista> VociLibere(int nodo) const;
    // Row r (0-based) of VociPosti: its panel index, 0 free, -1 no such row.
    int PerifericaDelPosto(int nodo, int riga) const;
    bool Assegna(int nodo, int riga, int idxPeriferica); // only to a free row, a free fitting panel
    int Libera(int nodo, int riga);                      // the panel index that was there, 0 none
    bool Assegnata(int idxPeriferica) const;
    // Into Links; the online panel table rebuilt; the tables written only when it reports a change.
    // True when the tables were written.
    bool Registra();

private:
    RecordPerifericaSeriale* Slot(int nodo, int riga) const;
    RecordSchedaETH* Scheda(int nodo, int riga) const;
    QVector<bool> assegnate_; // by panel index
};

// ---- Terminals (frmTerminali) --------------------------------------------------------------------

// The connections the window edits: every Terminal on a Server (index 1..), the master link (0) on
// a Slave Server, none otherwise. nullptr for another index.
RecordConnessione* ConnessioneTerminali(RecordLinks& l, int connessione);
QVector<VoceLista> VociTerminali(); // item data: connection index

// Removes the first entry whose IdxPeriferica is idx, the later ones moving down.
void DelPerifericaDaConnessione(int idx, RecordConnessione& c);
// Panel indexes of every Terminal's and the master's list, and ConPeriferiche of each TER leaf
// and of the TLV node.
void AggiornaPerifericheTerminali();

class AssegnazioneTerminali {
public:
    void Carica(); // a fresh copy of the Terminal connections and the master link
    // The connection's panels (item data: panel index) and the station's panels it does not have.
    QVector<VoceLista> VociAssegnate(int connessione) const;
    QVector<VoceLista> VociLibere(int connessione) const;
    // The filter button: on a Server only for a remote connection; on a Slave Server always.
    bool FiltroModificabile(int connessione) const;
    bool Aggiungi(int connessione, int idxPeriferica);
    bool Togli(int connessione, int idxPeriferica);

    struct Esito {
        bool TabellaScritta = false;
        bool FiltriScritti = false;
        QVector<int> Riinviate; // connections that got their panel list again
    };
    // Compares with Links, copies into Links, writes what changed and tells each connected
    // Terminal whose panel list changed (only that one) its new list and 142.
    Esito Registra();
};

// ---- event filter of one connection (frmTermEventi) ------------------------------------------------

struct VociFiltro {
    QVector<VoceLista> Trattenuti; // left list
    QVector<VoceLista> Inoltrati;  // right list
};
// The codes marked for Terminals, split by the connection's FiltroEventi, which is taken as "1"
// beyond its stored length.
VociFiltro VociFiltroEventi(int connessione);
// MaxCodEvento characters, "1" except at every held-back code; stored in LinksModifica.
QString ComponiFiltroEventi(const QVector<int>& trattenuti);
void RegistraFiltroEventi(int connessione, const QVector<int>& trattenuti);
// The node and leaf the filter window names: the TER leaf of the connection, or the TLV node.
void FogliaDelTerminale(int connessione, int& nodo, int& foglia);

} // namespace links
