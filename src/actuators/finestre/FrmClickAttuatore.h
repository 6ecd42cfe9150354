#pragma once
// What the actuator pop-ups of a map item share: the item's label on top, the command buttons two
// a row with close last, the window code on the window stack and the open flag the others read.
#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;

namespace actuators {

class FrmClickAttuatore : public QWidget {
public:
    ~FrmClickAttuatore() override; // flag cleared, the window below it active again

    virtual void SetButton() = 0;

protected:
    FrmClickAttuatore(const char* nome, int codiceFinestra, bool* aperta);
    QPushButton* NuovoPulsante(const char* nome, int testo); // in the order they are made
    void Apri(int testoTitolo, const QString& etichetta);    // the first show, centred

private:
    int codiceFinestra_;
    bool* aperta_;
    QLabel* titolo_ = nullptr;
    QVector<QPair<QPushButton*, int>> pulsanti_;
};

} // namespace actuators
