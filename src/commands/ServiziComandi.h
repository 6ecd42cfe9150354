#pragma once
// Services of the commands and automation that the start-up and the menus call. The windows of
// this subsystem come with it: until then their Mostra... routines show nothing and return false.
#include "commands/GlobaliComandi.h"

namespace commands {

void CaricaAlberoAutomatico(); // the search tree of automatic actions from all triggers
void LoadComandi();            // the command catalogue (not called by the start-up)
void LoadListaTotaleMacro();   // the macros (not called by the start-up)
void DelMacro(int idMacro);

bool MostraFrmLMacro(); // macro list

} // namespace commands
