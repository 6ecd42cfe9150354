/*
 * One window edits one sector at a time: Mostra replaces the window already open, and
 * ClickRegistra writes the fields back to the PerEdit record they were read from.
 */
#pragma once
// The settings of one sector of the edited panel: description, enabled, notes, usage code.
#include "panels/finestre/FinestraPeriferiche.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace panels {

class FrmImpSettore : public FinestraPeriferiche {
    Q_OBJECT
public:
    ~FrmImpSettore() override;
    static FrmImpSettore* Istanza();
    static FrmImpSettore* Mostra(QWidget* chiamante, int settore);
    QLineEdit* Descrizione() const { return descrizione_; }
    QLineEdit* CodiceUso() const { return codiceUso_; }
    QCheckBox* Abilitato() const { return abilitato_; }
    QGroupBox* CorniceCodiceUso() const { return frmCodiceUso_; }
    QLabel* RigaMessaggio() const { return riga_; }
    void ClickRegistra();

private:
    FrmImpSettore(QWidget* chiamante, int settore);
    // The open window, or null; the destructor resets it only if it still points to the window
    // being destroyed.
    static FrmImpSettore* istanza_;
    // Index into PerEdit.Settori, counted from 1 and fixed at construction.
    int settore_ = 1;
    QLabel *testata_ = nullptr, *riga_ = nullptr;
    QGroupBox* frmCodiceUso_ = nullptr;
    QLineEdit *descrizione_ = nullptr, *codiceUso_ = nullptr;
    QCheckBox* abilitato_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
};

} // namespace panels
