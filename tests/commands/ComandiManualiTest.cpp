// The panel command window's buttons (visibility and enabling by family, type and state; one
// category per button, checked again on click; the password actions), the telecommand window
// and the exclusion windows, each against the strings they leave on the panel's line.
#include "AmbienteComandiManuali.h"
#include "commands/Multipli.h"

#include <set>
#include <tuple>
#include <utility>

using namespace commands;
using testcomandi::AmbienteComandiManuali;

namespace {

// Turns the button array into sets of indices, so one comparison catches a missing button as well
// as an extra one, and a failed expectation prints the indices that differ.
class ComandiManuali : public AmbienteComandiManuali {
protected:
    static std::set<int> Visibili(const BottoniComandi& b) {
        std::set<int> s;
        for (int i = 0; i < NumBottoniComandi; ++i)
            if (b[static_cast<size_t>(i)].Visibile) s.insert(i);
        return s;
    }
    static std::set<int> Abilitati(const BottoniComandi& b) {
        std::set<int> s;
        for (int i = 0; i < NumBottoniComandi; ++i)
            if (b[static_cast<size_t>(i)].Abilitato) s.insert(i);
        return s;
    }
    // Gives the closed range from primo to ultimo merged with altri, which is taken by value so
    // the caller's set stays as it was. Da(0, 6, {9, 18}) is 0 to 6 plus 9 and 18; a primo above
    // ultimo gives altri alone.
    static std::set<int> Da(int primo, int ultimo, std::set<int> altri = {}) {
        for (int i = primo; i <= ultimo; ++i)
            altri.insert(i);
        return altri;
    }
    // The command window opened on a fresh panel of `tipo`.
    int Apri(int tipo, int sensori = 0) {
        // The 5 and the 1 are the panel code and the sector that the level 2 test names in its
        // selected entry. Change them here and that entry no longer fits the panel.
        const int key = Pannello(tipo, 5, 1, sensori);
        CaricaComandi(key);
        return key;
    }
};

// Each case compares the whole visible set and the whole enabled set. A button that is shown but
// blocked, as 4 and 5 are while a type 1 panel is armed, is therefore told apart from one that is
// not shown at all.
TEST_F(ComandiManuali, ButtonsShownAndEnabledByFamilyTypeAndState) {
    struct Caso {
        const char* perche;
        int tipo;
        // An initializer_list only refers to its array. The arrays live as long as casi because
        // Caso is an aggregate initialised with braces; with a constructor in Caso they would be
        // gone before the loop reads them.
        std::initializer_list<int> codici;
        bool rele, rele1, rele2;
        std::set<int> visibili, abilitati;
    };
    // The eight buttons of this family that need no output. The rows below add 18 when rele is
    // set, and 13 and 14 when rele1 and rele2 are both set.
    const std::set<int> ruvex{0, 1, 2, 3, 4, 5, 6, 9};
    // Expected sets are written out in full instead of being derived from one another. With event
    // 115 on type 1 the enabled set is ruvex less 4 and 5, while on type 2 it is ruvex less 4
    // only. With 17 or 42 the enabled set is empty although the buttons stay visible.
    const Caso casi[] = {
        {"a Ruvex panel at rest", 1, {}, false, false, false, ruvex, ruvex},
        {"armed (115): no siren test, no exclusion",
         1,
         {115},
         false,
         false,
         false,
         ruvex,
         {0, 1, 2, 3, 6, 9}},
        {"armed type 2 still excludes", 2, {115}, false, false, false, ruvex, {0, 1, 2, 3, 5, 6, 9}},
        {"not ready (2): no arming", 4, {2}, false, false, false, ruvex, {0, 4, 5, 9}},
        {"programming (17) blocks every command", 1, {17}, true, false, false, Da(0, 6, {9, 18}), {}},
        {"maintenance (42) blocks every command", 0, {42}, false, true, true, Da(0, 6, {9, 13, 14}), {}},
        {"the panel's outputs",
         1,
         {},
         true,
         true,
         true,
         Da(0, 6, {9, 13, 14, 18}),
         Da(0, 6, {9, 13, 14, 18})},
        {"Tarvesco", 3, {}, true, false, false, {11, 12, 15, 16, 17, 18}, {11, 12, 15, 16, 17, 18}},
        {"Zentar without states", 7, {}, false, false, false, Da(19, 27), Da(19, 23)},
        {"Zentar: 19 gives 25, 22 gives 24", 8, {19, 22}, false, false, false, Da(19, 27), Da(19, 25)},
        {"Zentar: 115 gives 26, 113 gives 27",
         10,
         {115, 113},
         true,
         false,
         false,
         Da(18, 27),
         Da(18, 23, {26, 27})},
        {"Zentar: 111 gives 27 too", 9, {111}, false, false, false, Da(19, 27), Da(19, 23, {27})},
        {"Vendrasol: no button 18, 32 to 34 usable", 11, {}, true, false, false, Da(28, 34), Da(28, 34)},
        {"type 12: only 0 and 12", 12, {}, true, true, true, {0, 12}, {0, 12}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.perche);
        const int key = Pannello(c.tipo);
        panels::RecordPeriferica& p = PerKey(key);
        p.AbilitaReleCentrale = c.rele;
        p.AbilitaReleCentrale1 = c.rele1;
        p.AbilitaReleCentrale2 = c.rele2;
        // Output flags and events have to be in place before SetBottoniComandi, which works out
        // the array from the panel's state at the moment of the call.
        Attiva(key, c.codici);
        const BottoniComandi b = SetBottoniComandi(key);
        EXPECT_EQ(Visibili(b), c.visibili);
        EXPECT_EQ(Abilitati(b), c.abilitati);
    }
    // Testo is a number here, not a string. It is filled in even for a button the family does not
    // show: button 0 is outside the Zentar set of the table above and still carries 247.
    const int vendrasol = Pannello(11), zentar = Pannello(7);
    EXPECT_EQ(SetBottoniComandi(vendrasol)[32].Testo, 634);
    EXPECT_EQ(SetBottoniComandi(zentar)[18].Testo, 557);
    EXPECT_EQ(SetBottoniComandi(zentar)[0].Testo, 247);
    EXPECT_TRUE(Abilitati(SetBottoniComandi(-1)).empty()) << "no key: nothing";
}

// The buttons of one panel do not carry over to the next: a blocked panel after one at rest.
TEST_F(ComandiManuali, StatesAreSetAnewForEveryPanel) {
    // The first panel sets the buttons going with all eight enabled, so anything left over from it
    // would show up as an enabled button on the second one.
    const int libera = Apri(1);
    EXPECT_EQ(Abilitati(SetBottoniComandi(libera)).size(), 8u);
    const int bloccata = Pannello(1, 6);
    Attiva(bloccata, {17});
    // ClickComando takes no key and acts on the panel the window was last opened on, so the window
    // must be moved to the blocked panel before the click. KeyComandi then names that panel.
    CaricaComandi(bloccata);
    EXPECT_TRUE(Abilitati(SetBottoniComandi(KeyComandi)).empty());
    EXPECT_EQ(ClickComando(1), EsitoComando::Rifiutato);
    EXPECT_TRUE(finestre.Chiamate.filter("Esegui").isEmpty());
}

// One category per button: taking that category away, and only that one, disables the button;
// level 2 enables it through the panel's selected entry.
TEST_F(ComandiManuali, EachButtonHangsOnItsOwnCategory) {
    // Checks the mapping twice: first CategoriaBottone against a table, then the enabling of the
    // buttons against CategoriaBottone itself. The table is what keeps the second part from
    // agreeing with a wrong mapping.
    struct Atteso {
        int bottone, tipo, categoria;
    };
    // The category depends on the type as well as on the button: 18 belongs to category 3 on types
    // 1 and 3 but to 13 on type 7.
    const Atteso attesi[] = {{0, 1, 1},   {1, 1, 2},   {4, 1, 0},   {5, 1, 0},  {9, 1, 0},   {11, 3, 4},
                             {12, 3, 5},  {12, 12, 5}, {13, 1, 3},  {18, 1, 3}, {18, 3, 3},  {18, 7, 13},
                             {19, 7, 0},  {23, 7, 1},  {24, 7, 12}, {27, 7, 9}, {28, 11, 3}, {31, 11, 5},
                             {32, 11, 3}, {33, 11, 0}, {34, 11, 5}, {17, 3, 0}};
    for (const Atteso& a : attesi)
        EXPECT_EQ(CategoriaBottone(a.bottone, a.tipo), a.categoria) << a.bottone << " on type " << a.tipo;

    // One type for each family: Ruvex, Tarvesco, Zentar and Vendrasol.
    for (int tipo : {1, 3, 7, 11}) {
        const int key = Pannello(tipo);
        panels::RecordPeriferica& p = PerKey(key);
        p.AbilitaReleCentrale = p.AbilitaReleCentrale1 = p.AbilitaReleCentrale2 = true;
        // These events bring in the buttons that depend on a state: on type 7, 19 enables 25, 22
        // enables 24, 115 enables 26 and 113 enables 27. On type 1 the same 115 disables 4 and 5,
        // so the loop passes over them and only the table above covers their category.
        Attiva(key, {19, 22, 113, 115});
        // For type 11 event 115 is cleared again before tutti is taken, so the reference and the
        // arrays compared with it are worked out in the same state.
        if (tipo == 11) panelcomm::ListaCentraliOnLine[key].StatoEvento[115] = false;
        operators::OperatoreCorrente.Livello.fill(1);
        // The reference with every category granted. A button that is disabled even here depends
        // on something other than rights and can prove nothing about its category, so the inner
        // loop skips it.
        const BottoniComandi tutti = SetBottoniComandi(key);
        for (int categoria = 0; categoria < operators::NumCategorie; ++categoria) {
            // Levels are refilled on every round so that exactly one category is at 0. Otherwise
            // the categories of earlier rounds would stay denied and their buttons would fail the
            // comparison.
            operators::OperatoreCorrente.Livello.fill(1);
            operators::OperatoreCorrente.Livello[static_cast<size_t>(categoria)] = 0;
            const BottoniComandi b = SetBottoniComandi(key);
            for (int i = 0; i < NumBottoniComandi; ++i) {
                if (!tutti[static_cast<size_t>(i)].Abilitato) continue;
                // One comparison covers both directions. With category 3 denied on type 1, button
                // 13 must go off, while button 1, which belongs to category 2, must stay on.
                EXPECT_EQ(b[static_cast<size_t>(i)].Abilitato, CategoriaBottone(i, tipo) != categoria)
                    << "button " << i << " type " << tipo << " category " << categoria;
            }
        }
    }

    // Level 2: the selected entry of the panel decides.
    const int key = Apri(1);
    // With level 2 in every category the levels no longer tell the categories apart, so the result
    // can only come from the entry below.
    operators::OperatoreCorrente.Livello.fill(2);
    operators::RecordAlcune voce;
    voce.ServId = 1;
    voce.CodPeriferica = 5;
    voce.Settore = 1;
    // Flag is indexed by category. Only category 2 is set, which leaves 1, 2, 3 and 6; button 0
    // (category 1) and buttons 4, 5 and 9 (category 0) drop out.
    voce.Flag[2] = true;
    operators::OperatoreCorrente.Alcune = {voce};
    CaricaComandi(key);
    EXPECT_EQ(Abilitati(SetBottoniComandi(key)), (std::set<int>{1, 2, 3, 6}));
}

// Buttons 11 and 12 of a Tarvesco panel run commands 1041 and 1042, which categories 4 and 5 guard:
// each button is enabled, checked on the click and asks the password by its own command's category,
// so an operator denied one of the two commands is never let through by the rights of the other.
TEST_F(ComandiManuali, TarvescoButtons11And12KeepTheCategoryOfTheirOwnCommand) {
    // The two rows mirror each other, so a mapping that swapped the categories of 11 and 12, or
    // gave both the same one, fails in at least one row.
    const struct {
        int negata;     // the category taken away
        int abilitato;  // the button still enabled
        int disabilito; // the button disabled and refused
    } casi[] = {{4, 12, 11}, {5, 11, 12}};
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << "category " << c.negata << " denied");
        operators::OperatoreCorrente.Livello.fill(1);
        operators::OperatoreCorrente.Livello[static_cast<size_t>(c.negata)] = 0;
        // No category asks the password here, so the result of the click depends on the denied
        // category alone.
        operators::OperatoreCorrente.SoloConPassword.fill(0);
        const int key = Pannello(3);
        CaricaComandi(key);
        const BottoniComandi b = SetBottoniComandi(key);
        EXPECT_TRUE(b[static_cast<size_t>(c.abilitato)].Abilitato);
        EXPECT_FALSE(b[static_cast<size_t>(c.disabilito)].Abilitato);
        // Cleared after the window has opened, so the search for "Esegui" sees only what the click
        // does.
        finestre.Chiamate.clear();
        EXPECT_EQ(ClickComando(c.disabilito), EsitoComando::Rifiutato);
        EXPECT_TRUE(finestre.Chiamate.filter("Esegui").isEmpty());
    }
    // The password of category 4 is asked by button 11 only, that of category 5 by button 12 only.
    for (const auto& [categoria, chiede, non] : {std::tuple{4, 11, 12}, std::tuple{5, 12, 11}}) {
        SCOPED_TRACE(testing::Message() << "password of category " << categoria);
        operators::OperatoreCorrente.Livello.fill(1);
        operators::OperatoreCorrente.SoloConPassword.fill(0);
        // A nonzero entry makes its category ask the password; the fill with 0 just before
        // switches off the one set in the previous round.
        operators::OperatoreCorrente.SoloConPassword[static_cast<size_t>(categoria)] = -1;
        for (const auto& [bottone, esito] :
             {std::pair{chiede, EsitoComando::Password}, std::pair{non, EsitoComando::Eseguito}}) {
            // A new panel and a newly opened window for every click, because a click that runs its
            // command or asks the password closes the window.
            const int key = Pannello(3);
            CaricaComandi(key);
            // The counter adds up over the test, so it is zeroed to count this click alone.
            password.Mostrata = 0;
            EXPECT_EQ(ClickComando(bottone), esito) << "button " << bottone;
            EXPECT_EQ(password.Mostrata, esito == EsitoComando::Password ? 1 : 0) << "button " << bottone;
        }
    }
}

// A click checks the category again: rights taken away after the window opened refuse it.
TEST_F(ComandiManuali, AClickChecksTheCategoryAgain) {
    const int key = Apri(1);
    // Changed after Apri, so the window was built with button 1 still enabled and only a check
    // made at the click can refuse it. Category 2 guards button 1 but not button 0, which still
    // runs below.
    operators::OperatoreCorrente.Livello[2] = 0;
    EXPECT_EQ(ClickComando(1), EsitoComando::Rifiutato);
    EXPECT_EQ(dialoghi.Beep_, 1);
    EXPECT_TRUE(ComandiAperta) << "a refused click leaves the window open";
    // The refusal also refreshes the window.
    EXPECT_TRUE(finestre.Chiamate.contains("Aggiorna"));
    EXPECT_TRUE(finestre.Chiamate.filter("Esegui").isEmpty());
    // Works without opening the window again, which shows that the refused click left it usable.
    EXPECT_EQ(ClickComando(0), EsitoComando::Eseguito);
    EXPECT_TRUE(finestre.Chiamate.contains(QStringLiteral("Esegui(1000,%1)").arg(key)));
    EXPECT_EQ(ClickComando(7), EsitoComando::Rifiutato) << "a button that is never shown";
}

// What each button does, run at once or held by the password window with its AzioneComando.
TEST_F(ComandiManuali, ButtonActionsAndThePasswordActions) {
    struct Caso {
        int bottone, tipo;
        const char* azione; // %1: the key
        int azionePassword;
    };
    // The code handed to the password window is not always the button number. Commands pass their
    // own number (21 gives 1002), buttons 15 and 16 pass 43 and 44, and buttons 19 and 20 pass 103
    // and 104. Buttons 29, 30, 32 and 33 open the output window with a code other than their own
    // number, 32 with 18 for example. Button 9 has an empty azione because it is checked on the
    // queue.
    const Caso casi[] = {
        {0, 1, "Esegui(1000,%1)", 1000},
        {1, 1, "Esegui(1001,%1)", 1001},
        {3, 1, "Esegui(1003,%1)", 1003},
        {4, 1, "Esegui(1004,%1)", 1004},
        {5, 1, "Esclusione(0)", 5},
        {6, 1, "Esegui(1006,%1)", 1006},
        {11, 3, "Esegui(1041,%1)", 1041},
        {12, 3, "Esegui(1042,%1)", 1042},
        {15, 3, "PEsclusione(0)", 43},
        {16, 3, "PEsclusione(1)", 44},
        {17, 3, "Esegui(1045,%1)", 1045},
        {18, 1, "Relecomandi(18)", 18},
        {19, 7, "Esclusione(1)", 103},
        {20, 7, "Esclusione(0)", 104},
        {21, 7, "Esegui(1002,%1)", 1002},
        {23, 7, "Esegui(1000,%1)", 1000},
        {25, 7, "Esegui(1092,%1)", 1092},
        {28, 11, "Relecomandi(28)", 28},
        {29, 11, "Relecomandi(113)", 113},
        {30, 11, "Relecomandi(114)", 114},
        {31, 11, "Esegui(1131,%1)", 1131},
        {32, 11, "Relecomandi(18)", 18},
        {33, 11, "Relecomandi(117)", 117},
        {34, 11, "Esegui(1093,%1)", 1093},
        {9, 1, "", 9},
    };
    // Every case runs twice with the same panel state, so the password is the only difference
    // between acting at once and being held.
    for (bool conPassword : {false, true})
        for (const Caso& c : casi) {
            SCOPED_TRACE(testing::Message()
                         << "button " << c.bottone << (conPassword ? " with password" : ""));
            operators::OperatoreCorrente.SoloConPassword.fill(conPassword ? -1 : 0);
            const int key = Pannello(c.tipo);
            // The flag and event 19 are there for the buttons that need them: without the flag
            // button 18 is not shown on type 1, and without 19 button 25 is disabled on type 7.
            PerKey(key).AbilitaReleCentrale = true;
            Attiva(key, {19});
            CaricaComandi(key);
            // Emptied after the window has opened, because the lists below are compared whole and
            // the calls made on opening would otherwise be in them.
            finestre.Chiamate.clear();
            password.Mostrata = 0;
            shell.Chiamate.clear();
            const EsitoComando esito = ClickComando(c.bottone);
            EXPECT_FALSE(ComandiAperta);
            if (conPassword) {
                EXPECT_EQ(esito, EsitoComando::Password);
                EXPECT_EQ(password.Mostrata, 1);
                // The held action travels in two globals, the code in AzioneComando and the panel
                // in KeyPassword. Until the password is given nothing is queued and the only
                // window call is the one that hides this window.
                EXPECT_EQ(operators::AzioneComando, c.azionePassword);
                EXPECT_EQ(operators::KeyPassword, key);
                EXPECT_EQ(finestre.Chiamate, QStringList{"Nascondi"});
                EXPECT_TRUE(Coda(key).isEmpty());
                EXPECT_FALSE(shell.PrincipaleAttiva) << "the password window follows";
                continue;
            }
            EXPECT_EQ(esito, EsitoComando::Eseguito);
            EXPECT_EQ(password.Mostrata, 0);
            QString azione = QString::fromLatin1(c.azione);
            // QString::arg on a text without a place marker prints a warning, so the key is filled
            // in only where the pattern has %1.
            if (azione.contains("%1")) azione = azione.arg(key);
            // Button 9 puts its string straight on the panel's queue, so it is checked there. For
            // the others the order of the calls counts: the action comes first and the hiding
            // after it.
            if (c.bottone == 9)
                EXPECT_EQ(Coda(key), QStringList{"C" + K(key) + "10000" + Op(key)});
            else
                EXPECT_EQ(finestre.Chiamate, (QStringList{azione, "Nascondi"})) << "acts while still stacked";
            EXPECT_EQ(shell.Chiamate, QStringList{"Sotto(3)"});
            // A window that follows keeps the main window marked busy; a command run returns to it.
            EXPECT_EQ(shell.PrincipaleAttiva, VoceComando(c.bottone)->Tipo != TipoAzione::Apri);
        }
}

// Several codes lead to the same window and differ only in the mode they pass: 5 and 104 open the
// zone window to exclude, 103 and 116 to include.
TEST_F(ComandiManuali, ApriFormComandoOpensTheWindowOfEachCode) {
    const struct {
        int codice;
        const char* finestra;
    } casi[] = {{5, "Esclusione(0)"},
                {104, "Esclusione(0)"},
                {103, "Esclusione(1)"},
                {116, "Esclusione(1)"},
                {118, "Esclusione(1)"},
                {15, "PEsclusione(0)"},
                {16, "PEsclusione(1)"},
                {18, "Relecomandi(18)"},
                {28, "Relecomandi(28)"},
                {113, "Relecomandi(113)"},
                {114, "Relecomandi(114)"},
                {117, "Relecomandi(117)"},
                {6, ""},
                {1000, ""}};
    SetIncludiEsclusione(true); // 118 keeps the mode last set
    for (const auto& c : casi) {
        finestre.Chiamate.clear();
        ApriFormComando(c.codice);
        // Joining the calls checks their number too: a second window opened by the same code would
        // lengthen the text, and a code that opens nothing, such as 6 or 1000, must give an empty
        // one.
        EXPECT_EQ(finestre.Chiamate.join(' '), c.finestra) << c.codice;
    }
}

TEST_F(ComandiManuali, OpeningAndClosingTheCommandWindow) {
    const int key = Pannello(1);
    panelcomm::ListaCentraliOnLine[key].Descrizione = "Bank Uffici";
    CaricaComandi(key);
    EXPECT_TRUE(ComandiAperta);
    EXPECT_FALSE(shell.PrincipaleAttiva);
    EXPECT_EQ(shell.Chiamate, QStringList{QStringLiteral("Push(3,%1)").arg(key)});
    // Opening the command window also points the exclusion, slot-panel and multiple-command
    // windows at this panel, which is why the codes passed to ApriFormComando carry no key.
    EXPECT_EQ(KeyEsclusione, key);
    EXPECT_EQ(KeyPEsclusione, key);
    EXPECT_EQ(KeyMultipli, key);
    EXPECT_EQ(CaptionComandi(), "Commands Bank Uffici");
    const int altra = Pannello(3, 6);
    // Opened again without closing first: the old stack entry is removed before the new one is
    // pushed. The mid(1) leaves out the Push of the first opening.
    CaricaComandi(altra);
    EXPECT_EQ(shell.Chiamate.mid(1), (QStringList{"Sotto(3)", QStringLiteral("Push(3,%1)").arg(altra)}))
        << "opened again on another panel: one stack entry";
    LasciaComandi();
    EXPECT_FALSE(ComandiAperta);
    EXPECT_TRUE(shell.PrincipaleAttiva);
}

// ---- telecommand window ----------------------------------------------------------------------

TEST_F(ComandiManuali, TelecommandsQueuedWithTheirValueAndInstantsClamped) {
    // The ceiling is 253, so 254 and 999 both become 253. An empty text stays empty and does not
    // turn into a number.
    const struct {
        const char* scritto;
        const char* resta;
    } istanti[] = {{"300", "253"}, {"999", "253"}, {"254", "253"}, {"253", "253"}, {"12", "12"}, {"", ""}};
    for (const auto& i : istanti)
        EXPECT_EQ(LimitaIstanti(i.scritto), i.resta) << i.scritto;

    const int key = Pannello(1);
    // Telecommands count from 1 and rows from 0, so number 2 shows up in row 1.
    PerKey(key).ListaTelecomandi[2].Descrizione = "Cancello";
    CaricaTelecomandi(key);
    EXPECT_TRUE(TelecomandiAperta);
    EXPECT_EQ(RigheTelecomandi().size(), 5);
    EXPECT_EQ(RigheTelecomandi()[1], "Cancello");
    // Panel strings carry the key as three digits with leading zeros; key 7 would be 007.
    const QString k = QStringLiteral("%1").arg(key, 3, 10, QChar('0'));
    struct Caso {
        int bottone, riga;
        const char* istanti;
        bool ok;
        QString stringa;
    };
    // A riga of -1 means no row is selected. The strings vary as follows: buttons 0, 1 and 2 give
    // 065, 068 and 066; the next three digits are 088 for buttons 0 and 1 whatever the instants
    // field holds, and the instants for button 2; then comes the row plus 1. Button 2 on row 0
    // with 12 therefore gives 066012001003. Button 2 refuses an empty value, 0 and 255, and
    // accepts 254.
    const Caso casi[] = {
        {0, -1, "", false, {}},
        {2, 1, "0", false, {}},
        {2, 1, "", false, {}},
        {2, 1, "255", false, {}},
        {0, 1, "", true, "T" + k + "065088002003" + "0042" + O(key)},
        {1, 4, "7", true, "T" + k + "068088005003" + "0042" + O(key)},
        {2, 0, "12", true, "T" + k + "066012001003" + "0042" + O(key)},
        {2, 0, "254", true, "T" + k + "066254001003" + "0042" + O(key)},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.bottone << " row " << c.riga << " '" << c.istanti << "'");
        // Opened for every case because a queued command unloads the window.
        CaricaTelecomandi(key);
        // The beep counter is never reset here, so each case compares it with its value before the
        // call.
        const int beep = dialoghi.Beep_;
        EXPECT_EQ(ComandoTelecomandi(c.bottone, c.riga, c.istanti), c.ok);
        EXPECT_EQ(dialoghi.Beep_, beep + (c.ok ? 0 : 1));
        EXPECT_EQ(TelecomandiAperta, !c.ok) << "queued: the window unloads";
        // Coda empties the queue as it reads it, so every case sees only its own string.
        EXPECT_EQ(Coda(key), c.ok ? QStringList{c.stringa} : QStringList{});
    }
    // The last case has already unloaded the window, so this call meets a closed one and must
    // still leave the main window active.
    ScaricaTelecomandi();
    EXPECT_TRUE(shell.PrincipaleAttiva);
}

// ---- zone window ------------------------------------------------------------------------------

TEST_F(ComandiManuali, ZoneRowsSkipFreeForeignSectorAndTooHighSensors) {
    const int key = Pannello(2, 5, 1, 130); // type 2: sensors up to 128, sectors
    panels::RecordPeriferica& p = PerKey(key);
    // An NTipo of -1 marks a free sensor, and the next line moves sensor 4 out of the panel's
    // sector 1. Both must be left out, as must 129 and 130, which lie above the limit of this
    // type.
    p.Sensori[3].NTipo = -1;
    p.Sensori[4].Settore = 2;
    p.Sensori[12].Descrizione = "Porta";
    const QVector<RigaLista> righe = RigheZoneEsclusione(key);
    ASSERT_EQ(righe.size(), 126); // 128 less 3 and 4
    EXPECT_EQ(righe[0].Testo, " 1 Zone 1");
    EXPECT_EQ(righe[9].Testo, " 12 Porta");
    // Dato holds the sensor number, because the row index stops matching it after the first gap:
    // with 3 and 4 missing, row 9 is sensor 12.
    EXPECT_EQ(righe[9].Dato, 12);
    EXPECT_EQ(righe.last().Dato, 128);

    // Type 4 has no sectors, so sensor 2 stays in the list although its sector differs from the
    // panel's.
    const int senzaSettori = Pannello(4, 6, 3, 5);
    PerKey(senzaSettori).Sensori[2].Settore = 7;
    EXPECT_EQ(RigheZoneEsclusione(senzaSettori).size(), 5) << "no sectors: every sensor";
}

TEST_F(ComandiManuali, ExclusionAndInclusionCommandsByFamily) {
    // Writes the selection of every row afresh, which also clears the first row selected on load.
    // It matches on Dato, so the numbers given are sensor numbers and not row indices.
    const auto scegli = [](std::initializer_list<int> zone) {
        for (RigaLista& r : ListaZoneEsclusione())
            r.Selezionata = std::find(zone.begin(), zone.end(), r.Dato) != zone.end();
    };
    // The panel and the mode have to be set before CaricaEsclusione, which takes no arguments.
    const auto apri = [&](int key, bool includi) {
        KeyEsclusione = key;
        SetIncludiEsclusione(includi);
        CaricaEsclusione();
    };
    // Ruvex: command 6 with 0, which the queue completes with the zones the window hands it.
    const int ruvex = Pannello(1, 5, 1, 40);
    const QString r = QStringLiteral("%1").arg(ruvex, 3, 10, QChar('0'));
    apri(ruvex, false);
    EXPECT_EQ(CaptionEsclusione(), "Zone exclusion Panel 5");
    EXPECT_EQ(TestoEscludiButton(), 251);
    EXPECT_TRUE(ListaZoneEsclusione()[0].Selezionata) << "the first row is selected on load";
    scegli({12, 40});
    EscludiButton();
    // After the leading 060000 comes one string for each zone: 06, the zone in three digits and a
    // 0, so zone 12 gives 060120 and zone 40 gives 060400.
    EXPECT_EQ(Coda(ruvex), (QStringList{"C" + r + "060000", "C" + r + "060120", "C" + r + "060400"}));
    EXPECT_FALSE(EsclusioneAperta);
    EXPECT_TRUE(PrendiZoneSelezionate(ruvex).isEmpty()) << "the window is gone: no zone";

    // Inclusion: command 6 toggles, so only the zones the panel reports excluded go.
    panels::IndirizzoElemento esclusa;
    panelcomm::IndirizzoElementoDaEvento(esclusa, 1, EventoZonaEsclusa, 12);
    // Only zone 12 is on the list as excluded, so of the selected 12 and 40 only 12 is sent below.
    righe.Lista = {{ruvex, EventoZonaEsclusa, esclusa.Codice}};
    apri(ruvex, true);
    EXPECT_EQ(TestoEscludiButton(), 572);
    scegli({12, 40});
    EscludiButton();
    EXPECT_EQ(Coda(ruvex), (QStringList{"C" + r + "060000", "C" + r + "060120"}));
    apri(ruvex, true);
    scegli({40});
    EscludiButton();
    // Not even the leading 060000 is queued when no zone qualifies.
    EXPECT_TRUE(Coda(ruvex).isEmpty()) << "no excluded zone selected: nothing to include";

    // Zentar: 8 or 9 for every selected sensor, numbered from 0, with the operator.
    const int zentar = Pannello(7, 8, 1, 20);
    const QString z = QStringLiteral("%1").arg(zentar, 3, 10, QChar('0'));
    for (bool includi : {false, true}) {
        apri(zentar, includi);
        // Chosen as 12 and 3 but sent in row order, each number less one: 002, then 011. Neither
        // zone is reported as excluded for this panel, yet inclusion sends both, unlike the Ruvex
        // case above.
        scegli({12, 3});
        EscludiButton();
        const QString c = includi ? "09" : "08";
        EXPECT_EQ(Coda(zentar),
                  (QStringList{"G" + z + c + "002" + Op(zentar), "G" + z + c + "011" + Op(zentar)}));
    }
    EXPECT_TRUE(shell.PrincipaleAttiva);
    EXPECT_TRUE(shell.Chiamate.contains("Sotto(12)"));
}

// ---- slot-panel window -----------------------------------------------------------------------

TEST_F(ComandiManuali, SlotPanelListsAndElementNumbers) {
    EXPECT_EQ(NumeroElementoSlot(1, 2, Canali, 5), 12205);
    EXPECT_EQ(NumeroElementoSlot(1, 2, Modulo2, 3), 12103);
    EXPECT_EQ(NumeroElementoSlot(2, 7, Modulo1, 99), 27099);

    const int key = Pannello(3); // Tarvesco: 7 slots
    panels::RecordPeriferica& p = PerKey(key);
    p.NumSlot = 3;
    p.Slot[1].Tipo = 0;
    p.Slot[2].Tipo = 1;
    p.Slot[2].CodEprom = "E12";
    // An empty description makes the list fall back on "Slot 2", while slot 3 shows its own name.
    p.Slot[2].descrizione.clear();
    p.Slot[3].Tipo = 1;
    p.Slot[3].CodEprom = "E13";
    p.Slot[3].descrizione = "Magazzino";
    panels::RecordLinea& l = p.Slot[2].Linee[1];
    l.descrizione = "Piano terra";
    // Channels count from 1, so entry 0 is a filler; channel 2 is left empty to bring out the
    // default text.
    l.Zone = {QString(), "Ingresso", QString()};
    l.NumZone = "2";
    panels::RecordModulo& m = l.Moduli[2];
    m.Sensori.resize(5);
    m.NumSensori = 4;
    for (int i = 1; i <= 4; ++i) {
        // Point 2 is free, so the list of this module holds points 1, 3 and 4 in rows 0 to 2.
        m.Sensori[i].NTipo = i == 2 ? -1 : 0;
        m.Sensori[i].Descrizione = QStringLiteral("S%1").arg(i);
    }

    KeyPEsclusione = key;
    SetIncludiPEsclusione(false);
    CaricaPEsclusione();
    // A reference to the window's global state: the checks below see each reload and click without
    // fetching it again.
    const StatoPEsclusione& st = PEsclusione;
    ASSERT_TRUE(st.SlotVisibili);
    ASSERT_EQ(st.Slot_.size(), 2) << "a slot of another type is not listed";
    EXPECT_EQ(st.Slot_[0].Testo, "E12 Slot 2");
    EXPECT_EQ(st.Slot_[1].Testo, "E13 Magazzino");
    EXPECT_EQ(st.Slot, 2);
    ASSERT_EQ(st.Linee.size(), 2);
    EXPECT_EQ(st.Linee[0].Testo, "Piano terra");
    EXPECT_EQ(st.Linee[1].Testo, "Line 2");
    EXPECT_EQ(st.Linea, 1);
    EXPECT_EQ(st.Zms, Modulo1);

    ClickZms(Canali);
    // All 99 channels are listed although the line has only 2, the rest under default names.
    ASSERT_EQ(st.Zone.size(), 99);
    EXPECT_EQ(st.Zone[0].Testo, "Ingresso");
    EXPECT_EQ(st.Zone[1].Testo, "Zone 02") << "a channel without a name";
    EXPECT_EQ(st.Zone[2].Testo, "Zone 03") << "beyond the line's channels";
    EXPECT_EQ(st.Zone[98].Testo, "Zone 99");
    // Row 4 is channel 5, hence 12205 at the end of the string. The code before it is 26 to
    // exclude and 17 to include.
    PEsclusione.Zone[4].Selezionata = true;
    PEscludiButton();
    const QString k = QStringLiteral("%1").arg(key, 3, 10, QChar('0'));
    EXPECT_EQ(Coda(key), QStringList{"H" + k + "2612205" + Op(key)});
    EXPECT_FALSE(PEsclusioneAperta);

    SetIncludiPEsclusione(true);
    CaricaPEsclusione();
    EXPECT_EQ(PEsclusione.Zms, Canali) << "the option chosen last stays";
    ClickZms(Modulo2);
    ASSERT_EQ(st.Zone.size(), 3);
    EXPECT_EQ(st.Zone[1].Testo, "03 S3");
    EXPECT_TRUE(st.Zone[0].Selezionata);
    // Loading selects row 0, so it is switched off to leave row 1 as the only choice. That row is
    // point 3, not 2, because the free point is skipped, and so the number is 12103.
    PEsclusione.Zone[0].Selezionata = false;
    PEsclusione.Zone[1].Selezionata = true;
    PEscludiButton();
    EXPECT_EQ(Coda(key), QStringList{"H" + k + "1712103" + Op(key)});

    // No slot of lines: nothing listed, nothing sent.
    p.Slot[2].Tipo = p.Slot[3].Tipo = 2;
    CaricaPEsclusione();
    EXPECT_FALSE(PEsclusione.SlotVisibili);
    EXPECT_FALSE(PEsclusione.LineeVisibili);
    PEscludiButton();
    EXPECT_TRUE(Coda(key).isEmpty());
}

} // namespace
