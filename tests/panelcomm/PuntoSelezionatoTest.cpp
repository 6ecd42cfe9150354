#include "maps/GlobaliMappe.h"
#include "panelcomm/InstradamentoComandi.h"

#include <gtest/gtest.h>

// The number of a point command: line digit, slot digit, module digit, point in two digits.
TEST(PuntoSelezionato, NumberFromTheSelectionAndRefusalsOfWhatDoesNotFit) {
    struct Caso {
        int linea, slot, punto, numero;
    };
    const Caso casi[] = {
        {1, 2, 5, 12005},   {3, 7, 99, 37099}, {1, 2, 101, 12101},
        {1, 2, 199, 12199}, {1, 2, 100, -1},                  // "100" would spill into the module digit
        {1, 2, 200, -1},    {1, 2, 0, -1},     {1, 0, 5, -1}, // no slot selected
        {10, 2, 5, -1},
    };
    for (const Caso& c : casi) {
        maps::SelezioneCorrente.Linea = c.linea;
        maps::SelezioneCorrente.Slot = c.slot;
        EXPECT_EQ(panelcomm::NumeroPuntoSelezionato(c.punto), c.numero)
            << c.linea << " " << c.slot << " " << c.punto;
    }
    maps::ResetGlobaliMappe();
    EXPECT_FALSE(panelcomm::EscludiPuntoSelezionato(1, 5)); // nothing selected: refused, nothing queued
}
