#pragma once
// What the macro settings window edits: a copy of one macro and of its items. Removing an item
// marks it (IdComando -1) and keeps its place, so item numbers do not change while the window is
// open; the store writes only the others, in their order.
#include "commands/Macro.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace commands {

extern RecordMacro MacroInModifica;
extern QVector<RecordItemMacro> ItemInModifica; // 1..NumItemInModifica
extern int NumItemInModifica;
extern int ComandoMacroScelto; // the command step's choice

// Macro `indice` of ListaMacro, or a new macro of this station with the next free number (0).
void CaricaMacroInModifica(int indice);
// The grid's texts of item n: the command, the target, the element (or channel or tape command)
// and the parameter. Text 736 stands for a target that no longer exists.
QStringList GetRigaItemMacro(int n);
// Adds the item of ComandoMacroScelto on the chosen target (CreaItemMacro); false, nothing added,
// when it was refused.
bool AddItemMacro(int destinazione, int parametro = 0, int numeroElemento = 0);
void TogliItemMacro(int n);
// Stores the edited macro with the window's fields: into its entry of ListaMacro (a new one is
// appended), then Macro.mdb, and the linked stations are told. Returns its position.
int RegistraMacroInModifica(int indice, const QString& descrizione, bool abilitato, int tipoIcona,
                            const QString& note);

void ResetEditorMacro(); // tests

} // namespace commands
