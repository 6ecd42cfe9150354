#pragma once
// The main window's icon of each link node and of each station connection, as the node's state
// gives it: the normal picture when every leaf is healthy, the partial one when only some are,
// the off picture when none is. Pictures are indexes of the main window's image list.
#include <QString>

#include <optional>

namespace links {

constexpr int IconaSpenta = -1;            // the off picture (ImgBase(0))
constexpr int IconaTelecamereAssenti = -2; // picture 18 of the icon catalogue: no camera to show

int GetIconaLinkOk(const QString& codice);
int GetIconaLinkParziale(const QString& codice);

// The icon node n shows; nothing when its kind leaves the icon as it is (or there is no node n).
std::optional<int> IconaNodo(int nodo);
// The terminal icon of leaf i of a MON, SLV or TER node: the node's normal icon when the leaf is
// healthy, else the off picture.
int IconaTerminale(int nodo, int foglia);

} // namespace links
