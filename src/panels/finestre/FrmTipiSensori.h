#pragma once
// The 63 sensor types, 21 a page: a description and a picture file each, edited on a working copy
// that reaches the catalogue only when saved.
#include "panels/SchedePeriferiche.h"
#include "panels/finestre/FinestraPeriferiche.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace panels {

class FrmTipiSensori : public FinestraPeriferiche {
    Q_OBJECT
public:
    static constexpr int PerPagina = 21;
    ~FrmTipiSensori() override;
    static FrmTipiSensori* Istanza();
    static FrmTipiSensori* Mostra();

    int InizioPagina() const { return inizio_; }
    QLineEdit* DescrTipiSensori(int i) const { return descrizioni_[i]; }
    QLineEdit* FileImgSensore(int i) const { return file_[i]; }
    QLabel* Img(int i) const { return img_[i]; }
    QPushButton* Avanti() const { return avanti_; }
    QPushButton* Indietro() const { return indietro_; }
    void CopyTmpIconeSensori();
    void SetIconeSensori();
    void UpdateIcone();
    void ClickAvanti();
    void ClickIndietro();
    void ClickRegistra();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    FrmTipiSensori();
    void MemorizzaPagina();
    static FrmTipiSensori* istanza_;
    std::array<RecordTipoSensore, MaxTipoSensore + 1> tmp_{};
    int inizio_ = 0;
    std::array<QLabel*, PerPagina> img_{};
    std::array<QLineEdit*, PerPagina> descrizioni_{}, file_{};
    QPushButton *avanti_ = nullptr, *indietro_ = nullptr;
};

} // namespace panels
