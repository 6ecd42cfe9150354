#pragma once
// What the connection windows of a node or leaf share: the node picture and caption at the top,
// the grid of connections, a row of buttons (enable, disable, what the window adds, close on the
// right), one window open at a time, and the main window enabled again on closing.
#include "links/StatoConnessioni.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace links {

class GrigliaConnessi;

class FinestraConnessione : public QWidget {
public:
    ~FinestraConnessione() override;

    virtual void LoadGridConnessi() = 0;
    virtual void ClearGridConnessi(); // grid emptied, every button but close hidden
    virtual void RefreshLingua();
    int Nodo() const { return nodo_; }
    GrigliaConnessi* Griglia() const { return griglia_; }
    QPushButton* Abilita() const { return abilita_; }
    QPushButton* Disabilita() const { return disabilita_; }
    QLabel* Didascalia() const { return didascalia_; }

protected:
    // `aperta` is the class's own open-window pointer, cleared when this window closes or goes.
    // With `conGriglia` false the window inserts its own grids below the caption.
    FinestraConnessione(const char* nome, FinestraConnessione** aperta, bool conGriglia = true);
    QPushButton* NuovoPulsante(const char* nome); // in the button row, before the close button
    void MostraIntestazione(const VistaConnessione& v);
    void Apri(); // texts, grid reloaded, centred and brought to the front
    void closeEvent(QCloseEvent* e) override;

    int nodo_ = 0;
    QVBoxLayout* corpo_ = nullptr;
    GrigliaConnessi* griglia_ = nullptr;
    QPushButton *abilita_ = nullptr, *disabilita_ = nullptr, *chiudi_ = nullptr;

private:
    FinestraConnessione** aperta_;
    QLabel *immagine_ = nullptr, *didascalia_ = nullptr;
    QHBoxLayout* pulsanti_ = nullptr;
};

} // namespace links
