#pragma once
// The event codes forwarded to one remote Terminal (its event filter): held back on the left,
// forwarded on the right. Save changes the edit copy only; frmTerminali's save stores it.
#include <QWidget>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace links {

class frmTermEventi : public QWidget {
    Q_OBJECT
public:
    ~frmTermEventi() override;
    static frmTermEventi* Mostra(int connessione);
    static frmTermEventi* Aperta();

    void LoadListaQualiEventi(int connessione);
    void RefreshLingua();
    QGroupBox* Cornice() const { return cornice_; }
    QListWidget* ListaAlcune(int i) const { return i == 0 ? trattenuti_ : inoltrati_; }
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
    QGroupBox *cornice_ = nullptr, *elenco0_ = nullptr, *elenco1_ = nullptr;
    QListWidget *trattenuti_ = nullptr, *inoltrati_ = nullptr;
    QPushButton *aggiungi_ = nullptr, *togli_ = nullptr, *registra_ = nullptr, *annulla_ = nullptr;
};

} // namespace links
