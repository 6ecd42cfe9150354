// The scheduler of an RVX line: poll and command turns, holding a panel after a command 6 and
// its digit frames, and releasing it.
#include "RvxAmbiente.h"

#include "core/Configurazione.h"
#include "panelcomm/ComandiRvx.h"

#include <functional>
#include <vector>

namespace {

using namespace panelcomm;
using testrvx::F;

class LineaSchedulatoreTest : public testrvx::AmbienteRvx {
protected:
    void SetUp() override {
        AmbienteRvx::SetUp();
        nodo = Linea();
    }
    // One scheduler run as the tick makes it (poll queue refilled when nearly empty); the frame
    // chosen, as "P5" (poll of panel 5), "C5:6" (command byte 6), "D5:1" (digit frame), or "".
    QString Turno() {
        if (S(nodo).CodaPolling.Conta <= 1) RiempiCodaInterrogazione(nodo);
        SchedulaTrame(nodo);
        if (!S(nodo).FramePendente) return QString();
        S(nodo).FramePendente = false; // the exchange is over
        const QString& f = S(nodo).FrameCorrente;
        const int p = CodiceA(f, 2);
        if (f.size() == 9 && CodiceA(f, 8) == '?') return QStringLiteral("P%1").arg(p);
        if (f.size() == 9) return QStringLiteral("C%1:%2").arg(p).arg(CodiceA(f, 8));
        return QStringLiteral("D%1:%2").arg(p).arg(CodiceA(f, 4));
    }
    QStringList Turni(int n) {
        QStringList r;
        for (int i = 0; i < n; ++i)
            r << Turno();
        return r;
    }
    // Command 6 of a zone as the command queue hands it over: zone 0, then the zone's digits.
    static void NuovoComando6(int key, int zona) {
        ComponiComandoSeriale(key, 6, 0, false, QString(), 0);
        ComponiComandoSeriale(key, 6, zona, false, QString(), 0);
    }
    int nodo = 0;
};

TEST_F(LineaSchedulatoreTest, LonePanelIsPolledAgainAfterSevenIdleRuns) {
    Pannello(nodo, 5, 1, {1});
    Interroga(nodo);
    const QStringList t = Turni(17);
    EXPECT_EQ(t, (QStringList{"P5", "", "", "", "", "", "", "", "P5", "", "", "", "", "", "", "", "P5"}));
}

TEST_F(LineaSchedulatoreTest, TwoPanelsArePolledInTurn) {
    Pannello(nodo, 5, 1, {1});
    Pannello(nodo, 6, 0);
    Interroga(nodo);
    EXPECT_EQ(Turni(6), (QStringList{"P5", "P6", "P5", "P6", "P5", "P6"}));
    EXPECT_EQ(ComponiInterrogazione(nodo, 2), F({254, 6, 0, 1, 2, 3, 4, '?', 255}));
}

// A panel whose stored access code is not four digits gets neither a poll nor a command frame:
// the other panel of the line is polled alone.
TEST_F(LineaSchedulatoreTest, APanelWithAWrongAccessCodeIsNeitherPolledNorCommanded) {
    const int sordo = Pannello(nodo, 5, 1, {1}, QStringLiteral("12ab"));
    Pannello(nodo, 6, 0);
    Interroga(nodo);
    EXPECT_TRUE(ComponiInterrogazione(nodo, 1).isEmpty());
    EXPECT_EQ(ComponiInterrogazione(nodo, 2), F({254, 6, 0, 1, 2, 3, 4, '?', 255}));
    const QStringList turni = Turni(9);
    EXPECT_FALSE(turni.contains("P5")) << turni.join(',').toStdString();
    EXPECT_TRUE(turni.contains("P6")) << turni.join(',').toStdString();
    ComponiComandoSeriale(Key(sordo, 1), 2, 0, false, QString(), 0);
    EXPECT_TRUE(CodaFrame(nodo).isEmpty());
    EXPECT_TRUE(Log().contains(QStringLiteral("panel 105 Pannello 105 sector 1 is not four digits")));
}

// A line takes the station's configured framing when its state is made; one given another
// framing frames with it, and the other lines keep theirs.
TEST_F(LineaSchedulatoreTest, EachLineFramesWithItsOwnFraming) {
    core::SetSeparatori(false); // the station is configured for hex text
    const int altro = Linea(2);
    const int primo = Pannello(nodo, 5, 1, {1});
    const int secondo = Pannello(altro, 6, 0);
    Interroga(nodo);
    Interroga(altro);
    ImpostaFramingLinea(altro, FramingByte);
    EXPECT_EQ(ComponiInterrogazione(nodo, 1), F({'{', 5, 0, 1, 2, 3, 4, '?', '}'}));
    EXPECT_EQ(ComponiInterrogazione(altro, 1), F({254, 6, 0, 1, 2, 3, 4, '?', 255}));
    ComponiComandoSeriale(Key(primo, 1), 2, 0, false, QString(), 0);
    ComponiComandoSeriale(Key(secondo, 0), 2, 0, false, QString(), 0);
    EXPECT_EQ(CodaFrame(nodo), QStringList{F({'{', 5, 0, 1, 2, 3, 4, 2, '}'})});
    EXPECT_EQ(CodaFrame(altro), QStringList{F({254, 6, 0, 1, 2, 3, 4, 2, 255})});
}

// The poll frames are composed once and given again on every refill of the queue: a change of
// the entry's panel, sector or access code, or of the line's framing, gives the new frame at once.
TEST_F(LineaSchedulatoreTest, APollFrameFollowsEveryChangeOfItsEntryAndFraming) {
    Pannello(nodo, 6, 0);
    Interroga(nodo);
    ASSERT_EQ(ComponiInterrogazione(nodo, 1), F({254, 6, 0, 1, 2, 3, 4, '?', 255}));
    struct Caso {
        const char* cosa;
        std::function<void(links::RecordPolling&)> cambia;
        QString atteso;
    };
    const std::vector<Caso> casi = {
        {"access code", [](links::RecordPolling& e) { e.CodiceAccesso = QStringLiteral("9876"); },
         F({254, 6, 0, 9, 8, 7, 6, '?', 255})},
        {"sector", [](links::RecordPolling& e) { e.Settore = 3; }, F({254, 6, 2, 9, 8, 7, 6, '?', 255})},
        {"panel", [](links::RecordPolling& e) { e.IdScheda = 7; }, F({254, 7, 2, 9, 8, 7, 6, '?', 255})},
        {"framing", [this](links::RecordPolling&) { ImpostaFramingLinea(nodo, FramingHex); },
         F({'{', 7, 2, 9, 8, 7, 6, '?', '}'})},
        {"code refused", [](links::RecordPolling& e) { e.CodiceAccesso = QStringLiteral("98"); }, QString()},
        {"code again", [](links::RecordPolling& e) { e.CodiceAccesso = QStringLiteral("1234"); },
         F({'{', 7, 2, 1, 2, 3, 4, '?', '}'})},
    };
    for (const Caso& c : casi) {
        c.cambia(S(nodo).ListaPolling[1]);
        EXPECT_EQ(ComponiInterrogazione(nodo, 1), c.atteso) << c.cosa;
        EXPECT_EQ(ComponiInterrogazione(nodo, 1), c.atteso) << c.cosa << ", composed again";
    }
    // What the refill queues is the frame of now.
    while (S(nodo).CodaPolling.Conta > 0)
        core::LeggiBufferTesti(S(nodo).CodaPolling);
    RiempiCodaInterrogazione(nodo);
    ASSERT_GT(S(nodo).CodaPolling.Conta, 0);
    EXPECT_EQ(core::LeggiBufferTesti(S(nodo).CodaPolling), F({'{', 7, 2, 1, 2, 3, 4, '?', '}'}));
}

TEST_F(LineaSchedulatoreTest, Command6AndItsDigitsHoldThePanelForParameter2CommandTurns) {
    core::Parametri[2] = 3;
    const int idx = Pannello(nodo, 5, 1, {1});
    Pannello(nodo, 6, 1, {1});
    Interroga(nodo);
    NuovoComando6(Key(idx, 1), 12);
    // Command turns alternate with poll turns; after the command-6 frame and after each digit
    // frame panel 5 is neither polled nor commanded while the held turns run out.
    const QStringList t = Turni(18);
    EXPECT_EQ(t, (QStringList{"P5", "", "P6", "C5:6", "P6", "", "P6", "", "P6", "D5:1", "P6", "", "P6", "",
                              "P6", "D5:2", "P6", "P5"}))
        << t.join(",").toStdString();
    EXPECT_EQ(S(nodo).ContaControllo, 250); // the burst is over: the answer check is due
}

TEST_F(LineaSchedulatoreTest, HeldPanelsCommandGoesToTheBackAndOthersGoFirst) {
    const int idx5 = Pannello(nodo, 5, 1, {1});
    const int idx6 = Pannello(nodo, 6, 1, {1});
    NuovoComando6(Key(idx5, 1), 12);
    ComponiComandoSeriale(Key(idx6, 1), 2, 0, false, QString(), 0);
    S(nodo).IndirizzoPolling = QString(QChar(5));
    S(nodo).Alterna = true; // the next run is a command turn
    EXPECT_EQ(Turno(), "C6:2");
    // Panel 5's command travelled to the back with its digit frames, in order.
    EXPECT_EQ(CodaFrame(nodo), (QStringList{F({254, 5, 0, 1, 2, 3, 4, 6, 255}), F({254, 5, 0, 1, 255}),
                                            F({254, 5, 0, 2, 255})}));
}

TEST_F(LineaSchedulatoreTest, NothingIsAskedWhileTheLineBufferLacksRoomForAnAnswer) {
    Pannello(nodo, 5, 1, {1});
    Interroga(nodo);
    for (int i = 0; i < links::DimensioneBufferLinea - PostiRispostaCompleta + 1; ++i)
        core::ScriviBufferTesti(S(nodo).BufferLinea, QStringLiteral("x"));
    S(nodo).ContaTick = 300;
    EXPECT_EQ(Turni(3), (QStringList{"", "", ""}));
    EXPECT_EQ(S(nodo).ContaTick, 0); // held, not silent: no reopen
    core::LeggiBufferTesti(S(nodo).BufferLinea);
    EXPECT_EQ(Turno(), "P5");
}

} // namespace
