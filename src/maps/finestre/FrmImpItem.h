#pragma once
// The item picker: the kind, then the panel (or panel sector) for the kinds that point at panel
// elements, then one or more targets. Each target chosen becomes one item of the map being edited.
#include "maps/SceltaItem.h"
#include "maps/finestre/FinestreEditItem.h"

#include <QWidget>

#include <array>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace maps {

class FrmImpItem : public QWidget {
    Q_OBJECT
public:
    static FrmImpItem* Aperta();
    explicit FrmImpItem(AggiuntaItem aggiungi, QWidget* parent = nullptr);
    ~FrmImpItem() override;

    const PercorsoSceltaItem& Percorso() const { return percorso_; }
    int PassiFatti() const { return passi_; }
    QLabel* LblItem(int i) const { return lblItem_[size_t(i)]; }
    QGroupBox* FrmListaCombo() const { return frmCombo_; }
    QComboBox* ListaCombo() const { return listaCombo_; }
    QGroupBox* FrmMulti() const { return frmMulti_; }
    QListWidget* ListaMulti() const { return listaMulti_; }
    QPushButton* OkCombo() const { return okCombo_; }
    QPushButton* AnnullaCombo() const { return annullaCombo_; }
    QPushButton* OkMultiButton() const { return okMulti_; }
    QPushButton* AnnullaMultiButton() const { return annullaMulti_; }
    QPushButton* ChiudiItemButton() const { return chiudi_; }

    void MostraPassoSceltaItem();
    void OkComboClick();
    void AnnullaClick();
    void OkMultiClick();

private:
    AggiuntaItem aggiungi_;
    PercorsoSceltaItem percorso_;
    ListaSceltaItem lista_;
    int passi_ = 0;
    std::array<QLabel*, 4> lblItem_{};
    QGroupBox* frmCombo_ = nullptr;
    QComboBox* listaCombo_ = nullptr;
    QGroupBox* frmMulti_ = nullptr;
    QStackedWidget* passi_w_ = nullptr; // the two steps, one place
    QListWidget* listaMulti_ = nullptr;
    QPushButton* okCombo_ = nullptr;
    QPushButton* annullaCombo_ = nullptr;
    QPushButton* okMulti_ = nullptr;
    QPushButton* annullaMulti_ = nullptr;
    QPushButton* chiudi_ = nullptr;
};

} // namespace maps
