#pragma once
// What the operator administration windows share: one top-level window at a time per class,
// centred on the main window's area, captions in the language font.
#include <QString>
#include <QWidget>

class QAbstractButton;

namespace operators {

QString TestoOp(int numero);
void FontLingua(QWidget* w); // the window and every child in the language font
void CentraSuPrincipaleOp(QWidget* w);
void PresentaOp(QWidget* w); // centred on the main window's area, shown in front and active
void RiattivaPrincipale();   // the main window enabled and focused
// Names the window; Esc closes it; closing deletes it unless `daEliminare` is false.
QWidget* NuovaFinestraOp(QWidget* w, const char* nome, bool daEliminare = true);

} // namespace operators
