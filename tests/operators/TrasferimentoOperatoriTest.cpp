// The operator a Server sends to a station it admitted: the exact items, their reading back into
// the link's operator record, one record per link, and the items a station refuses (each logged).
// Also the texts for the camera viewer components.
#include "links/AmbienteLinks.h"

#include "core/LogRaro.h"
#include "links/AccessiLink.h"
#include "links/DatoDownLoad.h"
#include "links/LetturaLink.h"
#include "links/MessaggioServizio.h"
#include "operators/ArchivioOperatori.h"
#include "operators/SegretiOperatore.h"
#include "operators/TrasferimentoOperatori.h"
#include "platform/Clock.h"
#include "platform/dao/Dao.h"

namespace {

using testlinks::LinkFinto;

// The qualified call runs the links::ServiziLinks body of CodiceServizio directly, whatever
// testlinks::ServiziFinti provides for it. The tests that pass items to ComunicazioneDiServizio
// then read the result in the link records, so the codes have to get that far.
class ServiziConRicevitori : public testlinks::ServiziFinti {
public:
    void CodiceServizio(int codice, int nodo, int foglia, const QString& testo) override {
        links::ServiziLinks::CodiceServizio(codice, nodo, foglia, testo);
    }
};

// Both directions of a transfer run in one process. DownLoadOperatore sends on node 2 and Inviati
// collects what went out; DalServer builds what a remote Server would send and Ricevi feeds it to
// node 1. The two sides are not wired together, so a test carries the texts across itself.
class TrasferimentoOperatoriTest : public testlinks::AmbienteLinks {
protected:
    // Nodes 1 MON (two remote Servers, 05 and 06, seen as Terminal 01), 2 TER (this Server 01's
    // Terminal 02); a Terminal station.
    void SetUp() override {
        AmbienteLinks::SetUp();
        // This has to follow the base SetUp, so that the services with the real receivers are the
        // ones registered last.
        links::ImpostaServiziLinks(&ricevitori);
        operators::IterazioniHash = 1000;
        links::WksLocale.IdWKS = 1;
        // Connessione 2 is what lets these links take an operator as items. The refusal test
        // changes it to 1 and the same start item is then turned away.
        for (int s : {5, 6}) {
            links::RecordConnessione& c = Connessione(links::ConnMonitor, s, 1);
            c.Socket = std::make_shared<LinkFinto>();
            c.Connessione = 2;
        }
        Connessione(links::ConnTerminale, 1, 2).Socket = std::make_shared<LinkFinto>();
        // MON must be added before TER: the rest of the fixture and the tests use the literal node
        // numbers 1 and 2.
        links::AddFoglia(links::AddNodoLinks("MON"));
        links::AddFoglia(1);
        links::NodiLinks[1].Foglie[2].Id = 2;
        links::AddFoglia(links::AddNodoLinks("TER"));
        links::InitStatoLinks();
        // The items carry neither the operator's code nor a hash, so both are put on the links
        // beforehand, as an earlier access would have left them. The read-back test expects them
        // unchanged after a whole transfer.
        for (int f : {1, 2}) {
            links::SetConnessoLink(1, f, -1);
            links::SetCodOperatoreLink(1, f, "0042");
            links::SetVerificatoreLink(1, f, "pbkdf2-sha256$1000$c2FsZQ==$hash"); // the last access's
        }
        links::SetAccessoConsentitoLink(2, 1, -1);
    }
    // Keeps the calls recorded as "Invia " and cuts those 6 characters, leaving the bare item
    // text. Prendi also empties the record: after one transfer has been read, the test for an
    // unknown operator expects an empty list from the same socket.
    QStringList Inviati(int nodo) {
        QStringList t;
        for (const QString& c : Finto(links::ConnessioneLink(nodo, 1)->Socket).Prendi())
            if (c.startsWith("Invia ")) t << c.mid(6);
        return t;
    }
    // The items as a Server 05 or 06 sends them to its Terminal 01.
    static QStringList DalServer(int servId, const operators::RecordOperatore& op) {
        // The key fills the item header with the sender first, then the Terminal: for Server 5 the
        // start item is "Q050130200000".
        return operators::TestiOperatoreLink(links::ChiaveDownLoad(servId, 1, 0, 0), op);
    }
    // Leaf 1 is Server 05 and leaf 2 is Server 06. The texts go in one at a time and in list
    // order, which matters because an item is judged by what came before it.
    void Ricevi(int foglia, const QStringList& testi) {
        for (const QString& t : testi)
            links::ComunicazioneDiServizio(1, foglia, t);
    }
    // Sample with a set value in each group of items. Rights 0 and 27 are the two ends of the 28
    // rights, and 13 lies between. Flag is indexed by category from 0 and travels as item 310 +
    // index, so Flag[8] of the second entry becomes item 318. The two entries differ in server,
    // device and flags, so a mix-up between them would show.
    static operators::RecordOperatore ConDueVoci() {
        operators::RecordOperatore op;
        op.CodOperatore = "0042";
        op.NomeCompleto = "Rossi Anna";
        op.Livello[12] = 2;
        op.Livello[1] = 1;
        op.SoloConPassword[4] = -1;
        op.Accessi[0] = op.Accessi[13] = op.Accessi[27] = -1;
        operators::RecordAlcune a;
        a.ServId = 1;
        a.CodPeriferica = 5;
        a.Settore = 3;
        a.Flag[4] = true; // category 4: entry flag 5, item 314
        a.Flag[5] = true; // category 5: entry flag 6, item 315
        operators::RecordAlcune b;
        b.ServId = 2;
        b.CodPeriferica = 17;
        b.Flag[8] = true;
        op.Alcune = {a, b};
        return op;
    }
    ServiziConRicevitori ricevitori;
};

TEST_F(TrasferimentoOperatoriTest, AnOperatorTravelsAsItsItemsExactly) {
    operators::RecordOperatore vuoto;
    vuoto.NomeCompleto = "Bianchi Luca";
    const QStringList t = operators::TestiOperatoreLink(links::ChiaveDownLoad(1, 2, 0, 0), vuoto);
    // The fixed positions below follow from this layout. Category n has its 305 at 2 + 2n and its
    // 306 at 3 + 2n, so categories 0 to 13 fill positions 2 to 29. The entry count is at 30, and
    // without entries right n is at 31 + n, up to 58 for right 27.
    ASSERT_EQ(t.size(), 60); // 302, 304, 28 for the categories, 307, 28 for the rights, 303
    // Header "Q", station 01, Terminal 02, the code, "00000"; then the index and the value.
    const auto Q = [](int codice, const QString& resto = {}) {
        return "Q0102" + QString::number(codice) + "00000" + resto;
    };
    EXPECT_EQ(t[0], Q(302));
    EXPECT_EQ(t[0], "Q010230200000");
    EXPECT_EQ(t[1], Q(304, "Bianchi Luca"));
    // The literals are split to show index and value; the compiler joins them, so this is "000":
    // category 00, level 0. A level takes one digit.
    EXPECT_EQ(t[2], Q(305, "00"
                           "0"));
    // Unlike a level, a yes/no value takes two digits: no is "00" and yes, stored as -1, is "-01".
    EXPECT_EQ(t[3], Q(306, "00"
                           "00"));
    EXPECT_EQ(t[30], Q(307, "000"));
    EXPECT_EQ(t[31], Q(324, "00"
                            "00"));
    EXPECT_EQ(t[58], Q(324, "27"
                            "00"));
    EXPECT_EQ(t[59], Q(303));

    const QStringList d = operators::TestiOperatoreLink(links::ChiaveDownLoad(1, 2, 0, 0), ConDueVoci());
    // Each entry adds 17 items: device, server, sector and 14 category flags. They sit between the
    // count and the rights, so everything after position 30 moves by 34.
    ASSERT_EQ(d.size(), 60 + 2 * 17);
    EXPECT_EQ(d[2 + 2 * 12], Q(305, "12"
                                    "2")); // category 12 at level 2
    EXPECT_EQ(d[3 + 2 * 4], Q(306, "04"
                                   "-01"));
    EXPECT_EQ(d[30], Q(307, "002"));
    // Entries are numbered from 001 on the wire although Alcune starts at 0. The device comes
    // first with three digits, then server and sector with two. Item 325 for the sector stands
    // third, out of numeric order. Flags that are not set travel too, as "00".
    EXPECT_EQ(d.mid(31, 17), QStringList({Q(308, "001"
                                                 "005"),
                                          Q(309, "001"
                                                 "01"),
                                          Q(325, "001"
                                                 "03"),
                                          Q(310, "001"
                                                 "00"),
                                          Q(311, "001"
                                                 "00"),
                                          Q(312, "001"
                                                 "00"),
                                          Q(313, "001"
                                                 "00"),
                                          Q(314, "001"
                                                 "-01"),
                                          Q(315, "001"
                                                 "-01"),
                                          Q(316, "001"
                                                 "00"),
                                          Q(317, "001"
                                                 "00"),
                                          Q(318, "001"
                                                 "00"),
                                          Q(319, "001"
                                                 "00"),
                                          Q(320, "001"
                                                 "00"),
                                          Q(321, "001"
                                                 "00"),
                                          Q(322, "001"
                                                 "00"),
                                          Q(323, "001"
                                                 "00")}));
    // The same item without the helper, so that a mistake in Q cannot hide one in the text: "Q",
    // "01", "02", "308", "00000", entry "001", device "005".
    EXPECT_EQ(d[31], "Q010230800000001005");
    EXPECT_EQ(d[48], Q(308, "002"
                            "017"));
    // With two entries the rights begin at 31 + 2 * 17 = 65, so right 13 is at 78.
    EXPECT_EQ(d[65 + 13], Q(324, "13"
                                 "-01"));
    // Neither the code nor any form of the password travels.
    for (const QString& s : d)
        EXPECT_FALSE(s.contains("0042") || s.contains("pbkdf2")) << s.toStdString();
}

TEST_F(TrasferimentoOperatoriTest, TheServerSendsTheStoredOperatorAndTheStationReadsItBack) {
    ASSERT_TRUE(
        platform::dao::CreateFromSchema(operators::PercorsoOperatori(), operators::SchemaOperatori()));
    operators::CopiaOperatore(ConDueVoci(), operators::OperatoreInModifica);
    operators::OperatoreInModifica.Password = "segreta";
    operators::NuovoOperatore = true;
    ASSERT_TRUE(operators::SaveOperatore());
    operators::DownLoadOperatore(2, 1, "0042");
    const QStringList inviati = Inviati(2);
    // The expected list comes from a fresh load of the stored record, not from ConDueVoci, so the
    // items must match what the database gives back.
    EXPECT_EQ(inviati, operators::TestiOperatoreLink(links::ChiaveDownLoad(1, 2, 0, 0), [] {
                  operators::RecordOperatore op;
                  operators::LoadOperatore("0042", op, true);
                  return op;
              }()));
    operators::DownLoadOperatore(2, 1, "0099");
    EXPECT_TRUE(Inviati(2).isEmpty());
    EXPECT_TRUE(LogContiene("errore DownLoadOperatore: operator \"0099\" has no record"));

    // At the station, Server 05's items become that link's operator, all at once at 303.
    QStringList testi = DalServer(5, ConDueVoci());
    // Everything but the closing 303 is delivered first. The name must not be on the link yet: a
    // transfer cut short must not leave a half-built operator in use.
    Ricevi(1, testi.mid(0, testi.size() - 1));
    EXPECT_NE(links::Links.Monitor[1].Operatore.NomeCompleto, "Rossi Anna");
    Ricevi(1, {testi.last()});
    EXPECT_FALSE(Log().contains("refused")) << Log().toStdString();
    const operators::RecordOperatore& r = links::Links.Monitor[1].Operatore;
    // The code was never in the items; it is the one SetUp put on the link.
    EXPECT_EQ(r.CodOperatore, "0042");
    // The hash the link made at its access stays, for the command password of its operator.
    EXPECT_EQ(r.HashPassword, "pbkdf2-sha256$1000$c2FsZQ==$hash");
    EXPECT_TRUE(r.Password.isEmpty());
    EXPECT_EQ(r.NomeCompleto, "Rossi Anna");
    EXPECT_EQ(r.Livello[12], 2);
    EXPECT_EQ(r.Livello[1], 1);
    EXPECT_EQ(r.Livello[2], 0);
    EXPECT_EQ(r.SoloConPassword[4], -1);
    ASSERT_EQ(r.NumAlcune(), 2);
    EXPECT_TRUE(r.Alcune[0].Flag[4] && r.Alcune[0].Flag[5] && !r.Alcune[0].Flag[6]);
    EXPECT_EQ(r.Alcune[0].Settore, 3);
    EXPECT_EQ(r.Alcune[1].CodPeriferica, 17);
    EXPECT_EQ(r.Accessi[13], -1);
    EXPECT_EQ(r.Accessi[14], 0);
    EXPECT_FALSE(r.IsDebug);
    // Encoding the received record again must give the same texts, which covers the fields not
    // checked one by one above. The key has to be Server 5 and Terminal 1 again, since the header
    // is part of each text.
    EXPECT_EQ(operators::TestiOperatoreLink(links::ChiaveDownLoad(5, 1, 0, 0), r), testi);
}

TEST_F(TrasferimentoOperatoriTest, EachLinkBuildsItsOwnOperatorFromNoRights) {
    links::WksLocale.TipoWKS = links::Terminal;
    operators::RecordOperatore secondo;
    secondo.NomeCompleto = "Verdi Ugo";
    secondo.Accessi[5] = -1;
    const QStringList a = DalServer(5, ConDueVoci());
    const QStringList b = DalServer(6, secondo);
    // Interleaved, item by item.
    for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
        // Alternating the two Servers shows that the record under construction belongs to its
        // link. With one shared record, the start from Server 06 would wipe what Server 05 had
        // begun, and entries or rights would cross over, which the checks on Monitor[2] would
        // reveal.
        if (i < a.size()) Ricevi(1, {a[i]});
        if (i < b.size()) Ricevi(2, {b[i]});
    }
    EXPECT_EQ(links::Links.Monitor[1].Operatore.NomeCompleto, "Rossi Anna");
    EXPECT_EQ(links::Links.Monitor[2].Operatore.NomeCompleto, "Verdi Ugo");
    EXPECT_EQ(links::Links.Monitor[2].Operatore.NumAlcune(), 0);
    EXPECT_EQ(links::Links.Monitor[2].Operatore.Accessi[13], 0);
    // With two Servers the station keeps its own current operator.
    EXPECT_NE(operators::OperatoreCorrente.NomeCompleto, "Verdi Ugo");

    // A transfer of no more than its start and end leaves an operator with no right at all.
    Ricevi(1, {a.first(), a.last()});
    // This link held rights 0, 13 and 27 from the first transfer. They must be gone, because a
    // start item begins from a blank operator and not from the previous one.
    const operators::RecordOperatore& nulla = links::Links.Monitor[1].Operatore;
    for (int v : nulla.Accessi)
        EXPECT_EQ(v, 0);
    for (int v : nulla.Livello)
        EXPECT_EQ(v, 0);
}

TEST_F(TrasferimentoOperatoriTest, ItemsOutOfTurnOrRangeAreRefusedAndLogged) {
    const auto Q = [](int codice, const QString& dati = {}) {
        return links::ComponiMessaggioServizio(codice, 5, 1, 0, 0, dati);
    };
    // The rows share one link and depend on their order. The 302 row opens the transfer that later
    // rows need, and "001" for item 307 announces one entry, which makes entry 002 too many.
    // Values follow the index: "142" is category 14, level 2, and "001100" is entry 1, value 100.
    // A refused item does not end the transfer, as the good count is taken right after the refused
    // "1000".
    const struct {
        int nodo;
        QString testo;
        const char* motivo; // empty: taken
    } casi[] = {
        {1, Q(303), "no operator transfer on this link"}, // an end without its start
        {1, Q(304, "Intruso"), "no operator transfer on this link"},
        {1, Q(302), ""},
        {1, Q(305, "142"), "index out of range"}, // category 14
        {1, Q(305, "013"), "value out of range"}, // level 3
        {1, Q(324, "28-01"), "index out of range"},
        {1, Q(307, "1000"), "value out of range"},
        {1, Q(307, "001"), ""},
        {1, Q(308, "002005"), "entry beyond the announced count"},
        {1, Q(309, "001100"), "value out of range"},
        {1, Q(325, "00133"), "value out of range"},
        {1, Q(301, "segreto"), "unknown operator item"},
        {1, Q(326), "unknown operator item"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        const qsizetype prima = TestiLog().size();
        platform::Clock::Advance(core::PeriodoScarti); // each refusal the first of its kind in a minute
        links::ComunicazioneDiServizio(c.nodo, 1, c.testo);
        const QStringList log = TestiLog().mid(prima);
        if (*c.motivo == '\0') {
            EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(log.size(), 1) << log.join('\n').toStdString();
        EXPECT_TRUE(log[0].startsWith("RiceviOperatore: item ")) << log[0].toStdString();
        EXPECT_TRUE(log[0].endsWith(QLatin1String(c.motivo))) << log[0].toStdString();
        // The log names the item and the reason but must not repeat its content, which could be a
        // name or a password.
        EXPECT_FALSE(log[0].contains("segreto") || log[0].contains("Intruso"));
    }
    EXPECT_NE(links::Links.Monitor[1].Operatore.NomeCompleto, "Intruso");
    // A link that reads the Server's operators directly is not sent them.
    links::Links.Monitor[1].Connessione = 1;
    // The same start item was accepted in the table above; the changed Connessione alone makes the
    // difference.
    links::ComunicazioneDiServizio(1, 1, Q(302));
    EXPECT_TRUE(LogContiene("the link reads the Server's operators, they are not sent"));
}

TEST_F(TrasferimentoOperatoriTest, TheCameraViewersGetTheHashNeverThePassword) {
    operators::RecordOperatore op = ConDueVoci();
    op.Password = "segreta";
    op.HashPassword = operators::HashPassword("segreta");
    op.Livello[7] = 2;
    op.Alcune[1].Flag[7] = true; // flag 8: item 317
    const QStringList t = operators::TestiOperatoreVideo(op);
    // This format is not the link format. Items have no header, the categories are 6, 7 and 8 with
    // a one-digit index, and no rights are sent. Items 308 and 309 swap their roles: here 309 is
    // the device and 308 the server. Flags appear when set, so the second entry gives 317 and 318,
    // while the first, with categories 4 and 5, gives none.
    EXPECT_EQ(t, QStringList({"302", "301" + op.HashPassword,
                              "305"
                              "6"
                              "0",
                              "306"
                              "6"
                              "00",
                              "305"
                              "7"
                              "2",
                              "306"
                              "7"
                              "00",
                              "305"
                              "8"
                              "0",
                              "306"
                              "8"
                              "00",
                              "307"
                              "002",
                              "309"
                              "001"
                              "005",
                              "308"
                              "001"
                              "01",
                              "309"
                              "002"
                              "017",
                              "308"
                              "002"
                              "02",
                              "317"
                              "002"
                              "-01",
                              "318"
                              "002"
                              "-01",
                              "303"}));
    for (const QString& s : t)
        EXPECT_FALSE(s.contains("segreta", Qt::CaseInsensitive));
}

} // namespace

namespace {

// Uses the base environment as it is; each test builds its own SLV node, which becomes node 1.
class LoginSlaveTest : public testlinks::AmbienteLinks {};

TEST_F(LoginSlaveTest, TheCurrentOperatorLogsInAtEachConnectedMonitoredSlave) {
    for (int t : {3, 4}) {
        links::RecordConnessione& c = Connessione(links::ConnSlave, 8, t);
        c.Socket = std::make_shared<LinkFinto>();
    }
    links::AddFoglia(links::AddNodoLinks("SLV"));
    links::AddFoglia(1);
    links::InitStatoLinks();
    links::SetFlagMonitorLink(1, 1, -1);
    links::SetConnessoLink(1, 1, -1);
    // Leaf 2 differs from leaf 1 just in not being connected, so the empty list for it further
    // down comes from that condition.
    links::SetFlagMonitorLink(1, 2, -1); // monitored but not connected: nothing sent
    operators::OperatoreCorrente.CodOperatore = "0042";
    operators::OperatoreCorrente.NomeCompleto = "Rossi Anna";
    operators::OperatoreCorrente.Password = "segreta";
    operators::InviaLoginSlave();
    QStringList primo, secondo;
    for (const QString& c : Finto(links::Links.Slave[1].Socket).Prendi())
        if (c.startsWith("Invia ")) primo << c.mid(6);
    for (const QString& c : Finto(links::Links.Slave[2].Socket).Prendi())
        if (c.startsWith("Invia ")) secondo << c.mid(6);
    // The code only: the password answers the Slave's challenge, then goes.
    EXPECT_EQ(primo, QStringList({"Q0103146000000042"}));
    // The link record must hold the password after the login is sent, or the later challenge could
    // not be answered.
    EXPECT_EQ(links::Links.Slave[1].Operatore.Password, "segreta");
    EXPECT_TRUE(secondo.isEmpty());
    EXPECT_EQ(links::Links.Slave[1].Operatore.NomeCompleto, "Rossi Anna");
    // The operator is copied to the unconnected link as well; what depends on the connection is
    // the sending.
    EXPECT_EQ(links::Links.Slave[2].Operatore.NomeCompleto, "Rossi Anna");
}

// After a key login there is no password: nothing is sent that the Slave would refuse and count
// against the access attempts; the operator is asked for the Slave's access instead.
TEST_F(LoginSlaveTest, AfterAKeyLoginTheSlaveAccessIsAskedNotSentWithoutPassword) {
    links::RecordConnessione& c = Connessione(links::ConnSlave, 8, 3);
    c.Socket = std::make_shared<LinkFinto>();
    links::AddFoglia(links::AddNodoLinks("SLV"));
    links::InitStatoLinks();
    links::SetFlagMonitorLink(1, 1, -1);
    // The link is monitored and connected as in the test above, so the empty password is what
    // changes the outcome.
    links::SetConnessoLink(1, 1, -1);
    // Emptied first, so that the count of 1 below is this call's own request.
    links::InitCodaRichiesteAccesso();
    operators::OperatoreCorrente.CodOperatore = "0042";
    operators::OperatoreCorrente.Password.clear();
    operators::InviaLoginSlave();
    for (const QString& s : Finto(links::Links.Slave[1].Socket).Prendi())
        EXPECT_FALSE(s.startsWith("Invia ")) << s.toStdString();
    ASSERT_EQ(links::CodaRichiesteAccesso.Conta, 1);
    // Node 1 and leaf 1, written with three digits each.
    EXPECT_EQ(core::LeggiBufferTesti(links::CodaRichiesteAccesso), "001001");
    // The link still gets the operator's code, though no login was sent.
    EXPECT_EQ(links::Links.Slave[1].Operatore.CodOperatore, "0042");
}

} // namespace
