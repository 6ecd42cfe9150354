/*
 * Answers, from the type number alone, which family a panel belongs to and how large its tables
 * are. The functions keep no state. Each type from 0 to 12 falls in exactly one of the families
 * Ruvex, Tarvesco, Zentar, Vendrasol and Tipo12, while IsTipo2 singles out one member of Ruvex.
 */
#include "panels/TipiPeriferica.h"

namespace panels {

bool IsRuvex(int tipo) {
    return tipo == 0 || tipo == 1 || tipo == 2 || tipo == 4;
}
bool IsTipo2(int tipo) {
    return tipo == 2;
}
bool IsTarvesco(int tipo) {
    return tipo == 3 || tipo == 5 || tipo == 6;
}
bool IsZentar(int tipo) {
    return tipo >= 7 && tipo <= 10;
}
bool IsVendrasol(int tipo) {
    return tipo == 11;
}
bool IsTipo12(int tipo) {
    return tipo == 12;
}
// Has to stay in step with NumSettoriTipo, which returns a non-zero count for exactly these types.
bool HaSettori(int tipo) {
    return tipo == 1 || tipo == 2 || IsZentar(tipo);
}

int NumSettoriTipo(int tipo) {
    switch (tipo) {
    case 1:
    case 2:
    case 9:
        return 8;
    case 7:
    case 8:
        return 32;
    case 10:
        return 4;
    default:
        return 0;
    }
}

int NumTelecomandiTipo(int tipo) {
    switch (tipo) {
    case 7:
    case 8:
        return 256;
    case 9:
        return 68;
    case 10:
        return 30;
    // Numbers outside 0..12 also end here and get 99, not 0.
    default:
        return 99;
    }
}

int NumSlotTipo(int tipo) {
    switch (tipo) {
    case 3:
        return 7;
    case 5:
        return 3;
    case 6:
        return 1;
    default:
        return 0;
    }
}

int NumTrasmDeviceTipo(int tipo) {
    return IsVendrasol(tipo) ? 99 : 0;
}

int MaxNumSensoreTipo(int tipo) {
    switch (tipo) {
    case 10:
        return 60;
    case 2:
    case 9:
        return 128;
    case 7:
    case 8:
        return 512;
    default:
        return 99;
    }
}

} // namespace panels
