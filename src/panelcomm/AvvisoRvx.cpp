// The message pop-up of the RVX line driver (an area or an answer missing seven times in a row):
// the one service of ServiziRvx that shows a window, kept apart from the logic files.
#include "core/frmMsg.h"
#include "panelcomm/ServiziRvx.h"

namespace panelcomm {

void ServiziRvx::MostraAvviso(const QString& riga1, const QString& riga2) {
    core::frmMsg& m = core::frmMsg::Istanza();
    m.SetLabel1(riga1);
    m.SetLabel2(riga2);
    m.show();
}

} // namespace panelcomm
