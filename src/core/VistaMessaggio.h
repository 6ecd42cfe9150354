#pragma once
// The short-lived message box (an icon and two lines, closing by itself) as the logic sees it:
// the event consumer and the line drivers show their pop-ups through it. The window side installs
// itself when the main window is made; until then a message reaches nobody's screen, so it is
// written to the error log instead of being lost.
#include <QString>

namespace core {

class VistaMessaggio {
public:
    virtual ~VistaMessaggio() = default;
    // Shows the box, or updates it when already shown; `codiceEvento` chooses the icon (0: keep it;
    // negative: none, for a message that is not an event's).
    virtual void Mostra(const QString& riga1, const QString& riga2, int codiceEvento) = 0;
};

void MostraMessaggio(const QString& riga1, const QString& riga2, int codiceEvento = 0);
void ImpostaVistaMessaggio(VistaMessaggio* v); // does not take ownership; nullptr: none
VistaMessaggio* vistaMessaggio();

} // namespace core
