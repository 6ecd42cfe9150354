// What the operator administration windows do without the windows: the new-code check, the
// password boxes and the save button, the boxes to and from the record, the level-2 targets, the
// tabs shown by the station's nodes and the operator listing with its printout.
#include "AmbienteOperatori.h"

#include "actuators/GlobaliAttuatori.h"
#include "actuators/Telecamere.h"
#include "links/Links.h"
#include "operators/AmministrazioneOperatori.h"
#include "operators/SessioneOperatore.h"

using namespace testoperatori;
using namespace operators;

namespace {

// CaricaModuloOperatore takes no arguments: it reads NuovoOperatore and CodOperatoreScelto, so
// both helpers set the two globals before calling it. What they return is a copy of the boxes, and
// changes to it reach the file only through SalvaModuloOperatore.
class AmministrazioneOperatori : public AmbienteOperatori {
protected:
    // The settings window's boxes of an existing operator, as the list's Open loads them.
    static ModuloOperatore Apri(const QString& codice) {
        NuovoOperatore = false;
        CodOperatoreScelto = codice;
        return CaricaModuloOperatore();
    }
    // The code need not exist yet; the boxes come back with the defaults of a new operator.
    static ModuloOperatore Nuovo(const QString& codice) {
        NuovoOperatore = true;
        CodOperatoreScelto = codice;
        return CaricaModuloOperatore();
    }
};

// The list is loaded after the save because the duplicate check looks at the loaded list: 12AB is
// refused only because 12ab is in it.
TEST_F(AmministrazioneOperatori, NewCodesAreFourLettersOrDigitsWithANonZeroValueAndNotListed) {
    Salva("12ab", "Alfa1");
    LoadListaOperatori();
    // The value is that of the leading digits: 0012 gives 12 and 9z9z gives 9, while A123 gives 0.
    // The last code is four characters long although its accented letter takes two bytes, so it is
    // refused for that letter and not for its length. Its literal is split because the hex escape
    // would otherwise swallow the following a and b.
    const std::pair<const char*, bool> casi[] = {
        {"0000", false}, // nobody
        {"ABCD", false}, // value 0
        {"A123", false}, // no leading digit: value 0
        {"12AB", false}, // listed, in another case
        {"0012", true},
        {"9z9z", true},
        {"1'ab", false}, // not a letter or digit
        {"1 ab", false},
        {"1%_a", false},
        {"12", false},
        {"12345", false},
        {"1\xc3\xa0"
         "ab",
         false},
    };
    for (const auto& [codice, valido] : casi)
        EXPECT_EQ(CodiceOperatoreValido(QString::fromUtf8(codice)), valido) << codice;
}

// Empty boxes mean "keep the password" for a stored operator but "none given" for a new one, so
// the same input has two right answers.
TEST_F(AmministrazioneOperatori, SaveIsEnabledByTwoEqualPasswordsOrByKeepingTheStoredOne) {
    Salva("0001", "Alfa1");
    LoadListaOperatori();
    struct Caso {
        bool esistente;
        const char *password, *conferma;
        bool abilitato;
    };
    // The two boxes must match in letter case too, although a login ignores case. Three spaces
    // count as no password, and filling only one box disables the button even for a stored
    // operator.
    const Caso casi[] = {
        {false, "", "", false},     {false, "abc", "abc", true},    {false, "abc", "ABC", false},
        {false, "abc", "", false},  {false, "   ", "   ", false},   {true, "", "", true},
        {true, "nuova", "", false}, {true, "nuova", "nuova", true}, {true, "", "nuova", false},
    };
    for (const Caso& c : casi) {
        // The boxes are loaded afresh for each row, so nothing typed in one case carries over to
        // the next.
        ModuloOperatore m = c.esistente ? Apri("0001") : Nuovo("0002");
        m.Descrizione[BoxPassword] = QString::fromLatin1(c.password);
        m.Descrizione[BoxConferma] = QString::fromLatin1(c.conferma);
        EXPECT_EQ(RegistraAbilitato(m), c.abilitato)
            << c.esistente << " '" << c.password << "' '" << c.conferma << "'";
    }
    // An operator stored without a password must be given one.
    Salva("0003", "");
    EXPECT_FALSE(RegistraAbilitato(Apri("0003")));
}

// Three rounds on one operator: a save with the secret boxes empty, a save with new secrets, and a
// refused save. Each result is checked by logging in or by loading again, so it is the stored data
// that counts.
TEST_F(AmministrazioneOperatori, EditingShowsNoSecretAndKeepsThePasswordAndKeyUntilNewOnesAreTyped) {
    Salva("0001", "Alfa1", "Rossi", "Anna", 4242);
    LoadListaOperatori();
    ModuloOperatore m = Apri("0001");
    EXPECT_EQ(m.Descrizione[0], "Rossi");
    EXPECT_EQ(m.Descrizione[1], "Anna");
    EXPECT_TRUE(m.Descrizione[BoxPassword].isEmpty());
    EXPECT_TRUE(m.Descrizione[BoxConferma].isEmpty());
    EXPECT_TRUE(m.Descrizione[BoxChiave].isEmpty()) << "the key serial is stored only as a hash";
    EXPECT_TRUE(m.HaPassword);

    // Box 4 is the city, as the check on Citta after the login shows.
    m.Descrizione[4] = "Pisa";
    ASSERT_TRUE(SalvaModuloOperatore(m));
    EXPECT_EQ(VerificaLogin("0001", "alfa1"), EsitoLogin::Accettato) << "the password is kept";
    // The login filled OperatoreCorrente from the stored record, so this also proves that the
    // other change was written.
    EXPECT_EQ(OperatoreCorrente.Citta, "Pisa");
    // The session is closed so that the key login starts with nobody logged in.
    ChiudiSessioneOperatore();
    EXPECT_TRUE(LoginChiave(4242)) << "the key is kept";
    ChiudiSessioneOperatore();

    m = Apri("0001");
    m.Descrizione[BoxPassword] = m.Descrizione[BoxConferma] = "Beta2";
    // The serial is typed as text and checked as a number by LoginChiave(777).
    m.Descrizione[BoxChiave] = "777";
    ASSERT_TRUE(SalvaModuloOperatore(m));
    EXPECT_EQ(VerificaLogin("0001", "alfa1"), EsitoLogin::Rifiutato);
    EXPECT_EQ(VerificaLogin("0001", "beta2"), EsitoLogin::Accettato);
    ChiudiSessioneOperatore();
    // A new key replaces the old one; the two are not both accepted.
    EXPECT_FALSE(LoginChiave(4242));
    EXPECT_TRUE(LoginChiave(777));
    EXPECT_TRUE(OperatoreInModifica.Password.isEmpty()) << "the clear password is forgotten once hashed";

    // Two different passwords save nothing.
    m = Apri("0001");
    // The two texts differ only in case. Either would serve the same login, yet the save compares
    // them exactly and refuses.
    m.Descrizione[BoxPassword] = "Gamma";
    m.Descrizione[BoxConferma] = "gamma";
    // The surname is changed as well, to show that the refusal covers the whole record and not
    // just the password.
    m.Descrizione[0] = "Verdi";
    EXPECT_FALSE(SalvaModuloOperatore(m));
    EXPECT_EQ(Apri("0001").Descrizione[0], "Rossi");
}

// Level of a category from its two boxes: Tutte gives 1, Nessuna gives 0, neither gives 2.
TEST_F(AmministrazioneOperatori, ANewOperatorLogsInWithTheRightsAndLevelsGiven) {
    ModuloOperatore m = Nuovo("0012");
    EXPECT_TRUE(std::all_of(m.Accesso.begin(), m.Accesso.end(), [](bool a) { return a; }));
    for (int i = 0; i < NumCategorie; ++i) {
        // Categories 0 to 3 start with Tutte ticked. The later ones start with neither box ticked,
        // which is why they come back at level 2 below.
        EXPECT_EQ(m.Tutte[static_cast<size_t>(i)], i <= 3) << i;
        EXPECT_FALSE(m.Nessuna[static_cast<size_t>(i)]) << i;
    }
    EXPECT_FALSE(RegistraAbilitato(m));
    m.Descrizione[0] = "Neri";
    m.Descrizione[1] = "Ugo";
    m.Descrizione[BoxPassword] = m.Descrizione[BoxConferma] = "Delta4";
    m.Accesso[2] = false;
    // Both boxes have to change: clearing Tutte alone would give level 2, not 0.
    m.Tutte[1] = false;
    m.Nessuna[1] = true;
    // The password flag is independent of the level: category 3 keeps its Tutte tick.
    m.SoloConPassword[3] = true;
    ASSERT_TRUE(SalvaModuloOperatore(m));
    EXPECT_TRUE(IsOperatoreInLista("0012"));
    EXPECT_FALSE(NuovoOperatore);

    ASSERT_EQ(VerificaLogin("0012", "DELTA4"), EsitoLogin::Accettato);
    const RecordOperatore& op = OperatoreCorrente;
    EXPECT_EQ(op.NomeCompleto, "Neri Ugo");
    // A right is stored as 0 when not held and as a non-zero value when held, so the checks
    // compare with 0 and not with 1.
    EXPECT_EQ(op.Accessi[2], 0);
    EXPECT_NE(op.Accessi[1], 0);
    EXPECT_EQ(op.Livello[0], 1);
    EXPECT_EQ(op.Livello[1], 0);
    EXPECT_EQ(op.SoloConPassword[3], -1);
    for (size_t i = 4; i < NumCategorie; ++i)
        EXPECT_EQ(op.Livello[i], 2) << "an unchanged new operator: selected entries only, none chosen";
}

// A target number is server * 100000 + panel * 100 + sector: server 1, panel 5, sector 2 gives
// 100502. A panel without defined sectors gives a single entry with sector 0, as in 100700.
TEST_F(AmministrazioneOperatori, TargetsOfEachCategoryComeFromThePanelsSortedByText) {
    AggiungiPeriferica(1, 5, 1, "Magazzino", {{1, "Uffici"}, {2, "Atrio"}, {3, "retro"}});
    AggiungiPeriferica(1, 7, 0, "banca");
    AggiungiPeriferica(2, 3, 3, "Deposito");               // Tarvesco
    AggiungiPeriferica(2, 4, 11, "Negozio");               // Vendrasol
    AggiungiPeriferica(2, 9, 7, "Zecca", {{2, "Caveau"}}); // Zentar
    // Joins text and number, so one comparison covers the order, the label and the code.
    const auto testi = [](int categoria) {
        QStringList t;
        for (const VoceAlcune& v : VociDisponibiliAlcune(categoria))
            t << QStringLiteral("%1=%2").arg(v.Testo).arg(v.Dato);
        return t;
    };
    // Category 0 takes the panels of every type added here. The order ignores case: banca comes
    // before Deposito, and retro falls between Atrio and Uffici.
    EXPECT_EQ(testi(0), (QStringList{"banca=100700", "Deposito=200300", "Magazzino Atrio=100502",
                                     "Magazzino retro=100503", "Magazzino Uffici=100501", "Negozio=200400",
                                     "Zecca Caveau=200902"}));
    // Categories 4, 5 and 9 filter by panel type: 4 takes type 3, 5 takes types 3 and 11, and 9
    // takes the sectors of type 7.
    EXPECT_EQ(testi(4), QStringList{"Deposito=200300"});
    EXPECT_EQ(testi(5), (QStringList{"Deposito=200300", "Negozio=200400"}));
    EXPECT_EQ(testi(9), QStringList{"Zecca Caveau=200902"});
    EXPECT_TRUE(testi(6).isEmpty()) << "no camera server is configured";

    // The video categories: the channels of this station's own camera servers.
    const auto server = [](int idWks, int idCamera, QStringList canali) {
        actuators::RecordCamera c;
        c.IdWks = idWks;
        c.idCamera = idCamera;
        // The channel count is kept beside the list and has to agree with it.
        c.NumCanali = int(canali.size());
        for (const QString& d : canali) {
            actuators::RecordVideoCamera v;
            v.Descrizione = d;
            c.Canali.append(v);
        }
        actuators::ListaCamere.append(c);
        ++actuators::NumCamere;
    };
    // Like the panel list, the camera list counts from 1: one unused slot is left, so the first
    // server appended gets index 1.
    actuators::ListaCamere.resize(1);
    actuators::NumCamere = 0;
    server(links::WksLocale.IdWKS, 3, {"Ingresso", "Cortile"});
    server(links::WksLocale.IdWKS + 1, 4, {"Altrove"}); // a linked station's server
    // Here the number is camera server * 100000 + channel * 100, with channels counted from 1:
    // server 3, channel 2 gives 300200. The server of the other station adds nothing.
    for (int categoria : {6, 7, 8})
        EXPECT_EQ(testi(categoria), (QStringList{"03-01 Ingresso=300100", "03-02 Cortile=300200"}));
    actuators::ListaCamere.resize(1);
    actuators::NumCamere = 0;
}

// One entry stands for one sector and carries a flag for each category, so a sector chosen in two
// categories needs a single entry.
TEST_F(AmministrazioneOperatori, OneSectorOfAMultiSectorPanelSurvivesSaveAndReload) {
    AggiungiPeriferica(1, 5, 1, "Magazzino", {{1, "Uffici"}, {2, "Atrio"}, {3, "retro"}});
    ModuloOperatore m = Nuovo("0020");
    m.Descrizione[BoxPassword] = m.Descrizione[BoxConferma] = "x1";
    m.Tutte[0] = false; // level 2
    // RegistraAlcune writes to OperatoreInModifica and not to m, so it has to come after Nuovo,
    // which prepares that record, and before the save.
    RegistraAlcune(0, {DatoAlcune(1, 5, 2)});
    // Category 2 still has Tutte ticked, yet its choices are stored and come back, since its flags
    // travel in the same entries.
    RegistraAlcune(2, {DatoAlcune(1, 5, 2), DatoAlcune(1, 5, 3)});
    ASSERT_TRUE(SalvaModuloOperatore(m));

    m = Apri("0020");
    EXPECT_EQ(DatiSceltiAlcune(0), QVector<int>{100502});
    EXPECT_EQ(DatiSceltiAlcune(2), (QVector<int>{100502, 100503}));
    EXPECT_TRUE(DatiSceltiAlcune(1).isEmpty());
    // With neither box ticked the category has come back at level 2.
    EXPECT_FALSE(m.Tutte[0]);
    EXPECT_FALSE(m.Nessuna[0]);

    // Taking a target away clears its flag and keeps its entry.
    RegistraAlcune(2, {DatoAlcune(1, 5, 3)});
    // Two entries remain, sectors 2 and 3. Sector 2 lost only its flag for category 2.
    EXPECT_EQ(OperatoreInModifica.NumAlcune(), 2);
    EXPECT_EQ(DatiSceltiAlcune(2), QVector<int>{100503});
    // Category 0 still uses the entry of sector 2, so removing the entry would have lost this
    // choice.
    EXPECT_EQ(DatiSceltiAlcune(0), QVector<int>{100502});
}

TEST_F(AmministrazioneOperatori, TabsAndFramesFollowTheNodesOfTheStation) {
    struct Caso {
        const char* nodo;
        bool telecamere, zentar, livello4, livello5;
    };
    // Each row gives one node and what it alone makes visible. The first node shows none of the
    // four, and some nodes show level 5 without level 4, so the two cannot share one condition.
    const Caso casi[] = {
        {"RVX", false, false, false, false}, {"ZNT", false, true, false, false},
        {"TZN", false, true, false, false},  {"TVC", false, false, true, true},
        {"TTV", false, false, true, true},   {"VDS", false, false, false, true},
        {"TVD", false, false, false, true},  {"TLC", true, false, false, false},
    };
    for (const Caso& c : casi) {
        // Without the reset the nodes would add up from row to row, and a later row would show
        // what an earlier node had switched on.
        links::ResetLinks();
        links::AddNodoLinks(QString::fromLatin1(c.nodo));
        const VisibilitaImpOperatori v = CalcolaVisibilitaImpOperatori();
        EXPECT_EQ(v.Telecamere, c.telecamere) << c.nodo;
        EXPECT_EQ(v.Zentar, c.zentar) << c.nodo;
        EXPECT_EQ(v.Livello4, c.livello4) << c.nodo;
        EXPECT_EQ(v.Livello5, c.livello5) << c.nodo;
    }
}

// Operators are saved out of code order so that table order and code order differ: 0002 is stored
// before 0001, and their names are equal apart from case.
TEST_F(AmministrazioneOperatori, ListingKeepsTableOrderAmongEqualNamesAndPrintsFixedColumns) {
    Salva("0002", "a", "Rossi", "Anna");
    Salva("0001", "a", "rossi", "anna");
    Salva("0004", "a", "Bianchi", "Luca");
    Salva("0003", "a", "Abate", "");
    const auto righe = [](bool alfabetico) {
        QStringList t;
        for (const RigaElencoOperatori& r : LoadElencoOperatori(alfabetico))
            t << r.Codice + "|" + r.Nome;
        return t;
    };
    // The alphabetical sort ignores case and is stable, so 0002 stays ahead of 0001. The empty
    // first name of 0003 still leaves its separator, hence the two trailing spaces.
    EXPECT_EQ(righe(true), (QStringList{" 0003| Abate  ", " 0004| Bianchi Luca ", " 0002| Rossi Anna ",
                                        " 0001| rossi anna "}));
    // Without the alphabetical option the rows follow the code.
    EXPECT_EQ(righe(false), (QStringList{" 0001| rossi anna ", " 0002| Rossi Anna ", " 0003| Abate  ",
                                         " 0004| Bianchi Luca "}));

    StampaElencoOperatori(LoadElencoOperatori(false));
    // An ASSERT, because the lines compared next make sense only if exactly one job was printed on
    // channel 3.
    ASSERT_EQ(stampa->Lavori(3).size(), 1);
    EXPECT_EQ(stampa->Righe(3),
              (QStringList{" Code   Surname and name", "", " 0001   rossi anna ", " 0002   Rossi Anna ",
                           " 0003   Abate  ", " 0004   Bianchi Luca "}));
    // Listing and printing must also leave the error log empty; if not, the logged texts are shown
    // with the failure.
    EXPECT_TRUE(Log().isEmpty()) << Log().join('\n').toStdString();
}

TEST_F(AmministrazioneOperatori, TheWindowsNeedTheirRights) {
    Salva("0001", "Alfa1");
    // Takes the right from the record being edited, which must not matter: the checks look at
    // OperatoreCorrente.
    OperatoreInModifica.Accessi[0] = 0;
    InitOperatoreCorrente();
    EXPECT_TRUE(PuoAmministrareOperatori()) << "nobody logged in: every right";
    // Clearing rights in the current record is enough to change the answers; no login is needed.
    OperatoreCorrente.Accessi[0] = 0;
    OperatoreCorrente.Accessi[15] = 0;
    EXPECT_FALSE(PuoAmministrareOperatori());
    EXPECT_FALSE(PuoElencareOperatori());
    // The calls that open the windows check the rights themselves and return false, so a caller
    // that skips the check above is still refused.
    EXPECT_FALSE(MostraFrmLOperatori());
    EXPECT_FALSE(MostraFrmElOperatori(true));
}

} // namespace
