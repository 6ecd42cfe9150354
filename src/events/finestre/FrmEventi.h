#pragma once
// The per-event settings window: a sorted list of the event codes (several may be selected), and
// for the selection the display, message, print, beep, sound and repeat settings. It edits a copy
// (events/ImpostazioniEventi.h) written back only by its save button.
#include <QDialog>
#include <QVector>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace events {

class FrmEventi : public QDialog {
    Q_OBJECT
public:
    explicit FrmEventi(QWidget* parent = nullptr);
    QVector<int> Selezionati() const; // codes, in list order
    QListWidget* ListEV() const { return listEV_; }
    QCheckBox* Casella(const QString& nome) const;
    QRadioButton* AttEv(int n) const { return attEv_[size_t(n)]; }
    QComboBox* ListaSuoni() const { return listaSuoni_; }
    QGroupBox* FrmCfg() const { return frmCfg_; }
    void ClickImposta(); // ImpEvButton
    void ClickAnnulla(); // AnnullaEvButton

private:
    void MostraSelezione();
    void Scrivi(int campo, int valore);

    QListWidget* listEV_ = nullptr;
    QGroupBox* frmCfg_ = nullptr;
    QCheckBox* messEv_ = nullptr;
    QCheckBox* stampEv_ = nullptr;
    QCheckBox* beepEv_ = nullptr;
    QCheckBox* ripetiSuono_ = nullptr;
    QComboBox* listaSuoni_ = nullptr;
    std::array<QRadioButton*, 4> attEv_{};
    bool caricamento_ = false;
};

} // namespace events
