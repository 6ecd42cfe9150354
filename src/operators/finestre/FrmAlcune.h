#pragma once
// The level-2 targets of one command category of the operator being edited: the available
// targets on the left, the chosen ones on the right. Save changes OperatoreInModifica only.
#include "core/finestre/ListeAffiancate.h"

#include <QWidget>

namespace operators {

class FrmAlcune : public QWidget {
    Q_OBJECT
public:
    ~FrmAlcune() override;
    static FrmAlcune* Istanza();
    static FrmAlcune* Mostra(); // for category CategoriaAlcune - 1

    QListWidget* ListaAlcune(int i) const { return i == 0 ? e_.Lista0 : e_.Lista1; }
    QGroupBox* Cornice() const { return e_.Cornice; }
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
    core::ListeAffiancate e_; // available on the left, chosen on the right
};

} // namespace operators
