#pragma once
// The hover label `Lbl` of the state icons of the reception window and the panel card: the pointer
// over an icon shows what the icon stands for next to it; off the icon, over the window, it goes.
#include <QObject>

class QLabel;
class QWidget;

namespace events {

class EtichettaStato : public QObject {
public:
    explicit EtichettaStato(QWidget* finestra); // makes the label in the window, hidden
    void Segui(QLabel* icona, int indice);      // the state icon `indice` of the window
    QLabel* Lbl() const { return lbl_; }
    void Nascondi();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* finestra_;
    QLabel* lbl_;
};

} // namespace events
