#pragma once
// The macro list: this station's macros, a new one, open one's settings, delete one (after the
// confirmation window). While it is open the automation starts no shell command and moves no
// camera.
#include "core/finestre/FinestraLista.h"

namespace commands {

class FrmLMacro : public core::FinestraLista {
    Q_OBJECT
public:
    ~FrmLMacro() override;
    static FrmLMacro* Istanza();
    static FrmLMacro* Mostra();

    void LoadLR();
    void RefreshLingua();
    void ClickCancella() override;
    void ClickChiudi() override;
    QListWidget* Lista() const { return lista_; }
    int MacroSelezionata() const { return VoceScelta(); } // its position in ListaMacro; 0 none

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    FrmLMacro();
    void ApriImpostazione(int macro) override;
    static FrmLMacro* istanza_;
};

// The confirmation window's action 12: the macro chosen for deletion goes.
void ConfermaCancellazioneMacro();

} // namespace commands
