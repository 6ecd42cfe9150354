#include "commands/ServiziComandi.h"

namespace commands {

// The automation tree, the catalogue and the macros come with their subsystem.
void CaricaAlberoAutomatico() {}
void LoadComandi() {}
void LoadListaTotaleMacro() {}
void DelMacro(int) {}

bool MostraFrmLMacro() {
    return false;
}

} // namespace commands
