#pragma once
// Making a window's controls: each carries the object name the window's code and its tests find
// it by.
#include <QString>

namespace core {

template <class T, class Genitore> T* NuovoControllo(Genitore* genitore, const char* nome) {
    auto* w = new T(genitore);
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

} // namespace core
