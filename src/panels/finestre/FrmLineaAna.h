/*
 * Declares the window for one line of an analog slot and the two lookups it works through. Both
 * lookups return null when a current index is out of range, so callers test the result before
 * using it.
 */
#pragma once
// One line of an analog slot: its description and the sensors of its two modules.
#include "panels/RecordPeriferica.h"
#include "panels/finestre/FinestraPeriferiche.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace panels {

class FrmLineaAna : public FinestraPeriferiche {
    Q_OBJECT
public:
    ~FrmLineaAna() override;
    static FrmLineaAna* Istanza();
    static FrmLineaAna* Mostra(QWidget* chiamante, const QString& rigaLinea);

    // c is a column, 0 or 1, and is not checked here; LoadListaSensoriSlot takes a module instead,
    // 1 or 2.
    QListWidget* ListaSensoriSlot(int c) const { return liste_[c]; }
    QCheckBox* Perzona(int c) const { return perZona_[c]; }
    QLineEdit* DescrLinea() const { return descrizione_; }
    void LoadListaSensoriSlot(int m);
    void Riattivata() override;
    void ClickAggiungi(int c);
    void ClickApri(int c);
    void ClickCancella(int c);
    void ClickContinua();

private:
    FrmLineaAna(QWidget* chiamante, const QString& rigaLinea);
    static FrmLineaAna* istanza_;
    QLineEdit* descrizione_ = nullptr;
    std::array<QListWidget*, 2> liste_{};
    std::array<QCheckBox*, 2> perZona_{};
};

RecordLinea* LineaAnaCorrente();
RecordModulo* ModuloAnaCorrente(); // module ModuloCorrente of that line

} // namespace panels
