#pragma once
// Panel assignment to the slots of the serial lines and to the interface boards: the station's
// free panels that fit the chosen line on the left, its slots or boards on the right.
#include "links/AssegnazionePeriferiche.h"
#include "links/finestre/FinestraLinks.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace links {

class frmcollega : public QWidget {
    Q_OBJECT
public:
    ~frmcollega() override;
    static frmcollega* Mostra();
    static frmcollega* Aperta();

    void LoadListaSeriali();
    void RefreshLingua();
    void InitDim();
    QComboBox* ListaSeriali() const { return e_.Scelta; }
    QListWidget* ListaAlcune(int i) const { return i == 0 ? e_.Libere : e_.Scelte; }
    QPushButton* AggiungiButton() const { return e_.Aggiungi; }
    QPushButton* TogliButton() const { return e_.Togli; }
    QLabel* NessunaLibera() const { return nessunaLibera_; } // shown while no panel is free for the line
    static constexpr int TestoNessunaLibera = 536;
    void ClickAggiungi();
    void ClickTogli();
    void ClickRegistra();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    frmcollega();
    int Nodo() const;
    void SceltaNodo();
    void CaricaPosti();
    void CaricaLibere();
    void UpdateTogliAggiungi();

    static frmcollega* istanza_;
    AssegnazioneLinee modello_;
    ElenchiAssegnazione e_;
    QLabel* nessunaLibera_ = nullptr;
};

} // namespace links
