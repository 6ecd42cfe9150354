#pragma once
// Window placement helpers: centring, the main window geometry, and the layout scaling of Scala.h.
#include "core/Scala.h"

#include <QVector>

class QRect;
class QWidget;

namespace core {

// Centres the window on its screen.
void CentraForm(QWidget* form);
// Moves the window, and makes it smaller where it must, so all of it (its frame too) is on the
// free area of its screen; every placement helper ends with it.
void TieniSulloSchermo(QWidget* form);
// Makes the window maximised without showing it: on a display without a window manager, where
// the maximised state alone changes nothing, it still fills the free area of its screen.
void Massimizza(QWidget* form);
// Shows the window maximised (Massimizza, then shown).
void MostraMassimizzata(QWidget* form);
// Keeps the main window's size and position (after it has been maximised) in GeometriaPrincipale.
void SalvaGeometriaPrincipale(QWidget* principale);
// Gives the window the main window's place and size, unless it is already there.
void AdattaFormPrincipale(QWidget* form);

// The main window's top band (its menus, tool bar and standing warnings), given by its lowest
// widget: while the main window is shown, every other window is placed below it, when it is shown
// and whenever the band grows, so no window covers a warning. nullptr forgets the band.
void ImpostaBandaPrincipale(QWidget* banda);
// The main window's panels at its foot (the lines' and Terminals' states): no window but the main
// window and the backdrop covers those shown, as for the top band. Empty forgets them.
void ImpostaBandaInferiore(const QVector<QWidget*>& pannelli);
// The black backdrop behind the main window, which alone covers the whole screen as that does.
void SfondoSchermo(QWidget* sfondo);
// The main window or its backdrop: the windows every other window of the station stands on.
bool FinestraDiFondo(const QWidget* w);
// The free area of the window's screen for `form`: between the main window's top band and its
// bottom panels for every window but the main window and the backdrop.
QRect AreaFinestre(const QWidget* form);

// The window and every child in the language's font (font 1 of the language texts).
void FontLinguaFinestra(QWidget* w);
// Esc closes the window as its own close button does: the key reaches the window when the box
// with the focus leaves it.
void EscChiudeFinestra(QWidget* w);

} // namespace core
