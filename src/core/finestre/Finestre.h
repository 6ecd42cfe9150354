#pragma once
// Window placement helpers: centring, the main window geometry, and the layout scaling of Scala.h.
#include "core/Scala.h"

class QWidget;

namespace core {

// Centres the window on its screen.
void CentraForm(QWidget* form);
// Keeps the main window's size and position (after it has been maximised) in GeometriaPrincipale.
void SalvaGeometriaPrincipale(QWidget* principale);
// Gives the window the main window's place and size, unless it is already there.
void AdattaFormPrincipale(QWidget* form);

} // namespace core
