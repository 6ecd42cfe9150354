#pragma once
// The trigger editor without its widgets: the working copy of one point's triggers, the entries
// of its three pickers (event, panel and sector, element), the trigger the picks make and the
// texts of a grid row. The widget that shows it is commands/finestre/SchedaAutomatici.h.
#include "panels/IndirizzoElemento.h"
#include "panels/RecordAutomatico.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace commands {

// Text numbers of the editor.
constexpr int TestoTutte = 732;       // any panel, all elements
constexpr int TestoNonTrovato = 733;  // a panel or element this station does not know
constexpr int TestoPresetOVideo = 32; // "Preset and recorded video exclude each other: ..."
constexpr int ColonneGridAuto = 7;

// One entry of a picker: its text and its item data.
struct VoceAutomatico {
    QString Testo;
    int Dato = 0;
    bool operator==(const VoceAutomatico&) const = default;
};
using VociAutomatico = QVector<VoceAutomatico>;

// ---- pickers --------------------------------------------------------------------------------

// Every code 1..MaxCodEvento that may trigger actions and applies to this station, its
// description as text and the code as item data, in the order of the texts.
VociAutomatico CaricaEventiAutomatico();
// The code's family flag for the panel type (Ruvex, Zentar, Tarvesco, Vendrasol, type 12).
bool IsEventoFamigliaPeriferica(int codice, int tipoPeriferica);
// First "any panel" (text 732, item data 0); then this station's panels to whose family the code
// applies: one entry per active sector for a type with sectors (item data index x 100 + sector),
// else one (index x 100).
VociAutomatico CaricaPerifericheAutomatico(int codice);
// The element list kind for the code on a panel type: 1, 2, 3, 4, 5, 6, 7, 9 or 17.
int GetTipoListaSensori(int codice, int tipoPeriferica);
// First "all elements" (text 732, item data 0); then the elements of the panel entry `dato`
// (index x 100 + sector) that are in use, each with its element number as item data.
VociAutomatico CaricaListaSensoriAutomatico(int codice, int dato);

// ---- the trigger the picks make -------------------------------------------------------------

// The trigger of code `codice` from the panel entry and element entry chosen: rigaPeriferica 0
// is any panel, rigaSensore 0 all elements, -1 nothing chosen (a code that is not a zone code or
// a step that was skipped). Camera options are left at their defaults.
panels::RecordAutomatico TriggerDaScelte(int codice, int rigaPeriferica, const VoceAutomatico& periferica,
                                         int rigaSensore, const VoceAutomatico& sensore);

// ---- grid row texts -------------------------------------------------------------------------

QString GetDescrPerifericaAutomatico(int idxPeriferica, int codPeriferica, int settore);
QString GetDescrElementoAutomatico(int idxPeriferica, const panels::IndirizzoElemento& elemento);
// The seven column texts of trigger `indice`: index, preset, seconds, frame, event, panel and
// sector, element (empty for a code that is not a zone code). Outside camera mode columns 1-3
// are empty.
QStringList TestiRigaAutomatico(int indice, const panels::RecordAutomatico& t, bool camera);
// Column widths in twips, camera mode or not.
int LarghezzaColonnaAutomatico(int colonna, bool camera);

// ---- the working copy -----------------------------------------------------------------------

// The copy of one point's triggers the editor works on, from the window's load to its save.
// Deleted triggers stay in it with TipoEvento -1; the savers skip them.
class ModificaAutomatici {
public:
    void Inizia(const panels::ListaAutomatici& lista, int numero, bool camera);
    // Appends the trigger; its index in the copy.
    int Aggiungi(const panels::RecordAutomatico& t);
    // Marks trigger `indice` deleted; false when there is no such live trigger.
    bool Togli(int indice);
    // The trigger `indice`, or nullptr.
    panels::RecordAutomatico* Trigger(int indice);
    // Back into the point: count and every entry, deleted ones included.
    void Salva(panels::ListaAutomatici& lista, int& numero) const;

    const panels::ListaAutomatici& Lista() const { return ListaAutomaticiModifica; }
    int Numero() const { return NumAutomaticiModifica; }
    bool Telecamera() const { return ModoTelecameraAutomatico; }

private:
    panels::ListaAutomatici ListaAutomaticiModifica = panels::UnaVoceVuota<panels::RecordAutomatico>();
    int NumAutomaticiModifica = 0;
    bool ModoTelecameraAutomatico = false;
};

} // namespace commands
