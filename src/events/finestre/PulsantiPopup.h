#pragma once
// What the pop-up windows share: a button captioned and shown from a PulsantePopup, and the base
// that keeps the open flag and the activation stack entry of a pop-up.
#include "events/PopupPeriferica.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace events {

QString TestoPopup(int n);
QPushButton* NuovoPulsante(QWidget* padre, const QString& nome);
QLabel* NuovoPannello(QWidget* padre, const QString& nome); // the SSPanel1 heading
// Caption (unless 0), visibility and the enabled state from the rights of `key`.
void ApplicaPulsante(QPushButton* b, const PulsantePopup& p, int key);

class BasePopup : public QWidget {
    Q_OBJECT
public:
    // `aperta` is the window's open flag; `contesto` the stack context it is pushed with.
    BasePopup(const char* nome, int codice, bool& aperta);
    ~BasePopup() override;
    void Apri(int contesto); // flag, stack entry, language font, centred, shown

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Scarica(); // open flag cleared, the window below re-activated; once
    int codice_;
    bool& aperta_;
    bool caricata_ = false;
};

} // namespace events
