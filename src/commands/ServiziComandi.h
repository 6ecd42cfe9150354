#pragma once
// Services of the commands and automation that the start-up and the menus call, and what the
// subsystems below may use of it: the panel outputs and telecommands with their databases (the
// panel model stores them with each panel). The windows of this subsystem come with it: until
// then their Mostra... routines show nothing and return false.
#include "commands/DatabaseUscite.h"
#include "commands/SchemiComandi.h"

namespace commands {

void CaricaAlberoAutomatico(); // the search tree of automatic actions from all triggers
void LoadComandi();            // the command catalogue
void LoadListaTotaleMacro();   // the macros of this station and of the monitored ones
void DelMacro(int idMacro);

bool MostraFrmLMacro(); // macro list

} // namespace commands
