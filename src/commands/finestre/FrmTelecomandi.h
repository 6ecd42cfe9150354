#pragma once
// The telecommand window: activates, deactivates or pulses one of the five telecommands of the
// panel of the window below. Loaded when shown, unloaded after a command or by its close button.
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace commands {

class FrmTelecomandi : public QWidget {
    Q_OBJECT
public:
    static FrmTelecomandi* Mostra(int key);
    static FrmTelecomandi* Aperta();
    ~FrmTelecomandi() override;

    void ClickComando(int bottone);
    QListWidget* ListaTelecomandi() const { return lista_; }
    QLineEdit* NumIstanti() const { return istanti_; }
    QPushButton* ComandoButton(int i) const { return bottoni_[i]; }
    QLabel* PanelTeleComandi() const { return pannello_; }

private:
    FrmTelecomandi();

    static FrmTelecomandi* istanza_;
    QLabel* pannello_ = nullptr;
    QLabel* labelIst_ = nullptr;
    QListWidget* lista_ = nullptr;
    QLineEdit* istanti_ = nullptr;
    QPushButton* bottoni_[3] = {};
    QPushButton* chiudi_ = nullptr;
};

} // namespace commands
