// Command frames of the maker's panels, byte for byte, the module texts, the refusals and the
// answer check.
#include "RvxAmbiente.h"
#include "panels/Periferiche.h"

#include "panelcomm/ComandiRvx.h"
#include "panelcomm/InstradamentoComandi.h"

namespace {

using namespace panelcomm;
using testrvx::F;

// Composes panel commands and compares what reaches the line with exact bytes. For a serial line
// the frames are read from the node's queue, which is emptied between checks; for an interface
// module the text is read from the recorded service calls. The recorder's entries start with a
// letter: G for a command row, T for a module text and Q for a command sent again. Refusals are
// checked from all sides, by an empty queue, a missing row and a line in the log.
class ComandiRvxTest : public testrvx::AmbienteRvx {
protected:
    void SetUp() override {
        AmbienteRvx::SetUp();
        nodo = Linea();
        // The three panels cover the differences in framing: sectors with a full four-digit code,
        // no sectors with a one-digit code, and type 2 with a two-digit code. Short codes are
        // filled with leading zeros, so 7 travels as 0, 0, 0, 7.
        conSettori = Pannello(nodo, 5, 1, {0, 1, 3}, QStringLiteral("1234"));
        senzaSettori = Pannello(nodo, 6, 0, {}, QStringLiteral("7"));
        tipo2 = Pannello(nodo, 7, 2, {1}, QStringLiteral("98"));
    }
    // Reading also empties the queue, so the next check sees just the frames of its own command; a
    // second call in a row returns nothing.
    QStringList Coda() {
        QStringList c = CodaFrame(nodo);
        core::InitBufferTesti(S(nodo).CodaFrame, links::DimensioneBufferLinea);
        return c;
    }
    int nodo = 0, conSettori = 0, senzaSettori = 0, tipo2 = 0;
};

// A plain frame is 254, panel code, area, four code digits, command, 255. The area is the sector
// less one, so sector 3 sends 2, and sector 0 sends 0 like sector 1. Zone digits for command 6
// travel without access code or command, two digits for type 1 and three for type 2. Commands 35
// and 71 are command 6 followed by 10 or 11, in a second frame for a panel with sectors and in the
// same frame for one without.
TEST_F(ComandiRvxTest, SerialFramesByteExact) {
    const int s1 = Key(conSettori, 1), s3 = Key(conSettori, 3), s0 = Key(conSettori, 0);
    const int n = Key(senzaSettori, 0), t2 = Key(tipo2, 1);
    struct Caso {
        const char* nome;
        int key, comando, zona, p3;
        QStringList frame;
    };
    const Caso casi[] = {
        {"plain command", s1, 2, 0, 0, {F({254, 5, 0, 1, 2, 3, 4, 2, 255})}},
        {"sector 0 has area 0 too", s0, 2, 0, 0, {F({254, 5, 0, 1, 2, 3, 4, 2, 255})}},
        {"sector 3 has area 2", s3, 12, 0, 0, {F({254, 5, 2, 1, 2, 3, 4, 12, 255})}},
        {"6, zone 0, with sectors", s1, 6, 0, 0, {F({254, 5, 0, 1, 2, 3, 4, 6, 255})}},
        {"6, zone 12, a frame per digit", s1, 6, 12, 0, {F({254, 5, 0, 1, 255}), F({254, 5, 0, 2, 255})}},
        {"6, zone 12, digits in one frame", s1, 6, 12, 1, {F({254, 5, 0, 1, 2, 255})}},
        {"6, zone 123, type 2, per digit",
         t2,
         6,
         123,
         0,
         {F({254, 7, 0, 1, 255}), F({254, 7, 0, 2, 255}), F({254, 7, 0, 3, 255})}},
        {"6, zone 123, type 2, one frame", t2, 6, 123, 1, {F({254, 7, 0, 1, 2, 3, 255})}},
        {"6, zone 7, without sectors", n, 6, 7, 0, {F({254, 6, 0, 0, 0, 0, 7, 6, 0, 7, 255})}},
        {"35 with sectors", s3, 35, 0, 0, {F({254, 5, 2, 1, 2, 3, 4, 6, 255}), F({254, 5, 2, 10, 255})}},
        {"35 without sectors", n, 35, 0, 0, {F({254, 6, 0, 0, 0, 0, 7, 6, 10, 255})}},
        {"71 with sectors", s3, 71, 0, 0, {F({254, 5, 2, 1, 2, 3, 4, 6, 255}), F({254, 5, 2, 11, 255})}},
        {"71 without sectors", n, 71, 0, 0, {F({254, 6, 0, 0, 0, 0, 7, 6, 11, 255})}},
        {"64", s1, 64, 0, 0, {F({254, 5, 0, 1, 2, 3, 4, 64, 255})}},
        {"two-digit code", t2, 1, 0, 0, {F({254, 7, 0, 0, 0, 9, 8, 1, 255})}},
    };
    for (const Caso& c : casi) {
        // Parameter 3 decides how a sector's zone digits travel: 0 gives a frame per digit, 1 puts
        // them together in one frame.
        core::Parametri[3] = c.p3;
        // Starts away from zero to show that composing a command resets this counter.
        S(nodo).ContaControllo = 100;
        ComponiComandoSeriale(c.key, c.comando, c.zona, false, QString(), 0);
        EXPECT_EQ(Coda(), c.frame) << c.nome;
        EXPECT_EQ(S(nodo).ContaControllo, 0) << c.nome;
    }
    // The output command sends area 0 even for sector 3. The output number goes as a raw byte, the
    // last value as a character, so 1 becomes '1'.
    ComponiUscitaSeriale(s3, 65, 3, 1);
    EXPECT_EQ(Coda(), QStringList{F({254, 5, 0, 1, 2, 3, 4, 65, 3, '1', 255})});
    // Only command 6 records itself, flag or not; the output command is recorded by the routing.
    for (const QString& g : servizi.Di("G"))
        EXPECT_TRUE(g.section(' ', 2, 2) == "6") << g.toStdString();
}

TEST_F(ComandiRvxTest, HexFramingKeepsRawBytesBetweenBraces) {
    // Braces take the place of 254 and 255 as frame marks; the bytes between them stay as they
    // were.
    Esadecimale(nodo);
    ComponiComandoSeriale(Key(conSettori, 1), 2, 0, false, QString(), 0);
    EXPECT_EQ(Coda(), QStringList{F({'{', 5, 0, 1, 2, 3, 4, 2, '}'})});
    // 123 is '{': a command byte of that value would cut the frame.
    ComponiComandoSeriale(Key(conSettori, 1), 123, 0, false, QString(), 0);
    EXPECT_TRUE(Coda().isEmpty());
    EXPECT_TRUE(Log().contains("command 123 zone 0")) << Log().toStdString();
}

TEST_F(ComandiRvxTest, ValuesThatDoNotFitAreRefusedBeforeAnythingIsQueued) {
    const int s1 = Key(conSettori, 1), n = Key(senzaSettori, 0), t2 = Key(tipo2, 1);
    struct Caso {
        int key, comando, zona;
    };
    // Zone 100 has a digit too many for type 1, and 1000 one too many for type 2. Without sectors
    // the zone is split into zone / 10 and zone % 10, so 2540 and 2559 would put the frame marks
    // 254 and 255 inside the frame, and 2600 gives 260, more than a byte holds. Commands 254 and
    // 255 clash with the marks in the same way.
    const Caso casi[] = {
        {s1, 6, 100}, {t2, 6, 1000}, {n, 6, 2540}, {n, 6, 2559}, {s1, 6, -3}, {s1, 254, 0},
        {s1, 255, 0}, {s1, 300, 0},  {n, 6, 2600}, {n, 6, 100},  {n, 6, 120}}; // two digits in one frame: 100
                                                                               // would send ':'

    for (const Caso& c : casi) {
        // The record flag and an operator are passed on purpose, so that a missing row is due to
        // the refusal and not to the flag.
        ComponiComandoSeriale(c.key, c.comando, c.zona, true, QStringLiteral("0012"), 103);
        EXPECT_TRUE(Coda().isEmpty()) << c.comando << " " << c.zona;
    }
    ComponiUscitaSeriale(s1, 65, 255, 1);
    ComponiUscitaSeriale(s1, 65, 3, 300);
    EXPECT_TRUE(Coda().isEmpty());
    EXPECT_TRUE(servizi.Di("G").isEmpty()); // a refused command writes no row
    // Eleven commands and two output commands, one log line for each.
    EXPECT_EQ(Log().count("does not fit a frame"), 13) << Log().toStdString();
    EXPECT_FALSE(Log().contains(QChar(254)));
}

// Command 6 is recorded by its builder whatever the string's operator flag, as the exclusion window
// queues its zones without one: every zone of a panel without sectors, zone 0 included, and every
// zone of a sector; zone 0 of a sector is the exclusion frame alone.
TEST_F(ComandiRvxTest, Command6WritesItsRowWhateverTheRecordFlag) {
    const int s1 = Key(conSettori, 1), n = Key(senzaSettori, 0);
    // Zone 0 of a sector writes no row with the flag off or on, so both calls must leave the
    // record empty.
    ComponiComandoSeriale(s1, 6, 0, false, QString(), 0);
    ComponiComandoSeriale(s1, 6, 0, true, QStringLiteral("0012"), 103);
    EXPECT_TRUE(servizi.Di("G").isEmpty());
    ComponiComandoSeriale(s1, 6, 12, false, QString(), 0);
    ComponiComandoSeriale(n, 6, 0, false, QString(), 0);
    ComponiComandoSeriale(n, 6, 7, true, QStringLiteral("0012"), 103);
    // With no operator the field is empty, which leaves two spaces before the final 0.
    EXPECT_EQ(servizi.Di("G"),
              (QStringList{QStringLiteral("G %1 6 12  0").arg(s1), QStringLiteral("G %1 6 0  0").arg(n),
                           QStringLiteral("G %1 6 7 0012 103").arg(n)}))
        << servizi.Di("G").join('|').toStdString();
}

TEST_F(ComandiRvxTest, FullFrameQueueRefusesAWholeCommandAndSaysSo) {
    const int s3 = Key(conSettori, 3);
    // Leaves exactly one free place, enough for a one-frame command but not for a two-frame one.
    for (int i = 0; i < links::DimensioneBufferLinea - 1; ++i)
        ASSERT_EQ(AccodaFrame(nodo, F({254, 9, 0, 0, 0, 0, 0, 1, 255})), EsitoInvio::Consegnato);
    ComponiComandoSeriale(s3, 35, 0, false, QString(), 0); // two frames, one place
    // Neither frame was queued: sending the first alone would leave the panel with half a command.
    EXPECT_EQ(S(nodo).CodaFrame.Conta, links::DimensioneBufferLinea - 1);
    EXPECT_TRUE(Log().contains("frame queue of node 1 full")) << Log().toStdString();
    ComponiComandoSeriale(s3, 2, 0, false, QString(), 0);
    EXPECT_EQ(S(nodo).CodaFrame.Conta, links::DimensioneBufferLinea);
    // The oldest frame is still at the head, so filling the last place did not push anything out.
    EXPECT_EQ(CodaFrame(nodo).first(), F({254, 9, 0, 0, 0, 0, 0, 1, 255})); // nothing overwritten
    EXPECT_EQ(AccodaFrame(nodo, F({254, 5, 0, 1, 2, 3, 4, 2, 255})), EsitoInvio::CodaPiena);
    EXPECT_FALSE(Log().contains(QStringLiteral("text lost")));

    const int tcp = links::AddNodoLinks(QStringLiteral("TCP"));
    links::InitStatoLinks();
    // A TCP node has no serial line to carry frames, so the frame is refused and its queue stays
    // empty.
    EXPECT_EQ(AccodaFrame(tcp, F({254, 5, 0, 1, 2, 3, 4, 2, 255})), EsitoInvio::SenzaLinea);
    EXPECT_EQ(S(tcp).CodaFrame.Conta, 0);
}

TEST_F(ComandiRvxTest, ModuleTexts) {
    // Each value becomes the character 48 places up: 2 gives '2', 64 gives 'p', 10 gives ':' and
    // 11 gives ';'. The value 208 would reach 256, past a single byte, and the whole text comes
    // back empty.
    EXPECT_EQ(CifreInTesto({2, 1, 2, 3, 4, 64}), QStringLiteral("21234p"));
    EXPECT_EQ(CifreInTesto({0, 0, 0, 0, 7, 6, 10}), QStringLiteral("000076:"));
    EXPECT_EQ(CifreInTesto({11}), QStringLiteral(";"));
    EXPECT_TRUE(CifreInTesto({208}).isEmpty());

    // A TCP board with number 3 and one panel of two sectors.
    links::RecordSchedaETH b;
    links::InitSchedaETH(b);
    b.Tipo = QStringLiteral("TCP");
    b.IdScheda = 3;
    b.CodPeriferica = 300;
    const int modulo = links::AggiungiVoce(links::Links.SchedeTCP, links::Links.NumSchedeTCP, b);
    const int tcp = links::AddNodoLinks(QStringLiteral("TCP"));
    const int mon = links::AddNodoLinks(QStringLiteral("MON"));
    const int altro = links::AddNodoLinks(QStringLiteral("ZNT"));
    links::InitStatoLinks();
    panels::RecordPeriferica p;
    panels::clearperiferica(1, 300, p);
    p.tipo = 1;
    panels::DimensionaPeriferica(p);
    for (int k = 0; k <= panels::MaxSettori; ++k) {
        p.Settori[k].Attivo = k == 3 || k == 1;
        p.Settori[k].CodiceUso = QStringLiteral("1234");
    }
    panels::ListaPeriferiche.append(p);
    const int idx = ++panels::NumPeriferiche;
    // The keys are added by hand without building the table, sector 3 before sector 1; the
    // module's index is passed as the position.
    const int k3 = NewKey(idx, tcp, modulo, 0, 3, false);
    const int k1 = NewKey(idx, tcp, modulo, 0, 1, false);
    ASSERT_GT(k3, 0);
    const QString testa = QStringLiteral("T %1 %2 ").arg(tcp).arg(modulo);

    struct Caso {
        int key, comando, zona;
        QStringList testi;
    };
    // A text is area, code and command, so sector 3 with command 64 gives 2, 1234, p. Command 6
    // with a zone drops the code and command: 45 gives 245. Command 11 sends the zone as one
    // character, while 31 and 32 write it in three digits followed by 1 or 0: zone 45 with command
    // 31 gives 045, then 1.
    const Caso casi[] = {
        {k3, 64, 0, {testa + "21234p"}},
        {k3, 2, 0, {testa + "212342"}},
        {k3, 6, 0, {testa + "212346"}},
        {k3, 6, 45, {testa + "245"}},
        {k3, 11, 5, {testa + "21234;75"}},
        {k3, 31, 45, {testa + "21234;70451:00"}},
        {k1, 32, 7, {testa + "01234;70070:00"}},
        {k3, 35, 0, {testa + "212346", testa + "2:"}},
        {k3, 71, 0, {testa + "212346", testa + "2;"}},
    };
    for (const Caso& c : casi) {
        servizi.Chiamate.clear();
        ComponiComandoSchedaTCP(c.key, c.comando, c.zona, false, QString(), 0);
        EXPECT_EQ(servizi.Di("T"), c.testi) << c.comando;
    }
    // On a server link the number leads in three digits; other kinds get nothing.
    servizi.Chiamate.clear();
    EXPECT_EQ(InviaComandoSchedaTCP(k3, mon, {2, 1, 2, 3, 4, 64}, 105), EsitoInvio::Consegnato);
    EXPECT_EQ(servizi.Di("T"), QStringList{QStringLiteral("T %1 %2 10521234p").arg(mon).arg(modulo)});
    // Neither a node of another kind nor the serial node accepts a module text.
    EXPECT_EQ(InviaComandoSchedaTCP(k3, altro, {2}, 0), EsitoInvio::SenzaLinea);
    EXPECT_EQ(InviaComandoSchedaTCP(k3, nodo, {2}, 0), EsitoInvio::SenzaLinea);
    // A number past three digits is refused, never clamped into panel 999's.
    servizi.Chiamate.clear();
    EXPECT_EQ(InviaComandoSchedaTCP(k3, mon, {2, 1, 2, 3, 4, 64}, 1000), EsitoInvio::NonEntra);
    EXPECT_TRUE(servizi.Di("T").isEmpty());
    EXPECT_TRUE(Log().contains("InviaComandoSchedaTCP: module text number 1000")) << Log().toStdString();
    // A value that does not fit a character is refused.
    servizi.Chiamate.clear();
    // Zone 300 would have to travel as one character here, and 300 + 48 is past a byte.
    ComponiComandoSchedaTCP(k3, 11, 300, false, QString(), 0);
    EXPECT_TRUE(servizi.Di("T").isEmpty());
    // Command 35 of an RVX key goes as frames; so does command 64, through its own router, and the
    // family sender takes that router for it.
    InviaComando35(Key(conSettori, 1));
    EXPECT_EQ(Coda().size(), 2);
    InviaComando64(Key(conSettori, 1));
    const QStringList frame64 = Coda();
    ASSERT_EQ(frame64.size(), 1);
    // Position 8, counted from 1, is the command byte after the mark, panel, area and four code
    // digits; 64 is the code of '@'.
    EXPECT_EQ(CodiceA(frame64.first(), 8), '@');
    InviaComandoCentrale(Key(conSettori, 1), 64, 0, false, QString(), 0);
    EXPECT_EQ(Coda(), frame64);
    // On an interface module the module text.
    servizi.Chiamate.clear();
    InviaComando64(k3);
    EXPECT_EQ(servizi.Di("T").size(), 1);
}

TEST_F(ComandiRvxTest, AnswerCheckSendsAgainUntilTheCountRunsOut) {
    const int s1 = Key(conSettori, 1), s3 = Key(conSettori, 3);
    K(s1).Ripeti2 = 3; // event 4 awaited
    K(s1).Ripeti1 = 2; // nothing awaited
    // A count of 1 runs down to 0 without another send; the log then names the key by its
    // description.
    K(s3).Ripeti7 = 1; // the last one
    K(s3).Ripeti4 = 2; // but event 6 arrived
    // With event 6 active the repeat count for command 4 is left as it is, and nothing is sent
    // again.
    servizi.Stato(s3, 6, -1);
    ControllaRisposteComandi(nodo);
    // The repeats go out in command order, not in the order the counts were set above.
    EXPECT_EQ(servizi.Di("Q"), (QStringList{QStringLiteral("Q %1 1 0 0  0").arg(s1),
                                            QStringLiteral("Q %1 2 0 0  0").arg(s1)}));
    EXPECT_EQ(K(s1).Ripeti2, 2);
    EXPECT_EQ(K(s1).Ripeti1, 1);
    EXPECT_EQ(K(s3).Ripeti7, 0);
    EXPECT_EQ(K(s3).Ripeti4, 2);
    const QString log = Log();
    EXPECT_TRUE(log.contains(K(s3).Descrizione)) << log.toStdString();

    // Not while frames wait to go.
    servizi.Chiamate.clear();
    // One waiting frame is enough to skip the check, although the counts of the first key are
    // still above zero.
    AccodaFrame(nodo, F({254, 9, 0, 0, 0, 0, 0, 1, 255}));
    ControllaRisposteComandi(nodo);
    EXPECT_TRUE(servizi.Di("Q").isEmpty());
}

} // namespace
