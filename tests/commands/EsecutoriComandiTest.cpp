// The command executors: what each panel and element command queues on each family, the camera
// commands, and a macro running its items in order within the operator's rights.
#include "commands/AmbienteComandi.h"
#include "platform/DialoghiScriptati.h"
#include "platform/LanguageTexts.h"

#include <QRegularExpression>

#include <functional>

using namespace commands;
using testcomandi::AmbienteComandi;

namespace {

// Runs commands through the executors and compares the short action strings that the test double
// collects in esecutori.fatte. The table tests call the panel, element and camera executors
// directly, one row per family and command, and clear the collected actions before each call. The
// derived fixture further down builds whole macros and runs them through EseguiMacro, where the
// operator's rights decide which items reach those executors. The strings keep the order of
// execution, so a changed order fails just like a missing action.
class EsecutoriComandi : public AmbienteComandi {
protected:
    void SetUp() override {
        AmbienteComandi::SetUp();
        // One panel per family, with codes 1 to 5. Pannello gives the index in the panel list and
        // Key turns it into the on-line key that the executors take; the two are not
        // interchangeable.
        ruvex = Key(Pannello(1, 0));
        zentar = Key(Pannello(2, 7));
        tarvesco = Key(Pannello(3, 3));
        vendrasol = Key(Pannello(4, 11));
        radio = Key(Pannello(5, 12));
    }
    // A letter without a case of its own gives the radio panel; the tables write it as F.
    int KeyDi(char f) const {
        switch (f) {
        case 'R':
            return ruvex;
        case 'Z':
            return zentar;
        case 'T':
            return tarvesco;
        case 'V':
            return vendrasol;
        default:
            return radio;
        }
    }
    // The actions with the key written as "k".
    QStringList Fatte(int key) const {
        QStringList l;
        for (QString a : esecutori.fatte)
            l << a.replace(QStringLiteral(" %1:").arg(key), QStringLiteral(" k:"))
                     .replace(QRegularExpression(QStringLiteral(" %1$").arg(key)), QStringLiteral(" k"));
        return l;
    }
    int ruvex = 0, zentar = 0, tarvesco = 0, vendrasol = 0, radio = 0;
};

TEST_F(EsecutoriComandi, EseguiComandoPeriferica) {
    // The same command number can lead to different panel commands: 1000 queues 1 on an R panel
    // but 3 on a Z panel. In "Q k:11:1" the fields after the key are the panel command and its
    // parameter. An empty expectation means that nothing is queued, as for 999.
    const struct {
        char famiglia;
        int r;
        const char* atteso;
        int sorvegliato; // the command whose answer is then awaited; 0 none (the counts stay)
    } casi[] = {
        {'R', 1000, "Q k:1:0", 1},  {'Z', 1000, "Q k:3:0", 0},  {'F', 1000, "Q k:1:0", 1},
        {'R', 1001, "Q k:2:0", 2},  {'Z', 1001, "Q k:1:0", 0},  {'R', 1002, "Q k:3:0", 3},
        {'Z', 1002, "Q k:2:0", 0},  {'R', 1003, "Q k:4:0", 4},  {'Z', 1003, "Q k:4:0", 4},
        {'R', 1004, "Q k:71:0", 0}, {'R', 1006, "Q k:7:0", 7},  {'R', 1033, "Q k:11:1", 0},
        {'R', 1034, "Q k:11:2", 0}, {'T', 1041, "Q k:12:0", 0}, {'T', 1042, "Q k:13:0", 0},
        {'F', 1042, "Q k:81:0", 0}, {'Z', 1042, "Q k:13:0", 0}, {'T', 1045, "I k", 0},
        {'Z', 1091, "Q k:7:0", 0},  {'Z', 1092, "Q k:6:0", 0},  {'Z', 1093, "Q k:5:0", 0},
        {'V', 1093, "Q k:63:0", 0}, {'R', 1093, "Q k:5:0", 0},  {'Z', 1094, "Q k:4:0", 0},
        {'V', 1131, "Q k:54:0", 0}, {'R', 1005, "", 0},         {'R', 999, "", 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << c.famiglia << " " << c.r);
        const int key = KeyDi(c.famiglia);
        auto& k = panelcomm::ListaCentraliOnLine[key];
        // Starting every count at 2 tells an untouched count from one set to 0. A command with an
        // awaited answer gives its own count RinviiRisposta and clears the others; a command
        // without one must leave them all at 2.
        for (const auto& m : panelcomm::MappaContatoriRisposta())
            k.*m.Contatore = 2;
        esecutori.fatte.clear();
        EseguiComandoPeriferica(c.r, key);
        EXPECT_EQ(Fatte(key).join(','), QString::fromLatin1(c.atteso));
        for (const auto& m : panelcomm::MappaContatoriRisposta())
            EXPECT_EQ(k.*m.Contatore, c.sorvegliato == 0           ? 2
                                      : m.Comando == c.sorvegliato ? panelcomm::RinviiRisposta
                                                                   : 0)
                << "count of command " << m.Comando;
    }
    esecutori.fatte.clear();
    // A key just past the last on-line panel must be refused without queueing anything.
    EseguiComandoPeriferica(1000, panelcomm::NumCentraliOnLine + 1); // no such key
    EXPECT_TRUE(esecutori.fatte.isEmpty());
}

TEST_F(EsecutoriComandi, EseguiComandoElemento) {
    // An element is seven digits: two for its kind, then its number, whose place depends on the
    // kind. "0100203" gives 203 from the last five digits, while "0301200" gives 12 from positions
    // 3 to 5. On a Z panel zone "0900012" is sent as 11, because zones there count from 0 in the
    // command.
    const struct {
        char famiglia;
        int r;
        const char* elemento;
        const char* atteso;
    } casi[] = {
        // exclusion
        {'V', 15, "0100203", "Q k:56:203"},
        {'V', 15, "0200105", "Q k:53:105"},
        {'V', 15, "0301200", "Q k:51:12"}, // P: positions 3-5
        {'V', 15, "0400700", "Q k:52:7"},
        {'T', 15, "0713105", "Q k:16:13105"},
        {'T', 15, "0803005", "Q k:16:3005"},
        {'Z', 15, "0900012", "Q k:8:11"},
        {'R', 15, "0900012", "E k:12"}, // a timed exclusion of Q: positions 5-7
        {'V', 15, "0900012", ""},
        {'T', 15, "0900012", ""},
        {'F', 15, "0900012", ""},
        {'V', 15, "1900300", "Q k:69:300"},
        // inclusion
        {'V', 16, "0100203", "Q k:61:203"},
        {'V', 16, "0200105", "Q k:60:105"},
        {'V', 16, "0301200", "Q k:57:12"},
        {'V', 16, "0400700", "Q k:59:7"},
        {'T', 16, "0713105", "Q k:17:13105"},
        {'Z', 16, "0900012", "Q k:9:11"},
        {'R', 16, "0900012", ""},
        {'V', 16, "1900300", "Q k:68:300"},
        // outputs
        {'V', 30, "0100203", "Q k:62:203"},
        {'V', 30, "0301200", "Q k:64:12"},
        {'Z', 30, "0500003", "Q k:10:3"},
        {'R', 30, "0500003", "Q k:31:3"},
        {'V', 31, "0100203", "q k:56:203,Q k:61:203"}, // only the second carries the operator
        {'Z', 31, "0500003", "Q k:11:3"},
        {'R', 31, "0500003", "Q k:32:3"},
        {'Z', 32, "0500003", "Q k:10:3,D k:11:3,T 8000"},
        {'R', 32, "0500003", "Q k:31:3,D k:32:3,T 5000"},
        {'R', 30, "0600003", ""}, // a remote command is not an output
        // resets, values and the zone-list commands
        {'V', 35, "0200105", "Z k:0200105"},
        {'T', 35, "0713105", "V k:0713105"},
        {'V', 36, "0200105", "Q k:55:105"},
        {'T', 36, "0900012", "Q k:27:12"},
        {'R', 36, "0900012", ""},
        {'V', 37, "0200105", "q k:69:105,Q k:68:105"},
        {'T', 37, "0900012", "Q k:26:12"},
        {'V', 38, "0400700", "Q k:58:7"},
        {'V', 38, "0500003", ""},
        {'R', 99, "0900012", ""},
        {'R', 15, "0000000", ""}, // no element
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << c.famiglia << " " << c.r << " " << c.elemento);
        const int key = KeyDi(c.famiglia);
        esecutori.fatte.clear();
        // The text is converted to an element here, so a row of zeros stands for no element and
        // queues nothing. Command 32 shows a pulse: on at once, then a delayed off for the same
        // output, with an entry of 8000 for Z and 5000 for R.
        EseguiComandoElemento(c.r, key, Elemento(QString::fromLatin1(c.elemento)));
        EXPECT_EQ(Fatte(key).join(','), QString::fromLatin1(c.atteso));
    }
}

TEST_F(EsecutoriComandi, EseguiComandoTelecamera) {
    // Two servers exist and differ only in TipoCamera, so server 3 in the table is out of range,
    // and command 74 can show that playback depends on the component.
    actuators::NumCamere = 2;
    actuators::Camera(1)->TipoCamera = 0;
    actuators::Camera(2)->TipoCamera = 2;
    const struct {
        int r, server, parametro;
        const char* atteso;
    } casi[] = {
        {71, 1, 0, "C+1.3"},
        {72, 1, 0, "C-1.3"},
        {73, 1, 12, "C+1.3,P 1.3:12"},
        {74, 1, 30, "C+1.3,P 1.3:-30"}, // the recording of the last 30 seconds
        {74, 2, 30, "C+2.3"},           // only the first component plays recordings back
        {70, 1, 0, ""},
        {71, 3, 0, ""}, // no such server
    };
    for (const auto& c : casi) {
        esecutori.fatte.clear();
        // The channel is 3 in every row. Command 73 on server 1 with parameter 12 first connects,
        // "C+1.3", and then sends "P 1.3:12"; command 74 sends its parameter negated, so 30
        // becomes -30.
        EseguiComandoTelecamera(c.r, c.server, 3, c.parametro);
        EXPECT_EQ(esecutori.fatte.join(','), QString::fromLatin1(c.atteso)) << c.r << " " << c.server;
    }
}

} // namespace

namespace {

// Adds builders for macro items and macros on top of the five panels. An item is made by the
// builder for its kind of target, Macro appends the items to ListaMacro as one macro, and Esegui
// runs that macro and returns only its own actions.
class MacroInEsecuzione : public EsecutoriComandi {
protected:
    void SetUp() override {
        EsecutoriComandi::SetUp();
        actuators::NumCamere = 1;
        actuators::Camera(1)->IdWks = 1;
        // Camera items carry this same server number 4, and the rights test below grants access by
        // it.
        actuators::Camera(1)->idCamera = 4;
    }
    // Copies the command and zone types from the catalogue. The result of ComandoCatalogo is used
    // without a check, so idComando must be in the catalogue; tests that need an invalid number
    // set it after the item is built.
    static RecordItemMacro Item(int idComando) {
        RecordItemMacro it;
        it.IdComando = idComando;
        it.TipoComando = ComandoCatalogo(idComando)->TipoComando;
        it.TipoZona = ComandoCatalogo(idComando)->TipoZona;
        return it;
    }
    static RecordItemMacro Relay(int idComando, int card, int relay) {
        RecordItemMacro it = Item(idComando);
        it.IdxScheda = card;
        it.NumRelay = relay;
        return it;
    }
    // Without an element text the item keeps its default element, as a command for the whole panel
    // needs.
    static RecordItemMacro SuKey(int idComando, int key, const char* elemento = nullptr) {
        RecordItemMacro it = Item(idComando);
        it.IdxCentraleOnLine = key;
        if (elemento) it.Elemento = Elemento(QString::fromLatin1(elemento));
        return it;
    }
    static RecordItemMacro Camera(int idComando, int canale, int parametro = 0) {
        RecordItemMacro it = Item(idComando);
        it.IdxCamera = 1;
        it.IdCamera = 4;
        it.Canale = canale;
        it.Parametro = parametro;
        return it;
    }
    // The member pointer chooses which index field receives the position, so one builder serves
    // both tape and shell items. The value n is used only for command 7 and ignored for the
    // others.
    static RecordItemMacro Indice(int idComando, int RecordItemMacro::*campo, int pos, int n = 0) {
        RecordItemMacro it = Item(idComando);
        it.*campo = pos;
        if (idComando == 7) it.ComandoTape = n;
        return it;
    }
    // Returns the index in ListaMacro, which is what EseguiMacro takes.
    int Macro(int idWks, std::initializer_list<RecordItemMacro> items) {
        RecordMacro m;
        InitMacro(m, 1);
        m.IdWks = idWks;
        m.IdMacro = ++NumMacro;
        // An empty item fills position 0, because items count from 1. NumItem leaves it out, so it
        // must stay equal to the number of items passed in.
        m.Items = {RecordItemMacro{}};
        m.Items.append(QList<RecordItemMacro>(items));
        m.NumItem = int(items.size());
        ListaMacro.resize(NumMacro + 1);
        ListaMacro[NumMacro] = m;
        return NumMacro;
    }
    QStringList Esegui(int indice) {
        esecutori.fatte.clear();
        EseguiMacro(indice);
        return esecutori.fatte;
    }
};

TEST_F(MacroInEsecuzione, ItemsRunInOrderAndPanelCommandsOnlyQueue) {
    RecordItemMacro tolto = Relay(5, 1, 9);
    // A removed item is marked by command -1. It sits in the middle of the macro to show that it
    // is passed over and the items after it still run.
    tolto.IdComando = -1;
    // Eight items give eight actions: the removed one gives none and the camera item gives two,
    // connect and preset. Catalogue position 10 is command 1001, which on an R panel queues "2:0".
    const int m = Macro(1, {Relay(5, 1, 2), SuKey(10, ruvex), Indice(7, &RecordItemMacro::IdxTape, 2, 3),
                            tolto, Camera(3, 2, 7), Indice(8, &RecordItemMacro::IdxCmdShell, 1),
                            SuKey(28, zentar, "0500004"), Relay(6, 1, 2)});
    EXPECT_EQ(Esegui(m), (QStringList{QStringLiteral("R+1.2"), QStringLiteral("Q %1:2:0").arg(ruvex),
                                      QStringLiteral("K 2.3"), QStringLiteral("C+1.2"),
                                      QStringLiteral("P 1.2:7"), QStringLiteral("S 1"),
                                      QStringLiteral("Q %1:11:4").arg(zentar), QStringLiteral("R-1.2")}));
}

TEST_F(MacroInEsecuzione, AnItemOutsideTheOperatorsRightsIsSkippedAndTheOthersRun) {
    using operators::OperatoreCorrente;
    // The items use different rights: arming is category 2, exclusion category 0 and cameras
    // category 6. The relays at both ends are touched by no case below, so the last one proves
    // that the macro went on after a skipped item.
    const int m = Macro(
        1, {Relay(5, 1, 1), SuKey(10, ruvex), SuKey(25, zentar, "0900003"), Camera(1, 2), Relay(6, 1, 1)});
    const QString relay1 = QStringLiteral("R+1.1"), relay2 = QStringLiteral("R-1.1");
    const QString arma = QStringLiteral("Q %1:2:0").arg(ruvex),
                  escludi = QStringLiteral("Q %1:8:2").arg(zentar);
    const QString camera = QStringLiteral("C+1.2");
    struct Caso {
        const char* nome;
        // Applied after all rights have been granted, so each case states only what it takes away.
        std::function<void()> diritti;
        QStringList atteso;
    };
    const Caso casi[] = {
        {"every level", [] {}, {relay1, arma, escludi, camera, relay2}},
        {"no arming (category 2)",
         [] { OperatoreCorrente.Livello[2] = 0; },
         {relay1, escludi, camera, relay2}},
        {"no exclusions (category 0)",
         [] { OperatoreCorrente.Livello[0] = 0; },
         {relay1, arma, camera, relay2}},
        {"no cameras (category 6)",
         [] { OperatoreCorrente.Livello[6] = 0; },
         {relay1, arma, escludi, relay2}},
        {"arming with the password",
         [] { OperatoreCorrente.SoloConPassword[2] = -1; },
         {relay1, escludi, camera, relay2}},
        {"cameras with the password",
         [] { OperatoreCorrente.SoloConPassword[6] = -1; },
         {relay1, arma, escludi, relay2}},
        {"selected sector and channel",
         [this] {
             // Level 2 limits a category to the entries in Alcune, while level 1 grants it whole
             // and 0 refuses it.
             OperatoreCorrente.Livello[2] = OperatoreCorrente.Livello[6] = 2;
             operators::RecordAlcune a;
             a.ServId = 1;
             a.CodPeriferica = 1; // the Ruvex-family panel, no sectors
             a.Flag[2] = true;
             operators::RecordAlcune c;
             c.ServId = 4; // camera server 4, channel 2
             c.CodPeriferica = 2;
             c.Flag[6] = true;
             OperatoreCorrente.Alcune = {a, c};
         },
         {relay1, arma, escludi, camera, relay2}},
        {"other sectors and channels selected",
         [] {
             OperatoreCorrente.Livello[2] = OperatoreCorrente.Livello[6] = 2;
             operators::RecordAlcune a;
             // Neither target matches this entry: the arming item is for panel 1, not 3, and the
             // camera belongs to server 4. The exclusion still runs because category 0 keeps level
             // 1.
             a.ServId = 1;
             a.CodPeriferica = 3;
             a.Flag[2] = a.Flag[6] = true;
             OperatoreCorrente.Alcune = {a};
         },
         {relay1, escludi, relay2}},
    };
    const int nodoPassword = operators::NodoPassword;
    platform::DialoghiScriptati finestre;
    platform::ImpostaDialoghi(&finestre);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // OperatoreCorrente is shared by all cases, so it is put back to full rights each time;
        // otherwise the limits of one case would carry over into the next.
        OperatoreCorrente.Livello.fill(1);
        OperatoreCorrente.SoloConPassword.fill(0);
        OperatoreCorrente.Alcune.clear();
        c.diritti();
        finestre.Svuota();
        const QStringList eseguiti = Esegui(m);
        EXPECT_EQ(eseguiti, c.atteso);
        // what the rights kept out is told once, for the whole macro; nothing when all ran
        const QStringList messaggi = finestre.Messaggi();
        // Each of the five items gives exactly one action, so five actions mean that nothing was
        // kept out.
        if (eseguiti.size() == 5) {
            EXPECT_TRUE(messaggi.isEmpty());
        } else {
            ASSERT_EQ(messaggi.size(), 1);
            // Only the part of text 452 before the first % is compared, because the rest is filled
            // in when the message is shown.
            EXPECT_TRUE(
                messaggi[0].startsWith(platform::TestiLingua::Istanza().Testo(452).section('%', 0, 0)))
                << messaggi[0].toStdString();
        }
    }
    EXPECT_TRUE(Log().contains(QStringLiteral("asks for the command password"))) << Log().toStdString();
    EXPECT_EQ(operators::NodoPassword, nodoPassword) << "the password window's link is left as it was";
}

TEST_F(MacroInEsecuzione, ShellItemsRunOnlyFromThisStationsMacrosAndAFailingItemStopsNoOther) {
    // The macro belongs to station 2, so its shell item is left out and logged, while the relay
    // before it and the tape after it still run.
    const int altra = Macro(2, {Relay(5, 1, 1), Indice(8, &RecordItemMacro::IdxCmdShell, 3),
                                Indice(7, &RecordItemMacro::IdxTape, 4, 1)});
    EXPECT_EQ(Esegui(altra), (QStringList{"R+1.1", "K 4.1"}));
    EXPECT_TRUE(Log().contains(QStringLiteral("station 2's macro"))) << Log().toStdString();

    // Makes the camera connection fail. It is then missing from the actions and an error is
    // logged, but shell command 3 still runs.
    esecutori.guasto = QStringLiteral("C+1.2");
    const int propria = Macro(1, {Camera(1, 2), Indice(8, &RecordItemMacro::IdxCmdShell, 3)});
    EXPECT_EQ(Esegui(propria), QStringList{"S 3"});
    EXPECT_TRUE(Log().contains(QStringLiteral("Error EseguiMacro"))) << Log().toStdString();
}

TEST_F(MacroInEsecuzione, ItemsWithoutATargetOrACommandDoNothing) {
    // Built as a valid item first, because the builder needs a number that the catalogue knows; it
    // is moved one past the highest number afterwards.
    RecordItemMacro fuori = Relay(5, 1, 1);
    fuori.IdComando = MaxIdComando + 1;
    const int m = Macro(1, {SuKey(10, -1), SuKey(25, -1, "0900003"), Relay(5, 0, 1), Camera(1, 2), fuori});
    // The camera builder sets index 1, so the target is removed in the stored macro. With this,
    // the five items lack a panel, a panel, a relay card, a camera and a known command, in that
    // order.
    ListaMacro[m].Items[4].IdxCamera = 0;
    EXPECT_TRUE(Esegui(m).isEmpty());
}

} // namespace
