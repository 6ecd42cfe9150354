#pragma once
// The pictures of the main window's link icons, by the index the link runtime gives
// (links/IconeLink.h): each kind of line, board or station has its own sign, green when every
// leaf is up, amber when only some are, and one grey crossed picture for a link that is down.
#include <QPixmap>

namespace app {

constexpr int LatoImmagineLink = 32;

enum class StatoImmagineLink { Attivo, Parziale, Spento };

// The picture of index `indice` (IconaSpenta and IconaTelecamereAssenti included).
QPixmap ImmagineLink(int indice);
// What the picture says: up, partial or down.
StatoImmagineLink StatoDiImmagineLink(int indice);

} // namespace app
