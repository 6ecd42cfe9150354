#pragma once
// Making a window's controls: each carries the object name the window's code and its tests find
// it by.
#include <QString>

class QGroupBox;
class QListWidget;
class QPushButton;
class QWidget;

namespace core {

template <class T, class Genitore> T* NuovoControllo(Genitore* genitore, const char* nome) {
    auto* w = new T(genitore);
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// The list windows of maps and macros: a framed sorted list, and New, Open, Delete and Close below.
struct ListaConPulsanti {
    QGroupBox* Cornice = nullptr;
    QListWidget* Lista = nullptr;
    QPushButton *Nuova = nullptr, *Apri = nullptr, *Cancella = nullptr, *Chiudi = nullptr;
};
ListaConPulsanti CreaListaConPulsanti(QWidget* finestra, const char* cornice, const char* lista,
                                      const char* apri);

} // namespace core
