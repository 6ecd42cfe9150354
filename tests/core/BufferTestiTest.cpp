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

} // namespace
