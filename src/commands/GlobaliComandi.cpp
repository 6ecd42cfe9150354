/*
 * Brings the command state back to its start: the four flags defined here are cleared, the other
 * command parts run their own resets, and nullptr puts the default executors back, so one test's
 * services do not reach the next.
 */
#include "commands/GlobaliComandi.h"

#include "commands/AlberoAutomatico.h"
#include "commands/CatalogoComandi.h"
#include "commands/ComandiManuali.h"
#include "commands/EditorMacro.h"
#include "commands/EditorUscite.h"
#include "commands/Esclusioni.h"
#include "commands/EsecutoriComandi.h"
#include "commands/Macro.h"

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
    ResetCatalogoComandi();
    ResetMacro();
    ResetEditorMacro();
    ImpostaServiziEsecutori(nullptr);
    ResetComandiManuali();
    ResetEsclusioni();
    ResetEditorUscite();
}

} // namespace commands
