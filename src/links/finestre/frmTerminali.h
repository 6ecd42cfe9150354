#pragma once
// The panels each Terminal connection sees (on a Slave Server, the link to its master): the
// station's other panels on the left, the connection's on the right, and its event filter.
#include "links/AssegnazionePeriferiche.h"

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
    QComboBox* ListaTerminali() const { return terminali_; }
    QListWidget* ListaAlcune(int i) const { return i == 0 ? libere_ : scelte_; }
    QPushButton* AggiungiButton() const { return aggiungi_; }
    QPushButton* TogliButton() const { return togli_; }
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
    QGroupBox *elenco0_ = nullptr, *elenco1_ = nullptr;
    QComboBox* terminali_ = nullptr;
    QListWidget *libere_ = nullptr, *scelte_ = nullptr;
    QPushButton *aggiungi_ = nullptr, *togli_ = nullptr, *filtro_ = nullptr, *registra_ = nullptr,
                *annulla_ = nullptr;
};

} // namespace links
