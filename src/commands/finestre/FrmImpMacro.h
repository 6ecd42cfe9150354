#pragma once
// The macro settings window: the macro's name, enabled flag, map icon and note, and its items put
// together step by step: a command, its target, for element commands an element, for the two
// camera commands that take one a parameter. It edits a copy and stores it on its save button.
#include "core/finestre/FinestraUnica.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace commands {

class FrmImpMacro : public QWidget, public core::FinestraUnica<FrmImpMacro> {
    Q_OBJECT
    friend class core::FinestraUnica<FrmImpMacro>;

public:
    ~FrmImpMacro() override;
    // Macro `indice` of ListaMacro, or a new one (0).
    static FrmImpMacro* Mostra(int indice);

    // The steps (the window's buttons call them).
    void AggiungiItemMacro();
    void AnnullaComandiMacro();
    void OkComandiMacro();
    void AnnullaPerifericaMacro();
    void OkPerifericaMacro();
    void AnnullaSensoreMacro();
    void OkSensoreMacro();
    void AnnullaParametroMacro();
    void OkParametroMacro();
    void TogliItemMacroSelezionato();
    void ClickRegistra();
    void ClickChiudi();

    QLineEdit* Descrizione() const { return descrizione_; }
    QComboBox* ListaComandi() const { return listaComandi_; }
    QComboBox* ListaPeriferiche() const { return listaPeriferiche_; }
    QComboBox* ListaSensori() const { return listaSensori_; }
    QLineEdit* Parametro() const { return parametro_; }
    QTableWidget* Griglia() const { return griglia_; }
    QLabel* RigaMessaggio() const { return riga_; }
    QTabWidget* Schede() const { return tab_; }
    QComboBox* TipoSensore() const { return tipoSensore_; }
    QLabel* ImgSens() const { return imgSens_; }

private:
    explicit FrmImpMacro(int indice);
    void RefreshLingua();
    void InitGridMacro();
    void AddRigaGridMacro(int n);
    void UpdateFrmCaption(int idComando);
    void AddItem();
    void MostraPassi(bool griglia);
    // "Default" shows the macro drawing, any other entry its sensor type's picture.
    void MostraTipo(int voce);
    void TornaAllaLista();

    int indice_ = 0;
    QLabel *intestazione_ = nullptr, *riga_ = nullptr;
    QPushButton *registra_ = nullptr, *chiudi_ = nullptr;
    QTabWidget* tab_ = nullptr;
    QGroupBox* frmDescrizione_[4] = {};
    QLineEdit* descrizione_ = nullptr;
    QCheckBox* abilitato_ = nullptr;
    QComboBox* tipoSensore_ = nullptr;
    QLabel* imgSens_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
    QPushButton *aggiungi_ = nullptr, *togli_ = nullptr;
    QTableWidget* griglia_ = nullptr;
    QGroupBox *frmComandi_ = nullptr, *frmPeriferica_ = nullptr, *frmSensore_ = nullptr,
              *frmParametro_ = nullptr;
    QComboBox *listaComandi_ = nullptr, *listaPeriferiche_ = nullptr, *listaSensori_ = nullptr;
    QPushButton *okComandi_ = nullptr, *annullaComandi_ = nullptr, *okPeriferica_ = nullptr,
                *annullaPeriferica_ = nullptr, *okSensore_ = nullptr, *annullaSensore_ = nullptr,
                *attivaOk_ = nullptr, *attivaAnnulla_ = nullptr;
    QLineEdit* parametro_ = nullptr;
    QLabel* labelParametro_ = nullptr;
};

} // namespace commands
