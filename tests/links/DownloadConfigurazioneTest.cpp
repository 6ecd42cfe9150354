// A panel's configuration as configuration items: the exact texts a Server sends, how many items
// each kind of panel takes, the round trip into a monitoring station's panel list and database,
// and the items a station refuses (each logged).
#include "AmbienteLinks.h"

#include "core/LogRaro.h"
#include "events/RigheEventi.h"
#include "platform/Clock.h"

#include "archive/ArchivioAutomatico.h"
#include "events/DbEventi.h"
#include "events/SchemaEventi.h"
#include "links/DatoDownLoad.h"
#include "links/LetturaLink.h"
#include "links/ListaCentraliLink.h"
#include "links/MessaggioServizio.h"
#include "links/RicezioneConfigurazione.h"
#include "panels/DatabasePeriferiche.h"
#include "panels/DownloadPeriferiche.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/Sensori.h"
#include "panels/TipiPeriferica.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Schema.h"

#include <QLocale>

namespace {

using testlinks::LinkFinto;

// The reader's own dispatch of "Q" codes, with the rest of the fakes.
class ServiziConRicevitori : public testlinks::ServiziFinti {
public:
    // Names the base method explicitly, so the received texts are worked on for real and not
    // handled by the fake.
    void CodiceServizio(int codice, int nodo, int foglia, const QString& testo) override {
        links::ServiziLinks::CodiceServizio(codice, nodo, foglia, testo);
    }
    void TestoLink(int nodo, int foglia, const QString& testo) override {
        links::ServiziLinks::TestoLink(nodo, foglia, testo);
    }
};

// The progress gauge: what it was last shown with, its value, whether it is visible.
class VistaStatoFinta : public archive::VistaStato {
public:
    // Showing starts again from 0. Hiding leaves the value alone, so a test can still read the
    // last one after the transfer has closed the gauge.
    void Mostra(const QString& d) override {
        Didascalie << d;
        valore = 0;
        Visibile = true;
    }
    void Imposta(int v) override { valore = v; }
    int Valore() const override { return valore; }
    void Nascondi() override { Visibile = false; }
    QStringList Didascalie;
    bool Visibile = false;
    int valore = 0;
};

class DownloadConfigurazioneTest : public testlinks::AmbienteLinks {
protected:
    // Node 1 MON: a remote Server 05 seen as Terminal 01, connected; node 2 TER: this Server 01's
    // Terminal 02, admitted.
    void SetUp() override {
        AmbienteLinks::SetUp();
        links::ImpostaServiziLinks(&ricevitori);
        links::WksLocale.IdWKS = 1;
        Connessione(links::ConnMonitor, 5, 1).Socket = std::make_shared<LinkFinto>();
        // With 2 the panels travel over the link. With 1 the station reads the Server's database
        // directly and refuses items, as a later test shows.
        links::Links.Monitor[1].Connessione = 2;
        Connessione(links::ConnTerminale, 1, 2).Socket = std::make_shared<LinkFinto>();
        for (const char* t : {"MON", "TER"})
            links::AddFoglia(links::AddNodoLinks(t));
        // The state entries are built from the nodes and leaves, so those come first and the two
        // flags below are set last.
        links::InitStatoLinks();
        links::SetConnessoLink(1, 1, -1);
        // The admitted flag is what lets node 2 get an answer to its requests, as the connected
        // flag lets node 1 deliver items. True is written as -1.
        links::SetAccessoConsentitoLink(2, 1, -1);
    }
    // Keeps the sent texts alone and cuts off the 6 characters of "Invia ". The socket is emptied
    // by this, so each call returns what came since the previous one.
    QStringList Inviati(int nodo) {
        QStringList t;
        for (const QString& c : Finto(links::ConnessioneLink(nodo, 1)->Socket).Prendi())
            if (c.startsWith("Invia ")) t << c.mid(6);
        return t;
    }
    int RigheLog() const { return static_cast<int>(TestiLog().size()); }
    // Hands the texts over in order, as if they had been read from the link. The order matters:
    // items count only between a 202 and its 203.
    void Ricevi(const QStringList& testi, int nodo = 1) {
        for (const QString& t : testi)
            links::ComunicazioneDiServizio(nodo, 1, t);
    }
    // A slot-based panel with every kind of part filled in.
    static panels::RecordPeriferica PannelloCompleto(int servId, int cod) {
        panels::RecordPeriferica p;
        panels::clearperiferica(servId, cod, p);
        p.tipo = 5; // three slots, all in use: the items do not carry the count
        // The parts are sized by the panel's type, so the type has to be set before this call and
        // the parts can be filled only after it.
        panels::DimensionaPeriferica(p);
        p.NumSlot = 3;
        p.descrizione = "Magazzino nord";
        p.breve = "MagN";
        p.locazione = "Via Roma 3";
        p.note = "chiavi in portineria";
        p.coduso = "1010";
        p.UltimaModifica = "10:20:3002032026";
        p.MappaTop = 150.25f;
        p.MappaLeft = -0.5f;
        p.AbilitaReleCentrale1 = p.Telecomandi = p.IngressiAusiliari = true;
        p.ListaTelecomandi[2].Descrizione = "Apertura cancello";
        p.ListaRele[7].Descrizione = "Sirena esterna";
        p.ListaRele[7].Abilitato = true;
        p.Ausiliare[3] = {false, 4, true, true};
        panels::RecordSlot& s = p.Slot[2];
        s.descrizione = "Scheda ingressi";
        s.Tipo = 1;
        s.Canale2 = "canale B";
        s.Linee[1].descrizione = "Linea piano terra";
        s.Linee[1].NumZone = "3";
        // Zones count from 1; the empty first entry fills place 0, which is why three zones need
        // four texts.
        s.Linee[1].Zone = {"", "Ingresso", "", "Scale"};
        panels::NewSensoreAna(2, 2, 1, 2, p);
        panels::RecordSensore& e = s.Linee[1].Moduli[2].Sensori[2];
        e.Descrizione = "Volumetrico scale";
        e.NTipo = 12;
        e.Settore = 3;
        e.RichiestoAck = true;
        e.Mappe[2] = {"piano1.bmp", 321.5f, 12.75f};
        e.TIDE[4] = "1001";
        panels::RecordSensore& f = p.Slot[1].Sensori[5]; // a slot of eight fixed sensors
        f.Descrizione = "Contatto porta";
        f.NTipo = 1;
        f.NumSeriale = "00012345";
        return p;
    }
    ServiziConRicevitori ricevitori;
};

TEST_F(DownloadConfigurazioneTest, TheServerSendsItsItemsExactly) {
    panels::RecordPeriferica p;
    panels::clearperiferica(1, 5, p);
    p.tipo = 1;
    panels::DimensionaPeriferica(p);
    p.descrizione = "Ufficio";
    p.Settori[3].Descrizione = "Piano terra";
    p.Settori[3].Attivo = true;
    p.ListaRele[4].Abilitato = true;
    panels::NewSensore(12, p);
    p.Sensori[12].Mappe[2].MappaLeft = 150;
    panels::DownLoadPeriferica(2, 1, p);
    const QStringList t = Inviati(2);
    ASSERT_FALSE(t.isEmpty());
    // An item reads as Q, link server 01, terminal 02, a three-digit code, panel server 01, panel
    // 005 and then the data. Code 202 opens the panel and 203 closes it.
    EXPECT_EQ(t.first(), "Q010220201005");
    EXPECT_TRUE(t.contains("Q010220401005Ufficio"));
    // The data begins with a two-digit sector, here 03, and the text follows without a separator.
    EXPECT_TRUE(t.contains("Q01022160100503Piano terra"));
    EXPECT_TRUE(t.contains("Q0102249010050000122150"));
    EXPECT_TRUE(t.contains("Q01022180100503-01")); // a set flag under "00"
    EXPECT_TRUE(t.contains("Q0102218010050400"));
    EXPECT_TRUE(t.contains("Q010225701005004-1")); // and in the plain form
    EXPECT_TRUE(t.contains("Q0102257010050050"));
    // The number of sensors, 12, which NewSensore set above.
    EXPECT_TRUE(t.contains("Q010225201005012"));
    EXPECT_EQ(t.last(), "Q010220301005");

    p.descrizione.clear();
    panels::DownLoadPeriferica(2, 1, p);
    EXPECT_EQ(Inviati(2).at(1), "Q010220401005"); // an empty value: the bare key
}

TEST_F(DownloadConfigurazioneTest, EachKindOfPanelSendsItsItemsInOrder) {
    // The counts can be worked out. Three sensors add 3 x 27 to 240, giving 321. Seven slots add 7
    // x 235 to 239, giving 1884. Eight sectors add 48, six items each; 32 sectors add 192, and the
    // 157 outputs beyond 99 add two items each, so 240 + 192 + 314 = 746.
    const struct {
        int tipo, numSlot, sensori;
        int items;
    } casi[] = {
        {0, 0, 0, 240},  // no sectors, 99 outputs, own sensors
        {1, 0, 0, 288},  // 8 sectors
        {7, 0, 0, 746},  // 32 sectors, 256 outputs
        {0, 0, 3, 321},  // three sensors of 27 items each
        {11, 0, 0, 240}, // a zone list without zones: 272 "0000", then 203
        {3, 0, 0, 239},  // a slot-based panel without slots
        {3, 7, 0, 1884}, // seven slots of 235 items (their eight own sensors included)
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << "type " << c.tipo << " slots " << c.numSlot);
        panels::RecordPeriferica p;
        panels::clearperiferica(1, 5, p);
        // The type decides the sizes, and the slot count is set after the sizing.
        p.tipo = c.tipo;
        panels::DimensionaPeriferica(p);
        p.NumSlot = c.numSlot;
        panels::NewSensore(c.sensori, p);
        panels::DownLoadPeriferica(2, 1, p);
        const QStringList t = Inviati(2);
        EXPECT_EQ(t.size(), c.items);
        if (c.tipo == 11) {
            EXPECT_EQ(t.at(t.size() - 2), "Q0102272010050000");
        }
        if (c.sensori == 3) {
            QStringList numeri;
            for (const QString& s : t)
                if (s.mid(5, 3) == "239") numeri << s.mid(13);
            // Sensors are sent from the highest number down, so the receiver sees number 3 first.
            EXPECT_EQ(numeri, QStringList({"000003003", "000002002", "000001001"}));
        }
    }
}

// One slot alone sends what the panel's send sends for it, under the key with the slot digit.
TEST_F(DownloadConfigurazioneTest, OneSlotSendsItsItemsUnderTheSlotsKey) {
    panels::RecordPeriferica p;
    panels::clearperiferica(1, 5, p);
    p.tipo = 3;
    panels::DimensionaPeriferica(p);
    p.NumSlot = 2;
    p.Slot[2].descrizione = "Scaffale";
    panels::DownLoadPeriferica(2, 1, p);
    const QStringList tutto = Inviati(2);
    // The key ends with the panel's code, and the slot digit is appended to it: the same prefix
    // the panel's own send uses for slot 2.
    const QString chiave = links::ChiaveDownLoadLink(2, 1, p.ServId, p.CodPeriferica);
    EXPECT_EQ(panels::DownLoadSlot(2, 1, chiave + "2", p.Slot[2]), 0);
    const QStringList slot = Inviati(2);
    ASSERT_EQ(slot.size(), 235);
    // Code 227 carries the slot's description and opens the slot's items, so it marks where the
    // block starts in the whole transfer.
    EXPECT_EQ(slot.first(), "Q0102227010052Scaffale");
    const qsizetype da = tutto.indexOf(slot.first());
    ASSERT_GE(da, 0);
    // Compares the 235 items as one block, so neither the order nor a stray item in between can
    // differ.
    EXPECT_EQ(tutto.mid(da, slot.size()), slot) << "as the panel's send has it";
}

TEST_F(DownloadConfigurazioneTest, NumbersTravelWithAPointWhateverTheLocale) {
    const QLocale prima;
    // The Italian locale writes a decimal comma, which would show at once if the formatting
    // followed the default locale. The default is shared by the whole process and is put back
    // below; only EXPECT is used in between, so no failed check can skip that.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    EXPECT_EQ(links::FormatoSingolo(150.25f), "150.25");
    EXPECT_EQ(links::FormatoSingolo(-0.5f), "-0.5");
    EXPECT_EQ(links::FormatoSingolo(100), "100");
    EXPECT_EQ(links::LeggiSingolo(u"150.25"), 150.25f);
    // A comma is read as well as a point, though only the point is written.
    EXPECT_EQ(links::LeggiSingolo(u"150,25"), 150.25f);
    EXPECT_FALSE(links::LeggiSingolo(u""));
    EXPECT_FALSE(links::LeggiSingolo(u"nan"));
    // Too large for a single-precision number, so it is refused and does not become infinity.
    EXPECT_FALSE(links::LeggiSingolo(u"1e99"));
    QLocale::setDefault(prima);
    // The width counts digits and the sign comes on top: -1 in two digits is -01, and width 0
    // means no padding.
    EXPECT_EQ(links::FormatoIntero(-1, 2), "-01");
    EXPECT_EQ(links::FormatoIntero(-1, 0), "-1");
    EXPECT_EQ(links::FormatoIntero(7, 3), "007");
    EXPECT_EQ(links::LeggiIntero(u"-01"), -1);
    // Reading stops at the first character that is no digit. An empty text is 0 here, while
    // LeggiSingolo refuses one.
    EXPECT_EQ(links::LeggiIntero(u"12abc"), 12);
    EXPECT_EQ(links::LeggiIntero(u""), 0);
    // A number out of range gives no value at all; it is not cut down or wrapped round.
    EXPECT_FALSE(links::LeggiIntero(u"40000"));
    EXPECT_FALSE(links::LeggiIntero(u"99999999999999999999"));
}

TEST_F(DownloadConfigurazioneTest, APanelSentArrivesEqualInTheListAndTheDatabase) {
    // Both panels are already known here, but their stamps differ from the ones in the Server's
    // list, so both are due for a transfer.
    const int indice = Periferica(5, 7);
    Periferica(5, 8);
    // The Server's list names both panels with stamps this station does not have yet.
    links::RecordConnessione& lista = links::Links.Monitor[1];
    for (int cod : {7, 8})
        links::AggiungiPerifericaLink(1, 1, cod, "10:20:3002032026");
    ASSERT_EQ(lista.NumPeriferiche, 2);
    const panels::RecordPeriferica p = PannelloCompleto(5, 7);
    // Sending through node 1 puts the texts on the fake socket of the monitor link, with server 05
    // and terminal 01 in front. Fed back in, they look as if the Server had sent them.
    panels::DownLoadPeriferica(1, 1, p); // the Server's texts, as its link to us names them
    const QStringList inviati = Inviati(1);
    ASSERT_TRUE(inviati.first().startsWith("Q0501202"));
    VistaStatoFinta stato;
    archive::ImpostaVistaStato(&stato);
    Ricevi(inviati);
    // The view is a local object, so it is taken out again before it goes away.
    archive::ImpostaVistaStato(nullptr);
    // The first caption can show just server 5 and panel 47's digits as [547] is built from
    // 05-007; the description joins it once its item has arrived.
    EXPECT_EQ(stato.Didascalie, QStringList({"[547]", "[547] Magazzino nord"}));
    EXPECT_EQ(stato.valore, 100);
    EXPECT_FALSE(stato.Visibile);
    EXPECT_FALSE(Log().contains("refused")) << Log().toStdString();
    const panels::RecordPeriferica& r = panels::ListaPeriferiche[indice];
    EXPECT_EQ(r.descrizione, "Magazzino nord");
    EXPECT_EQ(r.IndiceLista, indice);
    EXPECT_EQ(r.Settori[0].Descrizione, "Magazzino nord"); // sector 0 rebuilt from the panel
    EXPECT_TRUE(r.Settori[0].Attivo);
    EXPECT_EQ(r.Slot[2].Linee[1].Moduli[2].Sensori[2].Mappe[2].MappaLeft, 321.5f);
    // The received panel is filed under this station's own data folder.
    EXPECT_EQ(r.PathDB, core::PathDati);
    // Zero means that no transfer is open on the link any more.
    EXPECT_EQ(links::GetPerifericaInTrasferimento(1, 1), 0);
    // Then the next panel whose stamp differs is asked for.
    EXPECT_EQ(Inviati(1), QStringList({"Q050120105008"
                                       "0000000000000"}));
    // Sent again from the received record and from what was stored, it gives the same texts.
    panels::DownLoadPeriferica(1, 1, r);
    // Comparing the sent texts checks in one step each field that travels, first in memory and
    // then as stored in the database.
    EXPECT_EQ(Inviati(1), inviati);
    panels::RecordPeriferica letta;
    panels::LoadPeriferica(1, 1, 5, 7, letta);
    panels::DownLoadPeriferica(1, 1, letta);
    EXPECT_EQ(Inviati(1), inviati);
}

TEST_F(DownloadConfigurazioneTest, ARequestIsAnsweredOnlyToAnAdmittedStationForItsListedPanels) {
    const int indice = Periferica(1, 5);
    panels::ListaPeriferiche[indice].descrizione = "Ufficio";
    // Code 201 asks for a panel. The 13 zeros stand where a stamp goes.
    const QString richiesta = links::ComponiMessaggioServizio(201, 1, 2, 1, 5, "0000000000000");
    Ricevi({richiesta}, 2);
    EXPECT_TRUE(Inviati(2).isEmpty());
    EXPECT_TRUE(
        LogContiene("item 201 of panel 01-005 from TER 01-02 refused: the panel is not in the station's "
                    "list"));
    links::RecordConnessione& t = links::Links.Terminali[1];
    // Entry 0 is not used, so one panel needs two places and NumPeriferiche is 1.
    t.Periferiche.resize(2);
    t.Periferiche[1].CodPeriferica = 5;
    t.Periferiche[1].IdxPeriferica = indice;
    t.NumPeriferiche = 1;
    Ricevi({richiesta}, 2);
    const QStringList risposta = Inviati(2);
    ASSERT_FALSE(risposta.isEmpty());
    EXPECT_EQ(risposta.first(), "Q010220201005");
    EXPECT_TRUE(risposta.contains("Q010220401005Ufficio"));

    // The panel is still listed; taking away the admission alone is enough to stop the answer.
    links::SetAccessoConsentitoLink(2, 1, 0);
    Ricevi({richiesta}, 2);
    EXPECT_TRUE(Inviati(2).isEmpty());
    // A monitored Server asking this station for a panel gets nothing either.
    const int prima = RigheLog();
    Ricevi({links::ComponiMessaggioServizio(201, 5, 1, 1, 5, "0000000000000")}, 1);
    EXPECT_TRUE(Inviati(1).isEmpty());
    EXPECT_TRUE(
        TestiLog().mid(prima).join('\n').contains("a request is answered only to an admitted station"));
}

TEST_F(DownloadConfigurazioneTest, ItemsThatDoNotBelongToTheTransferAreRefusedAndLogged) {
    const int indice = Periferica(5, 7);
    const int altro = Periferica(5, 8);
    panels::ListaPeriferiche[indice].descrizione = "prima";
    const auto Q = [](int codice, int servId, int cod, const QString& dati = {}) {
        return links::ComponiMessaggioServizio(codice, 5, 1, servId, cod, dati);
    };
    // The rows run as one session and depend on each other. The third 202 opens the transfer of
    // 05-007, and the 207 with 03 makes it a slot-based panel, which the slot items after it need.
    // Empty reasons mark the items that must be taken without a log line.
    const struct {
        QString testo;
        const char* motivo;
    } casi[] = {
        {Q(205, 5, 7, "x"), "no panel transfer on this link"}, // before any 202
        {Q(202, 6, 7), "a Server sends only its own panels"},
        {Q(202, 5, 9), "the panel is not in the list"},
        {Q(202, 5, 7), ""},
        {Q(204, 5, 8, "altro"), "the transfer is of panel 05-007"},
        {Q(207, 5, 7, "13"), "no such panel type"},
        {Q(207, 5, 7, "99999"), "no such panel type"},
        {Q(207, 5, 7, "03"), ""},
        {Q(216, 5, 7, "33Piano"), "index out of range"},
        {Q(214, 5, 7, "6Apri"), "index out of range"},
        {Q(256, 5, 7, "100Uscita"), "index out of range"},
        {Q(226, 5, 7, "19"), "number out of range"},
        {Q(227, 5, 7, "8Scheda"), "no such slot"},
        {Q(236, 5, 7, "11150"), "number out of range"},
        {Q(238, 5, 7, "112150"), "number out of range"},
        {Q(240, 5, 7, "100009Nove"), "a slot has sensors 1..8"},
        {Q(240, 5, 7, "112150Cento"), "a module has sensors 1..99"},
        {Q(249, 5, 7, "0000125abc"), "number out of range"},
        {Q(252, 5, 7, "1000"), "number out of range"},
        {Q(273, 5, 7, "0000010"), "index out of range"},
        {Q(260, 5, 7, "0000000001Uno"), "no such element address"},
        {Q(260, 5, 7, "000100"), "no such element address"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        const int prima = RigheLog();
        platform::Clock::Advance(core::PeriodoScarti); // each refusal the first of its kind in a minute
        links::ComunicazioneDiServizio(1, 1, c.testo);
        const QStringList log = TestiLog().mid(prima);
        // An accepted item must not log anything, so its case ends here.
        if (*c.motivo == '\0') {
            EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
            continue;
        }
        // Exactly one line per refusal, naming the item and then the reason.
        ASSERT_EQ(log.size(), 1) << log.join('\n').toStdString();
        EXPECT_TRUE(log[0].startsWith("AggiornaPerifericaDaLink: item ")) << log[0].toStdString();
        EXPECT_TRUE(log[0].contains(QLatin1String(c.motivo))) << log[0].toStdString();
    }
    // A new 202 switches the transfer: neither panel changed yet, nothing stored.
    links::ComunicazioneDiServizio(1, 1, Q(202, 5, 8));
    // The transfer of panel 8 is opened and closed without any items, so neither panel takes the
    // description tried earlier.
    links::ComunicazioneDiServizio(1, 1, Q(203, 5, 8));
    EXPECT_EQ(panels::ListaPeriferiche[indice].descrizione, "prima");
    EXPECT_NE(panels::ListaPeriferiche[altro].descrizione, "prima");
    // Items after a 203 are refused once, not one line each.
    const int prima = RigheLog();
    // The clock stands still during these five, so they fall within the same period and share one
    // log line.
    for (int i = 0; i < 5; ++i)
        links::ComunicazioneDiServizio(1, 1, Q(204, 5, 8, "tardi"));
    EXPECT_EQ(RigheLog(), prima + 1);
    EXPECT_NE(panels::ListaPeriferiche[altro].descrizione, "tardi");
    // A link that reads the Server's own database is not sent panels.
    links::Links.Monitor[1].Connessione = 1;
    links::ComunicazioneDiServizio(1, 1, Q(202, 5, 7));
    EXPECT_TRUE(LogContiene("the link reads the Server's panel database, it is not sent"));
}

TEST_F(DownloadConfigurazioneTest, MapFileNamesFromAnotherStationKeepOnlyTheirBaseName) {
    // Both kinds of slash and a drive letter count as separators. A name with nothing left after
    // the last one, or one that is just two dots, becomes empty.
    const struct {
        const char* nome;
        const char* atteso;
    } casi[] = {
        {"piano1.bmp", "piano1.bmp"},
        {"..\\..\\etc\\passwd", "passwd"},
        {"../../.ssh/id", "id"},
        {"C:\\mappe\\piano2.dwg", "piano2.dwg"},
        {"C:piano3.bmp", "piano3.bmp"},
        {"..", ""},
        {"mappe/", ""},
    };
    for (const auto& c : casi)
        EXPECT_EQ(links::NomeMappaRicevuto(c.nome), c.atteso) << c.nome;
    panels::RecordSensore s;
    // The first character is the map number and the rest is the name, so this text sets map 3.
    EXPECT_TRUE(links::AggiornaSensoreDaLink(268, "3..\\..\\x.bmp", s));
    EXPECT_EQ(s.Mappe[3].Mappa, "x.bmp");
    EXPECT_TRUE(LogContiene("only its base name is kept"));
    EXPECT_FALSE(links::AggiornaSensoreDaLink(248, "5piano.bmp", s)); // maps 1..4
    EXPECT_FALSE(links::AggiornaSensoreDaLink(251, "6", s));          // TIDE 1..5
}

TEST_F(DownloadConfigurazioneTest, ASensorFromADecoderIsCheckedBeforeThePanelIsTouched) {
    const int indice = Periferica(1, 5, 3);
    panels::RecordPeriferica& p = panels::ListaPeriferiche[indice];
    // Slots 1 and 2 exist, which makes slot 3 in the table below one too many.
    p.NumSlot = 2;
    p.UltimaModifica = "00:00:0000000000";
    panels::RecordSensore s;
    s.Descrizione = "nuovo";
    const struct {
        int sensore, slot, linea, modulo;
        const char* motivo; // empty: stored
    } casi[] = {
        {3, 0, 0, 0, "no such slot"},
        {3, 3, 0, 0, "no such slot"},
        {9, 1, 0, 0, "sensors 1..8"},
        {0, 1, 0, 0, "sensors 1..8"},
        {3, 1, 3, 1, "no such line"},
        {3, 1, 1, 0, "no such module"},
        {3, 1, 1, 3, "no such module"},
        {200, 1, 1, 1, "no such sensor number"},
        {8, 1, 0, 0, ""},
        {105, 2, 2, 1, ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << c.sensore << " " << c.slot << " " << c.linea << " " << c.modulo);
        const bool esito =
            panels::AggSensorePeriferica(1, 5, c.sensore, c.slot, c.linea, c.modulo, s, "11:11:1111111111");
        EXPECT_EQ(esito, *c.motivo == '\0');
        if (*c.motivo) {
            // The stamp is still the old one, so a refused sensor does not make the panel look
            // changed.
            EXPECT_EQ(p.UltimaModifica, "00:00:0000000000");
            EXPECT_TRUE(LogContiene(c.motivo));
        }
    }
    EXPECT_EQ(p.Slot[1].Sensori[8].Descrizione, "nuovo");
    // Number 105 landed in place 5: the last two digits count within the module, which grew to
    // hold it. That is also why 200 was refused, as it leaves 0.
    EXPECT_EQ(p.Slot[2].Linee[2].Moduli[1].NumSensori, 5);
    EXPECT_EQ(p.Slot[2].Linee[2].Moduli[1].Sensori[5].Descrizione, "nuovo");
    EXPECT_EQ(p.UltimaModifica, "11:11:1111111111");
    // Panel 6 is not in the list, so there is nothing to update.
    EXPECT_FALSE(panels::AggSensorePeriferica(1, 6, 3, 1, 0, 0, s, "x"));
}

TEST_F(DownloadConfigurazioneTest, RegisteringAPanelFollowsTheWindowsModeAndAFailedSaveChangesNothing) {
    panels::RecordPeriferica p = PannelloCompleto(1, 5);
    // With true the panel is registered as new. Its place in the list is written back into p, and
    // the later change with false finds the entry through it.
    ASSERT_TRUE(panels::RegPeriferica(p, true));
    ASSERT_EQ(panels::NumPeriferiche, 1);
    EXPECT_EQ(p.IndiceLista, 1);
    EXPECT_FALSE(panels::RegPeriferica(p, true)); // a second new panel of the same code
    EXPECT_TRUE(LogContiene("already exists"));
    p.descrizione = "cambiata";
    ASSERT_TRUE(panels::RegPeriferica(p, false));
    EXPECT_EQ(panels::NumPeriferiche, 1);
    EXPECT_EQ(panels::ListaPeriferiche[1].descrizione, "cambiata");
    // The list counts from 1, so index 0 names no entry and the change is refused.
    p.IndiceLista = 0;
    EXPECT_FALSE(panels::RegPeriferica(p, false));
    EXPECT_TRUE(LogContiene("names no entry of the panel list"));
    // A server without a panel database: not stored, not in the list, no stamp.
    panels::RecordPeriferica fuori = PannelloCompleto(99, 5);
    EXPECT_FALSE(panels::RegPeriferica(fuori, true));
    // The count must not have moved: the list gets the panel only if the database took it.
    EXPECT_EQ(panels::NumPeriferiche, 1);
    EXPECT_TRUE(LogContiene("error RegPeriferica: panel 99-5 not stored"));
    panels::RecordPeriferica stampo;
    stampo.PathDB = core::PathDati;
    // Reads the stored stamp back; it must not be that of the panel that failed to save.
    panels::LoadModificaPeriferica(99, 5, stampo);
    EXPECT_NE(stampo.UltimaModifica, fuori.UltimaModifica);
}

} // namespace

namespace {

TEST_F(DownloadConfigurazioneTest, AConfigurationChangeIsOneEventRowOfItsPanel) {
    ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathDati + "eqarn.mdb", events::SchemaEqarn()));
    // ApriDbEventi answers true on failure, hence the ASSERT_FALSE.
    ASSERT_FALSE(events::ApriDbEventi());
    // A fixed time makes the stored hour predictable: 10:20:30 is kept as 10:20 in oraEvento.
    platform::Clock::SetNow(QDateTime(QDate(2026, 3, 2), QTime(10, 20, 30)));
    operators::OperatoreCorrente.CodOperatore = "0042";
    ASSERT_TRUE(panels::RegEvModifica(1, 5));
    // Event rows are written in the background. Without this wait the file could be closed and
    // read before the row is in it.
    events::AttendiRigheEventi();
    events::ChiudiDbEventi();
    platform::dao::Database db = platform::dao::Database::Open(core::PathDati + "eqarn.mdb");
    platform::dao::Recordset rs =
        db.OpenRecordset("SELECT * FROM eventi", platform::dao::RecordsetType::Snapshot);
    ASSERT_TRUE(rs.IsOpen() && !rs.Eof());
    EXPECT_EQ(rs.Field("CodPeriferica").toInt(), 5);
    EXPECT_EQ(rs.Field("ServId").toInt(), 1);
    EXPECT_EQ(rs.Field("TipoEvento").toInt(), 31);
    EXPECT_EQ(rs.Field("NumSettore").toInt(), 0);
    EXPECT_EQ(rs.Field("oraEvento").toString(), "10:20");
    EXPECT_EQ(rs.Field("stato").toInt(), 1);
    EXPECT_EQ(rs.Field("OperatoreEvento").toString(), "0042");
    // The fixed time would otherwise carry over into the tests that run after this one.
    platform::Clock::UseSystem();
}

} // namespace

namespace {

TEST_F(DownloadConfigurazioneTest, ALinkThatTakesNoItemIsReportedOncePerPanel) {
    // Without a socket no item can go out. A cleared panel has 240 of them, and the log must hold
    // one line with that number and not 240 lines.
    links::Links.Terminali[1].Socket.reset();
    panels::RecordPeriferica p;
    panels::clearperiferica(1, 5, p);
    const qsizetype prima = TestiLog().size();
    panels::DownLoadPeriferica(2, 1, p);
    EXPECT_EQ(TestiLog().mid(prima),
              QStringList({"errore DownLoadPeriferica: 240 items of panel 1-5 not sent"}));
}

} // namespace

namespace {

TEST_F(DownloadConfigurazioneTest, UItemsFromTheLinkNeedTheLinksNumbersAndItsConnection) {
    const int indice = Periferica(5, 7);
    const auto U = [](int codice, int servId, int termId, const QString& dati = {}) {
        // A U item has the layout of a Q item; just the first letter is exchanged.
        return "U" + links::ComponiMessaggioServizio(codice, servId, termId, 5, 7, dati).mid(1);
    };
    // The first text names server 6 while the link is that of server 5. It is refused alone, and
    // the three correct ones after it still complete their transfer in the same read.
    Finto(links::Links.Monitor[1].Socket).Ricevuti = {U(202, 6, 1), U(202, 5, 1), U(204, 5, 1, "Da U"),
                                                      U(203, 5, 1)};
    links::LeggiLinkTCP(1);
    EXPECT_EQ(panels::ListaPeriferiche[indice].descrizione, "Da U");
    EXPECT_TRUE(LogContiene("item 202 of panel 05-007 from MON 05-01 refused: the link is 05-01"));
    // The same item that was taken a moment ago is refused once the link is no longer connected.
    links::SetConnessoLink(1, 1, 0);
    Finto(links::Links.Monitor[1].Socket).Ricevuti = {U(202, 5, 1)};
    links::LeggiLinkTCP(1);
    EXPECT_TRUE(LogContiene("refused: no connection is being made"));
}

} // namespace

namespace {

TEST_F(DownloadConfigurazioneTest, APanelTheStationHasNeverHadIsListedAndThenFetched) {
    // The Server's list names panel 9, which this station's copy of its database lacks.
    for (const char* l : {"L091050000",
                          "L09205009"
                          "10:20:3002032026",
                          "L093050000"})
        links::CDSListaCentrali(1, 1, l);
    const int indice = panels::IndicePeriferica(5, 9);
    // The panel has a place in the list before any of its data has arrived. The transfer needs
    // that, since items for an unlisted panel are refused.
    ASSERT_GT(indice, 0);
    EXPECT_FALSE(links::Links.Monitor[1].ListaAllineata);
    EXPECT_FALSE(LogContiene("not read"));
    // The stamp from the Server's list differs from the one this station has, so the panel is
    // asked for.
    links::RichiediPerifericheModificate(links::Links.Monitor[1], 1, 1);
    EXPECT_EQ(Inviati(1), QStringList({"Q050120105009"
                                       "0000000000000"}));
    panels::RecordPeriferica p = PannelloCompleto(5, 9);
    panels::DownLoadPeriferica(1, 1, p);
    Ricevi(Inviati(1));
    EXPECT_EQ(panels::ListaPeriferiche[indice].descrizione, "Magazzino nord");
    EXPECT_EQ(Inviati(1), QStringList({"Q050112100000"})); // nothing else changed: the states
}

} // namespace

// A text longer than the receiving station's column is refused and logged, item by item: the rest
// of the panel is stored, where one such text used to make the whole save fail.
TEST_F(DownloadConfigurazioneTest, ATextTheTablesCannotHoldIsRefusedAndThePanelStillStored) {
    Periferica(5, 7, 1);
    // The list carries the stamp that the transfer will bring, and the panel's own item 210
    // repeats it below.
    links::AggiungiPerifericaLink(1, 1, 7, "10:20:3002032026");
    const QString trentuno = "Corridoio del secondo piano est"; // 31 characters
    ASSERT_EQ(trentuno.size(), 31);
    // One transfer from 202 to 203, so the order counts: the type comes before the sectors, and
    // the number of sensors before the sensor's own items. Most columns are tried with a text that
    // fits and one that does not.
    const struct {
        QString testo;
        const char* motivo;
    } casi[] = {
        {"Q050120205007", ""},
        {"Q050120405007Ufficio", ""},
        {"Q05012070500701", ""},
        {"Q050121005007"
         "10:20:3002032026",
         ""},
        {"Q05012160500701Corridoio del secondo piano", ""}, // 30 characters: taken
        {"Q05012160500702" + trentuno, "a text of 31 characters, its column holds 30"},
        {"Q050121705007011010", ""},
        {"Q0501217050070210101", "a text of 5 characters, its column holds 4"},
        {"Q05012190500702" + QString(65536, 'n'), "a text of 65536 characters, its column holds 65535"},
        {"Q050120505007" + QString(51, 'b'), "a text of 51 characters, its column holds 50"},
        {"Q050125205007001", ""},
        {"Q050124005007000001" + QString(256, 's'), "a text of 256 characters, its column holds 255"},
        {"Q0501258050070000011234567890", "a text of 10 characters, its column holds 8"},
        {"Q05012510500700000121234567890A", "a text of 11 characters, its column holds 10"},
        {"Q050124005007000001Porta", ""},
        {"Q05012410500700000104", ""},
        {"Q050120305007", ""},
    };
    for (const auto& c : casi) {
        // The text and the log are cut for display, because one of the cases is over 65000
        // characters long.
        SCOPED_TRACE(c.testo.left(60).toStdString());
        const int prima = RigheLog();
        platform::Clock::Advance(core::PeriodoScarti); // each refusal the first of its kind in a minute
        links::ComunicazioneDiServizio(1, 1, c.testo);
        const QStringList log = TestiLog().mid(prima);
        if (*c.motivo == '\0') {
            EXPECT_TRUE(log.isEmpty()) << log.join('\n').left(400).toStdString();
            continue;
        }
        ASSERT_EQ(log.size(), 1) << log.join('\n').left(400).toStdString();
        EXPECT_TRUE(log[0].startsWith("AggiornaPerifericaDaLink: item ")) << log[0].left(200).toStdString();
        EXPECT_TRUE(log[0].contains(QLatin1String(c.motivo))) << log[0].left(200).toStdString();
    }
    // The refused texts never reached the save, so it had no reason to fail.
    EXPECT_FALSE(LogContiene("SavePeriferica")) << Log().left(2000).toStdString();
    // Read back from the database, because the point is what was stored and not what is in memory.
    panels::RecordPeriferica letta;
    panels::LoadPeriferica(1, 1, 5, 7, letta);
    EXPECT_EQ(letta.descrizione, "Ufficio");
    EXPECT_EQ(letta.Settori[1].Descrizione, "Corridoio del secondo piano");
    EXPECT_EQ(letta.Settori[1].CodiceUso, "1010");
    // A transfer rebuilds the panel: a refused text leaves the field as a new panel has it.
    panels::RecordPeriferica nuova;
    // A freshly cleared panel supplies the values that the refused fields are compared with.
    panels::clearperiferica(5, 7, nuova);
    EXPECT_EQ(letta.Settori[2].Descrizione, nuova.Settori[2].Descrizione);
    EXPECT_EQ(letta.Settori[2].CodiceUso, nuova.Settori[2].CodiceUso);
    EXPECT_EQ(letta.Settori[2].NoteSett, nuova.Settori[2].NoteSett);
    EXPECT_EQ(letta.breve, nuova.breve);
    ASSERT_EQ(letta.NumSensori, 1);
    EXPECT_EQ(letta.Sensori[1].Descrizione, "Porta");
    // The new panel has no sensor 1; value() then gives a default sensor, where plain indexing
    // would go out of range.
    EXPECT_EQ(letta.Sensori[1].NumSeriale, nuova.Sensori.value(1).NumSeriale);
    EXPECT_EQ(letta.UltimaModifica, "10:20:3002032026");
}
