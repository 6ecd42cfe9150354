#include "commands/ServiziComandi.h"

namespace commands {

// The catalogue and the macros come with their windows (CaricaAlberoAutomatico: AlberoAutomatico.cpp).
void LoadComandi() {}
void LoadListaTotaleMacro() {}
void DelMacro(int) {}

bool MostraFrmLMacro() {
    return false;
}

} // namespace commands
