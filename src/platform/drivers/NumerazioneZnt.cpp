#include "platform/drivers/NumerazioneZnt.h"

namespace platform::drivers {
namespace {
constexpr int kSulPannello = 36; // type 9: outputs on the panel itself
constexpr int kUltima = 68;      // type 9: last output of the expansion
constexpr int kSpostamento = 28; // type 9: expansion output 37 is line number 65
} // namespace

int UscitaZntSuLinea(int tipo, int uscita) {
    if (tipo != TipoZntEspansione) return uscita >= 1 && uscita <= MaxUsciteZnt ? uscita : 0;
    if (uscita >= 1 && uscita <= kSulPannello) return uscita;
    if (uscita > kSulPannello && uscita <= kUltima) return uscita + kSpostamento;
    return 0;
}

int UscitaZntDaLinea(int tipo, int numero) {
    if (tipo != TipoZntEspansione) return numero >= 1 && numero <= MaxUsciteZnt ? numero : 0;
    if (numero >= 1 && numero <= kSulPannello) return numero;
    if (numero > kSulPannello + kSpostamento && numero <= kUltima + kSpostamento)
        return numero - kSpostamento;
    return 0;
}

} // namespace platform::drivers
