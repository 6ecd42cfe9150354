/*
 * Keeps one pointer to the installed message box and forwards each message to it; with none
 * installed, both lines go to the error log under number 0.
 */
#include "core/VistaMessaggio.h"

#include "core/Utilita.h"

namespace core {

namespace {
VistaMessaggio* vista = nullptr;
}

void MostraMessaggio(const QString& riga1, const QString& riga2, int codiceEvento) {
    if (vista) {
        vista->Mostra(riga1, riga2, codiceEvento);
        return;
    }
    LogErrore(0, QStringLiteral("message with no window: ") + riga1 + QStringLiteral(" / ") + riga2);
}

void ImpostaVistaMessaggio(VistaMessaggio* v) {
    vista = v;
}

VistaMessaggio* vistaMessaggio() {
    return vista;
}

} // namespace core
