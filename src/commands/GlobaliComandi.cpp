#include "commands/GlobaliComandi.h"

namespace commands {

bool ComandiAperta = false;
bool TelecomandiAperta = false;
bool RelecomandiAperta = false;
bool MultipliAperta = false;

void ResetGlobaliComandi() {
    ComandiAperta = false;
    TelecomandiAperta = false;
    RelecomandiAperta = false;
    MultipliAperta = false;
}

} // namespace commands
