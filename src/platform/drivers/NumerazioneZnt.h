#pragma once
// Output numbers of Zentar panels on their line. Panel type 9 has outputs 1..68: 1..36 on the
// panel, 37..68 on its expansion, which the line numbers 65..96; every other type numbers its
// outputs 1..256 as they are. Both directions live here, so the outputs handed to the driver,
// the output commands and the output events read back all agree:
//     type 9:  1..36 <-> 1..36,  37..68 <-> 65..96;  line numbers 37..64 and above 96 name no output
#include <QtGlobal>

namespace platform::drivers {

constexpr int TipoZntEspansione = 9; // the panel type whose expansion outputs are renumbered
constexpr int MaxUsciteZnt = 256;

// The line's number for output `uscita` of a panel of type `tipo`; 0 when the panel has no such
// output (and nothing is to be sent for it).
int UscitaZntSuLinea(int tipo, int uscita);
// The output of a panel of type `tipo` that the line's number `numero` names; 0 for none.
int UscitaZntDaLinea(int tipo, int numero);

} // namespace platform::drivers
