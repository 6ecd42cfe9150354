#include "commands/ServiziComandi.h"

namespace commands {

// CaricaAlberoAutomatico: AlberoAutomatico.cpp; LoadComandi: CatalogoComandi.cpp; LoadListaTotaleMacro
// and DelMacro: Macro.cpp; MostraFrmLMacro: finestre/FrmLMacro.cpp.

} // namespace commands
