#include "commands/ServiziComandi.h"

namespace commands {

// CaricaAlberoAutomatico: AlberoAutomatico.cpp; LoadComandi: CatalogoComandi.cpp; LoadListaTotaleMacro
// and DelMacro: Macro.cpp.

bool MostraFrmLMacro() {
    return false;
}

} // namespace commands
