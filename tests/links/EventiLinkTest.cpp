// Link events 43..49: the event row in the shared event table and the 80-column printed line;
// the communication-lost records of a lost server.
#include "AmbienteLinks.h"

#include "app/Avvio.h"
#include "archive/GlobaliArchivio.h"
#include "events/GlobaliEventi.h"
#include "events/RigheEventi.h"
#include "events/SchemaEventi.h"
#include "links/EventiLink.h"
#include "panelcomm/BufferLinea.h"
#include "panelcomm/CentraliOnLine.h"
#include "platform/Clock.h"
#include "platform/Printing.h"
#include "platform/PrintingCapture.h"
#include "platform/dao/Schema.h"

namespace {

using namespace testlinks;
using platform::dao::Database;
using platform::dao::RecordsetType;

class EventiLinkTest : public AmbienteLinks {
protected:
    void SetUp() override {
        AmbienteLinks::SetUp();
        platform::dao::DaoError e;
        ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathDati + "eqarn.mdb", events::SchemaEqarn(), &e));
        cattura = &platform::BackendCattura::Installa();
        platform::Clock::SetNow(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 33)));
        links::WksLocale.IdWKS = 1;
        Connessione(links::ConnMonitor, 5, 2).Descrizione = "Sede";
        Connessione(links::ConnTerminale, 1, 3).Descrizione = "Sala";
        links::AddNodoLinks("MON");
        links::AddNodoLinks("TER");
        links::InitStatoLinks();
        // Layout: station name in columns 0 and 1 (10 + 5 + 1), the event in 20, the operator.
        core::OpzioneStampa1 = 0;
        core::OpzioneStampa2 = 1;
        core::ColonneStampa = {1, 1, 1, 1, 0};
        core::PosColonneStampa = {10, 5, 20, 0};
        for (int c = 43; c <= 49; ++c)
            core::FiltriEventi.StampaEv[c] = true;
    }
    struct Riga {
        int cod, serv, tipo, stato;
        QString ora, operatore;
        QDate data;
    };
    QList<Riga> Righe() {
        events::AttendiRigheEventi();
        QList<Riga> r;
        Database db = Database::Open(core::PathDati + "eqarn.mdb", true);
        auto rs = db.OpenRecordset("eventi", RecordsetType::Snapshot);
        for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext())
            r.append({rs.Field("CodPeriferica").toInt(), rs.Field("ServId").toInt(),
                      rs.Field("TipoEvento").toInt(), rs.Field("stato").toInt(),
                      rs.Field("oraEvento").toString(), rs.Field("OperatoreEvento").toString(),
                      rs.Field("dataEvento").toDate()});
        return r;
    }
    platform::BackendCattura* cattura = nullptr;
    EventiInstradati eventi;
};

TEST_F(EventiLinkTest, RowAndPrintedLineOfEachLinkEvent) {
    const struct {
        int ruolo, nodo, codice, forza, remoto;
        bool riga;
        int stato;
    } casi[] = {
        {links::Terminal, 1, 45, -1, 0, true, 1},  // connected to the server: forced
        {links::Terminal, 1, 46, 0, 0, false, 0},  // server disconnected, a local link: printed only
        {links::Terminal, 1, 48, 0, -1, true, 1},  // remote link: a row
        {links::Server, 2, 43, -1, 0, true, 1},    // terminal connected
        {links::Server, 2, 48, 0, 0, true, 2},     // TER rows always; 48 and 49 on a Server are "sent"
        {links::StandAlone, 2, 49, 0, 0, true, 1}, //
    };
    for (const auto& c : casi) {
        links::WksLocale.TipoWKS = c.ruolo;
        events::ChiudiDbEventi();
        if (c.ruolo == links::Server || c.ruolo == links::StandAlone) {
            ASSERT_FALSE(events::ApriDbEventi());
        }
        links::Links.Monitor[1].Connessione = c.remoto ? 2 : 1;
        const int prima = Righe().size();
        cattura->Svuota();
        links::RegEventoLink(c.nodo, 1, c.codice, c.forza, "0042");
        const auto righe = Righe();
        ASSERT_EQ(righe.size(), prima + (c.riga ? 1 : 0)) << c.codice;
        if (c.riga) {
            const Riga& r = righe.last();
            EXPECT_EQ(r.tipo, c.codice);
            EXPECT_EQ(r.stato, c.stato);
            EXPECT_EQ(r.ora, "14:07");
            EXPECT_EQ(r.data, QDate(2024, 3, 5));
            EXPECT_EQ(r.operatore, "0042");
            EXPECT_EQ(r.cod, c.nodo == 1 ? 2 : 3);  // the terminal side's number
            EXPECT_EQ(r.serv, c.nodo == 1 ? 5 : 1); // the server side's number
        }
        const QStringList stampate = cattura->Righe(1);
        ASSERT_EQ(stampate.size(), 1) << c.codice;
        EXPECT_EQ(stampate[0].size(), 80);
        const QString ora = c.riga ? "14:07:00" : "14:07:33"; // what the row holds
        // A link with a terminal number is named by its terminal.
        const QString nome = c.nodo == 1 ? "Terminal 05-02" : "01-03 Sala";
        EXPECT_EQ(stampate[0],
                  (ora + " 05/03/2024 " + nome.leftJustified(16) + " " +
                   QString("Evento %1 ").arg(c.codice, 3, 10, QChar('0')).leftJustified(20) + "  0042")
                      .leftJustified(80))
            << c.codice;
    }
}

TEST_F(EventiLinkTest, AFailingEventTableStillPrintsAndAlerts) {
    links::WksLocale.TipoWKS = links::Server;
    ASSERT_TRUE(QFile::remove(core::PathDati + "eqarn.mdb")); // the event table cannot be opened
    core::FiltriEventi.BeepEv[47] = true;
    links::RegEventoLink(2, 1, 47, -1, "0000");
    // the alert, then the siren's first beep (no sound file): the main Tick repeats it
    EXPECT_EQ(dialoghi.NumeroBeep(), 2);
    EXPECT_TRUE(events::SirenaAttiva);
    EXPECT_EQ(cattura->Righe(1).size(), 1);
    // the row is held for when the table is back, and the log says so
    EXPECT_EQ(events::RigheTrattenute(), 1);
    EXPECT_TRUE(LogContiene("does not take event rows"));
}

TEST_F(EventiLinkTest, PrintedLineFormats) {
    core::ColonneStampa = {0, 1, 0, 0, 0};
    core::OpzioneStampa1 = 2;
    core::OpzioneStampa2 = 2;
    core::OpzioneStampa3 = 1;
    core::OpzioneStampa4 = "|";
    // The station's name is wider than its column: the rest goes under it.
    const QStringList righe = links::GetPrintEventoRete(QTime(15, 4), QDate(2024, 3, 5), 7, 0, 47, "0000");
    ASSERT_GE(righe.size(), 2);
    EXPECT_EQ(righe[0], QString("03:04 PM|03/05/24|Serve|").leftJustified(80));
    EXPECT_TRUE(righe[1].startsWith(QString(18, ' ') + "r")) << righe[1].toStdString();
    // Other event codes have no station column.
    EXPECT_EQ(links::GetPrintEventoRete(QTime(15, 4), QDate(2024, 3, 5), 7, 0, 12, "0000"),
              QStringList{QString("03:04 PM|03/05/24|").leftJustified(80)});
}

// Event 21 for every panel of the lost server at once, through the server-record decoder, also
// while an archive page holds the drains. What the Server sent before and still waits is decoded
// first: an event of a panel says its link is alive, so it must not come after the loss.
TEST_F(EventiLinkTest, ALostServerRaisesEvent21ForEachOfItsPanelsAtOnceAfterWhatItSentBefore) {
    auto& m = links::Links.Monitor[1];
    QList<int> keys;
    for (int cod : {12, 7}) {
        links::RecordPerifericaTerminale p;
        p.CodPeriferica = cod;
        links::AggiungiVoce(m.Periferiche, m.NumPeriferiche, p);
        Periferica(5, cod);
        ASSERT_EQ(panelcomm::AddKey(5, 1, 1, 1, cod, false), 1);
        keys << panelcomm::GetKeyCentrale(5, cod, 99);
        ASSERT_GT(keys.last(), 0);
    }
    eventi.Installa();
    archive::StampaInCorso = true;
    auto& b = links::StatoLinks[1].BufferLinea;
    core::ScriviBufferTesti(b, panelcomm::EtichettaFoglia(1, "N0500799E00500012"));

    links::PerifericheLinkPerse(1, 1);
    EXPECT_EQ(eventi.Prendi(),
              QStringList({QString("RP %1 21").arg(keys[1]), QString("AP %1 5").arg(keys[1]),
                           QString("AP %1 21").arg(keys[0]), QString("AP %1 21").arg(keys[1])}));
    EXPECT_EQ(b.Conta, 0);
    EXPECT_FALSE(panelcomm::ElaborazioneLinea);

    m.NumPeriferiche = 0; // nothing to lose: nothing raised
    links::PerifericheLinkPerse(1, 1);
    EXPECT_TRUE(eventi.Prendi().isEmpty());
}

TEST_F(EventiLinkTest, ALostPanelWhoseCodeDoesNotFitIsLoggedNotGivenToAnother) {
    auto& m = links::Links.Monitor[1];
    for (int cod : {1000, 12}) {
        links::RecordPerifericaTerminale p;
        p.CodPeriferica = cod;
        links::AggiungiVoce(m.Periferiche, m.NumPeriferiche, p);
    }
    Periferica(5, 12);
    ASSERT_EQ(panelcomm::AddKey(5, 1, 1, 1, 12, false), 1);
    const int key = panelcomm::GetKeyCentrale(5, 12, 99);
    eventi.Installa();
    links::PerifericheLinkPerse(1, 1);
    // and nothing for a "N05999..." that panel 1000 cut to three digits would make
    EXPECT_EQ(eventi.Prendi(), QStringList({QString("AP %1 21").arg(key)}));
    EXPECT_TRUE(LogContiene("PerifericheLinkPerse: event 21 of server 5 panel 1000 does not fit"))
        << Log().toStdString();
}

} // namespace
