#include "core/BufferTesti.h"
#include "AmbienteCore.h"

namespace {

using core::BufferTesti;
using testcore::AmbienteCore;

class BufferTestiTest : public AmbienteCore {};

QStringList LeggiTutto(BufferTesti& b, int volte) {
    QStringList out;
    for (int i = 0; i < volte; ++i)
        out << core::LeggiBufferTesti(b);
    return out;
}

TEST_F(BufferTestiTest, FullBufferKeepsTheNewestTextsAndLogsTheLostOne) {
    BufferTesti b;
    core::InitBufferTesti(b, 3);
    for (const char* t : {"A", "B", "C", "D"})
        core::ScriviBufferTesti(b, t);
    EXPECT_EQ(b.Conta, 3);
    EXPECT_EQ(LeggiTutto(b, 4), (QStringList{"B", "C", "D", ""}));
    const QStringList log = TestiLog();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith("error ScriviBufferTesti")) << log[0].toStdString();
    EXPECT_TRUE(log[0].endsWith(": A")) << log[0].toStdString();
}

TEST_F(BufferTestiTest, ReservedBufferReportsTheLossWithoutTheText) {
    BufferTesti b;
    core::InitBufferTesti(b, 1);
    b.Riservato = true; // a frame queue: the frames carry access codes
    core::ScriviBufferTesti(b, "code1234");
    core::ScriviBufferTesti(b, "next");
    const QStringList log = TestiLog();
    ASSERT_EQ(log.size(), 1);
    EXPECT_FALSE(log[0].contains("1234")) << log[0].toStdString();
    EXPECT_TRUE(log[0].endsWith("8 characters")) << log[0].toStdString();
}

TEST_F(BufferTestiTest, WrapsAroundWithoutLossWhenReadInTime) {
    BufferTesti b;
    core::InitBufferTesti(b, 3);
    QStringList letti;
    for (int i = 0; i < 10; ++i) {
        core::ScriviBufferTesti(b, QString::number(i));
        core::ScriviBufferTesti(b, QString::number(i) + "b");
        letti << core::LeggiBufferTesti(b) << core::LeggiBufferTesti(b);
    }
    EXPECT_EQ(letti.first(), "0");
    EXPECT_EQ(letti.last(), "9b");
    EXPECT_EQ(letti.size(), 20);
    EXPECT_EQ(b.Conta, 0);
    EXPECT_TRUE(TestiLog().isEmpty());
}

TEST_F(BufferTestiTest, BufferWithoutSlotsIgnoresWrites) {
    for (int n : {0, -5}) {
        BufferTesti b;
        core::InitBufferTesti(b, n);
        core::ScriviBufferTesti(b, "A");
        EXPECT_EQ(b.Conta, 0);
        EXPECT_EQ(core::LeggiBufferTesti(b), "");
    }
    BufferTesti maiInizializzato;
    core::ScriviBufferTesti(maiInizializzato, "A");
    EXPECT_EQ(core::LeggiBufferTesti(maiInizializzato), "");
    EXPECT_TRUE(TestiLog().isEmpty());
}

TEST_F(BufferTestiTest, InitDropsOldTexts) {
    BufferTesti b;
    core::InitBufferTesti(b, 2);
    core::ScriviBufferTesti(b, "A");
    core::InitBufferTesti(b, 4);
    EXPECT_EQ(core::LeggiBufferTesti(b), "");
    EXPECT_EQ(b.Dimensione, 4);
    EXPECT_EQ(b.Testa, 1);
}

// A line's records written into their slots' room and read where they stand: the same texts in
// the same order as ScriviBufferTesti/LeggiBufferTesti, a full buffer logs its loss the same way,
// and a text somebody still holds is never written over.
TEST_F(BufferTestiTest, TextsWrittenAndReadInPlaceKeepOrderLossAndSharedCopies) {
    BufferTesti b;
    core::InitBufferTesti(b, 2);
    const auto scrivi = [&b](const QString& t) { core::ScriviBufferTesti(b, t.constData(), t.size()); };
    const auto prendi = [&b] {
        const QString* t = core::PrimoBufferTesti(b);
        const QString letto = t ? QString(t->constData(), t->size()) : QStringLiteral("<none>");
        core::ScartaBufferTesti(b);
        return letto;
    };
    QStringList letti;
    for (int i = 0; i < 5; ++i) {
        scrivi(QStringLiteral("r%1").arg(i));
        scrivi(QStringLiteral("s%1x").arg(i));
        letti << prendi() << prendi();
    }
    EXPECT_EQ(letti, (QStringList{"r0", "s0x", "r1", "s1x", "r2", "s2x", "r3", "s3x", "r4", "s4x"}));
    EXPECT_EQ(prendi(), "<none>");
    EXPECT_EQ(b.Conta, 0);

    // A slot that has held a text takes the next one of that length in the same room.
    scrivi("abc");
    const QChar* stanza = core::PrimoBufferTesti(b)->constData();
    core::ScartaBufferTesti(b);
    scrivi("xy");
    scrivi("def");
    EXPECT_EQ(prendi(), "xy");
    EXPECT_EQ(core::PrimoBufferTesti(b)->constData(), stanza);
    EXPECT_EQ(prendi(), "def");

    // A copy taken of a slot's text keeps it when the slot is written again.
    scrivi("one");
    const QString copia = *core::PrimoBufferTesti(b);
    core::ScartaBufferTesti(b);
    scrivi("two");
    scrivi("six");
    EXPECT_EQ(copia, "one");
    EXPECT_EQ(core::LeggiBufferTesti(b), "two"); // the two ways of reading mix
    EXPECT_EQ(prendi(), "six");
    EXPECT_TRUE(TestiLog().isEmpty());

    scrivi("A");
    scrivi("B");
    scrivi("C");
    const QStringList log = TestiLog();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].endsWith(": A")) << log[0].toStdString();
    EXPECT_EQ(prendi(), "B");
    EXPECT_EQ(prendi(), "C");

    BufferTesti senzaSlot;
    core::ScriviBufferTesti(senzaSlot, letti[0].constData(), 2);
    EXPECT_EQ(core::PrimoBufferTesti(senzaSlot), nullptr);
    core::ScartaBufferTesti(senzaSlot);
    EXPECT_EQ(senzaSlot.Conta, 0);
}

// A reserved buffer's texts (frames with access codes) do not stay in memory once read.
TEST_F(BufferTestiTest, ReservedTextReadInPlaceIsFreed) {
    BufferTesti b;
    core::InitBufferTesti(b, 1);
    b.Riservato = true;
    const QString codice = QStringLiteral("code1234");
    core::ScriviBufferTesti(b, codice.constData(), codice.size());
    EXPECT_EQ(*core::PrimoBufferTesti(b), codice);
    core::ScartaBufferTesti(b);
    EXPECT_TRUE(b.Testi[0].isNull());
}

} // namespace
