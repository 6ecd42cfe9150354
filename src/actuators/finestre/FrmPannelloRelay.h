#pragma once
// The relay panel: one icon per enabled relay of every known card (this station's and a linked
// station's), with its live state every 1.5 s; switches relays and resets the cards.
#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;

namespace platform {
class Timer;
}

namespace actuators {

class FrmPannelloRelay : public QWidget {
    Q_OBJECT
public:
    ~FrmPannelloRelay() override;
    static FrmPannelloRelay* Istanza();
    static FrmPannelloRelay* Mostra();
    static void ChiudiPannelloRelay();

    void TimerRelayTick(); // icon pictures from the relays' states
    void ClickIcona(int icona);
    void ClickAccendi();
    void ClickSpegni();
    void ClickReset();
    QPushButton* AccendiButton() const { return accendi_; }
    QPushButton* SpegniButton() const { return spegni_; }
    QPushButton* ResetButton() const { return reset_; }
    QLabel* ImgRelay(int icona) const; // 1-based
    QLabel* CurrentRelay() const { return corrente_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    FrmPannelloRelay();
    void Carica();
    void SetDimIcone();
    void AggiustaDescrBreveRelay(int icona);

    static FrmPannelloRelay* istanza_;
    QWidget *barra_ = nullptr, *area_ = nullptr;
    QLabel *corrente_ = nullptr, *lbl_ = nullptr;
    QPushButton *reset_ = nullptr, *accendi_ = nullptr, *spegni_ = nullptr, *chiudi_ = nullptr;
    QVector<QLabel*> immagini_{nullptr}, etichette_{nullptr};
    platform::Timer* timerRelay_ = nullptr;
    int dimIcone_ = 0;
    int latoIcona_ = 32;
};

} // namespace actuators
