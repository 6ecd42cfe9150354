#pragma once
// The slot-panel window: a slot, one of its two lines, then the channels of the line or the
// sensors of one of its modules, to exclude or include the selected ones.
#include "commands/finestre/FinestraEsclusione.h"

class QRadioButton;

namespace commands {

class FrmPEsclusione : public FinestraEsclusione {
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
    QListWidget *slot_ = nullptr, *linee_ = nullptr;
    QRadioButton* zms_[3] = {};
    bool caricando_ = false;
};

} // namespace commands
