#pragma once
// The thirteen panel types: their families and the sizes of their tables. Everything that
// branches on a panel's type asks here (the families the links ask about are in
// ServiziPeriferiche.h).
#include "panels/ServiziPeriferiche.h"

namespace panels {

bool IsRuvex(int tipo); // 0, 1, 2, 4
bool IsTipo2(int tipo); // 2

int NumSettoriTipo(int tipo);     // 8 for 1, 2, 9; 32 for 7, 8; 4 for 10; else 0
int NumTelecomandiTipo(int tipo); // outputs: 256 for 7, 8; 68 for 9; 30 for 10; else 99
int NumTrasmDeviceTipo(int tipo); // transmission devices: 99 for 11; else 0
int MaxNumSensoreTipo(int tipo);  // 60 for 10; 128 for 9 and 2; 512 for 7, 8; else 99

} // namespace panels
