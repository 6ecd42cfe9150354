#pragma once
// Analog values of detectors: the record the lines hand on (the sector's key in three digits in
// front), the rows of the list window, the status texts, the positions on the two scales, the
// printout, and the detail window's automatic close.
#include <QString>
#include <QStringList>
#include <QVector>

namespace archive {

// One analog value record, read field by field; a field that does not read is 0.
struct ValoreAnalogico {
    QString Record; // the whole text
    int Key = 0;
    int Tipo = 0;   // element kind
    int Numero = 0; // element number
    QString Ora;    // "hh:mm:ss"
    QString Data;   // the short date text
    int A = 0, B = 0, C = 0, D = 0;
    // Derived by kind.
    int Lettura = 0, Secondo = 0, Terzo = 0;
    bool Ottico = true;  // kind 7 with b above 340, and every other kind
    bool Avviso = false; // kind 7 optical: dynamic threshold at most 600 or at least 2500
    QString Identita() const { return Record.left(10); } // key, kind, number
};
ValoreAnalogico LeggiValoreAnalogico(const QString& record);

int TestoStatoVA(const ValoreAnalogico& v); // 600, 601 or 603

// The seven cells; a cell's second line follows "\n".
QStringList BuildRigaVA(const ValoreAnalogico& v);

// The rows of FrmListaVA: one per detector, in list order.
struct RigaVA {
    ValoreAnalogico Valore;
    QStringList Celle;
};
extern QVector<RigaVA> ListaVA;
extern int ColonnaOrdinataVA; // the column of the last sort, -1 none
extern bool OrdineDiscendenteVA;
// Replaces the detector's row or adds one; the row index it has (the list is not re-sorted).
int AggiungiRigaVA(const QString& record);
int FindVA(const QString& identita); // removes the first row of that detector; its index, -1 none
// Sorts by the column: descending when it was sorted ascending by it, else ascending. Columns 3,
// 4 and 5 compare as numbers.
void OrdinaVA(int colonna);
void OrdinaVA(int colonna, bool discendente);
// Prints the list on channel 3; false when it is empty or the channel is not ready.
bool StampaListaVA();

// The scales run from x = 240 to 8640 twips. The marker's x, the value clamped to the scale.
int PosizioneOttica(int valore);
int PosizioneTermica(int valore);

// Whether the detail window shown at `mostrato` (milliseconds of a monotonic clock) closes at
// `adesso`: only when the acknowledgement minutes (Parametri(20)) are above 0 and have passed.
bool ScadutoVA(qint64 mostrato, qint64 adesso, int minuti);

void ResetListaVA(); // tests: no rows, unsorted

} // namespace archive
