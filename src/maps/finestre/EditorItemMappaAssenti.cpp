// Until the item picker and the placement editors are built, their buttons open nothing.
#include "maps/finestre/EditorItemMappa.h"

namespace maps {

bool MostraFrmImpItem(const QString&, int) {
    return false;
}
bool MostraFrmMappaEditItem() {
    return false;
}
bool MostraFrmMappaDwgEditItem() {
    return false;
}

} // namespace maps
