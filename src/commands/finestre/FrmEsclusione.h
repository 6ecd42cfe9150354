#pragma once
// The zone window: the sensors of the panel of the command window, to exclude or include the
// selected ones. Loaded when shown, unloaded after its button or by its close button.
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace commands {

class FrmEsclusione : public QWidget {
    Q_OBJECT
public:
    static FrmEsclusione* Mostra(bool includi); // SetIncludi, then the window on KeyEsclusione
    static FrmEsclusione* Aperta();
    ~FrmEsclusione() override;

    void ClickEscludi();
    QListWidget* ListaZone() const { return lista_; }
    QPushButton* EscludiButton() const { return escludi_; }
    QLabel* SSPanel1() const { return pannello_; }

private:
    FrmEsclusione();

    static FrmEsclusione* istanza_;
    QLabel* pannello_ = nullptr;
    QListWidget* lista_ = nullptr;
    QPushButton* escludi_ = nullptr;
    QPushButton* chiudi_ = nullptr;
};

} // namespace commands
