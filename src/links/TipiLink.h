#pragma once
// Kind codes of the link nodes ("RVX", "TCP", "MON" ...). They are compared in one way only,
// here: without regard to case, so a code read from a database in any case still matches.
#include <QString>

#include <initializer_list>

namespace links {

bool IsTipoLink(const QString& codice, const char* tipo);
bool IsTipoLinkTra(const QString& codice, std::initializer_list<const char*> tipi);

} // namespace links
