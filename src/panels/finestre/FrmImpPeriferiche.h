#pragma once
// The settings of one panel of this station, edited on PerEdit: descriptions, type and the
// options the type allows, and the lists of its sensors, slots, zones and actuations, whose
// editors it opens. Saving registers the panel.
#include "panels/finestre/FinestraPeriferiche.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace panels {

class FrmImpPeriferiche : public FinestraPeriferiche {
    Q_OBJECT
public:
    ~FrmImpPeriferiche() override;
    static FrmImpPeriferiche* Istanza();
    static FrmImpPeriferiche* Mostra(QWidget* chiamante);

    void NewPeriferica(int codice);
    void ApriPeriferica(int indice); // the entry of ListaPeriferiche
    void SetPeriferica();
    void SaveImpPeriferica();
    void SelezionaTipo(int tipo); // the option clicked: the type reshapes the window
    int TipoScelto() const;
    void LoadListe(); // the lists the type shows, from PerEdit
    void Riattivata() override;

    QTabWidget* Schede() const { return schede_; }
    QLineEdit* Descrizione() const { return descrizione_; }
    QLineEdit* CodiceUso() const { return codiceUso_; }
    QRadioButton* Tipo(int t) const { return tipi_[t]; }
    QGroupBox* CorniceTipo() const { return frmTipo_; }
    QListWidget* ListaSensori() const { return sensori_; }
    QListWidget* ListaZone() const { return zone_; }
    QListWidget* ListaAttuazioni() const { return attuazioni_; }
    QListWidget* ListaSlots() const { return slot_; }
    QCheckBox* PerSettore() const { return perSettore_; }
    QWidget* Cornice(const char* nome) const;
    QLabel* RigaMessaggio() const { return riga_; }

    void ClickRegistra();
    void ClickChiudi();
    void ClickAggiungiSensore();
    void ClickApriSensore();
    void ClickCancellaSensore();
    void ClickAggiungiZona();
    void ClickApriZona();
    void ClickCancellaZona();
    void ClickAggiungiAttuazione();
    void ClickCancellaAttuazione();
    void ClickSettori();
    void ClickApriSlot();
    void ClickAusiliari();
    void ClickUscite(int finestra); // ServiziFinestrePer.MostraUscite

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    explicit FrmImpPeriferiche(QWidget* chiamante);
    void RefreshLingua();
    void Testata(int codice);
    void AggiornaPulsanti();
    bool ControllaValori(); // false: a value refused on screen, nothing stored
    static FrmImpPeriferiche* istanza_;
    bool nuova_ = false; // opened for a new panel, not from the list

    QLabel *testata_ = nullptr, *riga_ = nullptr;
    QPushButton *registra_ = nullptr, *chiudi_ = nullptr;
    QTabWidget* schede_ = nullptr;
    QGroupBox *frmDescrizione_ = nullptr, *frmBreve_ = nullptr, *frmLocazione_ = nullptr, *frmNote_ = nullptr;
    QLineEdit *descrizione_ = nullptr, *breve_ = nullptr, *locazione_ = nullptr, *codiceUso_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
    QGroupBox *frmTipo_ = nullptr, *frmCodiceUso_ = nullptr, *frmListaSlot_ = nullptr;
    std::array<QRadioButton*, 13> tipi_{};
    QListWidget* slot_ = nullptr;
    QPushButton *apriSlot_ = nullptr, *settori_ = nullptr;
    QGroupBox *frmSensori_ = nullptr, *frmRele_ = nullptr, *frmTelecomandi_ = nullptr, *frmTrasm_ = nullptr,
              *frmAusiliari_ = nullptr, *frmZone_ = nullptr, *frmAttuazioni_ = nullptr;
    QListWidget *sensori_ = nullptr, *zone_ = nullptr, *attuazioni_ = nullptr;
    QCheckBox *perSettore_ = nullptr, *rele_ = nullptr, *rele1_ = nullptr, *rele2_ = nullptr,
              *telec_ = nullptr, *ausiliari_ = nullptr;
    QPushButton *releButton_ = nullptr, *telecButton_ = nullptr, *trasmButton_ = nullptr,
                *ausiliariButton_ = nullptr;
    std::array<QPushButton*, 3> pulsSensori_{}, pulsZone_{}, pulsAttuazioni_{};
    int tipo_ = 0;
};

} // namespace panels
