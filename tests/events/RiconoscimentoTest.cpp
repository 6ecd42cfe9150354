// Acknowledgement of alarms: the texts of the record on show by element kind, cycling through
// the waiting records, the acknowledgement row and record, the automatic acknowledgement by the
// monotonic clock, the record going back when the window goes without an acknowledgement.
#include "events/Riconoscimento.h"
#include "archive/RicercaArchivio.h"
#include "archive/Verbali.h"
#include "core/GlobaliCore.h"
#include "events/AmbienteEventi.h"
#include "events/Ricezione.h"
#include "events/SchemiEventi.h"
#include "operators/GlobaliOperatori.h"
#include "panels/Periferiche.h"

#include <QFile>

using namespace testeventi;

namespace {

class Riconoscimento : public AmbienteEventi {
protected:
    void SetUp() override {
        AmbienteEventi::SetUp();
        Tabella({{12, 111, "ZCRHF", 0}, {38, 0, "HF"}, {111, 0, "GC"}, {122, 0, "HF"}});
        events::CodiciEvento[12].NumLang = events::NumLangPredefinito(12);
        pannello = Pannello(7, 0);
        auto& p = panels::ListaPeriferiche[pannello];
        p.NumSensori = 4;
        p.Sensori.resize(5);
        for (int n = 1; n <= 4; ++n) {
            p.Sensori[n].RichiestoAck = true;
            p.Sensori[n].Azione1 = QStringLiteral("Chiamare %1").arg(n);
            p.Sensori[n].Azione2 = QStringLiteral("Verificare %1").arg(n);
        }
        key = Key(pannello);
        events::ImpostaServiziRicezione(&shell);
    }
    struct Shell : events::ServiziRicezione {
        void MostraLedAck(int n) override { luce = n; }
        int luce = -1;
    } shell;
    void Allarme(int zona) {
        events::AttivaEventoZona("10:11:12"
                                 "14032026",
                                 key, 12, zona);
    }
    int pannello = 0, key = 0;
};

} // namespace

TEST_F(Riconoscimento, TheTextsByElementKind) {
    auto& p = panels::ListaPeriferiche[pannello];
    p.tipo = 3; // a panel with slots
    panels::DimensionaPeriferica(p);
    p.NumZone = 1;
    p.Zone.resize(2);
    p.Zone[1].NumZona = 7;
    p.Zone[1].NumElementi = 2;
    p.Zone[1].Elementi.resize(3);
    p.Zone[1].Elementi[2].Azione1 = "Zona lista";
    p.NumSlot = 3;
    p.Slot[3].descrizione = "Scheda B";
    p.Slot[3].Sensori[4].Azione1 = "Slot";
    p.Slot[2].descrizione = "Scheda A";
    p.Slot[2].Linee[1].Moduli[1].NumSensori = 5;
    p.Slot[2].Linee[1].Moduli[1].Sensori.resize(6);
    p.Slot[2].Linee[1].Moduli[1].Sensori[5].Azione2 = "Modulo";
    struct Caso {
        const char* elemento;
        QString label1, coda2, label3, label4;
    };
    const Caso casi[] = {
        {"0900003", "Pannello 7", " 3", "Chiamare 3", "Verificare 3"},
        {"0900009", "Pannello 7", " 9", "", ""}, // beyond the sensor list
        {"0200102", "Pannello 7", " 7-2", "Zona lista", ""},
        {"0200502", "Pannello 7", " 0-2", "", ""}, // no such zone-list entry
        {"0803004", "Pannello 7 Scheda B", " 4", "Slot", ""},
        {"0712005", "Pannello 7 Scheda A", " 5", "", "Modulo"},
    };
    for (const Caso& c : casi) {
        events::RecordCodaEventi r;
        r.Codice = 12;
        r.Key = key;
        r.CodiceElemento = c.elemento;
        r.OraeData = "10:11:12"
                     "14032026";
        const events::TestiAck t = events::ComponiTestiAck(r);
        EXPECT_EQ(t.Label1, c.label1) << c.elemento;
        EXPECT_TRUE(t.Label2.startsWith("10:11:12 ")) << c.elemento;
        EXPECT_TRUE(t.Label2.endsWith("Allarme zona" + c.coda2)) << t.Label2.toStdString();
        EXPECT_EQ(t.Label3, c.label3) << c.elemento;
        EXPECT_EQ(t.Label4, c.label4) << c.elemento;
    }
}

// Three waiting: the light shows 3 while the first is on show; cycling shows the second and
// puts the first behind the third.
TEST_F(Riconoscimento, CyclingThroughTheWaitingAlarms) {
    Allarme(1);
    Allarme(2);
    Allarme(3);
    ASSERT_EQ(events::CodaAck.Conta(), 3);
    events::AckAperta = true;
    ASSERT_TRUE(events::SetCurrentAck());
    EXPECT_EQ(shell.luce, 3);
    EXPECT_EQ(events::RecordAck().CodiceElemento, "0900001");
    events::CicloAck();
    EXPECT_EQ(events::RecordAck().CodiceElemento, "0900002");
    EXPECT_EQ(shell.luce, 3);
    events::CicloAck();
    events::CicloAck();
    EXPECT_EQ(events::RecordAck().CodiceElemento, "0900001");
}

TEST_F(Riconoscimento, TheAcknowledgementWritesItsRowAndQueuesItsRecord) {
    DatabaseEventi();
    operators::OperatoreCorrente.CodOperatore = "0042";
    Allarme(3);
    events::AckAperta = true;
    ASSERT_TRUE(events::SetCurrentAck());
    platform::Clock::SetNow(QDateTime(QDate(2026, 3, 14), QTime(10, 15, 0)));
    ASSERT_TRUE(events::RegAcknoledge(events::CodiceAck));
    events::ConsolidaRigheEventi();
    const auto righe = Righe();
    ASSERT_FALSE(righe.isEmpty());
    const Riga& r = righe.last();
    EXPECT_EQ(r.TipoEvento, 38);
    EXPECT_EQ(r.NumZona, 3);
    EXPECT_EQ(r.Ora, "10:15:00");
    EXPECT_EQ(r.Operatore, "0042");
    auto db = platform::dao::Database::Open(core::PathDati + "eqarn.mdb", true);
    auto rs = db.OpenRecordset("SELECT EvAck FROM eventi WHERE TipoEvento = 38",
                               platform::dao::RecordsetType::Snapshot);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Field("EvAck").toInt(), 12);
    rs.Close();
    db.Close();
    // the alarm no longer waits; its "N" record carries the acknowledged code
    EXPECT_FALSE(events::IsAttesaAck(key, 12, "0900003"));
    EXPECT_TRUE(messaggi.last().contains("Allarme zona")) << messaggi.last().toStdString();
}

// Parametri[20] = 2: a little over two minutes after it showed; never while a report is written,
// and the minutes start again after it. Midnight and a clock set back do not matter.
TEST_F(Riconoscimento, AutomaticAcknowledgementByTheMonotonicClock) {
    core::Parametri[20] = 2;
    Allarme(1);
    events::AckAperta = true;
    platform::Clock::SetNow(QDateTime(QDate(2026, 3, 14), QTime(23, 59, 0)));
    ASSERT_TRUE(events::SetCurrentAck());
    platform::Clock::Advance(120 * 1000);
    EXPECT_FALSE(events::AckScaduto());
    platform::Clock::Advance(1000);
    EXPECT_TRUE(events::AckScaduto()); // past midnight
    events::InizioVerbale();
    platform::Clock::Advance(600 * 1000);
    EXPECT_FALSE(events::AckScaduto());
    events::FineVerbale();
    platform::Clock::SetNow(QDateTime(QDate(2026, 3, 14), QTime(8, 0, 0))); // set back
    platform::Clock::Advance(60 * 1000);
    EXPECT_FALSE(events::AckScaduto());
    platform::Clock::Advance(61 * 1000);
    EXPECT_TRUE(events::AckScaduto());
    core::Parametri[20] = 0;
    EXPECT_FALSE(events::AckScaduto());
}

TEST_F(Riconoscimento, AWindowGoneWithoutAcknowledgementPutsTheAlarmBack) {
    Allarme(2);
    events::AckAperta = true;
    ASSERT_TRUE(events::SetCurrentAck());
    EXPECT_EQ(events::CodaAck.Conta(), 0);
    events::RinunciaAck();
    EXPECT_FALSE(events::AckAperta);
    ASSERT_EQ(events::CodaAck.Conta(), 1);
    EXPECT_EQ(events::TestoRecord(events::CodaAck.Preleva()).mid(7, 7), "0900002");
}

// The report written in the window goes to Reports.mdb with the alarm's panel, the window's two
// headings and the operator; storing it does not acknowledge. An empty report stores nothing.
TEST_F(Riconoscimento, AReportIsStoredForTheAlarmOnShowWithoutAcknowledgingIt) {
    operators::OperatoreCorrente.CodOperatore = "0042";
    Allarme(3);
    ASSERT_TRUE(events::SetCurrentAck());
    const events::TestiAck t = events::ComponiTestiAck(events::RecordAck());
    EXPECT_TRUE(events::SalvaVerbaleAck("  "));
    EXPECT_FALSE(QFile::exists(core::PathDati + "Reports.mdb"));
    ASSERT_TRUE(events::SalvaVerbaleAck("Chiamato il custode"));
    EXPECT_FALSE(events::RecordAckCorrente.isEmpty());
    EXPECT_TRUE(events::IsAttesaAck(key, 12, "0900003"));

    ASSERT_TRUE(archive::CambiaArchivioVerbali(core::PathDati + "Reports.mdb"));
    ASSERT_TRUE(archive::ApriRicercaVerbali(archive::BuildCriteriaRicercaVerbali({})));
    archive::PaginaElenco p;
    ASSERT_TRUE(archive::MostraPrimaPaginaVerbali(p));
    ASSERT_EQ(archive::RigheVerbali.size(), 1);
    const archive::RigaVerbale& r = archive::RigheVerbali[0];
    EXPECT_EQ(r.Titolo1, t.Label1);
    EXPECT_EQ(r.Titolo2, t.Label2);
    EXPECT_EQ(r.Verbale, "Chiamato il custode");
    EXPECT_EQ(r.Operatore, "0042");
}
