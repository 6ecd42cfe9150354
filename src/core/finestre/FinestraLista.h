#pragma once
// What the map list and the macro list share: a framed sorted list with New, Open, Delete and
// Close below, its texts in the language font, the entry chosen, and New and Open (or a double
// click) handing the entry to the window's setup. Each window gives its names, its entries, how it
// deletes one and how it closes.
#include <QWidget>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace core {

class FinestraLista : public QWidget {
    Q_OBJECT
public:
    void ClickNuova(); // the setup for a new entry; the list waits disabled meanwhile
    void ClickApri();  // the setup of the chosen entry; a beep when none is chosen
    virtual void ClickCancella() = 0;
    virtual void ClickChiudi() = 0;

protected:
    // The window `nome` (deleted on close, Esc closes it), its frame `cornice`, its list `lista`
    // and its Open button `apri`.
    FinestraLista(const char* nome, const char* cornice, const char* lista, const char* apri);
    // The caption and the frame's title (text `caption`), the buttons' texts, the language font.
    void Intitola(int caption);
    // The chosen entry's number (the item's data); 0 when none is chosen.
    int VoceScelta() const;
    // An entry that has a setup to open (New gives 0).
    virtual bool VoceValida(int voce) const { return voce != 0; }
    virtual void ApriImpostazione(int voce) = 0;

    QGroupBox* cornice_ = nullptr;
    QListWidget* lista_ = nullptr;
    QPushButton *nuova_ = nullptr, *apri_ = nullptr, *cancella_ = nullptr, *chiudi_ = nullptr;
};

} // namespace core
