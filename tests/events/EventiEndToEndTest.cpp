// End to end from the decoders' entry: a station with the delivered event code table and a real
// event database; zone alarms and their restores of a panel sector go through EventoAllarme /
// EventoRipristino, the state rules, the queue and PescaEvento, end as rows in eqarn.mdb and, on
// the main Tick, as printed lines.
#include "core/CicloPrincipale.h"
#include "events/AmbienteEventi.h"
#include "events/SchemiEventi.h"
#include "events/ServiziEventi.h"
#include "events/StampaEventi.h"
#include "panelcomm/Smistamento.h"
#include "platform/PrintingCapture.h"

using namespace testeventi;

namespace {

class EventiEndToEnd : public AmbienteEventi {
protected:
    void SetUp() override {
        AmbienteEventi::SetUp();
        core::ResetCicloPrincipale();
        platform::dao::DaoError e;
        ASSERT_TRUE(platform::dao::CreateFromSchema(links::PathDati + "codevent.mdb",
                                                    events::SchemiEventi().first(), &e))
            << e.Description.toStdString();
        events::LoadCodEventi();
        ASSERT_EQ(events::MaxCodEvento, 125);
        DatabaseEventi();
        operators::OperatoreCorrente.CodOperatore = "0042";
        const int p = Pannello(5, 1); // a Ruvex panel with sectors
        panels::ListaPeriferiche[p].Settori[1].Descrizione = "Uffici";
        key = Key(p, 1);
        cattura = &platform::BackendCattura::Installa();
        events::InitRicezione();
    }
    void TearDown() override {
        core::ResetCicloPrincipale();
        AmbienteEventi::TearDown();
    }
    int key = 0;
    platform::BackendCattura* cattura = nullptr;
};

} // namespace

TEST_F(EventiEndToEnd, AZoneAlarmAndItsRestoreEndAsRowsAndPrintedLines) {
    // the maker's panels report a zone alarm as code 12 when armed and as code 3 when not
    panelcomm::EventoAllarme("22:05:0916072004", key, 12, 3);
    panelcomm::EventoAllarme("22:05:1116072004", key, 3, 4);
    EXPECT_TRUE(Attivo(key, 12));
    EXPECT_TRUE(Attivo(key, 111)); // the alarm group
    EXPECT_EQ(events::NumRigheListaEventi(), 2);
    EXPECT_EQ(beep, 2);
    ASSERT_EQ(messaggi.size(), 2);
    EXPECT_EQ(messaggi[0], "Pannello 5 Uffici|22:05:09 Allarme zona  3");

    panelcomm::EventoRipristino("22:07:0016072004", key, 12, 3);
    panelcomm::EventoRipristino("22:07:0116072004", key, 3, 4);
    EXPECT_FALSE(Attivo(key, 12));
    EXPECT_FALSE(Attivo(key, 111));
    EXPECT_FALSE(Attivo(key, 3));
    EXPECT_EQ(events::NumRigheListaEventi(), 0);

    // one row per received alarm, none for the restores
    EXPECT_EQ(Righe(), (QList<Riga>{{5, 1, 1, 12, 3, "22:05:09", QDate(2004, 7, 16), 1, "0042", QVariant()},
                                    {5, 1, 1, 3, 4, "22:05:11", QDate(2004, 7, 16), 1, "0042", QVariant()}}));

    // the main Tick prints what PescaEvento queued for the printer
    EXPECT_EQ(events::CodaStampa.Conta(), 2);
    core::TickPrincipale();
    EXPECT_EQ(events::CodaStampa.Conta(), 0);
    const QStringList righe = cattura->Righe(1);
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[0], (QString("22:05:09 16/07/04 ") + QString("Pannello 5").leftJustified(20) + " " +
                         QString("Uffici").leftJustified(11) + " " + "Allarme zona  " + "  0042")
                            .leftJustified(80));
    EXPECT_TRUE(righe[1].contains("Zona in allarm")) << righe[1].toStdString();
}

TEST_F(EventiEndToEnd, APrinterThatIsNotReadyDoesNotHoldTheEvents) {
    cattura->ImpostaPronto(false);
    panelcomm::EventoAllarme("", key, 12, 3);
    for (int i = 0; i < 3; ++i)
        core::TickPrincipale();
    EXPECT_EQ(Righe().size(), 1);             // the row is there all the same
    EXPECT_EQ(events::CodaStampa.Conta(), 0); // and no line waited for a printer that was not there
    EXPECT_EQ(events::CodaEventi.Conta(), 0);
}
