// The frame reader of one RVX line: bytes in as the port gives them, whole answers out one at a
// time, in either framing, with noise, broken and over-long frames on the way.
#include "RvxAmbiente.h"

#include "panelcomm/LettoreFrameRvx.h"

#include <vector>

namespace {

using namespace panelcomm;
using testrvx::B;

// A long answer of the given inner bytes (address, A, q, areas) with its check byte, as the
// framing puts it on the wire.
QByteArray Risposta(const FramingRvx& framing, std::vector<std::uint8_t> b) {
    b.push_back(static_cast<std::uint8_t>(ByteControllo(b.data(), static_cast<int>(b.size()))));
    QByteArray f(1, static_cast<char>(framing.Partenza));
    for (std::uint8_t v : b)
        f += framing.Esadecimale ? QByteArray::number(v, 16).rightJustified(2, '0').toUpper()
                                 : QByteArray(1, static_cast<char>(v));
    f += static_cast<char>(framing.Fine);
    return f;
}

const QByteArray Uno = Risposta(FramingByte, {0x05, 0, 1, 0x08, 0x1C, 0x00, 0x03});
const QByteArray Due = Risposta(FramingByte, {0x05, 0x01, 1, 0x08, 0x1C, 0x00, 0x04});
const QByteArray Con254 = Risposta(FramingByte, {0x05, 0, 1, 0x08, 0xFE, 0x00, 0x03});
const QByteArray UnoHex = Risposta(FramingHex, {0x05, 0, 1, 0x08, 0x1C, 0x00, 0x03});
const QByteArray DueHex =
    Risposta(FramingHex, {0x12, 0x40, 2, 0x08, 0x1C, 0x00, 0x45, 0x04, 0x1C, 0x30, 0x07});

struct Lettura {
    QStringList Frames;
    int Scartati = 0;
};

// Every chunk added in turn, the reader drained after each.
Lettura Leggi(LettoreFrameRvx& l, const QVector<QByteArray>& pezzi) {
    Lettura esito;
    for (const QByteArray& p : pezzi) {
        EXPECT_TRUE(l.Aggiungi(p));
        QString frame;
        int scartati = 0;
        for (;;) {
            const bool preso = l.Prossimo(&frame, &scartati);
            esito.Scartati += scartati;
            if (!preso) break;
            esito.Frames << frame;
        }
    }
    return esito;
}

TEST(LettoreFrameRvxTest, AssemblesAnswersAsThePortGivesThem) {
    ASSERT_EQ(Con254.count(char(254)), 2);
    ASSERT_EQ(UnoHex, QByteArray("{050001081C0003ED}"));
    struct Caso {
        const char* nome;
        FramingRvx framing;
        QVector<QByteArray> pezzi;
        QVector<QByteArray> frames;
        int scartati;
    };
    const Caso casi[] = {
        {"split across reads", FramingByte, {Uno.left(4), Uno.mid(4, 3), Uno.mid(7)}, {Uno}, 0},
        {"two frames in one read", FramingByte, {Uno + Due}, {Uno, Due}, 0},
        {"noise before a frame", FramingByte, {B({0x01, 0x33, 0xFF, 0x10}) + Uno}, {Uno}, 0},
        {"noise between frames", FramingByte, {Uno + B({0xFF, 0x00}), B({0x7F}) + Due}, {Uno, Due}, 0},
        {"an end lost: the next frame is taken", FramingByte, {Uno.left(5) + Uno}, {Uno}, 0},
        {"a start byte inside a valid frame stays data", FramingByte, {Con254}, {Con254}, 0},
        {"a frame nothing can mend is handed on as it is",
         FramingByte,
         {B({254, 1, 2, 255})},
         {B({254, 1, 2, 255})},
         0},
        {"over-long dropped, the next one read",
         FramingByte,
         {B({254}) + QByteArray(60, 0x11), Uno},
         {Uno},
         1},
        {"over-long in the same read as the next",
         FramingByte,
         {B({254}) + QByteArray(60, 0x11) + Uno},
         {Uno},
         1},
        // Cut at the longest answer, the reading starts again at the second start byte.
        {"over-long with a later start byte",
         FramingByte,
         {B({254}) + QByteArray(20, 0x11) + B({254}) + QByteArray(40, 0x11) + Uno},
         {Uno},
         2},
        {"hex answer", FramingHex, {QByteArray("\xFE\x05zz") + UnoHex}, {UnoHex}, 0},
        {"hex answers split and together",
         FramingHex,
         {UnoHex.left(9), UnoHex.mid(9) + DueHex},
         {UnoHex, DueHex},
         0},
        {"hex: raw delimiters are data", FramingHex, {B({254, 1, 255}) + UnoHex}, {UnoHex}, 0},
        {"hex over-long dropped", FramingHex, {"{" + QByteArray(80, '0') + UnoHex}, {UnoHex}, 1},
    };
    for (const Caso& c : casi) {
        LettoreFrameRvx l(c.framing);
        const Lettura letto = Leggi(l, c.pezzi);
        QStringList attesi;
        for (const QByteArray& f : c.frames)
            attesi << QString::fromLatin1(f);
        EXPECT_EQ(letto.Frames, attesi) << c.nome;
        EXPECT_EQ(letto.Scartati, c.scartati) << c.nome;
        EXPECT_EQ(l.InAttesa(), 0) << c.nome;
        EXPECT_FALSE(l.DentroFrame()) << c.nome;
    }
}

TEST(LettoreFrameRvxTest, OneFramePerCallTheRestWaits) {
    LettoreFrameRvx l;
    l.Aggiungi(Uno + Due.left(3));
    QString frame;
    int scartati = 0;
    ASSERT_TRUE(l.Prossimo(&frame, &scartati));
    EXPECT_EQ(frame.toLatin1(), Uno);
    EXPECT_EQ(l.InAttesa(), 3); // not yet looked at
    EXPECT_FALSE(l.Prossimo(&frame, &scartati));
    EXPECT_TRUE(l.DentroFrame());
    EXPECT_EQ(l.InAttesa(), 3); // now the frame being assembled
    l.Aggiungi(Due.mid(3));
    ASSERT_TRUE(l.Prossimo(&frame, &scartati));
    EXPECT_EQ(frame.toLatin1(), Due);

    // A frame cut short is forgotten once the reader is emptied (a new exchange starts).
    l.Aggiungi(Due.left(5));
    EXPECT_FALSE(l.Prossimo(&frame, &scartati));
    l.Svuota();
    EXPECT_EQ(l.InAttesa(), 0);
    EXPECT_FALSE(l.DentroFrame());
    l.Aggiungi(Due.mid(5));
    EXPECT_FALSE(l.Prossimo(&frame, &scartati));
}

// The reader writes each frame over the text it is given and keeps what the port gave without a
// copy: neither a frame taken before (the line's last answer) nor the port's bytes change.
TEST(LettoreFrameRvxTest, AFrameWrittenOverTheLastOneLeavesItsCopiesAndThePortBytesAlone) {
    LettoreFrameRvx l;
    const QByteArray dallaPorta = Due + Uno.left(4);
    l.Aggiungi(dallaPorta);
    QString frame;
    int scartati = 0;
    ASSERT_TRUE(l.Prossimo(&frame, &scartati));
    const QString primo = frame;
    l.Aggiungi(Uno.mid(4));
    ASSERT_TRUE(l.Prossimo(&frame, &scartati));
    EXPECT_EQ(primo.toLatin1(), Due);
    EXPECT_EQ(frame.toLatin1(), Uno);
    EXPECT_EQ(dallaPorta, Due + Uno.left(4));
    // A shorter frame over a longer one, and a frame found inside a broken one.
    const QByteArray breve = QByteArray("\xFE\x05\x00\x01\x08\xFF", 6);
    l.Aggiungi(Due.left(7) + breve);
    ASSERT_TRUE(l.Prossimo(&frame, &scartati));
    EXPECT_EQ(frame.toLatin1(), breve);
    EXPECT_EQ(primo.toLatin1(), Due);
}

TEST(LettoreFrameRvxTest, UnreadInputIsBoundedKeepingTheNewest) {
    LettoreFrameRvx l;
    EXPECT_TRUE(l.Aggiungi(QByteArray(LettoreFrameRvx::MaxInAttesa - Uno.size(), 0x11) + Uno));
    EXPECT_EQ(l.InAttesa(), LettoreFrameRvx::MaxInAttesa);
    EXPECT_FALSE(l.Aggiungi(Due)); // the oldest bytes go
    EXPECT_EQ(l.InAttesa(), LettoreFrameRvx::MaxInAttesa);
    QString frame;
    int scartati = 0;
    ASSERT_TRUE(l.Prossimo(&frame, &scartati));
    EXPECT_EQ(frame.toLatin1(), Uno);
    ASSERT_TRUE(l.Prossimo(&frame, &scartati));
    EXPECT_EQ(frame.toLatin1(), Due);
}

} // namespace

// The reading the reader keeps of the frame it gave last is the one LeggiRispostaFrame gives of
// that frame, in every case: a valid answer, a short one, a broken one, one found inside a frame
// whose end was lost, the same answer again; none after Svuota.
TEST(LettoreFrameRvxTest, KeepsTheReadingOfTheFrameItGaveLast) {
    for (const FramingRvx& framing : {FramingByte, FramingHex}) {
        LettoreFrameRvx l(framing);
        EsitoRisposta e = EsitoRisposta::Valida;
        EXPECT_EQ(l.Lettura(&e), nullptr);
        const QByteArray uno = framing.Esadecimale ? UnoHex : Uno;
        QByteArray rotto = uno;
        rotto[rotto.size() - 2] = rotto[rotto.size() - 2] == '0' ? '1' : '0'; // check byte wrong
        const QByteArray breve =
            framing.Esadecimale ? QByteArray("{05000108}") : QByteArray("\xFE\x05\x00\x01\x08\xFF", 6);
        for (const QByteArray& pezzo : {uno, uno, rotto, breve, uno.left(5) + uno, uno}) {
            l.Aggiungi(pezzo);
            QString frame;
            int scartati = 0;
            ASSERT_TRUE(l.Prossimo(&frame, &scartati));
            RispostaRvx atteso;
            const EsitoRisposta esitoAtteso = LeggiRispostaFrame(frame, framing, atteso);
            const RispostaRvx* r = l.Lettura(&e);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(e, esitoAtteso) << pezzo.toHex().toStdString();
            EXPECT_EQ(r->Indirizzo, atteso.Indirizzo);
            EXPECT_EQ(r->IndirizzoGrezzo, atteso.IndirizzoGrezzo);
            EXPECT_EQ(r->StatoA, atteso.StatoA);
            EXPECT_EQ(r->Aree, atteso.Aree);
            EXPECT_EQ(r->Area, atteso.Area);
        }
        l.Svuota();
        EXPECT_EQ(l.Lettura(&e), nullptr);
    }
}
