// The simulated line: polls and commands in, answers out, and the control instructions.
#include "ConfigSimulatore.h"
#include "Simulatore.h"

#include <gtest/gtest.h>

using namespace simpanel;

namespace {
QByteArray B(std::initializer_list<int> v) {
    QByteArray out;
    for (int x : v)
        out.append(static_cast<char>(x));
    return out;
}

ConfigPannello Pannello(const QString& spec) {
    ConfigPannello c;
    QString errore;
    EXPECT_TRUE(LeggiPannello(spec, &c, &errore)) << errore.toStdString();
    return c;
}

// Panel 3: areas 1 and 2 (zones 9..16 in area 2), code 1234. Panel 7: one area, 3-digit zones,
// code 0042.
class SimPanelLinea : public ::testing::Test {
protected:
    explicit SimPanelLinea(Framing f = Framing::Byte)
        : sim(f, {Pannello(QStringLiteral("slot=3 areas=1-2 zones=16 code=1234 area2=9-16")),
                  Pannello(QStringLiteral("slot=7 zones=300 digits=3 code=42"))}) {
        sim.ImpostaLog([this](const QString& s) { log.append(s); });
        sim.ImpostaPianificatore([this](int ms, std::function<void()> f) { pianificati.append({ms, f}); });
    }

    QByteArray Poll3() { return sim.Ricevi(B({254, 3, 0, 1, 2, 3, 4, '?', 255})); }
    QByteArray Comando3(int area, int n) { return sim.Ricevi(B({254, 3, area - 1, 1, 2, 3, 4, n, 255})); }
    QString Esegui(const QString& riga) { return sim.Istruzione(riga).Righe.join(QLatin1Char('|')); }
    // The four area bytes of area `area` of a byte-framed answer.
    static QByteArray Area(const QByteArray& risposta, int area) { return risposta.mid(4 * area, 4); }

    Simulatore sim;
    QStringList log;
    QList<std::pair<int, std::function<void()>>> pianificati;
};

class SimPanelLineaHex : public SimPanelLinea {
protected:
    SimPanelLineaHex() : SimPanelLinea(Framing::Esadecimale) {}
};
} // namespace

TEST_F(SimPanelLinea, PollIsAnsweredWithEveryAreaByteExact) {
    EXPECT_EQ(Poll3(), B({254, 0x03, 0x00, 0x02, 0x08, 0x1C, 0x00, 0x00, 0x08, 0x1C, 0x00, 0x00, 0x00, 255}));
    // Panel 7 has one area; its address goes out as BCD.
    EXPECT_EQ(sim.Ricevi(B({254, 7, 0, 0, 0, 4, 2, '?', 255})),
              B({254, 0x07, 0x00, 0x01, 0x08, 0x1C, 0x00, 0x00, 0xEC, 255}));
}

TEST_F(SimPanelLineaHex, PollIsAnsweredInHexText) {
    EXPECT_EQ(sim.Ricevi(B({'{', 3, 0, 1, 2, 3, 4, '?', '}'})), QByteArray("{030002081C0000081C0000"
                                                                           "00}"));
    EXPECT_EQ(sim.Ricevi(B({254, 3, 0, 1, 2, 3, 4, '?', 255})), QByteArray()); // the other framing is noise
}

TEST_F(SimPanelLinea, FramesThatGetNoAnswer) {
    EXPECT_TRUE(sim.Ricevi(B({254, 3, 0, 1, 2, 3, 5, '?', 255})).isEmpty()); // wrong code
    EXPECT_TRUE(sim.Ricevi(B({254, 4, 0, 1, 2, 3, 4, '?', 255})).isEmpty()); // nobody on slot 4
    EXPECT_TRUE(sim.Ricevi(B({254, 3, 0, 1, 2, 3, 4, 255})).isEmpty());      // not a frame
    // A wrong code changes nothing either.
    EXPECT_TRUE(sim.Ricevi(B({254, 3, 0, 1, 2, 3, 5, 2, 255})).isEmpty());
    EXPECT_EQ(sim.Pannello(3)->Inserimento(1), 0);
}

TEST_F(SimPanelLinea, ArmingCommandsShowInTheAnswer) {
    // The answer to the command already carries the new state.
    QByteArray r = Comando3(2, 2);
    EXPECT_EQ(Area(r, 1), B({0x08, 0x1C, 0, 0}));
    EXPECT_EQ(Area(r, 2), B({0x0C, 0x0C, 0, 0}));
    EXPECT_EQ(Area(Comando3(1, 7), 1), B({0x88, 0x8C, 0, 0}));
    EXPECT_EQ(Area(Comando3(1, 1), 1), B({0x08, 0x1C, 0, 0}));
    EXPECT_EQ(Area(Comando3(2, 1), 2), B({0x08, 0x1C, 0, 0}));
    // An unknown command is answered and does nothing.
    EXPECT_EQ(Area(Comando3(1, 10), 1), B({0x08, 0x1C, 0, 0}));
}

TEST_F(SimPanelLinea, ExclusionByDigitFramesTogglesTheZone) {
    // Command 6 on area 2, then one frame per digit of zone 12 (no code in digit frames).
    ASSERT_FALSE(Comando3(2, 6).isEmpty());
    EXPECT_FALSE(sim.Ricevi(B({254, 3, 1, 1, 255})).isEmpty());
    EXPECT_FALSE(sim.Pannello(3)->Esclusa(12));
    const QByteArray r = sim.Ricevi(B({254, 3, 1, 2, 255}));
    EXPECT_TRUE(sim.Pannello(3)->Esclusa(12));
    EXPECT_EQ(Area(r, 2), B({0x18, 0x1C, 0x01, 0x12})); // B5, D 1: zone 12 excluded
    // Both digits in one frame include it again.
    Comando3(2, 6);
    sim.Ricevi(B({254, 3, 1, 1, 2, 255}));
    EXPECT_FALSE(sim.Pannello(3)->Esclusa(12));
    // Digits without command 6 before them do nothing.
    sim.Ricevi(B({254, 3, 1, 1, 2, 255}));
    EXPECT_FALSE(sim.Pannello(3)->Esclusa(12));
    // A poll between the command and its digits leaves the number unfinished.
    Comando3(1, 6);
    Poll3();
    sim.Ricevi(B({254, 3, 0, 0, 5, 255}));
    EXPECT_FALSE(sim.Pannello(3)->Esclusa(5));
}

TEST_F(SimPanelLinea, ExclusionOfThreeDigitAndOneFrameForms) {
    sim.Ricevi(B({254, 7, 0, 0, 0, 4, 2, 6, 255}));
    sim.Ricevi(B({254, 7, 0, 1, 255}));
    sim.Ricevi(B({254, 7, 0, 2, 255}));
    EXPECT_FALSE(sim.Pannello(7)->Esclusa(12));
    const QByteArray r = sim.Ricevi(B({254, 7, 0, 3, 255}));
    EXPECT_TRUE(sim.Pannello(7)->Esclusa(123));
    EXPECT_EQ(Area(r, 1), B({0x18, 0x1C, 0x11, 0x23})); // hundreds in the high nibble of D
    // The panel without sectors' form: command 6 and both digits in one 11-byte frame.
    sim.Ricevi(B({254, 3, 0, 1, 2, 3, 4, 6, 0, 7, 255}));
    EXPECT_TRUE(sim.Pannello(3)->Esclusa(7));
}

TEST_F(SimPanelLinea, ExcludedAndOpenZonesAreReportedOnlyWhileDisarmed) {
    EXPECT_EQ(Esegui(QStringLiteral("open 3 6 on")), QStringLiteral("OK"));
    // Zone 4 excluded; C3, C4 and C5 are clear while a zone is open.
    EXPECT_EQ(Area(sim.Ricevi(B({254, 3, 0, 1, 2, 3, 4, 6, 0, 4, 255})), 1), B({0x18, 0x00, 0x01, 0x04}));
    EXPECT_EQ(Area(Poll3(), 1), B({0x18, 0x00, 0x00, 0x06})); // zone 6 open
    EXPECT_EQ(Area(Poll3(), 1), B({0x18, 0x00, 0x01, 0x04}));
    // Armed: steady, B5 still set, no zone reported.
    Comando3(1, 2);
    EXPECT_EQ(Area(Poll3(), 1), B({0x1C, 0x0C, 0x00, 0x00}));
}

TEST_F(SimPanelLinea, AlarmsTakeTurnsAndRestore) {
    EXPECT_EQ(Esegui(QStringLiteral("alarm 3 2")), QStringLiteral("OK"));
    EXPECT_EQ(Esegui(QStringLiteral("alarm 3 5")), QStringLiteral("OK"));
    EXPECT_EQ(Esegui(QStringLiteral("alarm 3 10")), QStringLiteral("OK"));
    // Disarmed: each alarm zone in turn as an open zone (C3, C4, C5 clear, D 0).
    QByteArray r = Poll3();
    EXPECT_EQ(Area(r, 1), B({0x08, 0x00, 0x00, 0x02}));
    EXPECT_EQ(Area(r, 2), B({0x08, 0x00, 0x00, 0x10})); // zone 10 belongs to area 2
    EXPECT_EQ(Area(Poll3(), 1), B({0x08, 0x00, 0x00, 0x05}));
    EXPECT_EQ(Area(Poll3(), 1), B({0x08, 0x00, 0x00, 0x02}));
    // Command 35 (command 6, then function 10) starts the turn again.
    Poll3();
    Comando3(1, 6);
    EXPECT_EQ(Area(sim.Ricevi(B({254, 3, 0, 10, 255})), 1), B({0x08, 0x00, 0x00, 0x02}));

    Esegui(QStringLiteral("restore 3 2"));
    Esegui(QStringLiteral("restore 3 5"));
    EXPECT_EQ(Area(Poll3(), 1), B({0x08, 0x1C, 0x00, 0x00}));
}

TEST_F(SimPanelLinea, AlarmOfAnArmedAreaLeavesAMemoryUntilDisarmed) {
    Comando3(1, 2);
    EXPECT_EQ(Esegui(QStringLiteral("alarm 3 2")), QStringLiteral("OK"));
    // Bell B1 and memory B2, D 7 with the zone; area 2 (disarmed) stays at rest.
    QByteArray r = Poll3();
    EXPECT_EQ(Area(r, 1), B({0x0F, 0x00, 0x07, 0x02}));
    EXPECT_EQ(Area(r, 2), B({0x08, 0x1C, 0x00, 0x00}));
    // The zone restored: the bell stops, the memory stays and keeps the area off rest.
    Esegui(QStringLiteral("restore 3 2"));
    EXPECT_EQ(Area(Poll3(), 1), B({0x0E, 0x00, 0x00, 0x00}));
    EXPECT_EQ(Area(Poll3(), 1), B({0x0E, 0x00, 0x00, 0x00}));
    // Disarming clears it.
    EXPECT_EQ(Area(Comando3(1, 1), 1), B({0x08, 0x1C, 0x00, 0x00}));
    // A zone already in alarm when the area is armed leaves a memory too.
    Esegui(QStringLiteral("alarm 3 5"));
    EXPECT_EQ(Area(Comando3(1, 3), 1), B({0x0B, 0x80, 0x07, 0x05}));
    Esegui(QStringLiteral("restore 3 5"));
    EXPECT_EQ(Area(Poll3(), 1), B({0x0A, 0x80, 0x00, 0x00}));
}

TEST_F(SimPanelLinea, TamperTroublesAndInputs) {
    Esegui(QStringLiteral("tamper 3 4 on"));
    Esegui(QStringLiteral("trouble 3 c7 on 2"));
    Esegui(QStringLiteral("trouble 3 b4 on"));
    Esegui(QStringLiteral("trouble 3 a2 on"));
    Esegui(QStringLiteral("input 3 5 on"));
    QByteArray r = Poll3();
    EXPECT_EQ(static_cast<quint8>(r[2]), 0x82);
    EXPECT_EQ(Area(r, 1), B({0x00, 0x02, 0x04, 0x04})); // C2, D 4: zone 4 tampered
    EXPECT_EQ(Area(r, 2), B({0x00, 0x5C, 0x00, 0x00}));
    Esegui(QStringLiteral("tamper 3 4 off"));
    Esegui(QStringLiteral("trouble 3 b4 off 1"));
    r = Poll3();
    EXPECT_EQ(Area(r, 1), B({0x08, 0x1C, 0x00, 0x00}));
    EXPECT_EQ(Area(r, 2), B({0x00, 0x5C, 0x00, 0x00}));
}

TEST_F(SimPanelLinea, OutputCommandsGetNoAnswerAndSwitchTheOutput) {
    EXPECT_TRUE(sim.Ricevi(B({254, 3, 0, 1, 2, 3, 4, 'A', 88, '2', 255})).isEmpty());
    EXPECT_EQ(sim.Pannello(3)->Uscita(2), StatoUscita::Accesa);
    EXPECT_TRUE(sim.Ricevi(B({254, 3, 0, 1, 2, 3, 4, 'D', 88, '2', 255})).isEmpty());
    EXPECT_EQ(sim.Pannello(3)->Uscita(2), StatoUscita::Spenta);

    sim.Ricevi(B({254, 3, 0, 1, 2, 3, 4, 'B', 5, '1', 255}));
    EXPECT_EQ(sim.Pannello(3)->Uscita(1), StatoUscita::Impulso);
    ASSERT_EQ(pianificati.size(), 1);
    EXPECT_EQ(pianificati[0].first, 5000);
    // An "on" during the pulse outlives its end.
    sim.Ricevi(B({254, 3, 0, 1, 2, 3, 4, 'A', 88, '1', 255}));
    pianificati[0].second();
    EXPECT_EQ(sim.Pannello(3)->Uscita(1), StatoUscita::Accesa);
    sim.Ricevi(B({254, 3, 0, 1, 2, 3, 4, 'B', 5, '1', 255}));
    pianificati[1].second();
    EXPECT_EQ(sim.Pannello(3)->Uscita(1), StatoUscita::Spenta);
}

TEST_F(SimPanelLinea, MuteUnmuteAndBadCheck) {
    EXPECT_EQ(Esegui(QStringLiteral("mute 3")), QStringLiteral("OK"));
    EXPECT_TRUE(Poll3().isEmpty());
    EXPECT_TRUE(Comando3(1, 2).isEmpty()); // a silent panel takes no command either
    EXPECT_EQ(sim.Pannello(3)->Inserimento(1), 0);
    EXPECT_FALSE(sim.Ricevi(B({254, 7, 0, 0, 0, 4, 2, '?', 255})).isEmpty()); // the others answer
    EXPECT_EQ(Esegui(QStringLiteral("unmute 3")), QStringLiteral("OK"));
    EXPECT_FALSE(Poll3().isEmpty());

    EXPECT_EQ(Esegui(QStringLiteral("badcheck 3")), QStringLiteral("OK"));
    EXPECT_EQ(static_cast<quint8>(Poll3().at(12)), 0x01);
    EXPECT_EQ(static_cast<quint8>(Poll3().at(12)), 0x00); // only the next answer
}

TEST_F(SimPanelLinea, GarbageGoesOnTheLine) {
    const EsitoIstruzione e = sim.Istruzione(QStringLiteral("garbage 50"));
    EXPECT_EQ(e.Righe, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(e.DaInviare.size(), 50);
    EXPECT_FALSE(e.DaInviare.contains(static_cast<char>(254)));
    EXPECT_FALSE(e.DaInviare.contains(static_cast<char>(255)));
    EXPECT_NE(sim.Istruzione(QStringLiteral("garbage 50")).DaInviare, e.DaInviare);
}

// A long noise goes a piece at a time; raw noise carries the delimiters too.
TEST_F(SimPanelLinea, LongGarbageGoesInPiecesAndRawGarbageHoldsDelimiters) {
    for (const bool grezzo : {false, true}) {
        const EsitoIstruzione e = sim.Istruzione(QStringLiteral("garbage 10000 4096") +
                                                 (grezzo ? QStringLiteral(" raw") : QString()));
        EXPECT_EQ(e.Righe, QStringList{QStringLiteral("OK")});
        EXPECT_TRUE(e.DaInviare.isEmpty());
        EXPECT_EQ(sim.Istruzione(QStringLiteral("garbage 10 2")).Righe,
                  QStringList{QStringLiteral("ERR garbage is still being sent")});
        QList<int> pezzi;
        QByteArray tutto;
        while (sim.DisturboInCorso()) {
            const QByteArray b = sim.PezzoDisturbo();
            pezzi << int(b.size());
            tutto += b;
        }
        EXPECT_EQ(pezzi, QList<int>({4096, 4096, 1808}));
        EXPECT_EQ(tutto.contains(static_cast<char>(254)), grezzo);
        EXPECT_EQ(tutto.contains(static_cast<char>(255)), grezzo);
        EXPECT_TRUE(sim.PezzoDisturbo().isEmpty());
    }
    for (const char* rifiutata : {"garbage 5000", "garbage 0 10", "garbage 10 0", "garbage 10 70000",
                                  "garbage 10 10 cooked", "garbage 1000000001 10"})
        EXPECT_TRUE(sim.Istruzione(QString::fromLatin1(rifiutata)).Righe.first().startsWith("ERR"))
            << rifiutata;
}

TEST_F(SimPanelLinea, InstructionErrors) {
    const std::pair<const char*, const char*> casi[] = {
        {"jump 3", "ERR unknown instruction \"jump\""},
        {"alarm 9 1", "ERR no panel 9"},
        {"alarm 3 17", "ERR zone 17 outside 1..16"},
        {"alarm 3", "ERR usage: alarm <panel> <zone>"},
        {"alarm x 1", "ERR usage: alarm <panel> <zone>"},
        {"tamper 3 1 maybe", "ERR usage: tamper <panel> <zone> on|off"},
        {"arm 3 3", "ERR area 3 not in use on panel 3"},
        {"arm 3 1 5", "ERR usage: arm <panel> <area> [2|3|4|7]"},
        {"disarm 3 1 2", "ERR usage: disarm <panel> <area>"},
        {"trouble 3 z9 on", "ERR unknown trouble \"z9\": a1, a2, a3, b4 or c7"},
        {"trouble 3 a1 on 1", "ERR trouble a1 belongs to the whole panel: no area"},
        {"input 3 6 on", "ERR input 6 outside 1..5"},
        {"garbage 0", "ERR garbage takes 1..4096 bytes"},
        {"status now", "ERR usage: status"},
        {"scenario stop", "ERR usage: scenario [pause|resume]"},
        {"scenario pause now", "ERR usage: scenario [pause|resume]"},
    };
    for (const auto& [riga, atteso] : casi)
        EXPECT_EQ(Esegui(QString::fromLatin1(riga)), QString::fromLatin1(atteso));
    EXPECT_EQ(Esegui(QStringLiteral("   ")), QString()); // blank lines get no answer
    EXPECT_EQ(Esegui(QStringLiteral("ALARM 3 1")), QStringLiteral("OK"));
}

// The demo's scenario asks before each round; an operator pauses and resumes it on the control port.
TEST_F(SimPanelLinea, TheScenarioIsPausedAndResumedOnTheControlChannel) {
    EXPECT_FALSE(sim.ScenarioInPausa());
    EXPECT_EQ(sim.Istruzione(QStringLiteral("scenario")).Righe,
              (QStringList{QStringLiteral("scenario running"), QStringLiteral("OK")}));
    EXPECT_EQ(sim.Istruzione(QStringLiteral("scenario pause")).Righe.first(),
              QStringLiteral("scenario paused"));
    EXPECT_TRUE(sim.ScenarioInPausa());
    EXPECT_EQ(sim.Istruzione(QStringLiteral("Scenario")).Righe.first(), QStringLiteral("scenario paused"));
    EXPECT_EQ(sim.Istruzione(QStringLiteral("scenario resume")).Righe.first(),
              QStringLiteral("scenario running"));
    EXPECT_FALSE(sim.ScenarioInPausa());
}

TEST_F(SimPanelLinea, StatusByteA255IsRefusedInByteFraming) {
    for (const char* r : {"trouble 3 a1 on", "trouble 3 a2 on", "input 3 1 on", "input 3 2 on",
                          "input 3 3 on", "input 3 4 on", "input 3 5 on"})
        ASSERT_EQ(Esegui(QString::fromLatin1(r)), QStringLiteral("OK"));
    EXPECT_EQ(Esegui(QStringLiteral("trouble 3 a3 on")),
              QStringLiteral("ERR status byte A would be 255, which ends a byte frame"));
    EXPECT_EQ(static_cast<quint8>(Poll3()[2]), 0xFB);
}

TEST_F(SimPanelLineaHex, StatusByteA255IsFineInHexText) {
    for (const char* r : {"trouble 3 a1 on", "trouble 3 a2 on", "trouble 3 a3 on", "input 3 1 on",
                          "input 3 2 on", "input 3 3 on", "input 3 4 on", "input 3 5 on"})
        ASSERT_EQ(Esegui(QString::fromLatin1(r)), QStringLiteral("OK"));
    EXPECT_TRUE(sim.Ricevi(B({'{', 3, 0, 1, 2, 3, 4, '?', '}'})).startsWith("{03FF02"));
}

TEST_F(SimPanelLinea, StatusListsThePanelsAndNeverTheCode) {
    Esegui(QStringLiteral("alarm 3 10"));
    sim.Ricevi(B({254, 3, 0, 1, 2, 3, 4, 'A', 88, '1', 255}));
    const EsitoIstruzione e = sim.Istruzione(QStringLiteral("status"));
    EXPECT_EQ(
        e.Righe,
        (QStringList{
            QStringLiteral("panel 3 areas=1,2 zones=16 muted=no troubles=- inputs=- outputs=1:on"),
            QStringLiteral("panel 3 area 1 armed=no alarm=- memory=no tamper=- excluded=- open=- troubles=-"),
            QStringLiteral(
                "panel 3 area 2 armed=no alarm=10 memory=no tamper=- excluded=- open=- troubles=-"),
            QStringLiteral("panel 7 areas=1 zones=300 muted=no troubles=- inputs=- outputs=-"),
            QStringLiteral("panel 7 area 1 armed=no alarm=- memory=no tamper=- excluded=- open=- troubles=-"),
            QStringLiteral("OK"),
        }));
}

TEST_F(SimPanelLinea, LogNeverShowsTheAccessCode) {
    Poll3();
    Comando3(1, 2);
    sim.Ricevi(B({254, 3, 0, 1, 2, 3, 5, '?', 255}));
    sim.Ricevi(B({254, 3, 0, 1, 2, 3, 4, 'A', 88, '1', 255}));
    sim.Ricevi(B({254, 3, 0, 1, 2, 3, 4, 7, 7, 7, 7, 255}));
    ASSERT_GE(log.size(), 5);
    for (const QString& riga : log) {
        EXPECT_FALSE(riga.contains(QStringLiteral("01 02 03 04"))) << riga.toStdString();
        EXPECT_FALSE(riga.contains(QStringLiteral("01 02 03 05"))) << riga.toStdString();
    }
}
