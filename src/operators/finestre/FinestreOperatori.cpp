#include "operators/finestre/FinestreOperatori.h"

#include "operators/VistaOperatori.h"
#include "operators/finestre/FPassword.h"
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
    if (vistaOperatori() != &Finestre()) return;
    FPassword::Chiudi();
    frmpassw::Chiudi();
    ImpostaVistaOperatori(nullptr);
}

} // namespace operators
