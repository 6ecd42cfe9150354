// A click on a map item: what each kind does by button and panel family, and that the rights,
// the password and this station's own shell commands decide what runs.
#include "AmbienteMappe.h"

#include "actuators/CmdShell.h"
#include "actuators/GlobaliAttuatori.h"
#include "actuators/Telecamere.h"
#include "links/Links.h"
#include "maps/ClickMappe.h"
#include "maps/GlobaliMappe.h"
#include "operators/DirittiOperatore.h"
#include "operators/GlobaliOperatori.h"

using namespace maps;

namespace {

struct FinestreRegistrate : ServiziFinestreMappe {
    void DisabilitaMappa() override { chiamate << "disabilita"; }
    bool MostraFrmClickperiferica() override {
        // The panel index is read from the global selection, not from an argument, so the text is
        // right only if the click stored its selection before opening the window.
        chiamate << QString("periferica %1").arg(SelezioneCorrente.IdxPerifericaSelezionata);
        return true;
    }
    bool MostraFrmClickRele() override {
        // The item comes from the global DispositivoClick, which the click has to set before this
        // call.
        chiamate << QString("rele %1").arg(DispositivoClick);
        return true;
    }
    bool MostraFrmClickSensore() override {
        chiamate << QString("sensore %1").arg(DispositivoClick);
        return true;
    }
    bool MostraFrmComandi(int key) override {
        chiamate << QString("comandi %1").arg(key);
        return true;
    }
    bool MostraMappa(int indice, int priorita) override {
        chiamate << QString("mappa %1/%2").arg(indice).arg(priorita);
        return true;
    }
    bool ApriTelecamera(int server, int canale) override {
        chiamate << QString("telecamera %1/%2").arg(server).arg(canale);
        return true;
    }
    bool MostraFrmClickReleDulvo(int card, int relay, const QString&) override {
        chiamate << QString("dulvo %1/%2").arg(card).arg(relay);
        return true;
    }
    bool MostraFrmClickCmdSeriale(int tape, int comando, const QString&) override {
        chiamate << QString("tape %1/%2").arg(tape).arg(comando);
        return true;
    }
    bool EseguiCmdShell(int pos) override {
        chiamate << QString("shell %1").arg(pos);
        return true;
    }
    bool EseguiMacro(int indice) override {
        chiamate << QString("macro %1").arg(indice);
        return true;
    }
    // Calls in the order they came. Nothing empties the list between clicks, so a test that clicks
    // twice clears it or counts on the sum.
    QStringList chiamate;
};

// EsitoClickItem needs only the kind, the button and whether the panel is of type 12, so no map,
// key or operator is set up here.
TEST(ClickMappe, TheKindTheButtonAndTheTypeTwelvePanelDecide) {
    using E = EsitoClick;
    // kind: left, right on an ordinary panel, right on a type-12 panel (left there as any left)
    struct Caso {
        int tipo;
        E sinistro, destro, destro12;
    };
    // Two patterns cover the table. Kinds tied to a panel open the panel pop-up on the left
    // button, act on the right one, and do nothing on the right when the panel is of type 12. The
    // others, such as 11 or 15, act the same way whatever the button and panel. Kinds 3, 4 and 8
    // have no row.
    const Caso casi[] = {
        {1, E::PopupPeriferica, E::AzioneTipo, E::Nessuno},
        {2, E::PopupPeriferica, E::AzioneTipo, E::Nessuno},
        {5, E::PopupPeriferica, E::AzioneTipo, E::Nessuno},
        {6, E::AzioneTipo, E::AzioneTipo, E::AzioneTipo},
        {7, E::PopupPeriferica, E::AzioneTipo, E::Nessuno},
        {9, E::PopupPeriferica, E::AzioneTipo, E::Nessuno},
        {10, E::PopupPeriferica, E::AzioneTipo, E::Nessuno},
        {11, E::AzioneTipo, E::AzioneTipo, E::AzioneTipo},
        {12, E::AzioneTipo, E::AzioneTipo, E::AzioneTipo},
        {13, E::AzioneTipo, E::AzioneTipo, E::AzioneTipo},
        {14, E::AzioneTipo, E::AzioneTipo, E::AzioneTipo},
        {15, E::AzioneTipo, E::AzioneTipo, E::AzioneTipo},
        {16, E::AzioneTipo, E::AzioneTipo, E::AzioneTipo},
        {17, E::PopupPeriferica, E::AzioneTipo, E::Nessuno},
        {18, E::AzioneTipo, E::AzioneTipo, E::AzioneTipo},
        {19, E::PopupPeriferica, E::AzioneTipo, E::Nessuno},
    };
    for (const Caso& c : casi) {
        // Both left clicks are held against the same column: the panel's type must make no
        // difference there.
        EXPECT_EQ(EsitoClickItem(c.tipo, false, false), c.sinistro) << c.tipo;
        EXPECT_EQ(EsitoClickItem(c.tipo, false, true), c.sinistro) << c.tipo;
        EXPECT_EQ(EsitoClickItem(c.tipo, true, false), c.destro) << c.tipo;
        EXPECT_EQ(EsitoClickItem(c.tipo, true, true), c.destro12) << c.tipo;
    }
}

class ClickMappeTest : public testmappe::AmbienteMappe {
protected:
    void SetUp() override {
        AmbienteMappe::SetUp();
        // The service is handed over by address, so it is a member of the fixture and lives
        // through the whole test.
        ImpostaServiziFinestreMappe(&finestre);
        // Key() writes link node 1 into the keys it makes, so a node is set up before any click.
        links::AddNodoLinks("RVX");
        links::InitStatoLinks();
        mappa = NuovaMappa(1, 1, 1);
        IdxMappaAperta = mappa;
        // Level 1 in every category and no password asked: a test then changes just the one
        // category it is about, and a refusal can come from nothing else.
        for (auto& l : operators::OperatoreCorrente.Livello)
            l = 1;
        operators::OperatoreCorrente.SoloConPassword.fill(0);
    }
    // Makes a panel and its sector 0 key and returns the key's position. The panel code is 10 plus
    // the type, so type 0 gets code 10 and type 12 gets code 22; a second call with the same type
    // would repeat the code.
    int Key(int tipoPeriferica) {
        const int p = NuovaPeriferica(1, 10 + tipoPeriferica, tipoPeriferica);
        const int key = NuovaKey(p, 0);
        panelcomm::ListaCentraliOnLine[key].NodoLink = 1;
        return key;
    }
    // Returns the item's position instead of the reference from NuovoItem, since the tests go on
    // adding items and then click by position. A key of -1 stands for an item without a panel.
    int Item(int tipo, int key = -1) {
        RecordItemMappa& item = NuovoItem(mappa, tipo);
        item.IdxCentraleOnLine = key;
        return TabMappe[mappa].NumItem;
    }
    int CmdShell(int idWks, bool abilitato) {
        // Entry 0 stays unused: the first call raises the count to 1, sizes the list to 2 and
        // fills entry 1. The same position serves as IdShell.
        actuators::ListaCmdShell.resize(++actuators::NumCmdShell + 1);
        actuators::RecordCmdShell& c = actuators::ListaCmdShell[actuators::NumCmdShell];
        c.IdWks = idWks;
        c.IdShell = actuators::NumCmdShell;
        c.Abilitato = abilitato;
        c.Comando = "/bin/true";
        return actuators::NumCmdShell;
    }
    FinestreRegistrate finestre;
    int mappa = 0;
};

TEST_F(ClickMappeTest, EachKindOpensItsWindowOrRunsItsAction) {
    const int key = Key(0), key12 = Key(12);
    const int zona = Item(7, key), zona12 = Item(7, key12), settore = Item(10, key), uscita = Item(1, key);
    const int link = Item(11);
    TabMappe[mappa].Items[link].IdxMappaLink = 4;
    const int dulvo = Item(14);
    TabMappe[mappa].Items[dulvo].IdxSchedaRelay = 2;
    TabMappe[mappa].Items[dulvo].NumeroRelay = 7;
    const int tape = Item(16);
    TabMappe[mappa].Items[tape].IdxTape = 1;
    TabMappe[mappa].Items[tape].ComandoTape = 3;
    const int macro = Item(18);
    TabMappe[mappa].Items[macro].IdxMacro = 5;
    // The pop-up reports the panel's index while the sector window reports the key, so the
    // expected texts need both numbers.
    const int p = panelcomm::ListaCentraliOnLine[key].IdxPeriferica;

    struct Caso {
        int item;
        bool destro;
        QStringList atteso;
    };
    // Windows about a panel are preceded by "disabilita"; map link, relay card, tape and macro go
    // straight to their call. The right click on the type-12 zone must leave the list empty,
    // without even "disabilita". In "mappa 4/0" the 4 is the item's IdxMappaLink and the 0 the
    // priority passed along.
    const Caso casi[] = {
        {zona, false, {"disabilita", QString("periferica %1").arg(p)}},
        {zona, true, {"disabilita", QString("sensore %1").arg(zona)}},
        {zona12, true, {}},
        {settore, true, {"disabilita", QString("comandi %1").arg(key)}},
        {uscita, true, {"disabilita", QString("rele %1").arg(uscita)}},
        {link, false, {"mappa 4/0"}},
        {dulvo, false, {"dulvo 2/7"}},
        {tape, true, {"tape 1/3"}},
        {macro, false, {"macro 5"}},
    };
    for (const Caso& c : casi) {
        finestre.chiamate.clear();
        ImgSensMappaMouseDown(c.item, c.destro);
        EXPECT_EQ(finestre.chiamate, c.atteso) << c.item << (c.destro ? " right" : " left");
    }
    // This relies on the macro row being the last of the table: its key is -1, and the click must
    // put that over the key left by earlier rows.
    EXPECT_EQ(SelezioneCorrente.IdxCentraleSelezionata, -1) << "the macro item has no sector";
    ImgSensMappaMouseDown(zona, true);
    EXPECT_EQ(SelezioneCorrente.IdxCentraleSelezionata, key);
    EXPECT_EQ(ElementoClick, key);
}

TEST_F(ClickMappeTest, AnOutputNeedsItsCategoryAndAsksThePasswordWhenTheCategorySaysSo) {
    const int uscita = Item(3, Key(0));
    // Category 3 governs outputs; at level 0 the click ends before any window, "disabilita"
    // included.
    operators::OperatoreCorrente.Livello[3] = 0;
    ImgSensMappaMouseDown(uscita, true);
    EXPECT_TRUE(finestre.chiamate.isEmpty());

    operators::OperatoreCorrente.Livello[3] = 1;
    // With -1 the category is still granted but asks for the password first; 0 is the value for no
    // password.
    operators::OperatoreCorrente.SoloConPassword[3] = -1;
    // Cleared so that the value checked below can only come from this click.
    operators::AzioneComando = 0;
    ImgSensMappaMouseDown(uscita, true);
    EXPECT_TRUE(finestre.chiamate.isEmpty()) << "the password window opens the pop-up";
    EXPECT_EQ(operators::AzioneComando, AzionePopupRele);
    // The item is kept in the global, because the pop-up opens after the password and has to know
    // which output was clicked.
    EXPECT_EQ(DispositivoClick, uscita);
}

TEST_F(ClickMappeTest, AShellItemRunsOnlyThisStationsOwnEnabledCommandWithinTheRights) {
    // These land at positions 1, 2 and 3, so the 9 used below for a missing command lies past the
    // end of the list.
    const int propria = CmdShell(1, true), spenta = CmdShell(1, false), altrui = CmdShell(2, true);
    auto item = [this](int pos) {
        const int i = Item(15);
        TabMappe[mappa].Items[i].IdxCmdShell = pos;
        return i;
    };
    const int iPropria = item(propria), iSpenta = item(spenta), iAltrui = item(altrui), iNessuna = item(9);

    ImgSensMappaMouseDown(iPropria, false);
    EXPECT_EQ(finestre.chiamate, QStringList{QString("shell %1").arg(propria)});
    finestre.chiamate.clear();
    for (int i : {iSpenta, iAltrui, iNessuna})
        ImgSensMappaMouseDown(i, false);
    EXPECT_TRUE(finestre.chiamate.isEmpty()) << "a peer's, a disabled or a missing command never runs";
    // One log line for each of the three refused clicks; the run that was allowed wrote none.
    EXPECT_EQ(TestiLog().size(), 3);

    // Level 2 is above zero, yet it is not enough here: a shell command belongs to no panel that
    // could be among the selected ones.
    operators::OperatoreCorrente.Livello[3] = 2; // selected panels: no shell command
    ImgSensMappaMouseDown(iPropria, false);
    EXPECT_TRUE(finestre.chiamate.isEmpty());
}

TEST_F(ClickMappeTest, TheShellPasswordAskNamesItsOwnTargetAndRunsTheCommandOnce) {
    const int propria = CmdShell(1, true);
    const int i = Item(15);
    TabMappe[mappa].Items[i].IdxCmdShell = propria;
    operators::OperatoreCorrente.SoloConPassword[3] = -1;
    // what an earlier ask for a linked panel left behind
    operators::AzioneComando = 81;
    // Leftovers of another ask: if the click did not reset both to -1, the password would be
    // checked for key 7 on node 3.
    operators::KeyPassword = 7;
    operators::NodoPassword = 3;
    ImgSensMappaMouseDown(i, false);
    EXPECT_TRUE(finestre.chiamate.isEmpty());
    EXPECT_EQ(operators::AzioneComando, AzioneCmdShellMappa);
    EXPECT_EQ(operators::KeyPassword, -1);
    EXPECT_EQ(operators::NodoPassword, -1) << "the local operator's password is the one asked";

    operators::EseguiAzioneComando(AzioneCmdShellMappa); // no shell installed: nothing yet
    EXPECT_TRUE(finestre.chiamate.isEmpty());
    // This is the step that follows a good password. It runs the command remembered by the click
    // and forgets it, which is why the second call adds nothing to the list.
    EseguiCmdShellCliccato();
    EXPECT_EQ(finestre.chiamate, QStringList{QString("shell %1").arg(propria)});
    EseguiCmdShellCliccato();
    EXPECT_EQ(finestre.chiamate.size(), 1) << "one password, one run";
}

TEST_F(ClickMappeTest, ACameraNeedsTheVideoPermissionOfItsChannel) {
    actuators::ListaCamere.resize(2);
    actuators::ListaCamere[1].IdWks = 1;
    actuators::ListaCamere[1].idCamera = 3;
    actuators::NumCamere = 1;
    const int i = Item(12);
    TabMappe[mappa].Items[i].IdxCamera = 1;
    TabMappe[mappa].Items[i].Canale = 2;
    // Cameras go by category 6, and level 0 there stops the click without a window.
    operators::OperatoreCorrente.Livello[6] = 0;
    ImgSensMappaMouseDown(i, false);
    EXPECT_TRUE(finestre.chiamate.isEmpty());
    operators::OperatoreCorrente.Livello[6] = 1;
    ImgSensMappaMouseDown(i, true);
    // The 1 is the camera's position in ListaCamere, not its idCamera, which is 3; the 2 is the
    // item's channel. The right button opens it just as the left one would.
    EXPECT_EQ(finestre.chiamate, QStringList{"telecamera 1/2"});
    finestre.chiamate.clear();
    operators::OperatoreCorrente.SoloConPassword[6] = -1;
    ImgSensMappaMouseDown(i, false);
    EXPECT_TRUE(finestre.chiamate.isEmpty());
    EXPECT_EQ(operators::AzioneComando, AzioneTelecamera);
    // Camera position and channel wait in these two globals until the password has been given.
    EXPECT_EQ(ElementoClick, 1);
    EXPECT_EQ(DispositivoClick, 2);
}

} // namespace
