#pragma once
// The level-2 targets of one command category of the operator being edited: the available
// targets on the left, the chosen ones on the right. Save changes OperatoreInModifica only.
#include <QWidget>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace operators {

class FrmAlcune : public QWidget {
    Q_OBJECT
public:
    ~FrmAlcune() override;
    static FrmAlcune* Istanza();
    static FrmAlcune* Mostra(); // for category CategoriaAlcune - 1

    QListWidget* ListaAlcune(int i) const { return i == 0 ? disponibili_ : scelti_; }
    QGroupBox* Cornice() const { return cornice_; }
    void ClickAggiungi();
    void ClickTogli();
    void ClickRegistra();
    void ClickAnnulla();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    FrmAlcune();
    void Carica();
    static void Sposta(QListWidget* da, QListWidget* a);

    static FrmAlcune* istanza_;
    int categoria_ = 0;
    QGroupBox *cornice_ = nullptr, *elenco0_ = nullptr, *elenco1_ = nullptr;
    QListWidget *disponibili_ = nullptr, *scelti_ = nullptr;
    QPushButton *aggiungi_ = nullptr, *togli_ = nullptr, *registra_ = nullptr, *annulla_ = nullptr;
};

} // namespace operators
