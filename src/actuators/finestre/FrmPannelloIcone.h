#pragma once
// What the relay and camera panels share: a bar of buttons with the chosen point's description
// and the close button, an area of icons laid out on a grid with a short label under each, and
// the hover label with the point's description.
#include "actuators/PannelloIcone.h"

#include <QSizeF>
#include <QVector>
#include <QWidget>
#include <functional>

class QLabel;
class QPixmap;
class QPushButton;

namespace actuators {

class FrmPannelloIcone : public QWidget {
public:
    ~FrmPannelloIcone() override; // the window below it active again

    virtual void ClickIcona(int icona) = 0;
    virtual void DoppioClickIcona(int icona) = 0;

protected:
    FrmPannelloIcone(const char* nome, const char* nomeCorrente, int codiceFinestra);
    QPushButton* NuovoPulsante(const char* nome); // in the bar, before the description
    // Each loading step goes on after an error, which the message window shows with `messaggio`.
    static void Passo(const QString& messaggio, const std::function<void()>& f);
    void SetDimIcone();       // the icon-size setting of the maps
    QSizeF AreaIcone() const; // twips the grid is laid out on
    // Icon `icona` (1-based, made in order) at its place with its short label under it.
    QLabel* NuovaIcona(const RecordIconaPannello& icona, const QString& nome, const QString& nomeEtichetta,
                       const QPixmap& immagine, const QString& etichetta);
    virtual QString Descrizione(int icona) const = 0; // of the hover label; a null text none
    bool eventFilter(QObject* o, QEvent* e) override;

    QWidget *barra_ = nullptr, *area_ = nullptr;
    QLabel *corrente_ = nullptr, *lbl_ = nullptr;
    QPushButton* chiudi_ = nullptr;
    QVector<QLabel*> immagini_{nullptr};
    int dimIcone_ = 0;
    int latoIcona_ = 32;

private:
    int codiceFinestra_;
};

} // namespace actuators
