#pragma once
// One trigger of an actuator point ("run this point when this event happens on this panel,
// sector and element") and the trigger row that every trigger table shares after the columns
// naming the point: TipoEvento, CodPeriferica, Settore, NumSensore (-1; 0 or more marks the
// earlier layout), PerTutteLeZone, Dati (the element's CodiceElemento).
#include "panels/IndirizzoElemento.h"
#include "platform/dao/Dao.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace panels {

// The one-entry list a 1-based list starts as (entry 0 unused). Every new record shares this one
// copy until it is written to, so a thousand panels of unused lists take no memory of their own.
template <class T> const QVector<T>& UnaVoceVuota() {
    static const QVector<T> vuota{T{}};
    return vuota;
}

// Back to the one unused entry, shared again (resize(1) would make a copy of its own).
template <class T> void SvuotaLista(QVector<T>& lista) {
    lista = UnaVoceVuota<T>();
}
// Entries 0..n-1; a list of entry 0 alone shares the common one.
template <class T> void DimensionaLista(QVector<T>& lista, qsizetype n) {
    if (n <= 1)
        SvuotaLista(lista);
    else
        lista.resize(n);
}

struct RecordAutomatico {
    int TipoEvento = 0;     // event code; -1 marks a trigger deleted in the editor
    int IdxPeriferica = -1; // index in ListaPeriferiche, -1 any panel; filled at run time, never stored
    int CodPeriferica = 0;  // 0 any panel (-1 is read as any panel too)
    int Settore = 0;
    panels::IndirizzoElemento Elemento;
    bool PerTutteLeZone = false;
    int NumPreset = 0;  // camera channels only
    int NumSecondi = 0; // camera channels only
    bool AttivaPreset = false;
    bool AttivaVideoRegistrato = false;
    bool AttivaSalvaFrame = false;
};

// A point's triggers: entries 1..NumAutomatici of Automatici (entry 0 unused).
using ListaAutomatici = QVector<RecordAutomatico>;

// Fills the trigger from the current row of an open trigger table; returns the first error met
// reading a column (the fields read before it stay). A table of the earliest layout, without
// Dati or PerTutteLeZone, reads them as Null and sets *mancante.
platform::dao::DaoError LeggiRecordAutomatico(const platform::dao::Recordset& rs, RecordAutomatico& a,
                                              bool* mancante = nullptr);
void CopiaRecordAutomatico(RecordAutomatico& destinazione, const RecordAutomatico& sorgente);

// ---- trigger rows of one kind of point ------------------------------------------------------

// Where the triggers of one kind of point are stored: the table and the columns naming the
// owner and the point (the owner first), the upgrade statements for older tables, and whether
// the table carries the camera columns.
struct TabellaAutomatici {
    QString File;    // database path
    QString Tabella; // "Rele", "Telecom", "Relay" ...
    QStringList
        ColonnePunto; // e.g. {"CodPerifRele", "NumRele"} or {"CodPerifRele", "IdxAttuazione", "NumRele"}
    QStringList Aggiornamenti; // ALTER TABLE statements that add the trigger columns
    bool Telecamera = false;   // NumPreset, NumSecondi, AttivaVideoRegistrato, AttivaSalvaFrame
    QString TestoErroreLoad;   // the routine's text for LogErrore
    QString TestoErroreSave;
};

// One point as the stored rows name it: the values of ColonnePunto after the owner's.
struct PuntoAutomatici {
    QVariantList Chiave;         // values of ColonnePunto[1..]
    ListaAutomatici* Automatici; // the point's list, entries 1..*NumAutomatici
    int* NumAutomatici;
};
// The same, for writing: the point's key and its triggers.
struct PuntoDaSalvare {
    QVariantList Chiave;
    ListaAutomatici Automatici;
    int NumAutomatici = 0;
};

// Empties every point's list, then reads the owner's rows in table order into the point they
// name. A trigger column that an older table lacks reads as Null; with aggiornaSchema the
// columns are then added (once). Other errors are reported with TestoErroreLoad and leave the
// lists as far as they were filled. False when such an error was met.
bool CaricaAutomatici(const TabellaAutomatici& t, const QVariant& proprietario,
                      const QVector<PuntoAutomatici>& punti, bool aggiornaSchema = true);

// Rewrites the stored triggers in one transaction: on any failure the stored rows stay as they
// were. perPunto false: every row of the owner goes (all its points at once); true: only the rows
// of the points given. Deleted triggers (TipoEvento -1) are not written. A missing trigger column
// is added and the save repeated, once. False (reported with TestoErroreSave) when nothing was
// written.
bool SalvaAutomatici(const TabellaAutomatici& t, const QVariant& proprietario,
                     const QVector<PuntoDaSalvare>& punti, bool perPunto = false);

} // namespace panels
