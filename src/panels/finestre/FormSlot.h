/*
 * Window class for editing a slot, with a single current instance reached through Istanza. Mostra
 * is the way in, the constructor being private; ClickApriLinea hands over to a line window and
 * Riattivata refreshes the list when that window closes. Values reach the slot record through
 * Memorizza.
 */
#pragma once
// One slot of a slot-based panel: description, EPROM code, active, slot type, and its lines or
// channel names; opens the line windows.
#include "panels/finestre/FinestraPeriferiche.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace panels {

class FormSlot : public FinestraPeriferiche {
    Q_OBJECT
public:
    ~FormSlot() override;
    // Null while no slot window exists.
    static FormSlot* Istanza();
    static FormSlot* Mostra(QWidget* chiamante, const QString& rigaSlot);

    QLineEdit* Descrizione() const { return descrizione_; }
    QLineEdit* CodEpromSlot() const { return codice_; }
    QRadioButton* TipoSlot(int k) const { return tipi_[k]; }
    QListWidget* ListaLinee() const { return linee_; }
    QPushButton* Continua() const { return continua_; }
    QPushButton* ApriLinea() const { return apriLinea_; }
    QGroupBox* Canali() const { return canali_; }
    void UpdateListaLinee();
    void Riattivata() override { UpdateListaLinee(); }
    void ClickApriLinea();
    void ClickContinua();

private:
    FormSlot(QWidget* chiamante, const QString& rigaSlot);
    int TipoScelto() const; // -1 none
    // Copies the controls into the current slot of PerEdit, the working copy; storing the panel is
    // not done here.
    void Memorizza();
    void Abilita(bool si);
    static FormSlot* istanza_;
    QGroupBox *cornice_ = nullptr, *frmLinee_ = nullptr, *canali_ = nullptr;
    QLineEdit *descrizione_ = nullptr, *codice_ = nullptr, *canale1_ = nullptr, *canale2_ = nullptr;
    QCheckBox* attivo_ = nullptr;
    // Indexed by slot type, 0 to 3.
    std::array<QRadioButton*, 4> tipi_{};
    QListWidget* linee_ = nullptr;
    QPushButton *apriLinea_ = nullptr, *continua_ = nullptr, *annulla_ = nullptr;
};

} // namespace panels
