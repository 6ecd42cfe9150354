/*
 * Registers the command windows and the panel pop-ups on the window stack, each under its code
 * with a function that looks the window up when called, and takes them off again. Two windows also
 * hand over the address of their key variable. Removal mirrors installation: the codes leave the
 * stack first, then the windows still there are deleted.
 */
#include "app/ComandiShell.h"

#include "app/StackFinestre.h"
#include "commands/Multipli.h"
#include "commands/Relecomandi.h"
#include "commands/finestre/FrmMultipli.h"
#include "commands/finestre/FrmRelecomandi.h"
#include "events/PopupPeriferica.h"
#include "events/finestre/FinestrePopup.h"
#include "events/finestre/FrmRicezione.h"

#include <QWidget>

namespace app {

namespace {
// One list for both directions, so a code added here is registered, unregistered and deleted
// alike.
constexpr int Popup[] = {FinClickDestro, FinClickRele, FinClickSensore, FinClickPeriferica};
}

void InstallaComandiShell() {
    // Its key stays the operator's selection: a push of the window does not change it.
    RegistraFinestra(FinRicezione,
                     std::function<QWidget*()>([]() -> QWidget* { return events::FrmRicezione::Aperta(); }));
    RegistraFinestra(FinRelecomandi, std::function<QWidget*()>([]() -> QWidget* {
                         return commands::FrmRelecomandi::Istanza();
                     }),
                     &commands::KeyRelecomandi);
    RegistraFinestra(FinMultipli,
                     std::function<QWidget*()>([]() -> QWidget* { return commands::FrmMultipli::Aperta(); }),
                     &commands::KeyMultipli);
    // The code is captured by value, because the stored function outlives the loop variable.
    for (int codice : Popup)
        RegistraFinestra(codice, std::function<QWidget*()>([codice] { return events::PopupAperto(codice); }));
    RegistraContesto(FinClickDestro, &events::KeyClickDestro);
}

void TogliComandiShell() {
    for (int codice : {int(FinRicezione), int(FinRelecomandi), int(FinMultipli)})
        TogliFinestra(codice);
    for (int codice : Popup)
        TogliFinestra(codice);
    // Deleting a null pointer does nothing, so windows that are not open need no test.
    delete commands::FrmMultipli::Aperta();
    delete commands::FrmRelecomandi::Istanza();
    for (int codice : Popup)
        delete events::PopupAperto(codice);
}

} // namespace app
