#pragma once
// The thirteen panel types: their families and the sizes of their tables. Everything that
// branches on a panel's type asks here.
namespace panels {

constexpr int NumTipiPeriferica = 13; // types 0..12

bool IsRuvex(int tipo);     // 0, 1, 2, 4
bool IsTipo2(int tipo);     // 2
bool IsTarvesco(int tipo);  // 3, 5, 6: slot-based panels
bool IsZentar(int tipo);    // 7..10
bool IsVendrasol(int tipo); // 11: zone-list panels
bool IsTipo12(int tipo);    // 12: radio receivers
bool HaSettori(int tipo);   // 1, 2, 7..10

int NumSettoriTipo(int tipo);     // 8 for 1, 2, 9; 32 for 7, 8; 4 for 10; else 0
int NumTelecomandiTipo(int tipo); // outputs: 256 for 7, 8; 68 for 9; 30 for 10; else 99
int NumSlotTipo(int tipo);        // 7 for 3; 3 for 5; 1 for 6; else 0
int NumTrasmDeviceTipo(int tipo); // transmission devices: 99 for 11; else 0
int MaxNumSensoreTipo(int tipo);  // 60 for 10; 128 for 9 and 2; 512 for 7, 8; else 99

} // namespace panels
