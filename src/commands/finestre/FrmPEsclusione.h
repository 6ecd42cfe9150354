#pragma once
// The slot-panel window: a slot, one of its two lines, then the channels of the line or the
// sensors of one of its modules, to exclude or include the selected ones.
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace commands {

class FrmPEsclusione : public QWidget {
    Q_OBJECT
public:
    static FrmPEsclusione* Mostra(bool includi);
    static FrmPEsclusione* Aperta();
    ~FrmPEsclusione() override;

    void ClickEscludi();
    QListWidget* ListaSlot() const { return slot_; }
    QListWidget* ListaLinee() const { return linee_; }
    QListWidget* ListaZone() const { return zone_; }
    QRadioButton* ZMS(int i) const { return zms_[i]; }
    QPushButton* PEscludiButton() const { return escludi_; }

private:
    FrmPEsclusione();
    void Mostra(); // the lists and their visibility from the logic's state

    static FrmPEsclusione* istanza_;
    QLabel* pannello_ = nullptr;
    QListWidget *slot_ = nullptr, *linee_ = nullptr, *zone_ = nullptr;
    QRadioButton* zms_[3] = {};
    QPushButton *escludi_ = nullptr, *chiudi_ = nullptr;
    bool caricando_ = false;
};

} // namespace commands
