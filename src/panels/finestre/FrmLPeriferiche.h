#pragma once
// The list of this station's panels: new, open in the settings window, delete.
#include "panels/finestre/FinestraPeriferiche.h"

class QGroupBox;
class QListWidget;
class QPushButton;

namespace panels {

class FrmLPeriferiche : public FinestraPeriferiche {
    Q_OBJECT
public:
    ~FrmLPeriferiche() override;
    static FrmLPeriferiche* Istanza();
    static FrmLPeriferiche* Mostra();

    QListWidget* Lista() const { return lista_; }
    QPushButton* ApriPer() const { return apri_; }
    QPushButton* CancellaPer() const { return cancella_; }
    void RefreshLingua();
    void LoadListaPeriferiche();
    int IndiceScelto() const; // ListaPeriferiche index of the selected row, 0 none
    void Riattivata() override;

    void ClickNuova();
    void ClickApri();
    void ClickCancella();
    void ClickChiudi();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    FrmLPeriferiche();
    void Scelta();
    static FrmLPeriferiche* istanza_;
    QGroupBox* cornice_ = nullptr;
    QListWidget* lista_ = nullptr;
    QPushButton *apri_ = nullptr, *nuova_ = nullptr, *cancella_ = nullptr, *chiudi_ = nullptr;
};

} // namespace panels
