// End to end: the panel simulator on one side of a pseudo-terminal pair, an RVX line polling it
// through the real serial port on the other, driven by the line's own tick handler. A zone alarm
// of panel 5 reaches the event core as a raise of event 3 (disarmed) or 12 (armed) on the
// sector's key with its zone, and the restore of the first follows.
#include "RvxAmbiente.h"

#include "events/GlobaliEventi.h"
#include "panelcomm/StatoCentrale.h"
#include "support/PtyPair.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

namespace {

using namespace panelcomm;

constexpr int AttesaMassimaMs = 10000;
constexpr int PeriodoTickMs = 10;

// Byte framing and hex-text framing.
class RvxEndToEndTest : public testrvx::AmbienteRvx, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        AmbienteRvx::SetUp();
        ASSERT_TRUE(pty.Ok()) << pty.Error().toStdString();
        const QString programma = QStringLiteral(CORVEL_BINARY_DIR "/tools/simpanel/corvel-simpanel");
        ASSERT_TRUE(QFileInfo::exists(programma)) << "build the corvel-simpanel target first";
        simulatore.setProgram(programma);
        QStringList argomenti{"--device", pty.PathB(), "--panel", "slot=5 areas=1 zones=8 code=1234"};
        if (GetParam()) argomenti << "--hex";
        simulatore.setArguments(argomenti);
        simulatore.setProcessChannelMode(QProcess::SeparateChannels);
        simulatore.start();
        ASSERT_TRUE(simulatore.waitForStarted(5000)) << simulatore.errorString().toStdString();
        ASSERT_TRUE(Istruzione("status")) << uscita.toStdString();

        platform::Settings::SetValue("serial/COM1", pty.PathA());
        nodo = Linea(1);
        if (GetParam()) Esadecimale(nodo);
        idx = Pannello(nodo, 5, 1, {1}, QStringLiteral("1234"));
        key = Key(idx, 1);
        Interroga(nodo);
        S(nodo).Abilitato = true;
        ASSERT_TRUE(ApriPortaSeriale(nodo)) << Log().toStdString();
    }
    void TearDown() override {
        if (simulatore.state() != QProcess::NotRunning) {
            simulatore.write("quit\n");
            if (!simulatore.waitForFinished(3000)) {
                simulatore.kill();
                simulatore.waitForFinished(3000);
            }
        }
        ChiudiPortaSeriale(nodo);
        AmbienteRvx::TearDown();
    }
    // Sends one instruction; true once the simulator answers "OK" (bounded).
    bool Istruzione(const char* testo) {
        return testrvx::IstruzioneSimulatore(simulatore, testo, AttesaMassimaMs, &uscita);
    }
    template <class F> bool TickFinche(F fatto) {
        return testrvx::TickFinche(nodo, fatto, AttesaMassimaMs, PeriodoTickMs);
    }

    testsupport::PtyPair pty;
    QProcess simulatore;
    QString uscita;
    int nodo = 0, idx = 0, key = 0;
};

// The zone alarm of a disarmed area is reported with C3, C4 and C5 clear, D 0 and the zone as the
// value (event 3); it is restored once the panel reports the area at rest again (C3 or C4) for
// three answers. Armed, the alarm is B2 with D 7 and the zone (event 12).
TEST_P(RvxEndToEndTest, ZoneAlarmOfPanel5ReachesTheEventCoreAndItsRestoreFollows) {
    // The panel answers: its area reaches the decoder.
    ASSERT_TRUE(TickFinche([&] { return K(key).UltimoStato != QStringLiteral("YYYYY"); }))
        << Log().toStdString() << servizi.Chiamate.join("; ").toStdString();
    const QString allarme = QStringLiteral("A %1 3 3").arg(key);
    EXPECT_FALSE(servizi.Chiamate.contains(allarme));

    ASSERT_TRUE(Istruzione("alarm 5 3")) << uscita.toStdString();
    ASSERT_TRUE(TickFinche([&] { return servizi.Chiamate.contains(allarme); }))
        << servizi.Chiamate.join("; ").toStdString() << Log().toStdString();
    EXPECT_EQ(servizi.Di("A").filter(QRegularExpression(QStringLiteral("^A %1 3 ").arg(key))).size(), 1);

    ASSERT_TRUE(Istruzione("restore 5 3")) << uscita.toStdString();
    const QString ripristino = QStringLiteral("R %1 3 0").arg(key);
    ASSERT_TRUE(TickFinche([&] { return servizi.Chiamate.contains(ripristino); }))
        << servizi.Chiamate.join("; ").toStdString() << Log().toStdString();
    EXPECT_LT(servizi.Chiamate.indexOf(allarme), servizi.Chiamate.indexOf(ripristino));
    EXPECT_TRUE(servizi.Chiamate.contains(QStringLiteral("P %1 1").arg(key))); // the panel at rest

    ASSERT_TRUE(Istruzione("arm 5 1")) << uscita.toStdString();
    ASSERT_TRUE(TickFinche([&] { return servizi.Chiamate.contains(QStringLiteral("A %1 4 0").arg(key)); }))
        << servizi.Chiamate.join("; ").toStdString();
    ASSERT_TRUE(Istruzione("alarm 5 3")) << uscita.toStdString();
    const QString inserita = QStringLiteral("A %1 12 3").arg(key);
    ASSERT_TRUE(TickFinche([&] { return servizi.Chiamate.contains(inserita); }))
        << servizi.Chiamate.join("; ").toStdString() << Log().toStdString();
    EXPECT_EQ(servizi.Di("A").filter(QRegularExpression(QStringLiteral("^A %1 3 ").arg(key))).size(), 1);

    // The exchange stayed clean: no missing answer, no refused or unreadable frame.
    EXPECT_TRUE(servizi.Di("A").filter(QStringLiteral(" 21 ")).isEmpty())
        << servizi.Chiamate.join("; ").toStdString();
    EXPECT_FALSE(Log().contains("check byte")) << Log().toStdString();
    EXPECT_FALSE(Log().contains("unreadable")) << Log().toStdString();
    EXPECT_FALSE(Log().contains("another panel")) << Log().toStdString();
}

// Noise on the line changes nothing, a corrupt answer is dropped and logged, a silent panel
// raises the no-answer event after Parametri(4) missing answers and its first answer restores it.
TEST_P(RvxEndToEndTest, NoiseCorruptAnswersAndSilence) {
    core::Parametri[4] = 3;
    ASSERT_TRUE(TickFinche([&] { return K(key).UltimoStato != QStringLiteral("YYYYY"); }))
        << Log().toStdString();
    ASSERT_TRUE(Istruzione("garbage 200")) << uscita.toStdString();
    ASSERT_TRUE(Istruzione("badcheck 5")) << uscita.toStdString();
    ASSERT_TRUE(TickFinche([&] { return Log().contains("check byte wrong"); })) << Log().toStdString();
    EXPECT_TRUE(servizi.Di("A").filter(QStringLiteral(" 3 ")).isEmpty())
        << servizi.Chiamate.join("; ").toStdString();

    ASSERT_TRUE(Istruzione("mute 5")) << uscita.toStdString();
    const QString mancata = QStringLiteral("A %1 21 0").arg(key);
    ASSERT_TRUE(TickFinche([&] { return servizi.Chiamate.contains(mancata); }))
        << servizi.Chiamate.join("; ").toStdString();
    EXPECT_EQ(K(key).MancateRisposte, 3);
    ASSERT_TRUE(Istruzione("unmute 5")) << uscita.toStdString();
    const QString ripristino = QStringLiteral("R %1 21 0").arg(key);
    ASSERT_TRUE(TickFinche([&] { return servizi.Chiamate.contains(ripristino); }))
        << servizi.Chiamate.join("; ").toStdString();
    EXPECT_EQ(K(key).MancateRisposte, 0);
}

// Keys and slots change while the line polls a panel at rest: panel 5's key is removed, another
// panel is put on slot 7 and takes the freed entry, and panel 5 gets a new key. The next alarm of
// panel 5 goes to its new key only, never to the entry that now belongs to the other panel (whose
// only event can be its own no-answer: nothing answers on slot 7).
TEST_P(RvxEndToEndTest, KeysChangedWhileTheLineRunsSendEventsToThePanelThatOwnsThem) {
    ASSERT_TRUE(TickFinche([&] { return K(key).UltimoStato != QStringLiteral("YYYYY"); }))
        << Log().toStdString();
    // Answers at rest, some of them decoded (their records written and read in place).
    int decodificate = 0, ultima = ContaInvariati;
    ASSERT_TRUE(TickFinche([&] {
        if (ContaInvariati != ultima) ++decodificate;
        ultima = ContaInvariati;
        return decodificate >= 3;
    })) << Log().toStdString();
    const int vecchia = key;
    DelKey(vecchia);
    events::CodaEventi.Svuota(); // the restore record taken: the entry may be reused
    const int altro = Pannello(nodo, 7, 1, {1}, QStringLiteral("4321"));
    const int keyAltro = Key(altro, 1);
    ASSERT_EQ(keyAltro, vecchia); // the freed entry, now of the panel on slot 7
    const int nuova = NewKey(idx, nodo, 5, links::NodiLinks[nodo].Id, 1, false);
    ASSERT_GT(nuova, 0);
    ASSERT_NE(nuova, vecchia);
    Interroga(nodo);
    servizi.Chiamate.clear();

    ASSERT_TRUE(Istruzione("alarm 5 3")) << uscita.toStdString();
    const QString allarme = QStringLiteral("A %1 3 3").arg(nuova);
    ASSERT_TRUE(TickFinche([&] { return servizi.Chiamate.contains(allarme); }))
        << servizi.Chiamate.join("; ").toStdString() << Log().toStdString();
    EXPECT_TRUE(servizi.Chiamate.filter(QRegularExpression(QStringLiteral("^[AR] %1 (?!21 )").arg(keyAltro)))
                    .isEmpty())
        << servizi.Chiamate.join("; ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Framing, RvxEndToEndTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Hex" : "Byte"; });

} // namespace
