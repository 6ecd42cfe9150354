#pragma once
// Layout scaling: layouts are drawn for a 9600 x 7320 twip main window; GeometriaPrincipale holds
// the real one in pixels, so the scaled values are pixels.
namespace core {

constexpr int LarghezzaProgetto = 9600; // twips
constexpr int AltezzaProgetto = 7320;

// A drawn position or size, scaled to the main window.
float ScalaLarghezza(float x);
float ScalaAltezza(float y);

} // namespace core
