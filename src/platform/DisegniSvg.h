#pragma once
// The program's own drawings: SVG files of data/icone, built into the program as resources
// under ":/icone/", drawn at the side a window asks for so they stay sharp at any size.
#include <QPixmap>
#include <QString>

namespace platform {

// The resource path of drawing `nome` (a file name of data/icone, "stato-00-allarme.svg").
QString RisorsaDisegno(const QString& nome);
// Drawing `nome` as a square picture of side `lato`, transparent around the drawing; an empty
// pixmap when the drawing is missing or does not read as SVG.
QPixmap PixmapDisegno(const QString& nome, int lato);

} // namespace platform
