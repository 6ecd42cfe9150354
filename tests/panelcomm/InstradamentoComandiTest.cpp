// The family senders: exact texts to Servers and boards, driver calls, the Zentar and Vendrasol
// values, and when a command's row is written.
#include "panelcomm/InstradamentoComandi.h"
#include "core/BufferTesti.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "maps/GlobaliMappe.h"
#include "operators/GlobaliOperatori.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/ComandiRvx.h"
#include "panelcomm/ServiziRvx.h"
#include "panelcomm/Smistamento.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "platform/ErrorLog.h"
#include "platform/drivers/DriverFamiglie.h"
#include "support/LogErrori.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using namespace panelcomm;

// Records both service calls as lines of text in a single list, so a test checks the calls, their
// arguments and their order with one comparison.
struct Registro : ServiziRvx {
    QStringList Chiamate;
    // Set to false, a send is still recorded but reports failure, which lets a test see what
    // follows a failed hand-over.
    bool InvioRiesce = true;
    void RegComandoInviato(int key, int comando, int numero, const QString& op, int origine) override {
        Chiamate
            << QStringLiteral("reg %1 %2 %3 %4 %5").arg(key).arg(comando).arg(numero).arg(op).arg(origine);
    }
    bool InviaMessaggioLink(int nodo, int item, const QString& testo) override {
        Chiamate << QStringLiteral("link %1 %2 ").arg(nodo).arg(item) + testo;
        return InvioRiesce;
    }
};

// Base of the driver doubles: the calls no test here looks at do nothing. Chiamate must point to
// the shared list before a command reaches a double, because the commands write straight through
// it.
template <class Base> struct Finto : Base {
    QStringList* Chiamate = nullptr;
    void AvvioCondiviso() override {}
    QString LeggiTesto(int) override { return {}; }
    bool Chiuso() override { return true; }
    QString TestoDiagnostica() override { return {}; }
    // decltype takes the return type from the Base in use, since the override must match it and
    // the drivers may differ in it.
    auto NuovaLinea() -> decltype(std::declval<Base&>().NuovaLinea()) override { return nullptr; }
};
struct FintoZnt : Finto<platform::drivers::DriverZnt> {
    void Comando(int cod, int comando, int valore) override {
        *Chiamate << QStringLiteral("znt %1 %2 %3").arg(cod).arg(comando).arg(valore);
    }
};
struct FintoVds : Finto<platform::drivers::DriverVds> {
    void Comando(int cod, int codice, int x, int y) override {
        *Chiamate << QStringLiteral("vds %1 %2 %3 %4").arg(cod).arg(codice).arg(x).arg(y);
    }
};
struct FintoTvc : Finto<platform::drivers::DriverTvc> {
    void Comando12(int cod) override { *Chiamate << QStringLiteral("tvc12 %1").arg(cod); }
    void Comando13(int cod) override { *Chiamate << QStringLiteral("tvc13 %1").arg(cod); }
    void ComandoZona(int cod, const QString& l, int slot, int linea, const QString& tipo,
                     int punto) override {
        *Chiamate << QStringLiteral("tvcz %1 %2 %3 %4 %5 %6")
                         .arg(cod)
                         .arg(l)
                         .arg(slot)
                         .arg(linea)
                         .arg(tipo)
                         .arg(punto);
    }
};

// Sets up nine link nodes, three panels and the recording doubles. Driver calls, link texts and
// recorded rows end up together in reg.Chiamate, so the tests can check that a row comes after its
// send.
class Instradamento : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetTutto();
        // The position in this list is the node number the tests pass to Key: 1 is MON, 2 TTV, 3
        // TZN, 4 ZNT, 5 VDS, 6 TVD, 7 TCP, 8 TVC and 9 TRF. The empty first entry keeps index 0
        // out of use.
        const QStringList tipi{"", "MON", "TTV", "TZN", "ZNT", "VDS", "TVD", "TCP", "TVC", "TRF"};
        links::NodiLinks.resize(tipi.size());
        links::StatoLinks.resize(tipi.size());
        for (int n = 1; n < tipi.size(); ++n)
            links::NodiLinks[n].Tipo = links::ParseTipoLink(tipi[n]);
        links::NumNodiLinks = tipi.size() - 1;
        // The connection at index 1 of the monitor list supplies the tail of texts sent through
        // node 1: operator 0012, server 01 and terminal 03. Entry 0 is a filler.
        links::RecordConnessione c;
        c.ServId = 1;
        c.TermId = 3;
        c.Operatore.CodOperatore = QStringLiteral("0012");
        links::Links.Monitor = {links::RecordConnessione{}, c};
        links::Links.NumMonitor = 1;
        panels::ListaPeriferiche = QVector<panels::RecordPeriferica>(4);
        panels::ListaPeriferiche[1].tipo = 1;
        panels::DimensionaPeriferica(panels::ListaPeriferiche[1]);
        panels::ListaPeriferiche[2].tipo = 9;
        panels::DimensionaPeriferica(panels::ListaPeriferiche[2]);
        panels::ListaPeriferiche[3].tipo = 5;
        panels::DimensionaPeriferica(panels::ListaPeriferiche[3]);
        panels::ListaPeriferiche[3].Slot[2].CodEprom = QStringLiteral("ab");
        ImpostaServiziRvx(&reg);
        znt.Chiamate = vds.Chiamate = tvc.Chiamate = &reg.Chiamate;
        platform::drivers::ImpostaZnt(&znt);
        platform::drivers::ImpostaVds(&vds);
        platform::drivers::ImpostaTvc(&tvc);
    }
    void TearDown() override { testsupport::ResetTutto(); }
    // A key on node `nodo`, item 1, of panel `idx` (ServId 2, CodPeriferica 45), sector `settore`.
    static int Key(int nodo, int idx, int settore = 0) {
        RecordCentraleOnLine k;
        k.NodoLink = nodo;
        k.TipoLinea = links::NodiLinks[nodo].Tipo;
        k.SlotLink = 1;
        k.IdxPeriferica = idx;
        k.ServId = 2;
        k.CodPeriferica = 45;
        k.NumSettore = settore;
        ListaCentraliOnLine.append(k);
        // The count is raised first, so the first key after a reset is 1, the one the recorded
        // rows show.
        return ++NumCentraliOnLine;
    }
    Registro reg;
    FintoZnt znt;
    FintoVds vds;
    FintoTvc tvc;
};

TEST(TestiComandoTerminale, EachLetterHasItsExactText) {
    // With the flag set the text ends in 1, the operator, two digits of server, two of terminal
    // and four of origin: 1 0012 01 03 0103. Without it the tail is a single 0.
    const CodaTerminale con{true, QStringLiteral("0012"), 1, 3, 103};
    const CodaTerminale senza{};
    // Two digits of server, three of panel, one of area, two of command and three of number: C 02
    // 045 5 12 007, then the tail.
    EXPECT_EQ(TestoComandoC(2, 45, 5, 12, 7, con), QStringLiteral("C020455120071001201030103"));
    EXPECT_EQ(TestoComandoC(2, 45, 5, 12, 7, senza), QStringLiteral("C020455120070"));
    EXPECT_EQ(TestoComandoH(2, 45, 16, 12345, senza), QStringLiteral("H02045161234"
                                                                     "50"));
    EXPECT_EQ(TestoComandoA(2, 45, 55, 12, 3, 1203, senza), QStringLiteral("A0204555001200301203"
                                                                           "0"));
    EXPECT_EQ(TestoComandoG(2, 45, 12, 8, 70, con), QStringLiteral("G02045120807010012"
                                                                   "01030103"));
    EXPECT_EQ(TestoComandoF(2, 45, 20, senza), QStringLiteral("F02045200"));
    // T has three-digit fields and no 0 or 1 before the operator: 065, 088, 003, 004, then 0007
    // and the origin 0201.
    EXPECT_EQ(TestoComandoT(2, 45, 65, 88, 3, 4, QStringLiteral("0007"), 201),
              QStringLiteral("T02045065088003004"
                             "00070201"));
    // The maker's panels have eight areas: a two-digit area does not fit.
    EXPECT_TRUE(TestoComandoC(2, 45, 12, 12, 7, senza).isEmpty());
    // 1000 needs four digits where C has three, so no text is built rather than a shifted one.
    EXPECT_TRUE(TestoComandoC(2, 45, 5, 12, 1000, senza).isEmpty());
}

TEST(TestiScheda, BoardTextsAreExact) {
    const QString slot = QStringLiteral("ab");
    const std::vector<std::pair<QString, QString>> casi{
        {TestoSchedaTTV(45, 12, 0, slot), "HT045"},
        {TestoSchedaTTV(45, 13, 0, slot), "HR045"},
        {TestoSchedaTTV(45, 16, 12345, slot), "HX(ab7SNS1045)XZ"},
        {TestoSchedaTTV(45, 27, 12245, slot), "HX(ab7SYZ1045)XZ"},
        {TestoSchedaTTV(45, 26, 12145, slot), "HX(ab7SNM1045)XZ"},
        {TestoSchedaTTV(45, 18, 12345, slot), "HX(ab6AQ1045)XZ"},
        {TestoSchedaTTV(45, 20, 12345, slot), ""},
        {TestoSchedaTZN(8, 18), "G08018"},
        {TestoSchedaTVD(99, 12, 3), "A0990012003"},
        {TestoSchedaTRF(20), "F20"},
    };
    for (const auto& [t, atteso] : casi)
        EXPECT_EQ(t, atteso);
}

TEST(TabellaVds, DriverCodesAndValues) {
    struct Caso {
        int comando, codice, x, y;
    };
    // The arguments 12 and 3 are placed by command: 53 sends both, 55 just the 12 with -1 as Y, 51
    // moves the 3 to X, and 63 uses neither.
    for (const Caso& c : std::vector<Caso>{{51, 1, 3, 0},
                                           {53, 81, 12, 3},
                                           {55, 99, 12, -1},
                                           {63, 253, 0, 0},
                                           {72, 64, 0, -1},
                                           {62, 118, 12, 3},
                                           {67, 66, 3, 0}}) {
        const auto d = CodiceDriverVds(c.comando, 12, 3);
        ASSERT_TRUE(d) << c.comando;
        EXPECT_EQ(d->Codice, c.codice) << c.comando;
        EXPECT_EQ(d->X, c.x) << c.comando;
        EXPECT_EQ(d->Y, c.y) << c.comando;
    }
    EXPECT_FALSE(CodiceDriverVds(71, 12, 3));
}

TEST(NumerazioneZnt9, CommandValuesAgreeWithTheReadingSide) {
    struct Caso {
        int comando, numero, valore;
    };
    // For type 9, commands 8 and 9 add 8 to numbers 1 to 64 and 64 to higher ones: 64 gives 72, 65
    // gives 129, 136 gives 200. Command 11 adds 28 to 37 and gives 65; 69 has no output and yields
    // -1. Command 3 ignores the number and returns the last argument, 4.
    for (const Caso& c : std::vector<Caso>{{8, 10, 18},
                                           {8, 70, 134},
                                           {9, 64, 72},
                                           {9, 65, 129},
                                           {8, 0, 0},
                                           {10, 35, 35},
                                           {10, 36, 36},
                                           {11, 37, 65},
                                           {11, 69, -1},
                                           {8, 136, 200},
                                           {3, 99, 4}}) {
        EXPECT_EQ(ValoreComandoZnt(9, c.comando, c.numero, 4), c.valore) << c.comando << " " << c.numero;
        // The reading side must undo the shift of the two zone commands: 134 goes back to 70. The
        // value 0, which comes from number 0, is left out.
        if (c.valore > 0 && (c.comando == 8 || c.comando == 9)) {
            EXPECT_EQ(ZonaZntDaLinea(9, c.valore), c.numero);
        }
    }
    EXPECT_EQ(ValoreComandoZnt(7, 8, 70, 4), 70);
    EXPECT_EQ(ZonaZntDaLinea(9, 8), 0); // names no zone
    EXPECT_EQ(ZonaZntDaLinea(9, 100), 100);
}

TEST_F(Instradamento, PanelsBehindAServerGetTheCommandText) {
    const int k = Key(1, 1, 5);
    InviaComandoCentrale(k, 12, 7, true, QStringLiteral("9999"), 103);
    // The text carries operator 0012 from the monitor connection, not the 9999 passed in; the
    // origin 103 does come from the call.
    EXPECT_EQ(reg.Chiamate, (QStringList{"link 1 1 C020455120071001201030103"}));
    reg.Chiamate.clear();
    InviaComando35(k); // not onto a frame queue nothing sends
    InviaComando64(k);
    InviaComandoUscita(k, 65, 88, 3, 4, QStringLiteral("0007"), 201);
    EXPECT_EQ(reg.Chiamate, (QStringList{"link 1 1 C020455350000", "link 1 1 C020455640000",
                                         "link 1 1 T0204506508800300400070201"}));
}

TEST_F(Instradamento, ZentarValuesAndRowsOnLineAndBoard) {
    const int suLinea = Key(4, 2, 3);
    const int suScheda = Key(3, 2, 3);
    // The driver gets the shifted 18, while the row keeps the number 10 as given.
    InviaComandoZNT(suLinea, 8, 10, true, QStringLiteral("0012"), 103);
    // Command 3 sends the key's sector, 3, and the 77 is not used; the false flag leaves no row.
    InviaComandoZNT(suLinea, 3, 77, false, {}, 0);
    InviaComandoZNT(suScheda, 10, 37, false, {}, 0);
    InviaComandoZNT(suLinea, 11, 69, true, QStringLiteral("0012"), 103); // no such output: no row
    EXPECT_EQ(reg.Chiamate,
              (QStringList{"znt 45 8 18", "reg 1 8 10 0012 103", "znt 45 3 3", "link 3 1 G10065"}));
}

TEST_F(Instradamento, VendrasolDriverAndBoard) {
    const int suLinea = Key(5, 2);
    const int suScheda = Key(6, 2);
    // The driver gets code 99 with 12 and -1 for command 55; the row keeps 55 and the number 1203.
    InviaComandoVDS(suLinea, 55, 1203, 12, 3, true, QStringLiteral("0012"), 103);
    InviaComandoVDS(suLinea, 71, 0, 12, 3, false, {}, 0);
    // Command 53 becomes code 81, written as 081, 0012 and 003 in the board text. The call before
    // it, command 71, has no code and leaves no trace.
    InviaComandoVDS(suScheda, 53, 1203, 12, 3, false, {}, 0);
    EXPECT_EQ(reg.Chiamate,
              (QStringList{"vds 45 99 12 -1", "reg 1 55 1203 0012 103", "link 6 1 A0810012003"}));
}

TEST_F(Instradamento, TarvescoZoneCommandsAndCommand18IsNeverRecorded) {
    const int suLinea = Key(8, 3);
    const int suScheda = Key(2, 3);
    InviaComandoTVC(suLinea, 16, 12345, true, QStringLiteral("0012"), 103);
    InviaComandoTVC(suLinea, 12, 0, false, {}, 0);
    // Command 18 asks for a row here too, yet just the board text appears. Its ab is the code of
    // Slot[2], since the slot digit is 2.
    InviaComandoTVC(suScheda, 18, 12345, true, QStringLiteral("0012"), 103);
    EXPECT_EQ(reg.Chiamate, (QStringList{"tvcz 45 N 2 1 S 45", "reg 1 16 12345 0012 103", "tvc12 45",
                                         "link 2 1 HX(ab6AQ1045)XZ"}));
}

TEST_F(Instradamento, ARowIsWrittenOnlyAfterTheHandOver) {
    const int k = Key(9, 2);
    // The text is still handed to the link, but the failed send must leave no row; repeating it
    // with a working link adds one, with number 0.
    reg.InvioRiesce = false;
    InviaComandoRadio(k, 20, true, QStringLiteral("0012"), 103);
    EXPECT_EQ(reg.Chiamate, (QStringList{"link 9 1 F20"}));
    reg.InvioRiesce = true;
    InviaComandoRadio(k, 20, true, QStringLiteral("0012"), 103);
    EXPECT_EQ(reg.Chiamate.last(), QStringLiteral("reg 1 20 0 0012 103"));
}

TEST_F(Instradamento, AnOutputCommandOnATcpLineDoesNothing) {
    const int k = Key(7, 1);
    InviaComandoUscita(k, 65, 88, 3, 4, QStringLiteral("0007"), 201);
    EXPECT_TRUE(reg.Chiamate.isEmpty());
}

struct RigheElencate : ServiziSmistamento {
    QVector<RigaRicezione> Righe;
    QVector<RigaRicezione> RigheRicezione() override { return Righe; }
};

TEST_F(Instradamento, ElementCommandsQueueWithTheOperator) {
    const int k = Key(7, 1);
    const int altra = Key(7, 1);
    core::InitBufferTesti(links::StatoLinks[7].CodaComandi, 500);
    const QString prima = operators::OperatoreCorrente.CodOperatore;
    operators::OperatoreCorrente.CodOperatore = QStringLiteral("0012");
    const int origine = links::GetOrigineComando(k);
    RigheElencate elencate;
    // Three rows qualify: key k with 10 or 51 in the second field. The row of the other key and
    // the one with 5 must be passed over.
    elencate.Righe = {{k, 10, "0100012"},
                      {altra, 10, "0100013"},
                      {k, 5, "0100014"},
                      {k, 51, "0100015"},
                      {k, 10, "0100016"}};
    ImpostaServiziSmistamento(&elencate);
    IncludiElementiEsclusi(k);
    IndirizzoElemento sensore;
    ASSERT_TRUE(DecodificaIndirizzoElemento("0300007", sensore));
    ResetElemento(k, sensore); // kind 3: nothing queued
    // The list is a local object, so the service is taken back before it goes out of scope.
    ImpostaServiziSmistamento(nullptr);
    operators::OperatoreCorrente.CodOperatore = prima;
    QStringList numeri;
    core::BufferTesti b = links::StatoLinks[7].CodaComandi;
    while (b.Conta > 0) {
        const QString t = core::LeggiBufferTesti(b);
        EXPECT_TRUE(t.startsWith(QStringLiteral("C%1").arg(k, 3, 10, QLatin1Char('0')))) << t.toStdString();
        EXPECT_TRUE(t.endsWith(QStringLiteral("10012%1").arg(origine, 4, 10, QLatin1Char('0'))))
            << t.toStdString();
        // The number sits at characters 6 to 8, after the C, the three-digit key and two more
        // characters.
        numeri << t.mid(6, 3);
    }
    EXPECT_EQ(numeri, (QStringList{"016", "015", "012"})); // last row first
}

// The number of a point of the selected slot and line: line, slot, module digit and the point's two
// digits; slot 0 and the points without a number of their own give none: point 100 would need three
// point digits, and 245 would keep "45" under module digit 1, the number of point 145.
TEST_F(Instradamento, SelectedPointNumbers) {
    struct Caso {
        int linea, slot, punto;
        std::optional<int> numero;
    };
    const Caso casi[] = {{2, 3, 45, 23045},         {2, 3, 145, 23145},        {0, 1, 1, 1001},
                         {9, 9, 199, 99199},        {1, 2, 99, 12099},         {1, 0, 5, std::nullopt},
                         {1, 2, 100, std::nullopt}, {1, 2, 200, std::nullopt}, {2, 3, 245, std::nullopt},
                         {1, 2, 0, std::nullopt},   {10, 2, 5, std::nullopt},  {-1, 2, 5, std::nullopt},
                         {1, 10, 5, std::nullopt}};
    for (const Caso& c : casi)
        EXPECT_EQ(NumeroPuntoSelezionato(c.linea, c.slot, c.punto), c.numero)
            << c.linea << " " << c.slot << " " << c.punto;
}

// Exclude and include a point of the map selection queue 16 and 17 with its number, the operator
// and the origin; a selection of slot 0 queues nothing and says why in the log.
TEST_F(Instradamento, SelectedPointCommandsQueueOnTheSelectedSlot) {
    const int k = Key(8, 3);
    core::InitBufferTesti(links::StatoLinks[8].CodaComandi, 50);
    const QString prima = operators::OperatoreCorrente.CodOperatore;
    operators::OperatoreCorrente.CodOperatore = QStringLiteral("0012");
    maps::SelezioneCorrente.Linea = 2;
    maps::SelezioneCorrente.Slot = 3;
    EXPECT_TRUE(EscludiPuntoSelezionato(k, 45));
    EXPECT_TRUE(IncludiPuntoSelezionato(k, 145));
    maps::SelezioneCorrente.Slot = 0;
    testsupport::TempDir dir;
    platform::ErrorLog::SetFile(dir.File("corvel.log"));
    EXPECT_FALSE(EscludiPuntoSelezionato(k, 45));
    EXPECT_FALSE(IncludiPuntoSelezionato(k, 45));
    platform::ErrorLog::SetFile(QString());
    const QStringList log = testsupport::TestiLogErrori(dir.File("corvel.log"));
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].contains(QStringLiteral("EscludiPuntoSelezionato: point 45 of line 2 of slot 0")))
        << log[0].toStdString();
    operators::OperatoreCorrente.CodOperatore = prima;
    maps::SelezioneCorrente = maps::RecordSelezione();
    QStringList comandi;
    core::BufferTesti b = links::StatoLinks[8].CodaComandi;
    while (b.Conta > 0) {
        const QString t = core::LeggiBufferTesti(b);
        EXPECT_TRUE(t.contains(QStringLiteral("0012"))) << t.toStdString();
        // Skips the letter and the three-digit key: two digits of command and five of number
        // remain, such as 16 and 23045.
        comandi << t.mid(4, 7);
    }
    // The texts come out in the order queued, and the two refused commands left none.
    EXPECT_EQ(comandi, (QStringList{"1623045", "1723145"}));
}

} // namespace
