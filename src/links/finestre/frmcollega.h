#pragma once
// Panel assignment to the slots of the serial lines and to the interface boards: the station's
// free panels that fit the chosen line on the left, its slots or boards on the right.
#include "links/AssegnazionePeriferiche.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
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
    QComboBox* ListaSeriali() const { return seriali_; }
    QListWidget* ListaAlcune(int i) const { return i == 0 ? libere_ : posti_; }
    QPushButton* AggiungiButton() const { return aggiungi_; }
    QPushButton* TogliButton() const { return togli_; }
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
    QGroupBox *elenco0_ = nullptr, *elenco1_ = nullptr;
    QComboBox* seriali_ = nullptr;
    QListWidget *libere_ = nullptr, *posti_ = nullptr;
    QPushButton *aggiungi_ = nullptr, *togli_ = nullptr, *registra_ = nullptr, *annulla_ = nullptr;
};

} // namespace links
