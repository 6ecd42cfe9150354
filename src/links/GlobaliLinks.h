#pragma once
// Globals of the workstation links: the program folder and the data folder.
#include <QString>

namespace links {

extern QString PathBase; // program folder (Links.mdb, cfg.MDB ...), ends with '/'
extern QString PathDati; // data folder (eqarn.mdb, panel databases, icons/, map/), ends with '/'

void ResetGlobaliLinks();

} // namespace links
