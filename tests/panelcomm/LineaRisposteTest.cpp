// Answers handled by the RVX line driver: which areas become status records, short answers,
// the missing-area and unreadable-answer counters, and a full line buffer.
#include "RvxAmbiente.h"
#include "panelcomm/DecodificaComune.h"
#include "platform/Clock.h"

namespace {

using namespace panelcomm;
using testrvx::F;

class LineaRisposteTest : public testrvx::AmbienteRvx {
protected:
    void SetUp() override {
        AmbienteRvx::SetUp();
        nodo = Linea();
        idx = Pannello(nodo, 5, 1, {1, 2, 3, 4, 5, 6, 7, 8});
        S(nodo).FrameCorrente = F({254, 5, 0, 1, 2, 3, 4, '?', 255});
    }
    // The answer of panel 5 with q areas of the given bytes, handled as the wait step does.
    void Risposta(int a, const QVector<std::array<int, 4>>& aree, int controlloDelta = 0) {
        QVector<int> b{0x05, a, static_cast<int>(aree.size())};
        for (const auto& x : aree)
            for (int v : x)
                b << v;
        std::vector<std::uint8_t> u(b.begin(), b.end());
        b << ByteControllo(u.data(), static_cast<int>(u.size())) + controlloDelta;
        QString f = QChar(254);
        for (int v : b)
            f += QChar(v);
        f += QChar(255);
        Frame(f);
    }
    void Frame(const QString& f) {
        S(nodo).UltimoFrame = f;
        ElaboraRisposta(nodo);
    }
    int nodo = 0, idx = 0;
};

TEST_F(LineaRisposteTest, ChangedAreasArePassedOnAndUnchangedOnesEveryThirdAnswer) {
    const std::array<int, 4> riposo{0x08, 0x0C, 0, 0};
    Risposta(0, {riposo, riposo});
    EXPECT_EQ(Buffer(nodo).size(), 2);
    Risposta(0, {riposo, {0x08, 0, 0, 0x03}});
    EXPECT_EQ(Buffer(nodo).size(), 3); // area 2 changed
    EXPECT_EQ(Buffer(nodo).last(), F({254, 5, 0, 2, 0x08, 0, 0, 0x03, 255}));
    Risposta(0, {riposo, {0x08, 0, 0, 0x03}});
    EXPECT_EQ(Buffer(nodo).size(), 3);
    Risposta(0, {riposo, {0x08, 0, 0, 0x03}});
    EXPECT_EQ(Buffer(nodo).size(), 4);            // area 1, unchanged for the third time
    Risposta(0x01, {riposo, {0x08, 0, 0, 0x03}}); // status byte A changes every area
    EXPECT_EQ(Buffer(nodo).size(), 6);
}

TEST_F(LineaRisposteTest, ShortAnswerCarriesStatusByteAWithTheAreasLastBytes) {
    Frame(F({254, 0x05, 0x02, 1, 0x55, 255})); // nothing known of area 1 yet: no record
    EXPECT_TRUE(Buffer(nodo).isEmpty());
    Risposta(0, {{0x08, 0x0C, 0, 0x07}});
    // A short answer that changes status byte A counts once the next answer says the same: one
    // that says something else, or nothing more, leaves the status as it was.
    const int prima = Buffer(nodo).size();
    Frame(F({254, 0x05, 0x02, 1, 0x55, 255}));
    EXPECT_EQ(Buffer(nodo).size(), prima);
    Frame(F({254, 0x05, 0x04, 1, 0x55, 255}));
    EXPECT_EQ(Buffer(nodo).size(), prima);
    Frame(F({254, 0x05, 0x02, 1, 0x55, 255}));
    EXPECT_EQ(Buffer(nodo).size(), prima);
    Frame(F({254, 0x05, 0x02, 1, 0x55, 255}));
    EXPECT_EQ(Buffer(nodo).size(), prima + 1);
    EXPECT_EQ(Buffer(nodo).last(), F({254, 0x05, 0x02, 1, 0x08, 0x0C, 0, 0x07, 255}));
    Frame(F({254, 0x05, 0x02, 1, 0x55, 255})); // unchanged: taken at once (every third is passed on)
    Esadecimale(nodo);
    S(nodo).BufferLinea.Conta = 0;
    S(nodo).BufferLinea.Testa = 1;
    Frame(QStringLiteral("{05000199}"));
    EXPECT_TRUE(Buffer(nodo).isEmpty());
    Frame(QStringLiteral("{05000199}"));
    EXPECT_EQ(Buffer(nodo), QStringList{QStringLiteral("{0500") + QChar(1) + QStringLiteral("080C0007}")});
}

// What no panel sends is not a short answer: an address that is not BCD, more areas than an
// answer carries.
TEST_F(LineaRisposteTest, AShortAnswerWithANonBcdAddressOrTooManyAreasIsUnreadable) {
    panelcomm::RispostaRvx r;
    struct Caso {
        QVector<int> Byte;
        panelcomm::EsitoRisposta Esito;
    };
    const Caso casi[] = {
        {{254, 0x05, 0x02, 1, 0x55, 255}, panelcomm::EsitoRisposta::Breve},
        {{254, 0x05, 0x02, 0, 0x55, 255}, panelcomm::EsitoRisposta::Breve},
        {{254, 0x05, 0x02, 8, 0x55, 255}, panelcomm::EsitoRisposta::Breve},
        {{254, 0x5A, 0x02, 1, 0x55, 255}, panelcomm::EsitoRisposta::NonValida},
        {{254, 0xA5, 0x02, 1, 0x55, 255}, panelcomm::EsitoRisposta::NonValida},
        {{254, 0x05, 0x02, 9, 0x55, 255}, panelcomm::EsitoRisposta::NonValida},
        {{254, 0x05, 0x02, 200, 0x55, 255}, panelcomm::EsitoRisposta::NonValida},
    };
    for (const Caso& c : casi) {
        QString f;
        for (int b : c.Byte)
            f += QChar(ushort(b));
        EXPECT_EQ(panelcomm::LeggiRispostaFrame(f, panelcomm::FramingByte, r), c.Esito)
            << c.Byte[1] << " " << c.Byte[3];
    }
}

TEST_F(LineaRisposteTest, AreasLeftOutSevenTimesShowTheAreaNumber) {
    panels::ListaPeriferiche[idx].Settori[6].Attivo = false; // a disabled sector is not counted
    for (int i = 1; i <= 6; ++i)
        Risposta(0, {{0x08, 0x0C, 0, 0}, {0x08, 0x0C, 0, 0}, {0x08, 0x0C, 0, 0}});
    for (int s = 4; s <= 8; ++s)
        EXPECT_EQ(K(Key(idx, s)).AreeMancanti, s == 6 ? 0 : 6) << s;
    EXPECT_EQ(K(Key(idx, 1)).AreeMancanti, 0);
    Risposta(0, {{0x08, 0x0C, 0, 0}, {0x08, 0x0C, 0, 0}, {0x08, 0x0C, 0, 0}});
    // The count runs from area 8 down and stops at the first that reaches seven.
    EXPECT_EQ(servizi.Di("M").size(), 1);
    EXPECT_TRUE(servizi.Di("M").first().endsWith(QStringLiteral(" 8|") + K(Key(idx, 8)).Descrizione))
        << servizi.Di("M").join("; ").toStdString();
    EXPECT_EQ(K(Key(idx, 8)).AreeMancanti, 0);
    EXPECT_EQ(K(Key(idx, 7)).AreeMancanti, 6);
}

TEST_F(LineaRisposteTest, CorruptAndUnreadableAnswersCountAgainstThePolledPanel) {
    for (int i = 1; i <= 6; ++i)
        Risposta(0, {{0x08, 0x0C, 0, 0}}, 1); // check byte off by one
    EXPECT_TRUE(Buffer(nodo).isEmpty());      // a corrupt answer is never a status
    EXPECT_EQ(K(Key(idx, 1)).AreeMancanti, 6);
    // A noisy line is one log line a minute per cause, the next with the count.
    EXPECT_EQ(Log().count("check byte wrong"), 1);
    Frame(F({254, 5, 0, 2, 8, 0x1C, 0, 3, 0xED, 255})); // q says 2, one area sent
    EXPECT_EQ(servizi.Di("M").size(), 1);
    EXPECT_EQ(K(Key(idx, 1)).AreeMancanti, 0);
    EXPECT_TRUE(Log().contains("unreadable answer of panel 5"));

    // 7, 8 and 9 bytes are ignored.
    for (int n : {7, 8, 9}) {
        QString f = QChar(254) + QString(n - 2, QChar(5)) + QChar(255);
        Frame(f);
    }
    EXPECT_TRUE(Buffer(nodo).isEmpty());
    EXPECT_EQ(K(Key(idx, 1)).AreeMancanti, 0);
    EXPECT_EQ(Log().count("characters ignored"), 1);
    platform::Clock::Advance(panelcomm::PeriodoScarti);
    Frame(QChar(254) + QString(5, QChar(5)) + QChar(255));
    EXPECT_EQ(Log().count("characters ignored"), 2);
    EXPECT_TRUE(Log().trimmed().endsWith("COM1 (2 more since the last line)"))
        << Log().right(300).toStdString();
}

TEST_F(LineaRisposteTest, FullLineBufferLosesNoStatus) {
    for (int i = 0; i < links::DimensioneBufferLinea - 1; ++i)
        core::ScriviBufferTesti(S(nodo).BufferLinea, QStringLiteral("x"));
    Risposta(0, {{0x08, 0x0C, 0, 0}, {0x08, 0, 0, 0x03}});
    EXPECT_EQ(S(nodo).BufferLinea.Conta, links::DimensioneBufferLinea);
    EXPECT_EQ(Buffer(nodo).first(), QStringLiteral("x")); // nothing overwritten
    // Area 2 found no room: its status is still unread and comes with the next answer.
    EXPECT_EQ(K(Key(idx, 2)).UltimaRisposta, QStringLiteral("XXXXX"));
    core::InitBufferTesti(S(nodo).BufferLinea, links::DimensioneBufferLinea);
    Risposta(0, {{0x08, 0x0C, 0, 0}, {0x08, 0, 0, 0x03}});
    EXPECT_EQ(Buffer(nodo), QStringList{F({254, 5, 0, 2, 0x08, 0, 0, 0x03, 255})});
    EXPECT_FALSE(Log().contains("text lost"));
}

} // namespace
