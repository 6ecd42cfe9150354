#pragma once
// The window side of the language module: the language menu, the refresh of the main and
// reception windows, the help page, minimising and restoring the monitoring windows together.
#include "core/Lingua.h"

#include <functional>

class QMenu;
class QWidget;

namespace app {

// Fills `menu` with mnuLingua1..mnuLingua10 (only the installed languages are visible,
// the current one checked); each entry calls SelezionaLinguaMenu. Object names "mnuLinguaK".
void CreaMenuLingue(QMenu* menu);
// Captions and checks of the entries made by CreaMenuLingue (called by AggiornaLingua).
void AggiornaMenuLingue(QMenu* menu);
// The current language applied to the main window, the reception window, the status bar, the
// operator list and the help window (what core::RefreshVersione does through the main window).
void AggiornaLingua();
void MostraHelp(); // shows FileHelp() in FrmHelp

// ---- minimise / restore (parameter 22 = 1 only) ----------------------------
enum class FinestraMonitor { Ricezione, Scheda, MappaBmp, MappaDwg };
// The window returns itself while it is open (RicezioneVisibile, SchedaAperta ...), else nullptr.
void RegistraFinestraMonitor(FinestraMonitor quale, std::function<QWidget*()> finestra);
void MinimizzaFinestre();
void RipristinaFinestre();

void ResetLinguaFinestre(); // tests: no monitoring window registered

} // namespace app
