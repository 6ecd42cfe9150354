/*
 * Form over a ModuloOperatore: Carica spreads the record over arrays of controls indexed by field,
 * right or category number, and Modulo gathers it again. The three page builders fill those arrays
 * in the constructor, so the accessors below can be used as soon as a window exists.
 */
#pragma once
// The settings of one operator in five tabs: personal data, password and key; access rights;
// panel command levels; camera levels; Zentar levels. Nothing is stored before Save.
#include "operators/AmministrazioneOperatori.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace operators {

class FrmImpOperatori : public QWidget {
    Q_OBJECT
public:
    ~FrmImpOperatori() override;
    static FrmImpOperatori* Istanza();
    static FrmImpOperatori* Mostra(); // on NuovoOperatore / CodOperatoreScelto
    static void Riattiva();           // the selection window closed

    QTabWidget* SSTab1() const { return tab_; }
    // Like the other indexed accessors, it does no range check: the number must be below the size
    // of its array.
    QLineEdit* Descrizione(int i) const { return descrizione_[static_cast<size_t>(i)]; }
    QCheckBox* Accesso(int n) const { return accesso_[static_cast<size_t>(n)]; }
    QCheckBox* Nessuna(int i) const { return nessuna_[static_cast<size_t>(i)]; }
    QCheckBox* Tutte(int i) const { return tutte_[static_cast<size_t>(i)]; }
    QCheckBox* SoloConPassword(int i) const { return soloPassword_[static_cast<size_t>(i)]; }
    QPushButton* Alcune(int i) const { return alcune_[static_cast<size_t>(i)]; }
    QGroupBox* LivelloComandi(int i) const { return livello_[static_cast<size_t>(i)]; }
    QPushButton* RegistraOperatoreButton() const { return registra_; }
    QLabel* PanelOperatori() const { return pannello_; }
    QLabel* MotivoRegistra() const { return motivo_; }
    QPushButton* ReadSerialKey() const { return leggiChiave_; }
    ModuloOperatore Modulo() const; // the boxes as they stand

    void ClickRegistra();
    void ClickChiudi();
    void ClickReadSerialKey();
    void ClickAlcune(int i);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    FrmImpOperatori();
    QWidget* PaginaDati();
    QWidget* PaginaAccessi();
    QWidget* PaginaCategorie(int da, int a);
    void Carica();
    // Enables or disables the Alcune button of category i from the current boxes.
    void AggiornaCategoria(int i);
    // Enables Save or shows the reason against it.
    void AggiornaRegistra();

    static FrmImpOperatori* istanza_;
    QLabel* pannello_ = nullptr;
    QLabel* motivo_ = nullptr; // why Save is disabled
    QTabWidget* tab_ = nullptr;
    QPushButton *registra_ = nullptr, *chiudi_ = nullptr, *leggiChiave_ = nullptr;
    std::array<QLineEdit*, NumDescrizioni> descrizione_{};
    std::array<QCheckBox*, NumAccessi> accesso_{};
    // For one category, nessuna_ and tutte_ are not both checked once their handlers have run;
    // soloPassword_ is independent of them.
    std::array<QCheckBox*, NumCategorie> nessuna_{}, tutte_{}, soloPassword_{};
    std::array<QPushButton*, NumCategorie> alcune_{};
    std::array<QGroupBox*, NumCategorie> livello_{};
    // The record as Carica read it. Edits do not touch it; Modulo lays the boxes over a copy.
    ModuloOperatore caricato_;
};

} // namespace operators
