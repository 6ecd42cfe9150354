// The message pop-up of the RVX line driver (an area or an answer missing seven times in a row).
#include "core/VistaMessaggio.h"
#include "panelcomm/ServiziRvx.h"

namespace panelcomm {

void ServiziRvx::MostraAvviso(const QString& riga1, const QString& riga2) {
    core::MostraMessaggio(riga1, riga2);
}

} // namespace panelcomm
