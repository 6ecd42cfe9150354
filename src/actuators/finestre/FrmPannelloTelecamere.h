#pragma once
// The camera panel: one icon per enabled channel of every usable server (this station's and a
// linked station's); a double-click opens the channel when the operator may view it.
#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;

namespace actuators {

class FrmPannelloTelecamere : public QWidget {
    Q_OBJECT
public:
    ~FrmPannelloTelecamere() override;
    static FrmPannelloTelecamere* Istanza();
    static FrmPannelloTelecamere* Mostra();

    void ClickIcona(int icona);
    void DoppioClickIcona(int icona);
    QLabel* CurrentTelecamere() const { return corrente_; }
    bool Permessa(int icona) const; // the icon shows the channel may be viewed

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    FrmPannelloTelecamere();
    void Carica();

    static FrmPannelloTelecamere* istanza_;
    QWidget *barra_ = nullptr, *area_ = nullptr;
    QLabel *corrente_ = nullptr, *lbl_ = nullptr;
    QPushButton* chiudi_ = nullptr;
    QVector<QLabel*> immagini_{nullptr};
    QVector<bool> permesse_{false};
    int latoIcona_ = 32;
};

} // namespace actuators
