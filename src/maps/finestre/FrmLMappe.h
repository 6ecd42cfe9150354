#pragma once
// The map list: this station's maps by description; a new one, open one's setup, delete one
// (after the confirmation window). A station without maps has them generated first.
#include "core/finestre/FinestraLista.h"

namespace maps {

class FrmLMappe : public core::FinestraLista {
    Q_OBJECT
public:
    ~FrmLMappe() override;
    static FrmLMappe* Istanza();
    static FrmLMappe* Mostra();

    void LoadLR();
    void ClickCancella() override;
    void ClickChiudi() override;
    void ConfermaCancellazione(); // the confirmation window's Continue
    QListWidget* ListaMappe() const { return lista_; }
    int IndiceSelezionato() const { return VoceScelta(); } // the current entry's map in TabMappe, 0 none

private:
    FrmLMappe();
    bool VoceValida(int indice) const override;
    void ApriImpostazione(int indice) override;
    static FrmLMappe* istanza_;
    int daCancellare_ = 0; // IdMappa waiting for the confirmation
};

} // namespace maps
