// The link windows driven as an installer and an operator would: panel assignment to lines and
// Terminals with the event filter, the four connection windows, the connecting banner, the
// station messages and the server access; one offscreen screenshot each.
#include "AmbienteLinks.h"
#include "support/Foto.h"

#include "app/finestre/frmbase.h"

#include "core/VistaPrincipale.h"
#include "events/GlobaliEventi.h"
#include "links/AccessoServer.h"
#include "links/LetturaLink.h"
#include "links/MessaggioServizio.h"
#include "links/StatoConnessioni.h"
#include "links/finestre/FinestraLinks.h"
#include "links/finestre/FrmConnGEN.h"
#include "links/finestre/FrmConnInCorso.h"
#include "links/finestre/FrmConnSER.h"
#include "links/finestre/FrmConnSRVTRM.h"
#include "links/finestre/FrmConnTCP.h"
#include "links/finestre/PasswordServer.h"
#include "links/finestre/WriMsgTerminali.h"
#include "links/finestre/frmMsgTerminali.h"
#include "links/finestre/frmTermEventi.h"
#include "links/finestre/frmTerminali.h"
#include "links/finestre/frmcollega.h"
#include "operators/GlobaliOperatori.h"
#include "platform/LanguageTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace links;

using testsupport::Foto;

// Puts the row texts in display order, so one comparison with a QStringList checks the count, the
// order and the wording of a list together.
QStringList Righe(const QListWidget* l) {
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

// Stands in for the main window. It keeps just the last value passed to AbilitaFinestra and
// ignores the rest. Abilitata starts false, so a test that finds it true knows that the code under
// test called AbilitaFinestra(true).
class VistaPrincipaleFinta : public core::VistaPrincipale {
public:
    void ImpostaVoceVisibile(const QString&, bool) override {}
    void ImpostaVoceAbilitata(const QString&, bool) override {}
    void ImpostaTitolo(const QString&) override {}
    void AbilitaFinestra(bool a) override { Abilitata = a; }
    void DaiFuoco() override {}
    void SalvaGeometria() override {}
    void ImpostaIntervalloTick(int) override {}
    bool Abilitata = false;
};

// Shares one station setup among the window tests: English texts, a fake main view, full operator
// rights and workstation number 1. The windows are reached through static Mostra and Aperta calls,
// so they outlive the test body and have to be destroyed in TearDown.
class FinestreLinksTest : public testlinks::AmbienteLinks {
protected:
    void SetUp() override {
        AmbienteLinks::SetUp();
        // The texts are loaded and the language is chosen before a test builds a window, because
        // captions, screenshots and the Testo(386) comparison depend on them.
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        platform::TestiLingua::Istanza().SelezionaLingua(2);
        core::ImpostaVistaPrincipale(&principale);
        // Fills each right with -1, the setting under which the windows leave their buttons
        // usable. A test takes one right away by writing 0 in its place, as the FrmConnTCP test
        // does.
        operators::OperatoreCorrente.Accessi.fill(-1);
        // Number 1 matches the server number that Pannello uses by default and that StazioneServer
        // gives to its connections. Panels of another server number are foreign to this station.
        WksLocale.IdWKS = 1;
    }
    // Destroys the windows while the view and the link tables they refer to still exist. A test
    // opens just a few of them, and deleting a null pointer does nothing. A new window class used
    // in these tests needs its own line here, or it would stay open into the next test.
    void TearDown() override {
        delete PasswordServer::Aperta();
        delete WriMsgTerminali::Aperta();
        delete frmMsgTerminali::Aperta();
        delete FrmConnInCorso::Aperta();
        delete FrmConnSER::Aperta();
        delete FrmConnTCP::Aperta();
        delete FrmConnSRVTRM::Aperta();
        delete FrmConnGEN::Aperta();
        delete frmTermEventi::Aperta();
        delete frmTerminali::Aperta();
        delete frmcollega::Aperta();
        // Carries out deletions that a window postponed with deleteLater. Without an event loop
        // running they would stay pending and could run after the fixture has gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The view is a member of this fixture, so the global pointer has to be cleared before the
        // fixture is destroyed, or it would dangle.
        core::ImpostaVistaPrincipale(nullptr);
        AmbienteLinks::TearDown();
    }
    // Adds a panel with a caption and returns its index in ListaPeriferiche, the value that slots
    // and terminal lists keep as IdxPeriferica. The argument order differs from Periferica:
    // Pannello(8, 0, "Altra stazione", 4) makes panel 8 of server 4.
    static int Pannello(int cod, int tipo, const QString& descr, int servId = 1) {
        const int i = Periferica(servId, cod, tipo);
        panels::ListaPeriferiche[i].descrizione = descr;
        return i;
    }
    // A Server with two remote Terminals, the second one connected.
    int StazioneServer() {
        // The role has to be Server here, because a Stand Alone station edits no Terminal and
        // frmTerminali would hide its combo.
        WksLocale.TipoWKS = links::Server;
        for (int t = 1; t <= 2; ++t) {
            // The table position and the workstation number differ by one: Terminali[1] is
            // Terminal 02 and Terminali[2] is Terminal 03, which leaves number 01 to this station.
            RecordConnessione& c = Connessione(ConnTerminale, 1, t + 1);
            c.Connessione = 2;
            // The second Terminal gets no description, so the tests also cover a caption that has
            // to be built from something else.
            c.Descrizione = t == 1 ? QStringLiteral("Sala controllo nord") : QString();
            // The fake link records what is sent, and a test reads it back with
            // Finto(...).Prendi().
            c.Socket = std::make_shared<testlinks::LinkFinto>();
        }
        Links.Terminali[2].Connesso = true;
        Links.Terminali[2].Operatore.CodOperatore = "0007";
        Links.Terminali[2].Operatore.NomeCompleto = "Rossi Anna";
        // One TER node carries both Terminals. The Id of each leaf is the position of its
        // connection in Links.Terminali.
        const int ter = AddNodoLinks("TER");
        for (int t = 1; t <= 2; ++t)
            NodiLinks[ter].Foglie[AddFoglia(ter)].Id = t;
        // The state table is built from the nodes, so this comes after the node and its leaves
        // have been added.
        InitStatoLinks();
        return ter;
    }
    VistaPrincipaleFinta principale;
};

TEST_F(FinestreLinksTest, frmcollegaAssignsAFittingPanelToASlot) {
    Seriale("RVX", 1).Descrizione = "Piano terra";
    Seriale("ZNT", 2, 2);
    Scheda("TCP", 3, -1).IndirizzoIP.Testo = "192.168.1.30";
    // The panel types decide which line accepts a panel: 5 and 7 have type 0 and are offered for
    // the RVX line, while 6 has type 7 and is offered for the ZNT line.
    const int banca = Pannello(5, 0, "Banca centrale");
    Pannello(6, 7, "Deposito Zentar");
    Pannello(7, 0, "Ufficio postale");
    const int n1 = AddNodoLinks("RVX"), n2 = AddNodoLinks("ZNT"), n3 = AddNodoLinks("TCP");
    // For a serial node the Id is the number of its line, which ties the node to Links.Seriali.
    NodiLinks[n1].Id = 1;
    NodiLinks[n2].Id = 2;
    AddFoglia(n3);
    NodiLinks[n3].Descrizione = "TCP/IP";
    InitStatoLinks();

    frmcollega* f = frmcollega::Mostra();
    // The combo holds the two serial lines and the TCP node.
    ASSERT_EQ(f->ListaSeriali()->count(), 3);
    EXPECT_EQ(f->ListaSeriali()->itemText(0), "01 Piano terra");
    EXPECT_EQ(Righe(f->ListaAlcune(0)), QStringList({"005 Banca centrale", "007 Ufficio postale"}));
    // The right list has a row for each slot, filled or not, so its row number gives the slot.
    EXPECT_EQ(f->ListaAlcune(1)->count(), NumSlotRvx);
    // Lets the layout settle before the positions are taken, otherwise the later comparison would
    // start from provisional geometry.
    QApplication::processEvents();
    const QRect sinistra = f->ListaAlcune(0)->geometry(), destra = f->ListaAlcune(1)->geometry();
    // Rows count from 0 and slots from 1, so row 2 is slot 3, shown as "003" further down.
    f->ListaAlcune(1)->setCurrentRow(2);
    EXPECT_TRUE(f->AggiungiButton()->isVisible());
    // A slot chosen that neither button serves hides both: the lists keep their places.
    f->AggiungiButton()->hide();
    f->TogliButton()->hide();
    QApplication::processEvents();
    EXPECT_EQ(f->ListaAlcune(0)->geometry(), sinistra) << "the << and >> buttons keep their room";
    EXPECT_EQ(f->ListaAlcune(1)->geometry(), destra);
    // Moves to another row and back, because setting the row that is already current emits no
    // change signal and the buttons hidden by hand would stay hidden.
    f->ListaAlcune(1)->setCurrentRow(1);
    f->ListaAlcune(1)->setCurrentRow(2);
    ASSERT_TRUE(f->AggiungiButton()->isVisible());
    // Moves the current panel of the left list into the chosen slot. The panel leaves the left
    // list, and the visible button changes from add to remove.
    f->ClickAggiungi();
    EXPECT_EQ(f->ListaAlcune(1)->item(2)->text(), "003 : 005 Banca centrale");
    EXPECT_EQ(Righe(f->ListaAlcune(0)), QStringList{"007 Ufficio postale"});
    EXPECT_FALSE(f->AggiungiButton()->isVisible()) << "the slot holds a panel";
    EXPECT_TRUE(f->TogliButton()->isVisible());
    // The window edits LinksModifica. The assignment is looked for in Links after ClickRegistra,
    // so both stages are covered.
    EXPECT_EQ(LinksModifica.Seriali[1].Slot[3].IdxPeriferica, banca);
    // Choosing the ZNT line refills the left list with the panels whose type suits that line.
    f->ListaSeriali()->setCurrentIndex(1);
    EXPECT_EQ(Righe(f->ListaAlcune(0)), QStringList{"006 Deposito Zentar"});
    f->ListaSeriali()->setCurrentIndex(0);
    f->ListaAlcune(1)->setCurrentRow(2);
    Foto(f, "frmcollega_en.png");
    f->ClickRegistra();
    EXPECT_EQ(Links.Seriali[1].Slot[3].CodPeriferica, 5);
    // Registering has to give the main window back to the operator. The flag started false, so
    // this shows that the call was made.
    EXPECT_TRUE(principale.Abilitata);
}

// Covers the empty case of both assignment windows: with nothing to choose, the combo and the
// right list are hidden, and the event filter cannot be opened.
TEST_F(FinestreLinksTest, WithoutLinesOrTerminalsTheAssignmentWindowsHideTheirCombo) {
    frmcollega* f = frmcollega::Mostra();
    EXPECT_FALSE(f->ListaSeriali()->isVisible());
    EXPECT_FALSE(f->ListaAlcune(1)->isVisible());
    f->close();
    Connessione(ConnTerminale, 1, 2); // a Stand Alone station edits no Terminal
    frmTerminali* t = frmTerminali::Mostra();
    EXPECT_FALSE(t->ListaTerminali()->isVisible());
    EXPECT_FALSE(t->ListaAlcune(1)->isVisible());
    EXPECT_FALSE(t->FiltroEventiButton()->isEnabled());
}

TEST_F(FinestreLinksTest, frmTerminaliAndItsEventFilterForTheChosenTerminal) {
    const int ter = StazioneServer();
    Pannello(5, 0, "Banca centrale");
    const int posta = Pannello(7, 0, "Ufficio postale");
    // This panel belongs to server 4, so it must be missing from the list of panels offered to a
    // Terminal of station 1.
    Pannello(8, 0, "Altra stazione", 4);
    events::MaxCodEvento = 6;
    // Event codes count from 1, so six codes need seven elements and element 0 stays unused.
    events::CodiciEvento = QVector<events::RecordCodEvento>(7);
    for (int c = 1; c <= 6; ++c)
        events::CodiciEvento[c].EventoaiTerminali = true;
    // The filter has one character for each code, and here it is one shorter than the six codes.
    // Position 3 holds the single 0.
    Links.Terminali[2].FiltroEventi = "11011";

    frmTerminali* f = frmTerminali::Mostra();
    ASSERT_EQ(f->ListaTerminali()->count(), 2);
    EXPECT_EQ(f->ListaTerminali()->itemText(0), "02 Sala controllo nord");
    f->ListaTerminali()->setCurrentIndex(1);
    // Combo index 1 corresponds to connection 2, the position in Links.Terminali and not the
    // workstation number 03.
    EXPECT_EQ(f->Connessione(), 2);
    EXPECT_TRUE(f->FiltroEventiButton()->isEnabled());
    EXPECT_EQ(Righe(f->ListaAlcune(0)), QStringList({"005 Banca centrale", "007 Ufficio postale"}));
    f->ListaAlcune(0)->setCurrentRow(1);
    f->ClickAggiungi();
    EXPECT_EQ(Righe(f->ListaAlcune(1)), QStringList{"007 Ufficio postale"});
    Foto(f, "frmTerminali_en.png");

    f->ClickFiltroEventi();
    // The parent window is disabled while the filter window is open, and registering or closing
    // there has to enable it again.
    EXPECT_FALSE(f->isEnabled());
    frmTermEventi* e = frmTermEventi::Aperta();
    ASSERT_TRUE(e);
    // The caption names the chosen Terminal, not the window's earlier one.
    ASSERT_FALSE(GetDescrFogliaLinks(ter, 2).trimmed().isEmpty());
    EXPECT_TRUE(e->Cornice()->title().contains(GetDescrFogliaLinks(ter, 2).trimmed()))
        << e->Cornice()->title().toStdString();
    // Of the six codes just code 3 is blocked and goes left. The other five are on the right,
    // including code 6, which lies beyond the end of "11011" and counts as let through.
    EXPECT_EQ(e->ListaAlcune(0)->count(), 1);
    EXPECT_EQ(e->ListaAlcune(1)->count(), 5);
    e->ListaAlcune(1)->setCurrentRow(0);
    e->ClickTogli();
    Foto(e, "frmTermEventi_en.png");
    e->ClickRegistra();
    EXPECT_TRUE(f->isEnabled());
    // Taking one more code away makes two zeros. They are in LinksModifica first, and reach Links
    // when the terminal window itself is registered.
    EXPECT_EQ(LinksModifica.Terminali[2].FiltroEventi.count('0'), 2);

    f->ClickRegistra();
    // The outcome names the connections whose list is sent again. Connection 1 was not changed and
    // must not appear.
    EXPECT_EQ(f->UltimoEsito().Riinviate, QVector<int>{2});
    // The entries of a Terminal's list count from 1, so the first panel added is at index 1.
    EXPECT_EQ(Links.Terminali[2].Periferiche[1].IdxPeriferica, posta);
    EXPECT_EQ(Links.Terminali[2].FiltroEventi.count('0'), 2);
}

// Slots 1 and 4 are filled, so the grid has two rows: empty slots get none. Clicking the disable
// button has to clear Abilitato and update the caption at once.
TEST_F(FinestreLinksTest, FrmConnSERShowsTheSlotsOfTheLine) {
    RecordSeriale& s = Seriale("RVX", 1);
    s.Slot[1].CodPeriferica = 5;
    s.Slot[1].IdxPeriferica = Pannello(5, 0, "Banca centrale");
    s.Slot[4].CodPeriferica = 7;
    s.Slot[4].IdxPeriferica = Pannello(7, 0, "Ufficio postale");
    const int n = AddNodoLinks("RVX");
    NodiLinks[n].Id = 1;
    InitStatoLinks();
    // The state is set before the window is built, which then shows the disable button for a
    // started node.
    StatoLinks[n].Avviato = true;
    FrmConnSER* f = FrmConnSER::Mostra(n);
    EXPECT_EQ(f->Griglia()->rowCount(), 2);
    EXPECT_TRUE(f->Disabilita()->isVisible());
    Foto(f, "FrmConnSER_en.png");
    // Sends a real mouse click, so the connection between the button and its handler is tested
    // too.
    QTest::mouseClick(f->Disabilita(), Qt::LeftButton);
    EXPECT_FALSE(StatoLinks[n].Abilitato);
    EXPECT_TRUE(f->Didascalia()->text().endsWith(Testo(386)));
}

TEST_F(FinestreLinksTest, FrmConnTCPGreysOutBoardDisableWithoutRight26) {
    RecordSchedaETH& a = Scheda("TCP", 1, 5);
    a.IdxPeriferica = Pannello(5, 0, "Banca centrale");
    a.IndirizzoIP.Testo = "192.168.1.31";
    RecordSchedaETH& b = Scheda("TCP", 2, 7);
    b.IdxPeriferica = Pannello(7, 0, "Ufficio postale");
    b.IndirizzoIP.Testo = "192.168.1.32";
    b.Stato = 1;
    const int n = AddNodoLinks("TCP");
    NodiLinks[n].Descrizione = "TCP/IP";
    AddFoglia(n);
    AddFoglia(n);
    InitStatoLinks();
    StatoLinks[n].Avviato = true;
    StatoLinks[n].Foglie[1].Avviato = true;
    // Has to be set before Mostra, since the right is taken away from buttons that the window is
    // about to prepare.
    operators::OperatoreCorrente.Accessi[DirittoStatoLink] = 0;
    FrmConnTCP* f = FrmConnTCP::Mostra(n);
    // The two boards differ in state and are split, one in each grid. The first grid starts as the
    // chosen one.
    EXPECT_EQ(f->Griglia(0)->rowCount(), 1);
    EXPECT_EQ(f->Griglia(1)->rowCount(), 1);
    EXPECT_EQ(f->GrigliaScelta(), 0);
    EXPECT_TRUE(f->Disabilita()->isVisible());
    // The missing right disables the button without hiding it.
    EXPECT_FALSE(f->Disabilita()->isEnabled());
    EXPECT_TRUE(f->Reset()->isVisible());
    EXPECT_FALSE(f->Abilita()->isVisible());
    Foto(f, "FrmConnTCP_en.png");
    // Asks for the buttons of the other grid's board, for which enabling is offered in place of
    // disabling.
    f->SetBottoni(1, 0);
    EXPECT_TRUE(f->Abilita()->isVisible());
    EXPECT_FALSE(f->Disabilita()->isVisible());
}

TEST_F(FinestreLinksTest, FrmConnSRVTRMOpensTheMessageEditorAndTheMessageGoesOut) {
    const int ter = StazioneServer();
    const int p = Pannello(5, 0, "Banca centrale");
    RecordPerifericaTerminale e;
    e.CodPeriferica = 5;
    e.IdxPeriferica = p;
    // AggiungiVoce takes the list and its counter together, so both stay in step. The window has
    // to show this one entry as its single row.
    AggiungiVoce(Links.Terminali[2].Periferiche, Links.Terminali[2].NumPeriferiche, e);
    FrmConnSRVTRM* f = FrmConnSRVTRM::Mostra(ter, 2);
    EXPECT_EQ(f->Griglia()->rowCount(), 1);
    EXPECT_TRUE(f->MsgButton()->isVisible());
    EXPECT_TRUE(f->Didascalia()->text().contains("0007 Rossi Anna"));
    Foto(f, "FrmConnSRVTRM_en.png");

    QTest::mouseClick(f->MsgButton(), Qt::LeftButton);
    EXPECT_FALSE(f->isEnabled());
    WriMsgTerminali* w = WriMsgTerminali::Aperta();
    ASSERT_TRUE(w);
    // The editor remembers that the connection window opened it, as distinct from a reply opened
    // by frmMsgTerminali.
    EXPECT_TRUE(w->DaConnessione());
    w->MessaggioDaInviare()->setPlainText("Aprire il cancello 3");
    Foto(w, "WriMsgTerminali_en.png");
    EXPECT_TRUE(w->ClickInvia());
    EXPECT_TRUE(f->isEnabled());
    const QStringList inviati = Finto(Links.Terminali[2].Socket).Prendi();
    ASSERT_EQ(inviati.size(), 1);
    // The text starts with Q, server 01, Terminal 03 and code 131. Terminal 03 is Terminali[2],
    // the one chosen by leaf 2.
    EXPECT_TRUE(inviati[0].startsWith("Invia Q0103131"));
    EXPECT_TRUE(inviati[0].endsWith("Aprire il cancello 3"));
}

// Gives device 2 an empty caption, so three leaves have to produce two rows in FrmConnGEN.
class ServiziDispositivi : public testlinks::ServiziFinti {
public:
    QString GetDescrDispositivo(TipoLink, int i) override {
        return i == 2 ? QString() : QStringLiteral("Scheda relè %1 ingresso principale").arg(i);
    }
};

TEST_F(FinestreLinksTest, FrmConnGENListsTheLeavesThatHaveACaption) {
    ServiziDispositivi dispositivi;
    ImpostaServiziLinks(&dispositivi);
    const int n = AddNodoLinks("REL");
    NodiLinks[n].Descrizione = "Relay";
    for (int i = 1; i <= 3; ++i)
        NodiLinks[n].Foglie[AddFoglia(n)].Id = i;
    InitStatoLinks();
    FrmConnGEN* f = FrmConnGEN::Mostra(n);
    EXPECT_EQ(f->Griglia()->rowCount(), 2);
    EXPECT_FALSE(f->Abilita()->isVisible());
    EXPECT_FALSE(f->Disabilita()->isVisible());
    Foto(f, "FrmConnGEN_en.png");
    // Puts the fixture's services back before the local ones are destroyed. Otherwise the global
    // pointer would refer to a dead object during TearDown.
    ImpostaServiziLinks(&servizi);
}

TEST_F(FinestreLinksTest, FrmConnInCorsoShowsTheStepAndCloses) {
    FrmConnInCorso* f = FrmConnInCorso::Mostra();
    EXPECT_TRUE(ConnInCorsoAperta);
    f->SetTesto(TestoStatoCollegamento(0) + "SERVER 01-02 TCP/IP 127.0.0.1");
    Foto(f, "FrmConnInCorso_en.png");
    FrmConnInCorso::Chiudi();
    // Runs pending events before the flag is read, so a close that finishes in the event loop is
    // counted.
    QApplication::processEvents();
    EXPECT_FALSE(ConnInCorsoAperta);
}

TEST_F(FinestreLinksTest, frmMsgTerminaliPagesAndRepliesToTheSender) {
    const int ter = StazioneServer();
    // A queued text is node (2 digits), leaf (2 digits), time (5 characters), date (10 characters)
    // and message. With node 1 this one starts "010210:1519-12-2026".
    events::CodaMsgTerminali.Aggiungi(QStringLiteral("%1").arg(ter, 2, 10, QChar('0')) + "02" + "10:15" +
                                      "19-12-2026" + "Allarme al piano 2, intervenire");
    events::CodaMsgTerminali.Aggiungi(QStringLiteral("%1").arg(ter, 2, 10, QChar('0')) + "01" + "10:16" +
                                      "19-12-2026" + "Secondo messaggio");
    frmMsgTerminali* f = frmMsgTerminali::Mostra();
    EXPECT_TRUE(MsgTerminaliAperta);
    EXPECT_EQ(f->MessaggioRicevuto()->toPlainText(), "Allarme al piano 2, intervenire");
    EXPECT_TRUE(f->IconeMsgTerminali()->isVisible());
    // The label counts the message on show as well as the waiting one.
    EXPECT_EQ(f->LabelMsgTerminali()->text(), "2");
    EXPECT_TRUE(f->MsgButton()->isVisible());
    Foto(f, "frmMsgTerminali_en.png");
    f->ClickIcona();
    EXPECT_EQ(f->MessaggioRicevuto()->toPlainText(), "Secondo messaggio");
    // Paging goes round: after the last message the first one comes back.
    f->ClickIcona();
    EXPECT_EQ(f->MessaggioRicevuto()->toPlainText(), "Allarme al piano 2, intervenire");

    f->ClickRisposta();
    EXPECT_FALSE(f->isEnabled());
    WriMsgTerminali* w = WriMsgTerminali::Aperta();
    ASSERT_TRUE(w && w->Risposta());
    // Closing the editor without sending must also enable the message window again.
    w->close();
    EXPECT_TRUE(f->isEnabled());
    f->close();
    EXPECT_FALSE(MsgTerminaliAperta);
    EXPECT_EQ(events::CodaMsgTerminali.Conta(), 1) << "the shown one is dropped, the other waits";
}

// A station message that arrives while the message window is open lights its pending-message
// icon with the count at once, in the station as the main window assembles it.
TEST_F(FinestreLinksTest, AMessageArrivingWhileTheMessageWindowIsOpenLightsItsIcon) {
    const int ter = StazioneServer();
    // A null pointer selects the real link services, so the arriving message takes the same path
    // as in a running station.
    links::ImpostaServiziLinks(nullptr);
    app::frmbase principale(false);
    events::CodaMsgTerminali.Aggiungi(QStringLiteral("%1").arg(ter, 2, 10, QChar('0')) + "02" + "10:15" +
                                      "19-12-2026" + "Primo");
    frmMsgTerminali* f = frmMsgTerminali::Mostra();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->IconeMsgTerminali()->isVisible()) << "nothing waits behind the one shown";
    // Terminal 03 is admitted first, as a message from a link without access would not be a fair
    // test of the icon.
    links::SetAccessoConsentitoLink(ter, 2, -1);
    // The payload has time, date and text but no node or leaf, which are passed as the first two
    // arguments.
    links::ComunicazioneDiServizio(
        ter, 2, links::ComponiMessaggioServizio(131, 1, 3, 0, 0, "10:1619-12-2026Secondo"));
    // The message on show has already left the queue, so one waits there while the label says 2.
    ASSERT_EQ(events::CodaMsgTerminali.Conta(), 1);
    EXPECT_TRUE(f->IconeMsgTerminali()->isVisible());
    EXPECT_EQ(f->LabelMsgTerminali()->text(), "2");
    f->close();
}

TEST_F(FinestreLinksTest, PasswordServerRefusesBadEntriesAndClosesOnASentRequest) {
    WksLocale.TipoWKS = Terminal;
    WksLocale.IdWKS = 2;
    RecordConnessione& m = Connessione(ConnMonitor, 1, 2);
    m.Connessione = 2;
    m.Socket = std::make_shared<testlinks::LinkFinto>();
    const int mon = AddNodoLinks("MON");
    NodiLinks[mon].Foglie[AddFoglia(mon)].Id = 1;
    InitStatoLinks();
    InitCodaRichiesteAccesso();
    // A request has to be queued before Mostra, which returns null when none waits, as the last
    // check shows.
    AccodaRichiestaAccesso(mon, 1, false);
    PasswordServer* f = PasswordServer::Mostra();
    ASSERT_TRUE(f);
    EXPECT_TRUE(PasswordServerAperta && PasswordServerOk);
    EXPECT_EQ(f->Codice()->maxLength(), 4);
    // Code 0000 is refused although a password is given, and nothing may reach the link.
    f->Codice()->setText("0000");
    f->Password()->setText("segreta");
    EXPECT_FALSE(f->Conferma());
    f->Codice()->setText("0007");
    Foto(f, "PasswordServer_en.png");
    EXPECT_TRUE(Finto(m.Socket).Prendi().isEmpty());
    EXPECT_TRUE(f->Conferma());
    QApplication::processEvents();
    EXPECT_FALSE(PasswordServer::Aperta());
    EXPECT_FALSE(PasswordServerAperta || PasswordServerOk);
    EXPECT_TRUE(principale.Abilitata);
    // The confirmed entry leaves as a message with code 114. The earlier Prendi had found the link
    // empty, so this text comes from the second Conferma.
    EXPECT_TRUE(Finto(m.Socket).Prendi().join('\n').contains("114"));
    EXPECT_FALSE(PasswordServer::Mostra()) << "no request waits";
}

} // namespace
