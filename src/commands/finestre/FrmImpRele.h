#pragma once
// The settings windows of one output, transmission device or actuation element (FrmImpRele) and
// of one telecommand (FrmImpTelecom) of the panel being set up: description, enabled flag, the
// output's polarity and icon, and the point's triggers in the shared trigger editor. Only the
// save button writes the point back into the edited panel.
#include "core/finestre/FinestraUnica.h"
#include "panels/finestre/FinestraPeriferiche.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace commands {

class SchedaAutomatici;

class FrmImpRele : public panels::FinestraPeriferiche, public core::FinestraUnica<FrmImpRele> {
    Q_OBJECT
    friend class core::FinestraUnica<FrmImpRele>;

public:
    // Point `n` of the list window (0 for an actuation element); nullptr, and a beep, when there
    // is no such point.
    static FrmImpRele* Mostra(QWidget* chiamante, int n);

    void LoadMappeRL();
    void ClickTipoSensore();
    void ClickRegistra();
    void ClickChiudi();
    QLineEdit* Descrizione() const { return descrizione_; }
    QCheckBox* Abilitato() const { return abilitato_; }
    QCheckBox* Polarita() const { return polarita_; }
    QCheckBox* DisAuto() const { return disAuto_; }
    QComboBox* TipoSensore() const { return tipoSensore_; }
    QTabWidget* SSTab1() const { return tab_; }
    QGroupBox* FrmPolarita() const { return frmPolarita_; }
    QLabel* PanelReles() const { return pannello_; }
    SchedaAutomatici* Automatici() const { return automatici_; }

private:
    FrmImpRele(QWidget* chiamante, int n);
    void Carica();

    int n_ = 0;
    QLabel* pannello_ = nullptr;
    QPushButton *registra_ = nullptr, *chiudi_ = nullptr;
    QTabWidget* tab_ = nullptr;
    QGroupBox *frmDescrizione_ = nullptr, *frmPolarita_ = nullptr, *frmIcona_ = nullptr;
    QLineEdit* descrizione_ = nullptr;
    QCheckBox *abilitato_ = nullptr, *polarita_ = nullptr, *disAuto_ = nullptr;
    QComboBox* tipoSensore_ = nullptr;
    QLabel* imgSens_ = nullptr;
    QListWidget* listaMappe_ = nullptr;
    SchedaAutomatici* automatici_ = nullptr;
};

class FrmImpTelecom : public panels::FinestraPeriferiche, public core::FinestraUnica<FrmImpTelecom> {
    Q_OBJECT
    friend class core::FinestraUnica<FrmImpTelecom>;

public:
    static FrmImpTelecom* Mostra(QWidget* chiamante, int n);

    void ClickRegistra();
    QLineEdit* Descrizione() const { return descrizione_; }
    QCheckBox* Abilitato() const { return abilitato_; }
    QCheckBox* DisAuto() const { return disAuto_; }
    QTabWidget* SSTab1() const { return tab_; }
    SchedaAutomatici* Automatici() const { return automatici_; }

private:
    FrmImpTelecom(QWidget* chiamante, int n);

    int n_ = 0;
    QLabel* pannello_ = nullptr;
    QPushButton *registra_ = nullptr, *chiudi_ = nullptr;
    QTabWidget* tab_ = nullptr;
    QLineEdit* descrizione_ = nullptr;
    QCheckBox *abilitato_ = nullptr, *disAuto_ = nullptr;
    SchedaAutomatici* automatici_ = nullptr;
};

} // namespace commands
