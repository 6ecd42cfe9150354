/*
 * Holds the two folder paths, both emptied by the reset.
 */
#include "links/GlobaliLinks.h"

namespace links {

QString PathBase;
QString PathDati;

void ResetGlobaliLinks() {
    PathBase.clear();
    PathDati.clear();
}

} // namespace links
