/*
 * Checks the stack of open windows with counters in place of real windows. A push records a
 * window's code and key; a window pushed with -1 takes the key of a window below, and that key is
 * written into the variable registered for its code. When a window closes, the stack uses the
 * registered callbacks to find out what is still visible and to pass on the focus. Stack and
 * registrations are shared state, so everything is reset before and after each test.
 */
#include "app/StackFinestre.h"
#include "support/ResetTotale.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace app;

namespace {

// Stands for a window: the test sets whether it is visible, and the counters tell how often the
// stack called each of its callbacks.
struct FintaFinestra {
    bool visibile = true;
    int focus = 0;
    int abilitata = 0;
    int riabilitata = 0;
};

class StackFinestreTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetTutto();
        for (int codice : {2, 3, 5, 9, 12, 13, 24})
            Registra(codice);
        // The stack keeps pointers to these members and writes keys through them. TearDown resets
        // everything while the fixture, and so the members, still exist.
        RegistraContesto(FinScheda, &KeyScheda);
        RegistraContesto(FinComandi, &KeyComandi);
        RegistraContesto(FinEsclusione, &KeyEsclusione);
        RegistraContesto(FinSelezioneMappa, &KeySelezione);
    }
    void TearDown() override { testsupport::ResetTutto(); }

    void Registra(int codice) {
        // The callbacks keep this pointer. It stays valid because adding further entries to a
        // std::map does not move the existing ones.
        FintaFinestra* f = &finestre[codice];
        FinestraStack h;
        h.Visibile = [f] { return f->visibile; };
        h.Abilita = [f] { ++f->abilitata; };
        h.DaiFocus = [f] {
            // A hidden window refuses the focus and the refusal is not counted, so focus only
            // grows when the window really took it.
            if (!f->visibile) return false;
            ++f->focus;
            return true;
        };
        h.Riabilita = [f] { ++f->riabilitata; };
        RegistraFinestra(codice, h);
    }

    // Copies the codes from the bottom of the stack to its top; positions start at 1.
    std::vector<int> Codici() const {
        std::vector<int> c;
        for (int i = 1; i <= NumeroFinestreStack(); ++i)
            c.push_back(CodiceFinestraStack(i));
        return c;
    }

    std::map<int, FintaFinestra> finestre;
    int KeyScheda = -1, KeyComandi = -1, KeyEsclusione = -1, KeySelezione = -1;
};

TEST_F(StackFinestreTest, WindowPushedWithoutKeyTakesTheKeyOfTheDataSheetBelow) {
    PushFinestraAttiva(FinPrincipale, -1);
    KeyScheda = 7;
    PushFinestraAttiva(FinScheda, 7);
    // The commands window lands at position 3, above the main window and the data sheet. Its -1
    // means "no key given", so it takes 7 from the sheet.
    PushFinestraAttiva(FinComandi, -1);

    EXPECT_EQ(KeyComandi, 7);
    EXPECT_EQ(ContestoFinestraStack(3), 7);
    EXPECT_EQ(GetElementoFinestra(), 7);
    EXPECT_EQ(GetContestoFinestraTop(), 7);
    EXPECT_EQ(GetPosizioneContestoTop(), 3);
}

TEST_F(StackFinestreTest, PushedWindowIgnoresItsOwnLeftoverKey) {
    KeyComandi = 12; // what the commands window was about the last time it was open
    PushFinestraAttiva(FinPrincipale, -1);
    KeyScheda = 7;
    PushFinestraAttiva(FinScheda, 7);
    PushFinestraAttiva(FinComandi, -1);

    EXPECT_EQ(KeyComandi, 7);
    EXPECT_EQ(ContestoFinestraStack(3), 7);
}

TEST_F(StackFinestreTest, WithoutAnyKeyBelowThePushedWindowGetsMinusOne) {
    KeyComandi = 12;
    PushFinestraAttiva(FinPrincipale, -1);
    PushFinestraAttiva(FinComandi, -1);
    // The leftover 12 is overwritten with -1 although nothing below offers a key; keeping it would
    // point the window at an old element.
    EXPECT_EQ(KeyComandi, -1);
    EXPECT_EQ(GetPosizioneContestoTop(), -1);
}

TEST_F(StackFinestreTest, MapWindowClearsTheSelectionKey) {
    KeySelezione = 4;
    PushFinestraAttiva(FinPrincipale, -1);
    KeyScheda = 9;
    PushFinestraAttiva(FinScheda, 9);
    PushFinestraAttiva(FinMappaBmp, -1);
    // The two keys go separate ways: the map's own entry takes 9 from the data sheet, while the
    // selection key drops from 4 to -1.
    EXPECT_EQ(ContestoFinestraStack(3), 9);
    EXPECT_EQ(KeySelezione, -1);
}

TEST_F(StackFinestreTest, ClosingTopWindowDropsHiddenWindowBelowAndFocusesTheNextVisible) {
    PushFinestraAttiva(FinPrincipale, -1);
    PushFinestraAttiva(FinComandi, -1);
    PushFinestraAttiva(FinEsclusione, -1);
    finestre[FinComandi].visibile = false;

    // Three entries become one: the closing window goes, the hidden commands window below it is
    // dropped too, and the main window takes the focus.
    RiattivaFinestraSotto(FinEsclusione);

    EXPECT_EQ(Codici(), (std::vector<int>{FinPrincipale}));
    EXPECT_EQ(finestre[FinPrincipale].focus, 1);
    EXPECT_EQ(finestre[FinComandi].focus, 0);
    // popped slots are overwritten, the capacity stays
    EXPECT_EQ(CapacitaStackFinestre(), 3);
    EXPECT_EQ(CodiceFinestraStack(2), -1);
}

TEST_F(StackFinestreTest, HiddenReceptionWindowStaysOnTheStackWithoutFocus) {
    PushFinestraAttiva(FinPrincipale, -1);
    PushFinestraAttiva(FinRicezione, -1);
    PushFinestraAttiva(FinClickSensore, -1);
    finestre[FinRicezione].visibile = false;

    // Unlike the hidden commands window in the test before, the reception window keeps its place:
    // it is enabled, but takes no focus.
    RiattivaFinestraSotto(FinClickSensore);

    EXPECT_EQ(Codici(), (std::vector<int>{FinPrincipale, FinRicezione}));
    EXPECT_EQ(finestre[FinRicezione].abilitata, 1);
    EXPECT_EQ(finestre[FinRicezione].focus, 0);
}

TEST_F(StackFinestreTest, WindowClosingWhileNotOnTopRemovesOnlyItself) {
    PushFinestraAttiva(FinPrincipale, -1);
    KeyScheda = 5;
    PushFinestraAttiva(FinScheda, 5);
    PushFinestraAttiva(FinComandi, -1);

    // The data sheet sits at position 2 of 3. Only its entry goes, and the focus is given to the
    // window on top, not to the one beneath it.
    RiattivaFinestraSotto(FinScheda);

    EXPECT_EQ(Codici(), (std::vector<int>{FinPrincipale, FinComandi}));
    EXPECT_EQ(finestre[FinComandi].focus, 1);
    EXPECT_EQ(finestre[FinPrincipale].focus, 0);
}

TEST_F(StackFinestreTest, SameWindowTwiceRemovesTheTopmostEntryOfItsCode) {
    PushFinestraAttiva(FinPrincipale, -1);
    PushFinestraAttiva(FinComandi, -1);
    PushFinestraAttiva(FinScheda, 3);
    PushFinestraAttiva(FinComandi, -1);

    // The commands window is at positions 2 and 4. Closing it removes the one at 4 and leaves the
    // older entry below the data sheet.
    RiattivaFinestraSotto(FinComandi);

    EXPECT_EQ(Codici(), (std::vector<int>{FinPrincipale, FinComandi, FinScheda}));
}

TEST_F(StackFinestreTest, UnregisteredWindowCannotTakeTheFocusAndIsDropped) {
    PushFinestraAttiva(FinPrincipale, -1);
    PushFinestraAttiva(FinPassword, -1); // no window registered for code 17
    // Without callbacks there is nothing to focus, so the entry is removed and the turn passes to
    // the main window.
    RiattivaFinestraTop();
    EXPECT_EQ(Codici(), (std::vector<int>{FinPrincipale}));
    EXPECT_EQ(finestre[FinPrincipale].focus, 1);
}

TEST_F(StackFinestreTest, MapWindowOnTopIsReenabledAndFocused) {
    PushFinestraAttiva(FinPrincipale, -1);
    PushFinestraAttiva(FinMappaBmp, -1);
    RiattivaFinestraTop();
    EXPECT_EQ(finestre[FinMappaBmp].riabilitata, 1);
    EXPECT_EQ(finestre[FinMappaBmp].focus, 1);
}

TEST_F(StackFinestreTest, EmptyStackDoesNothing) {
    // None of these calls may fail with nothing on the stack, and the element query answers -1.
    PopFinestraAttiva();
    RiattivaFinestraTop();
    RiattivaFinestraSotto(FinComandi);
    EXPECT_EQ(NumeroFinestreStack(), 0);
    EXPECT_EQ(GetElementoFinestra(), -1);
}

} // namespace

TEST_F(StackFinestreTest, MultiplePanelWindowKeepsItsKeyInKeyMultipli) {
    int keyMultipli = -1;
    RegistraContesto(FinKeyMultipli, &keyMultipli);
    PushFinestraAttiva(FinPrincipale, -1);
    KeyScheda = 4;
    PushFinestraAttiva(FinScheda, 4);
    PushFinestraAttiva(FinMultipli, -1); // the window's code, 11, fills the key of code 18
    EXPECT_EQ(keyMultipli, 4);
    // The variable is changed after the push, and the next window gets 9, not the 4 it was pushed
    // with: the search below reads the registered variable as it is now.
    keyMultipli = 9;
    PushFinestraAttiva(FinComandi, -1);
    EXPECT_EQ(KeyComandi, 9);
    ResetStackFinestre();
}
