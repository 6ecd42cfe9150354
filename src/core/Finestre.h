#pragma once
// Window placement helpers: centring, the main window geometry and layout scaling.
// Layouts are drawn for a 9600 x 7320 twip main window; GeometriaPrincipale holds the real one
// in pixels, so the scaled values are pixels.
class QWidget;

namespace core {

constexpr int LarghezzaProgetto = 9600; // twips
constexpr int AltezzaProgetto = 7320;

// Centres the window on its screen.
void CentraForm(QWidget* form);
// Keeps the main window's size and position (after it has been maximised) in GeometriaPrincipale.
void SalvaGeometriaPrincipale(QWidget* principale);
// A design position or size, scaled to the main window.
float ScalaLarghezza(float x);
float ScalaAltezza(float y);
// Gives the window the main window's place and size, unless it is already there.
void AdattaFormPrincipale(QWidget* form);

} // namespace core
