#pragma once
// The trigger editor every actuator settings window shares: the grid GridAuto of the point's
// triggers with AggiungiButton and TogliButton, and the three steps of a new trigger (frames
// FrmEventi, FrmPeriferica, FrmSensore, one shown at a time). For a camera channel also the
// camera options (frame FrmAttiva, ModificaButton).
//
// How a settings window embeds it:
//   tab of the triggers:   auto* l = new QVBoxLayout(tab); l->addWidget(disAuto_);
//                          automatici_ = new commands::SchedaAutomatici(tab);   // (tab, true): camera
//                          l->addWidget(automatici_);
//   window load:           automatici_->InitGridAutomatico(lavoro_.Automatici, lavoro_.NumAutomatici);
//   save button:           automatici_->SalvaListaAutomatico(lavoro_.Automatici, lavoro_.NumAutomatici);
//                          then copy the record back and store it as before.
// The editor connects its own buttons and sets its own captions; the window's FontLingua after
// construction covers it. Nothing reaches the point before SalvaListaAutomatico; closing the
// window without saving drops the edits.
#include "commands/EditorAutomatico.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace commands {

class SchedaAutomatici : public QWidget {
    Q_OBJECT
public:
    explicit SchedaAutomatici(QWidget* genitore = nullptr, bool camera = false);

    // Window load, after the point is shown: the copy of its triggers and the event list.
    void InitGridAutomatico(const panels::ListaAutomatici& lista, int numero);
    // Save of the point: the edited triggers back into it.
    void SalvaListaAutomatico(panels::ListaAutomatici& lista, int& numero) const;
    // Camera servers whose component cannot play recordings or save frames: those options off.
    void AbilitaOpzioniRegistrazione(bool abilitate);

    // What the buttons and the grid call (tests call them too). A step without a selection
    // beeps and stays open.
    void AggiungiAutomatico();
    void OkEventiAutomatico();
    void AnnullaEventiAutomatico();
    void OkPerifericaAutomatico();
    void AnnullaPerifericaAutomatico();
    void OkSensoreAutomatico();
    void AnnullaSensoreAutomatico();
    void SelezionaRigaAutomatico(int riga);
    void TogliAutomatico();
    void ModificaAutomatico();
    void OkAttivaAutomatico();
    void AnnullaAttivaAutomatico();

    const ModificaAutomatici& Modifica() const { return modifica_; }
    int NumRigheGridAuto() const { return righe_; }
    int RigaAutomatico() const { return rigaAutomatico_; } // trigger whose camera options are open

    QTableWidget* GridAuto() const { return griglia_; }
    QPushButton* AggiungiButton() const { return aggiungi_; }
    QPushButton* TogliButton() const { return togli_; }
    QPushButton* ModificaButton() const { return modifica_b_; }
    QGroupBox* FrmEventi() const { return frmEventi_; }
    QGroupBox* FrmPeriferica() const { return frmPeriferica_; }
    QGroupBox* FrmSensore() const { return frmSensore_; }
    QGroupBox* FrmAttiva() const { return frmAttiva_; }
    QComboBox* ListaEventi() const { return eventi_; }
    QComboBox* ListaPeriferiche() const { return periferiche_; }
    QComboBox* ListaSensori() const { return sensori_; }
    QCheckBox* AttivaPreset() const { return attivaPreset_; }
    QCheckBox* AttivaVideoRegistrato() const { return attivaVideo_; }
    QCheckBox* AttivaSalvaFrame() const { return attivaFrame_; }
    QLabel* RigaAttiva() const { return rigaAttiva_; }
    QLineEdit* NumPreset() const { return numPreset_; }
    QLineEdit* NumSecondi() const { return numSecondi_; }
    QPushButton* AttivaOk() const { return attivaOk_; }
    QPushButton* AttivaAnnulla() const { return attivaAnnulla_; }

private:
    void Didascalie();
    void ImpostaColonneGridAuto();
    void ClearGridAutomatico();
    void AddRigaGridAutomatico(int indice);
    void AddTriggerAutomatico();
    void ChiudiPassi(); // every step frame hidden, the grid's buttons back
    void MostraGriglia(bool mostra);
    void RegoleAttiva();
    void OpzioniDaControlli(panels::RecordAutomatico& t) const;
    void ControlliDaOpzioni(const panels::RecordAutomatico& t);
    void ChiudiAttiva();
    int RigaSelezionata() const;
    int IndiceRigaCorrente() const;

    ModificaAutomatici modifica_;
    bool camera_;
    int righe_ = 0;
    int rigaAutomatico_ = 0;
    VociAutomatico vociEventi_, vociPeriferiche_, vociSensori_;
    QTableWidget* griglia_ = nullptr;
    QPushButton *aggiungi_ = nullptr, *togli_ = nullptr, *modifica_b_ = nullptr;
    QGroupBox *frmEventi_ = nullptr, *frmPeriferica_ = nullptr, *frmSensore_ = nullptr, *frmAttiva_ = nullptr;
    QComboBox *eventi_ = nullptr, *periferiche_ = nullptr, *sensori_ = nullptr;
    QPushButton *okEventi_ = nullptr, *annullaEventi_ = nullptr, *okPeriferica_ = nullptr,
                *annullaPeriferica_ = nullptr, *okSensore_ = nullptr, *annullaSensore_ = nullptr;
    QCheckBox *attivaPreset_ = nullptr, *attivaVideo_ = nullptr, *attivaFrame_ = nullptr;
    QLabel *labelPreset_ = nullptr, *labelSecondi_ = nullptr;
    QLabel* rigaAttiva_ = nullptr; // why a tick took the other one away
    bool caricando_ = false;       // the options are being shown, not ticked
    QLineEdit *numPreset_ = nullptr, *numSecondi_ = nullptr;
    QPushButton *attivaOk_ = nullptr, *attivaAnnulla_ = nullptr;
};

} // namespace commands
