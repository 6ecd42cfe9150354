#pragma once
// The icon size window: four sizes with a preview; Save stores the choice, which map windows
// take when they next load.
#include <QWidget>

#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace maps {

class IconeDimensione : public QWidget {
    Q_OBJECT
public:
    IconeDimensione();
    ~IconeDimensione() override;
    static IconeDimensione* Mostra();
    static IconeDimensione* Aperta();

    void ClickDimensione(int i);
    void ClickImpIcone();
    void ClickAnnullaIcone();

    QRadioButton* DimensioneIco(int i) const { return i >= 0 && i < 4 ? opzioni_[size_t(i)] : nullptr; }
    QLabel* Img() const { return img_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QGroupBox* frame_ = nullptr;
    std::array<QRadioButton*, 4> opzioni_{};
    QButtonGroup* gruppo_ = nullptr;
    QLabel* img_ = nullptr;
};

} // namespace maps
