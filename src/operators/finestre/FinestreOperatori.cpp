/*
 * Connects the operator logic to the real windows: one view object forwards its requests to the
 * static functions of the window classes and reports a show as done when a window comes back.
 * Installing registers that object; removal closes the windows in dependency order and then
 * unregisters it.
 */
#include "operators/finestre/FinestreOperatori.h"

#include "operators/VistaOperatori.h"
#include "operators/finestre/FPassword.h"
#include "operators/finestre/FrmAlcune.h"
#include "operators/finestre/FrmConfOper.h"
#include "operators/finestre/FrmElOperatori.h"
#include "operators/finestre/FrmImpOperatori.h"
#include "operators/finestre/FrmLOperatori.h"
#include "operators/finestre/FrmNmOperatore.h"
#include "operators/finestre/frmpassw.h"

#include <QApplication>

namespace operators {

namespace {

class VistaFinestre : public VistaOperatori {
public:
    bool MostraLogin() override { return frmpassw::Mostra() != nullptr; }
    void ChiudiLogin() override { frmpassw::Chiudi(); }
    bool MostraPassword() override { return FPassword::Mostra() != nullptr; }
    void ChiudiPassword() override { FPassword::Chiudi(); }
    void Beep() override { QApplication::beep(); }
    bool MostraLOperatori() override { return FrmLOperatori::Mostra() != nullptr; }
    void RefreshLinguaLOperatori() override {
        // Istanza does not create the window, so a language change while it is closed does nothing
        // here.
        if (FrmLOperatori* f = FrmLOperatori::Istanza()) f->RefreshLingua();
    }
    bool MostraElOperatori(bool alfabetico) override { return FrmElOperatori::Mostra(alfabetico) != nullptr; }
};

VistaFinestre& Finestre() {
    static VistaFinestre v;
    return v;
}

} // namespace

void InstallaFinestreOperatori() {
    ImpostaVistaOperatori(&Finestre());
}

void TogliFinestreOperatori() {
    // Another view may have been installed since; it and the open windows are then left alone.
    if (vistaOperatori() != &Finestre()) return;
    FPassword::Chiudi();
    frmpassw::Chiudi();
    // FrmAlcune goes before FrmImpOperatori, which it re-enables as it closes.
    for (QWidget* w : std::initializer_list<QWidget*>{FrmAlcune::Istanza(), FrmImpOperatori::Istanza(),
                                                      FrmNmOperatore::Istanza(), FrmConfOper::Istanza(),
                                                      FrmElOperatori::Istanza()})
        if (w) w->close();
    // Destroyed after the others, because FrmImpOperatori and FrmConfOper reactivate this list in
    // their closeEvent.
    FrmLOperatori::Distruggi();
    ImpostaVistaOperatori(nullptr);
}

} // namespace operators
