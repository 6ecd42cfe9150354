#pragma once
// The tape-command pop-up a click on a tape item of a map opens: sends the command.
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace actuators {

extern bool ClickCmdSerialeAperta;

class FrmClickCmdSeriale : public QWidget {
    Q_OBJECT
public:
    ~FrmClickCmdSeriale() override;
    static FrmClickCmdSeriale* Istanza();
    // The clicked item's device position, command number and label.
    static FrmClickCmdSeriale* Mostra(int pos, int numero, const QString& etichetta);
    static void ChiudiCmdSerialeClickAttiva();

    void SetButton();
    void ClickAttiva();
    QPushButton* AttivaButton() const { return attiva_; }

private:
    FrmClickCmdSeriale(int pos, int numero);
    static FrmClickCmdSeriale* istanza_;
    int pos_, numero_;
    QLabel* titolo_ = nullptr;
    QPushButton *attiva_ = nullptr, *chiudi_ = nullptr;
};

} // namespace actuators
