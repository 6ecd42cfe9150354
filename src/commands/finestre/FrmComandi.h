#pragma once
// The panel command window: up to 35 command buttons for the panel of the window below, shown
// and enabled as SetBottoniComandi says. Loaded once and hidden between uses.
#include <QVector>
#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;

namespace commands {

class FrmComandi : public QWidget {
    Q_OBJECT
public:
    static FrmComandi& Istanza();
    static FrmComandi* Aperta(); // nullptr until first loaded
    ~FrmComandi() override;

    void CaricaComandi(int key); // opens on the key of the window below
    void SetBottoniComandi();    // the buttons for KeyComandi again
    void ChiudiComandiAttiva();  // as the close button
    void Nascondi();             // the window leaves (after a click or by its close button)
    void ClickComando(int bottone);
    QPushButton* ComandoButton(int i) const { return bottoni_.value(i); }
    QPushButton* ChiudiComandiButton() const { return chiudi_; }
    QLabel* SSPanel1() const { return pannello_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    FrmComandi();
    void RefreshLingua();

    static FrmComandi* istanza_;
    QLabel* pannello_ = nullptr;
    QVector<QPushButton*> bottoni_;
    QPushButton* chiudi_ = nullptr;
    QGridLayout* griglia_ = nullptr;
    bool nascondendo_ = false;
};

} // namespace commands
