#pragma once
// The settings of one relay of this station's cards: description, enabled, mode (fixed,
// blinking, timed with its seconds), the undo flag and the relay's triggers.
#include "actuators/SchedeRelay.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace actuators {

class FrmImpRelay : public QWidget {
    Q_OBJECT
public:
    ~FrmImpRelay() override;
    static FrmImpRelay* Istanza();
    static FrmImpRelay* Mostra(int card, int relay);

    void ClickRegistra();
    void ClickChiudi();
    void ClickTogli();
    QLineEdit* Descrizione() const { return descrizione_; }
    QLineEdit* Secondi() const { return secondi_; }
    QRadioButton* Led(int i) const { return led_[i]; }
    QCheckBox* Abilitato() const { return abilitato_; }
    QTabWidget* SSTab1() const { return tab_; }
    QTableWidget* GridAuto() const { return griglia_; }

private:
    FrmImpRelay(int card, int relay);
    void Carica();
    void MostraSecondi();
    void RiempiGriglia();
    void TornaAllaLista();

    static FrmImpRelay* istanza_;
    int card_, relay_;
    RecordRelay RelayModifica;
    QLabel* intestazione_ = nullptr;
    QTabWidget* tab_ = nullptr;
    QGroupBox *cornice_ = nullptr, *frmLed_ = nullptr;
    QLineEdit *descrizione_ = nullptr, *secondi_ = nullptr;
    QCheckBox *abilitato_ = nullptr, *disAuto_ = nullptr;
    QRadioButton* led_[3] = {};
    QLabel* labelSecondi_ = nullptr;
    QTableWidget* griglia_ = nullptr;
    QPushButton *registra_ = nullptr, *chiudi_ = nullptr, *togli_ = nullptr;
};

} // namespace actuators
