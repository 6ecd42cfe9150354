// Event rows the database does not take: held in order, written once it takes rows again, bounded
// and counted, shown on the main window and in the log. The fault is put in front of eqarn.mdb by
// the database layer, as a full disk gives it (chmod does not stop root, who runs the tests in CI).
#include "app/CicloPrincipale.h"
#include "events/AmbienteEventi.h"

#include "core/BufferTesti.h"
#include "core/VistaPrincipale.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "platform/Settings.h"

using namespace testeventi;

namespace {

// The main window as the event rows see it: the standing warnings only.
class VistaAvvisi : public core::VistaPrincipale {
public:
    QString Testo;
    int Volte = 0;
    void MostraAvvisi(const QString& testo) override {
        Testo = testo;
        ++Volte;
    }
    void ImpostaVoceVisibile(const QString&, bool) override {}
    void ImpostaVoceAbilitata(const QString&, bool) override {}
    void ImpostaTitolo(const QString&) override {}
    void AbilitaFinestra(bool) override {}
    void DaiFuoco() override {}
    void SalvaGeometria() override {}
    void ImpostaIntervalloTick(int) override {}
};

class RigheTrattenute : public AmbienteEventi {
protected:
    void SetUp() override {
        AmbienteEventi::SetUp();
        platform::Settings::Reset();
        core::ResetAvvisi();
        Tabella({});
        DatabaseEventi();
        operators::OperatoreCorrente.CodOperatore = "0042";
        key = Key(Pannello(7, 0), 0, "RVX");
        core::ImpostaVistaPrincipale(&vista);
    }
    void TearDown() override {
        platform::dao::ImpostaGuastoScrittura(QString());
        core::ImpostaVistaPrincipale(nullptr);
        AmbienteEventi::TearDown();
        core::ResetAvvisi();
        platform::Settings::Reset();
    }
    // The disk fills (or has room again) once the rows handed over so far are written.
    void Guasto(bool acceso) {
        events::AttendiRigheEventi();
        platform::dao::ImpostaGuastoScrittura(acceso ? core::PathDati + "eqarn.mdb" : QString());
    }
    // One line drain: the rows of zones da..a in one batch; the disk fills before row `guastoDa`.
    void Drenaggio(int da, int a, int guastoDa = 0) {
        events::LottoRigheEventi lotto;
        for (int z = da; z <= a; ++z) {
            if (z == guastoDa) Guasto(true);
            ASSERT_TRUE(events::RegEventoRicevuto("", key, 12, z));
        }
    }
    QList<int> Zone() const {
        QList<int> z;
        for (const Riga& r : Righe())
            z << r.NumZona;
        return z;
    }
    static QList<int> Da(int primo, int ultimo) {
        QList<int> z;
        for (int i = primo; i <= ultimo; ++i)
            z << i;
        return z;
    }
    int Voci(const QString& parte) const { return int(TestiLog().filter(parte).size()); }

    VistaAvvisi vista;
    int key = 0;
};

} // namespace

// 7,740 alarms in drains of 90 rows; the disk fills at the 55th row of the drain of rows 991..1080
// and space comes back after row 5,490.
TEST_F(RigheTrattenute, ABurstThroughAnOutageIsWrittenOnceInOrderAndCountedExactly) {
    const int totale = 7740, perDrenaggio = 90, primaFallita = 1045, ultimaDelGuasto = 5490;
    const int primaTrattenuta = 991; // the rows of the failed drain's transaction are held too
    for (int da = 1; da <= totale; da += perDrenaggio) {
        const int a = da + perDrenaggio - 1;
        Drenaggio(da, a, primaFallita);
        if (a == ultimaDelGuasto) {
            const int held = ultimaDelGuasto - primaTrattenuta + 1;
            EXPECT_EQ(events::RigheTrattenute(), held);
            EXPECT_EQ(vista.Testo,
                      QString("The event database does not take rows: %1 event rows held").arg(held));
            // reported once, not once per row or per drain
            EXPECT_EQ(TestiLog().size(), 2) << TestiLog().join("\n").toStdString();
            EXPECT_EQ(Voci("ConsolidaRigheEventi: the batch of 54 rows is written row by row"), 1);
            EXPECT_EQ(Voci("eqarn.mdb does not take event rows"), 1);
            EXPECT_EQ(Righe().size(), primaTrattenuta - 1);
            Guasto(false);
        }
    }
    EXPECT_EQ(Zone(), Da(1, totale)); // every row once, in order
    EXPECT_EQ(events::RigheTrattenute(), 0);
    EXPECT_EQ(events::RighePerse(), 0);
    // 2,000 held rows go per try, so the first drain after the outage queues behind the rest: 4,500 + 90
    EXPECT_EQ(Voci("takes event rows again: 4590 held rows written; 0 event rows lost since the start"), 1);
    EXPECT_EQ(Voci("error UpdateRecordset"), 0);
    EXPECT_EQ(vista.Testo, QString());
}

// The fault starts inside a batch whose transaction already holds rows: the commit fails too,
// the rows of the transaction are written one by one, and each row that fails is held.
TEST_F(RigheTrattenute, ARowThatFailsInsideABatchHoldsItAndTheRowsOfItsTransaction) {
    {
        events::LottoRigheEventi lotto;
        for (int z = 1; z <= 30; ++z) {
            if (z == 21) Guasto(true);
            ASSERT_TRUE(events::RegEventoRicevuto("", key, 12, z));
        }
        EXPECT_EQ(events::RigheTrattenute(), 30); // 20 of the transaction, then 21..30
    }
    EXPECT_EQ(Voci("the batch of 20 rows is written row by row"), 1);
    EXPECT_EQ(Voci("the batch of 0 rows"), 0);
    EXPECT_TRUE(Righe().isEmpty());
    // a failure on the batch's first row leaves no batch to write again
    Drenaggio(31, 35);
    EXPECT_EQ(Voci("written row by row"), 1);
    EXPECT_EQ(vista.Testo, "The event database does not take rows: 35 event rows held");

    Guasto(false);
    Drenaggio(36, 36);
    EXPECT_EQ(Zone(), Da(1, 36));
    EXPECT_EQ(Voci("35 held rows written"), 1);
    EXPECT_EQ(vista.Testo, QString());
}

TEST_F(RigheTrattenute, PastTheBoundTheOldestHeldRowsAreDroppedAndCounted) {
    platform::Settings::SetValue("eventi/righeTrattenute", 5);
    Guasto(true);
    Drenaggio(1, 8);
    for (int z = 9; z <= 12; ++z)
        ASSERT_TRUE(events::RegEventoRicevuto("", key, 12, z)); // outside a drain
    EXPECT_EQ(events::RigheTrattenute(), 5);
    EXPECT_EQ(events::RighePerse(), 7);
    EXPECT_EQ(vista.Testo, "The event database does not take rows: 5 event rows held, 7 lost");
    EXPECT_EQ(Voci("more than 5 event rows held (eventi/righeTrattenute): the oldest are dropped"), 1);

    Guasto(false);
    events::RitentaRigheTrattenute();
    EXPECT_EQ(events::RigheTrattenute(), 0);
    EXPECT_EQ(Zone(), Da(8, 12)); // the newest, in order
    EXPECT_EQ(Voci("5 held rows written, 7 rows dropped past the bound (events of 2026-03-14 09:26:53 to "
                   "2026-03-14 09:26:53); 7 event rows lost since the start"),
              1);
    // the loss stays on screen: those rows will never be in the table
    EXPECT_EQ(vista.Testo, "7 event rows lost (see the error log)");
}

TEST_F(RigheTrattenute, HeldRowsSurviveAReopenOfTheDatabase) {
    Guasto(true);
    ASSERT_TRUE(events::RegEventoRicevuto("", key, 12, 1));
    events::ChiudiDbEventi();
    ASSERT_FALSE(events::ApriDbEventi());
    ASSERT_TRUE(events::RegEventoRicevuto("", key, 12, 2));
    EXPECT_EQ(events::RigheTrattenute(), 2);
    Guasto(false);
    ASSERT_TRUE(events::RegEventoRicevuto("", key, 12, 3));
    EXPECT_EQ(Zone(), Da(1, 3));

    // a station that keeps the database closed opens it for the try and closes it again
    events::ChiudiDbEventi();
    Guasto(true);
    ASSERT_TRUE(events::RegEventoRicevuto("", key, 12, 4));
    EXPECT_EQ(events::RigheTrattenute(), 1);
    Guasto(false);
    events::RitentaRigheTrattenute();
    EXPECT_EQ(events::RigheTrattenute(), 0);
    EXPECT_FALSE(events::DbEventi.IsOpen());
    EXPECT_EQ(Zone(), Da(1, 4));
}

// A connection opened while the file system was read-only stays read-only after it is writable
// again: the writer opens its connection again, and the station's handle stays open.
TEST_F(RigheTrattenute, AReadOnlyConnectionIsOpenedAgainAndKeptOpen) {
    platform::dao::ImpostaGuastoScrittura(
        core::PathDati + "eqarn.mdb", {platform::dao::ErrReadOnly, "attempt to write a readonly database"});
    ASSERT_TRUE(events::RegEventoRicevuto("", key, 12, 1));
    EXPECT_EQ(events::RigheTrattenute(), 1);
    Guasto(false);
    events::RitentaRigheTrattenute();
    EXPECT_EQ(events::RigheTrattenute(), 0);
    EXPECT_EQ(Zone(), QList<int>{1});
    EXPECT_TRUE(events::DbEventi.IsOpen());
}

// A value that does not fit its column would stop every row behind it if it were held.
TEST_F(RigheTrattenute, ARowTheTableRefusesIsLostAloneAndReported) {
    links::WksLocale.TipoWKS = links::Server;
    // operator codes are 4 characters: handed over, and refused by the table on the writer
    EXPECT_TRUE(events::RegComandoInviato(key, 31, 1, "12345", 100));
    ASSERT_TRUE(events::RegEventoRicevuto("", key, 12, 2));
    EXPECT_EQ(Zone(), QList<int>{2});
    EXPECT_EQ(events::RighePerse(), 1);
    EXPECT_EQ(Voci("row refused by table eventi, lost"), 1);
    // the output's zone follows the five remote commands
    EXPECT_TRUE(TestiLog().filter("refused").first().endsWith("panel 7 server 1 sector 0 code 24 zone 6 at "
                                                              "2026-03-14 09:26"));
    EXPECT_EQ(vista.Testo, "1 event rows lost (see the error log)");

    // refused while held: the others go on, in order
    Guasto(true);
    ASSERT_TRUE(events::RegEventoRicevuto("", key, 12, 3));
    ASSERT_TRUE(events::RegComandoInviato(key, 31, 4, "12345", 100));
    ASSERT_TRUE(events::RegEventoRicevuto("", key, 12, 5));
    Guasto(false);
    events::RitentaRigheTrattenute();
    EXPECT_EQ(events::RigheTrattenute(), 0);
    EXPECT_EQ(Zone(), (QList<int>{2, 3, 5}));
    EXPECT_EQ(events::RighePerse(), 2);
    EXPECT_EQ(Voci("2 held rows written; 2 event rows lost since the start"), 1);
}

TEST_F(RigheTrattenute, TheEndOfTheRunWritesWhatItCanAndCountsTheRest) {
    Guasto(true);
    Drenaggio(1, 3);
    events::ChiudiRigheEventi();
    EXPECT_EQ(events::RigheTrattenute(), 0);
    EXPECT_EQ(events::RighePerse(), 3);
    EXPECT_EQ(Voci("3 held event rows (events of 2026-03-14 09:26:53 to 2026-03-14 09:26:53) could not be "
                   "written before the end and are lost"),
              1);
    EXPECT_EQ(vista.Testo, "3 event rows lost (see the error log)");

    Drenaggio(4, 5);
    Guasto(false);
    events::ChiudiRigheEventi();
    EXPECT_EQ(Zone(), Da(4, 5));
}

// A station whose lines are quiet still gets its held rows written: the main Tick tries them.
TEST_F(RigheTrattenute, TheMainTickWritesHeldRowsWhenNoLineDrains) {
    app::ResetCicloPrincipale();
    Guasto(true);
    ASSERT_TRUE(events::RegEventoRicevuto("", key, 12, 1));
    Guasto(false);
    for (int i = 1; i < 20; ++i)
        app::TickPrincipale();
    EXPECT_EQ(events::RigheTrattenute(), 1);
    app::TickPrincipale(); // every 20th
    EXPECT_EQ(Zone(), QList<int>{1});
    app::ResetCicloPrincipale();
}

// A line's drain with nothing to decode (most exchanges of a panel at rest) still tries the held
// rows, as a drain with records does: they are written once the database takes them again.
TEST_F(RigheTrattenute, ALineDrainWithNothingToDecodeStillWritesTheHeldRows) {
    links::NodiLinks.resize(2);
    links::NumNodiLinks = 1;
    links::StatoLinks.resize(2);
    links::NodiLinks[1].Tipo = links::TipoLink::RVX;
    core::InitBufferTesti(links::StatoLinks[1].BufferLinea, 10);
    Guasto(true);
    ASSERT_TRUE(events::RegEventoRicevuto("", key, 12, 1));
    Guasto(false);
    ASSERT_EQ(events::RigheTrattenute(), 1);
    panelcomm::ElaboraBufferLinea(1);
    EXPECT_EQ(Zone(), QList<int>{1});
    EXPECT_EQ(events::RigheTrattenute(), 0);
}
