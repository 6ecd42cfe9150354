#pragma once
// The 63 sensor types, 21 a page: a description and a picture file each, edited on a working copy
// that reaches the sensor icon set only when saved. A click on a picture opens the file picker.
#include "panels/PagineTipiSensori.h"
#include "panels/finestre/FinestraPeriferiche.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace panels {

class FrmTipiSensori : public FinestraPeriferiche {
    Q_OBJECT
public:
    static constexpr int PerPagina = PagineTipiSensori::PerPagina;
    ~FrmTipiSensori() override;
    static FrmTipiSensori* Istanza();
    static FrmTipiSensori* Mostra();

    int InizioPagina() const { return pagine_.InizioPagina(); }
    QLineEdit* DescrTipiSensori(int i) const { return descrizioni_[i]; }
    QLineEdit* FileImgSensore(int i) const { return file_[i]; }
    QLabel* Img(int i) const { return img_[i]; }
    QPushButton* Avanti() const { return avanti_; }
    QLabel* RigaMessaggio() const { return riga_; }
    QPushButton* Indietro() const { return indietro_; }
    void CopyTmpIconeSensori();
    void SetIconeSensori();
    void UpdateIcone();
    void ClickAvanti();
    void ClickIndietro();
    void ClickRegistra();
    void ClickImg(int posizione); // the picker chooses the picture of that position
    // The picker's answers: a file name (empty: the default picture), or nothing chosen.
    void ImmagineScelta(int posizione, const QString& fileIcone);
    void SceltaAnnullata();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    FrmTipiSensori();
    void MemorizzaPagina();
    static FrmTipiSensori* istanza_;
    void MostraImmagine(int posizione, const QString& fileIcone);
    PagineTipiSensori pagine_;
    std::array<QLabel*, PerPagina> img_{};
    std::array<QLineEdit*, PerPagina> descrizioni_{}, file_{};
    QPushButton *avanti_ = nullptr, *indietro_ = nullptr;
    QLabel* riga_ = nullptr;
};

} // namespace panels
