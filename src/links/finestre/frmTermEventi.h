#pragma once
// The event codes forwarded to one remote Terminal (its event filter): held back on the left,
// forwarded on the right. Save changes the edit copy only; frmTerminali's save stores it.
#include "core/finestre/ListeAffiancate.h"

#include <QWidget>

namespace links {

class frmTermEventi : public QWidget {
    Q_OBJECT
public:
    ~frmTermEventi() override;
    static frmTermEventi* Mostra(int connessione);
    static frmTermEventi* Aperta();

    void LoadListaQualiEventi(int connessione);
    void RefreshLingua();
    QGroupBox* Cornice() const { return e_.Cornice; }
    QListWidget* ListaAlcune(int i) const { return i == 0 ? e_.Lista0 : e_.Lista1; }
    void ClickAggiungi();
    void ClickTogli();
    void ClickRegistra();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    frmTermEventi();
    static void Sposta(QListWidget* da, QListWidget* a);

    static frmTermEventi* istanza_;
    int connessione_ = -1, nodo_ = 0, foglia_ = 0;
    core::ListeAffiancate e_; // held back on the left, forwarded on the right
};

} // namespace links
