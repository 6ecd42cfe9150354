#pragma once
// What the state icon window and the relay icon window share: one picture, caption and hidden
// file name per slot of the set; a click on a picture asks the file picker for that slot; Save
// takes the choices into the set and stores it, Cancel leaves the set as it was.
#include <QWidget>

#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace maps {

class FinestraIcone : public QWidget {
    Q_OBJECT
public:
    // The open window of set `tipo`, nullptr when none.
    static FinestraIcone* Aperta(int tipo);

    int Tipo() const { return tipo_; }
    void ClickImg(int slot);
    // The picker's answers: a file of icons/, the slot's built-in picture, nothing.
    void Scelto(int slot, const QString& nome);
    void Predefinito(int slot, int immagine); // built-in picture Img(immagine), -1 the Default
    void Annullato();
    void ClickImpIcone();
    void ClickAnnullaIcone();

    QLabel* Img(int slot) const;
    QLabel* LabelIcone(int slot) const;
    QLineEdit* FileImgSensore(int slot) const;

protected:
    // `testi`: the caption text of each slot; `nascosti`: the slots not offered; `testoFrame`:
    // the text after text 430 in the frame.
    FinestraIcone(const char* nome, int tipo, const std::vector<int>& testi, const std::vector<int>& nascosti,
                  int testoFrame);
    ~FinestraIcone() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void MostraPicture(int slot, const QPixmap& p);

    int tipo_;
    QGroupBox* frame_ = nullptr;
    std::vector<QLabel*> img_;
    std::vector<QLabel*> label_;
    std::vector<QLineEdit*> file_;
    QPushButton* imp_ = nullptr;
    QPushButton* annulla_ = nullptr;
};

} // namespace maps
