#pragma once
// The panels each Terminal connection sees (on a Slave Server, the link to its master): the
// station's other panels on the left, the connection's on the right, and its event filter.
#include "links/AssegnazionePeriferiche.h"
#include "links/finestre/FinestraLinks.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;

namespace links {

class frmTerminali : public QWidget {
    Q_OBJECT
public:
    ~frmTerminali() override;
    static frmTerminali* Mostra();
    static frmTerminali* Aperta();

    void RefreshLingua();
    void InitDim();
    void UpdateTogliAggiungi();
    void AddListaQuali(const VoceLista& voce);
    int Connessione() const { return connessione_; }
    QComboBox* ListaTerminali() const { return e_.Scelta; }
    QListWidget* ListaAlcune(int i) const { return i == 0 ? e_.Libere : e_.Scelte; }
    QPushButton* AggiungiButton() const { return e_.Aggiungi; }
    QPushButton* TogliButton() const { return e_.Togli; }
    QPushButton* FiltroEventiButton() const { return filtro_; }
    void ClickAggiungi();
    void ClickTogli();
    void ClickFiltroEventi();
    void ClickRegistra();
    const AssegnazioneTerminali::Esito& UltimoEsito() const { return esito_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    frmTerminali();
    void SceltaConnessione();

    static frmTerminali* istanza_;
    AssegnazioneTerminali modello_;
    AssegnazioneTerminali::Esito esito_;
    int connessione_ = -1;
    ElenchiAssegnazione e_;
    QPushButton* filtro_ = nullptr;
};

} // namespace links
