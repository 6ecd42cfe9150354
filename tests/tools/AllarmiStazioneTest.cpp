// Alarms through the demo station running as main assembles it, from the simulated panel's line to
// the event rows, the reception list, the acknowledgement, the siren and the printed lines.
#include "StazioneInProcesso.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "events/Sirena.h"
#include "events/finestre/frmAck.h"
#include "panelcomm/CentraliOnLine.h"
#include "platform/PrintingCapture.h"
#include "platform/dao/ScrittoreDatabase.h"

namespace {

using AllarmiStazione = testtools::StazioneInProcesso;

// The entries of the reception list for code `codice` of panel 1 zone `zona`: active ones, restored ones.
std::pair<int, int> Voci(int codice, int zona) {
    int attive = 0, ripristinate = 0;
    for (const events::RigaListaEventi& r : events::ListaEventiRicezione()) {
        const panelcomm::RecordCentraleOnLine* k = r.Key > 0 && r.Key < panelcomm::ListaCentraliOnLine.size()
                                                       ? &panelcomm::ListaCentraliOnLine[r.Key]
                                                       : nullptr;
        if (!k || k->CodPeriferica != 1 || r.Codice != codice || r.CodiceElemento.right(5).toInt() != zona)
            continue;
        ++(r.Ripristinata ? ripristinate : attive);
    }
    return {attive, ripristinate};
}

} // namespace

// Zone 3 alarmed, its alarm ended by the disarming while it waits for acknowledgement, the area
// armed and the zone alarmed again: the second alarm is a new one, with its row, its list entry,
// its acknowledgement, the siren and its printed line.
TEST_F(AllarmiStazione, ANewAlarmOnARestoredZoneThatWaitsForAcknowledgementIsANewAlarm) {
    ASSERT_TRUE(Accedi(QStringLiteral("0001"))) << Diagnosi();
    platform::BackendCattura& stampa = platform::BackendCattura::Installa();
    ASSERT_TRUE(Attendi([&] { return registroSim.contains("panel 1 poll"); })) << Diagnosi();
    Istruzione(QStringLiteral("arm 1 1"));
    ASSERT_TRUE(Attendi([&] { return Righe(QStringLiteral("TipoEvento=4 AND CodPeriferica=1")) >= 1; }))
        << Diagnosi();
    const QString allarmi = QStringLiteral("TipoEvento=12 AND CodPeriferica=1 AND NumZona=3");
    Istruzione(QStringLiteral("alarm 1 3"));
    ASSERT_TRUE(Attendi([&] { return Righe(allarmi) == 1; })) << Diagnosi();
    ASSERT_TRUE(Attendi([&] { return events::frmAck::Aperta() != nullptr; })) << Diagnosi();
    EXPECT_TRUE(Attendi([&] { return stampa.Righe(1).filter("Allarme zona").size() == 1; }))
        << stampa.Righe(1).join('\n').toStdString();

    // the area disarmed ends the alarm; its entry stays, restored, for the acknowledgement
    Istruzione(QStringLiteral("restore 1 3"));
    Istruzione(QStringLiteral("disarm 1 1"));
    ASSERT_TRUE(Attendi([&] { return Voci(12, 3) == std::make_pair(0, 1); })) << Diagnosi();
    const int inAttesa = events::CodaAck.Conta();

    Istruzione(QStringLiteral("arm 1 1"));
    ASSERT_TRUE(Attendi([&] { return Righe(QStringLiteral("TipoEvento=4 AND CodPeriferica=1")) >= 2; }))
        << Diagnosi();
    events::TacitaAllarme(); // the operator silenced the siren
    ASSERT_LT(events::SlotSuonoCorrente, 0);

    Istruzione(QStringLiteral("alarm 1 3"));
    EXPECT_TRUE(Attendi([&] { return Righe(allarmi) == 2; })) << Diagnosi();
    EXPECT_TRUE(Attendi([&] { return Voci(12, 3) == std::make_pair(1, 1); })) << Diagnosi();
    EXPECT_EQ(events::CodaAck.Conta(), inAttesa + 1) << "the new alarm waits for its own acknowledgement";
    EXPECT_GE(events::SlotSuonoCorrente, 0) << "the siren sounds again";
    EXPECT_TRUE(Attendi([&] { return stampa.Righe(1).filter("Allarme zona").size() == 2; }))
        << stampa.Righe(1).join('\n').toStdString();
}

// The line's panels at rest: answer after answer makes no event row, and the storage writer is given
// nothing (no task, no wake of its thread); an alarm then has its row in the event table, handed
// over in the exchange that read it.
TEST_F(AllarmiStazione, AnswersWithoutEventsGiveTheWriterNothingAndAnAlarmStillHasItsRow) {
    ASSERT_TRUE(Accedi(QStringLiteral("0001"))) << Diagnosi();
    Istruzione(QStringLiteral("arm 1 1"));
    ASSERT_TRUE(Attendi([&] { return Righe(QStringLiteral("TipoEvento=4 AND CodPeriferica=1")) >= 1; }))
        << Diagnosi();
    // Every panel of the line answered since the arming: what the start-up wrote is with the writer.
    const auto interrogazioni = [&] { return registroSim.count("poll"); };
    int prima = interrogazioni();
    ASSERT_TRUE(Attendi([&] { return interrogazioni() >= prima + 20; })) << Diagnosi();
    events::AttendiRigheEventi();
    const quint64 compiti = platform::dao::AffidatiScrittore();
    prima = interrogazioni();
    ASSERT_TRUE(Attendi([&] { return interrogazioni() >= prima + 40; })) << Diagnosi();
    EXPECT_EQ(platform::dao::AffidatiScrittore(), compiti) << "answers at rest gave the writer work";

    const QString allarmi = QStringLiteral("TipoEvento=12 AND CodPeriferica=1 AND NumZona=3");
    Istruzione(QStringLiteral("alarm 1 3"));
    EXPECT_TRUE(Attendi([&] { return Righe(allarmi) == 1; })) << Diagnosi();
    EXPECT_GT(platform::dao::AffidatiScrittore(), compiti);
}
