#include "commands/GlobaliComandi.h"

#include "commands/AlberoAutomatico.h"
#include "commands/ComandiManuali.h"
#include "commands/EditorUscite.h"
#include "commands/Esclusioni.h"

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
    ResetAlberoAutomatico();
    ResetComandiManuali();
    ResetEsclusioni();
    ResetEditorUscite();
}

} // namespace commands
