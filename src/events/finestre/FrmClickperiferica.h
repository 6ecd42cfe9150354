#pragma once
// The map panel window: the other maps that hold the clicked panel, its data card, its command
// window and its telecommand window.
#include "events/finestre/PulsantiPopup.h"

class QListWidget;

namespace events {

class FrmClickperiferica : public BasePopup {
    Q_OBJECT
public:
    FrmClickperiferica();
    ~FrmClickperiferica() override;
    static FrmClickperiferica* Istanza();
    static FrmClickperiferica* Mostra();
    static void ChiudiPerifericaClickAttiva();

    QListWidget* ListaMappe() const { return lista_; }
    QPushButton* Bottone(const QString& nome) const;
    void ClickMappa(int riga); // a double click on a map
    void ClickScheda();
    void ClickComandi();
    void ClickTelecomandi();

private:
    static FrmClickperiferica* istanza_;
    int key_ = -1;
    QLabel* panel_ = nullptr;
    QLabel* label1_ = nullptr;
    QListWidget* lista_ = nullptr;
};

} // namespace events
