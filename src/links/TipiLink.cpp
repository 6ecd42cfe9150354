#include "links/TipiLink.h"

namespace links {

bool IsTipoLink(const QString& codice, const char* tipo) {
    return codice.compare(QLatin1String(tipo), Qt::CaseInsensitive) == 0;
}

bool IsTipoLinkTra(const QString& codice, std::initializer_list<const char*> tipi) {
    for (const char* tipo : tipi)
        if (IsTipoLink(codice, tipo)) return true;
    return false;
}

} // namespace links
