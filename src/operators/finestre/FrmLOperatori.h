#pragma once
// The operator list: new, open, delete. Made at its first showing and then only hidden, so it
// stays the one list of the operators the other windows go back to.
#include <QWidget>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace operators {

class FrmLOperatori : public QWidget {
    Q_OBJECT
public:
    ~FrmLOperatori() override;
    static FrmLOperatori* Istanza(); // nullptr before the first showing
    static FrmLOperatori* Mostra();
    static void Distruggi(); // the program's end and tests
    static void Riattiva();  // a window it opened closed: enabled again, the list refreshed

    QListWidget* Lista() const { return lista_; }
    QPushButton* Nuovo() const { return nuovo_; }
    QPushButton* Apri() const { return apri_; }
    QPushButton* Cancella() const { return cancella_; }
    void RefreshLingua();
    void Aggiorna();        // the lines of ListaOperatori
    int RigaScelta() const; // the selected line, -1: none

    void ClickNuovo();
    void ClickApri();
    void ClickCancella();
    void ClickChiudi();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    FrmLOperatori();
    static FrmLOperatori* istanza_;
    QGroupBox* cornice_ = nullptr;
    QListWidget* lista_ = nullptr;
    QPushButton *nuovo_ = nullptr, *apri_ = nullptr, *cancella_ = nullptr, *chiudi_ = nullptr;
};

} // namespace operators
