// The default wave player at the end of the event loop: the sound stops there and no end is told,
// so a siren that repeats cannot start again while the application and its effect are freed.
#include "platform/Suoni.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Ten seconds of silence, 8 kHz mono 16 bit: long enough to be playing when the loop ends.
QByteArray Silenzio() {
    const quint32 campioni = 8000 * 10;
    const QByteArray dati(int(campioni * 2), '\0');
    QByteArray w;
    const auto u32 = [&w](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        w.append(b, 4);
    };
    const auto u16 = [&w](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        w.append(b, 2);
    };
    w += "RIFF";
    u32(36 + quint32(dati.size()));
    w += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    w += "data";
    u32(quint32(dati.size()));
    return w + dati;
}

TEST(LettoreSuoniPredefinito, TheEndOfTheEventLoopStopsTheSoundAndTellsNoEnd) {
    testsupport::TempDir dir;
    const QString file = dir.File(QStringLiteral("sirena.wav"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Silenzio());
    f.close();

    platform::ImpostaLettoreSuoni(nullptr);
    platform::LettoreSuoni& lettore = platform::lettoreSuoni();
    int fini = 0;
    lettore.ImpostaFine([&fini](bool) { ++fini; });
    ASSERT_TRUE(lettore.Apri(file));
    lettore.Suona();
    // The effect plays once it has read the file, with or without an audio device.
    for (int n = 0; n < 200 && !lettore.InRiproduzione(); ++n)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!lettore.InRiproduzione()) GTEST_SKIP() << "no sound effect plays here";

    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    EXPECT_FALSE(lettore.InRiproduzione());
    QCoreApplication::processEvents();
    EXPECT_EQ(fini, 0);
    lettore.ImpostaFine({});
}

} // namespace
