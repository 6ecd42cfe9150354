// The camera servers a Server describes to a monitoring station: the exact item texts, the round
// trip into the received cameras, the items refused (logged, never with a user or password), and
// a camera transfer beside a panel transfer on the same link.
#include "AmbienteLinks.h"

#include "actuators/GlobaliAttuatori.h"
#include "actuators/ServiziAttuatori.h"
#include "actuators/Telecamere.h"
#include "core/LogRaro.h"
#include "links/LetturaLink.h"
#include "links/MessaggioServizio.h"
#include "links/RicezioneTelecamere.h"
#include "panels/Periferiche.h"
#include "platform/Clock.h"

#include <QRegularExpression>

namespace {

using testlinks::LinkFinto;

// The base fake records the calls made to it, and this class sends service codes on to the real
// ServiziLinks handler instead. Texts fed in by a test therefore run through the actual receiving
// code, while calls such as "Telecamere 5 si" can still be read back with Prendi().
class ServiziConRicevitori : public testlinks::ServiziFinti {
public:
    void CodiceServizio(int codice, int nodo, int foglia, const QString& testo) override {
        links::ServiziLinks::CodiceServizio(codice, nodo, foglia, testo);
    }
};

class RicezioneTelecamereTest : public testlinks::AmbienteLinks {
protected:
    // Node 1 MON: remote Server 05 seen as Terminal 01, being connected; node 2 TER.
    void SetUp() override {
        AmbienteLinks::SetUp();
        // This comes after the base SetUp, so that ricevitori is the services object in place when
        // the test's texts arrive.
        links::ImpostaServiziLinks(&ricevitori);
        links::WksLocale.IdWKS = 1;
        Connessione(links::ConnMonitor, 5, 1).Socket = std::make_shared<LinkFinto>();
        links::Links.Monitor[1].Connessione = 2;
        Connessione(links::ConnTerminale, 1, 2).Socket = std::make_shared<LinkFinto>();
        // The order fixes the node numbers that the tests write as literals: MON is added first
        // and becomes 1, TER becomes 2. Each gets one leaf, which is why every call uses leaf 1.
        for (const char* t : {"MON", "TER"})
            links::AddFoglia(links::AddNodoLinks(t));
        links::InitStatoLinks();
        links::SetCollegamentoInCorso(1, 1, -1);
        // The Terminal is already admitted, so a camera item refused on node 2 is refused for the
        // kind of link and not for want of admission.
        links::SetAccessoConsentitoLink(2, 1, -1);
    }
    // Feeds the texts in the order given, as if leaf 1 of the node had just received them. Order
    // matters because a transfer is a state of the link: items count only between its begin (502)
    // and its end (503).
    void Ricevi(const QStringList& testi, int nodo = 1) {
        for (const QString& t : testi)
            links::ComunicazioneDiServizio(nodo, 1, t);
    }
    // Builds a camera with a different value in nearly every field, so that a swapped or lost item
    // shows up in the texts.
    static links::RecordCameraRicevuta Camera(int idWks, int id) {
        links::RecordCameraRicevuta c;
        c.IdWks = idWks;
        c.idCamera = id;
        c.Descrizione = "Cortile";
        c.Indirizzo = "10.0.0.7";
        c.UserId = "vigilanza";
        c.Password = "Cam!Pass9";
        c.TipoCamera = 2;
        c.Tipo = 3;
        c.NumCanali = 4;
        c.Resolution = 640;
        c.Twip = 15;
        // Channels and maps are numbered from 1 and entry 0 is a filler, so four channels need
        // five entries and the two maps of channel 3 follow an empty one.
        c.Canali.resize(5);
        c.Canali[3].Descrizione = "Ingresso";
        c.Canali[3].Abilitato = -1;
        c.Canali[3].Tipo = 2;
        c.Canali[3].NumMappe = 2;
        c.Canali[3].Mappe = {{}, {"piano1.bmp", 10.5f, 20.25f}, {"piano2.bmp", 0, 300}};
        return c;
    }
    ServiziConRicevitori ricevitori;
};

TEST_F(RicezioneTelecamereTest, ACameraTravelsAsItsItemsExactly) {
    const QStringList t = links::TestiTelecamera(1, 2, Camera(1, 7));
    // The text reads as Q, 01 and 02 for the two ends, code 511, camera 01-007, then the data:
    // channel 003 and its description.
    EXPECT_TRUE(t.contains("Q010251101007003Ingresso"));
    EXPECT_EQ(t.first(), "Q010250201007");
    // The numbers have fixed widths: TipoCamera 2 travels as "02" in 531, Tipo 3 as "03" in 508,
    // Resolution 640 as "00640" in 509. 508 has to come before the channel items, because the
    // receiver takes from it how many channels exist.
    EXPECT_EQ(t.mid(1, 8), QStringList({"Q010250401007Cortile",
                                        "Q010250501007"
                                        "10.0.0.7",
                                        "Q010250601007vigilanza", "Q010250701007Cam!Pass9", "Q01025310100702",
                                        "Q01025080100703", "Q01025090100700640", "Q01025100100700015"}));
    EXPECT_TRUE(t.contains("Q010251201007003-001"));
    EXPECT_TRUE(t.contains("Q010252101007003001piano1.bmp"));
    // Map items carry the channel and then the map number: 003, 001, then Top as 10.5. In the next
    // check 523 carries 300, the Left of map 002.
    EXPECT_TRUE(t.contains("Q01025220100700300110.5"));
    EXPECT_TRUE(t.contains("Q010252301007003002300"));
    EXPECT_EQ(t.last(), "Q010250301007");
    // One begin, eight camera items, four items for each of the four channels (unset ones too),
    // three for each of the two maps and one end: 32 texts.
    EXPECT_EQ(t.size(), 1 + 8 + 4 * 4 + 2 * 3 + 1);
    EXPECT_EQ(links::GetMessaggioServizio(500, 2, 1), "Q010250000000"); // the bare begin of the list
}

TEST_F(RicezioneTelecamereTest, TheCamerasOfTheServerArriveWhole) {
    const links::RecordCameraRicevuta c = Camera(5, 7);
    Ricevi({links::GetMessaggioServizio(500, 1, 1)});
    Ricevi(links::TestiTelecamera(5, 1, c));
    Ricevi({links::GetMessaggioServizio(501, 1, 1)});
    EXPECT_FALSE(Log().contains("refused")) << Log().toStdString();
    ASSERT_EQ(links::TelecamereRicevute().size(), 1);
    const links::RecordCameraRicevuta& r = links::TelecamereRicevute()[0];
    // Both cameras are turned back into texts and compared, which covers every field that travels
    // without comparing the records member by member.
    EXPECT_EQ(links::TestiTelecamera(5, 1, r), links::TestiTelecamera(5, 1, c));
    EXPECT_EQ(r.Password, "Cam!Pass9");
    const QStringList chiamate = ricevitori.Prendi();
    EXPECT_EQ(chiamate.filter("Telecamere"), QStringList({"Telecamere 5 no", "Telecamere 5 si"}));
    EXPECT_TRUE(chiamate.contains("ChiudiFinestreAttive"));
    // Sent again, the camera replaces the one received before.
    Ricevi(links::TestiTelecamera(5, 1, c));
    EXPECT_EQ(links::TelecamereRicevute().size(), 1);
}

TEST_F(RicezioneTelecamereTest, CameraItemsOutOfTurnOrRangeAreRefusedWithoutTheirValues) {
    const auto Q = [](int codice, int servId, int id, const QString& dati = {}) {
        return links::ComponiMessaggioServizio(codice, 5, 1, servId, id, dati);
    };
    // The rows share one link and run in order, so each depends on those before it. 507 is refused
    // while no 502 has opened a transfer, 506 for camera 8 because camera 7 is open, and channel 5
    // because type 03 has just given the camera four channels. Moving a row changes the reason
    // expected of it.
    const struct {
        int nodo;
        QString testo;
        const char* motivo; // empty: taken
    } casi[] = {
        {1, Q(507, 5, 7, "Cam!Pass9"), "no camera transfer on this link"},
        {1, Q(502, 6, 7), "a Server sends only its own cameras"},
        {1, Q(502, 5, 0), "no camera number"},
        {2, links::ComponiMessaggioServizio(502, 1, 2, 1, 7, {}), "not taken on a TER link"},
        {1, Q(502, 5, 7), ""},
        {1, Q(506, 5, 8, "vigilanza"), "the transfer is of camera 05-007"},
        {1, Q(511, 5, 7, "002Retro"), "no such channel"}, // channel 1 only before 508
        {1, Q(508, 5, 7, "03"), ""},
        {1, Q(511, 5, 7, "005Retro"), "no such channel"},
        {1, Q(513, 5, 7, "0011000"), "number out of range"},
        {1, Q(513, 5, 7, "001001"), ""},
        {1, Q(521, 5, 7, "001002mappa.bmp"), "no such map entry"},
        {1, Q(522, 5, 7, "001001alto"), "unreadable position"},
        {1, Q(509, 5, 7, "70000"), "number out of range"},
        {1, Q(532, 5, 7), "unknown camera item"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        const qsizetype prima = TestiLog().size();
        platform::Clock::Advance(core::PeriodoScarti); // each refusal the first of its kind in a minute
        links::ComunicazioneDiServizio(c.nodo, 1, c.testo);
        const QStringList log = TestiLog().mid(prima);
        // An accepted item must leave the log untouched, so a refusal for an unexpected reason
        // cannot pass unnoticed.
        if (*c.motivo == '\0') {
            EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(log.size(), 1) << log.join('\n').toStdString();
        EXPECT_TRUE(log[0].endsWith(QLatin1String(c.motivo))) << log[0].toStdString();
    }
    // Channel 1 was given one map by the accepted 513 row, so map 001 exists and the item gets as
    // far as the check on its file name.
    links::ComunicazioneDiServizio(1, 1, Q(521, 5, 7, "001001..\\..\\segreti\\x.bmp"));
    EXPECT_TRUE(LogContiene("only its base name is kept"));
    // A type of 16 channels resets every channel to its defaults.
    links::ComunicazioneDiServizio(1, 1, Q(508, 5, 7, "02"));
    // The camera joins the received list when 503 closes its transfer, so the checks on the list
    // come after it.
    links::ComunicazioneDiServizio(1, 1, Q(503, 5, 7));
    ASSERT_EQ(links::TelecamereRicevute().size(), 1);
    const links::RecordCameraRicevuta& r = links::TelecamereRicevute()[0];
    EXPECT_EQ(r.NumCanali, 16);
    // It was 1 after the accepted 513 row, so 0 shows that the second 508 really reset the
    // channel.
    EXPECT_EQ(r.Canali[1].NumMappe, 0);
    // Refused rows above carried exactly these two values, so either would be found here if a
    // refusal quoted its data.
    EXPECT_FALSE(Log().contains("Cam!Pass9") || Log().contains("vigilanza"));
}

// A type outside 1..3 names no channel count: the camera is refused once and kept without
// channels, whatever channel items follow.
TEST_F(RicezioneTelecamereTest, ACameraOfAnUnknownTypeIsRefusedOnceAndKeepsNoChannels) {
    QStringList testi = links::TestiTelecamera(5, 1, Camera(5, 7));
    // The code sits at position 5, after Q and two numbers of two digits. Only the 508 text
    // changes, from "Q05015080500703" to "Q05015080500707".
    for (QString& t : testi)
        if (t.mid(5, 3) == "508") t = t.left(t.size() - 2) + "07";
    const qsizetype prima = TestiLog().size();
    Ricevi(testi);
    const QStringList log = TestiLog().mid(prima);
    // The 22 channel and map items that follow 508 all name channels this camera lacks, yet only
    // the 508 itself may be logged.
    ASSERT_EQ(log.size(), 1) << log.join('\n').toStdString();
    EXPECT_TRUE(log[0].contains("item 508 of camera 05-007"));
    EXPECT_TRUE(log[0].endsWith("camera type 7 is not 1, 2 or 3: no channels kept")) << log[0].toStdString();
    ASSERT_EQ(links::TelecamereRicevute().size(), 1);
    const links::RecordCameraRicevuta& r = links::TelecamereRicevute()[0];
    EXPECT_EQ(r.Tipo, 7);
    EXPECT_EQ(r.NumCanali, 0);
    // The one entry left is the filler at index 0.
    EXPECT_EQ(r.Canali.size(), 1);
}

TEST_F(RicezioneTelecamereTest, APanelAndACameraInTransferOnOneLinkDoNotMix) {
    // Panel and camera share the number 05-007 on purpose: only the item codes, 2xx against 5xx,
    // can tell the two transfers apart.
    const int indice = Periferica(5, 7);
    links::SetConnessoLink(1, 1, -1);
    const auto Q = [](int codice, int id, const QString& dati = {}) {
        return links::ComponiMessaggioServizio(codice, 5, 1, 5, id, dati);
    };
    // The camera opens and closes inside the panel's transfer. If 503 also ended the panel's, the
    // 207 and 203 after it would be refused.
    Ricevi({Q(202, 7), Q(502, 7), Q(204, 7, "Centrale"), Q(504, 7, "Telecamera"), Q(503, 7), Q(207, 7, "00"),
            Q(203, 7)});
    EXPECT_FALSE(Log().contains("refused")) << Log().toStdString();
    EXPECT_EQ(panels::ListaPeriferiche[indice].descrizione, "Centrale");
    ASSERT_EQ(links::TelecamereRicevute().size(), 1);
    EXPECT_EQ(links::TelecamereRicevute()[0].Descrizione, "Telecamera");
    // 0 means that no panel is in transfer any more: 203 closed it.
    EXPECT_EQ(links::GetPerifericaInTrasferimento(1, 1), 0);
}

} // namespace

// A Server's own camera servers go to its Terminal as items; the cameras a monitored Server sends
// join the station's camera list as that Server's, with their channels, never as its own.
TEST_F(RicezioneTelecamereTest, CameraListsTravelFromTheServersListIntoTheStationsList) {
    actuators::ListaCamere = {actuators::RecordCamera{}};
    actuators::NumCamere = 1;
    actuators::RecordCamera& propria = *actuators::Camera(1);
    // IdWks 1 is this station's own number, which makes the camera local and so one to be sent to
    // the Terminal.
    propria.IdWks = 1;
    propria.idCamera = 3;
    propria.Tipo = 3;
    propria.NumCanali = 4;
    propria.Descrizione = "Parcheggio";
    // The channels are reset before channel 2 is filled in; done afterwards, the reset would wipe
    // its description and flag.
    actuators::ClearCanaliCamera(1);
    propria.Canali[2].Descrizione = "Cancello";
    propria.Canali[2].Abilitato = true;
    actuators::TrasmettiListaVideoCamere(2, 1);
    auto& link = static_cast<LinkFinto&>(*links::Links.Terminali[1].Socket);
    const QStringList inviati = link.Prendi().filter(QRegularExpression("^Invia "));
    // The list's begin, one camera without maps (begin, eight items, four for each of four
    // channels, end) and the list's end: 28 texts. The camera's own begin is therefore at index 1
    // and its end is the last but one.
    ASSERT_EQ(inviati.size(), 1 + (1 + 8 + 4 * 4 + 1) + 1) << inviati.join('\n').toStdString();
    EXPECT_EQ(inviati[1], "Invia Q010250201003");
    EXPECT_TRUE(inviati.contains("Invia Q010251101003002Cancello"));
    // The flag is a bool in this list but travels as -001, the same form as the -1 of a received
    // camera.
    EXPECT_TRUE(inviati.contains("Invia Q010251201003002-001"));
    EXPECT_EQ(inviati[inviati.size() - 2], "Invia Q010250301003");

    Ricevi({links::GetMessaggioServizio(500, 1, 1)});
    Ricevi(links::TestiTelecamera(5, 1, Camera(5, 7)));
    Ricevi({links::GetMessaggioServizio(501, 1, 1)});
    // The station's own camera keeps place 1 and the received one is added after it.
    ASSERT_EQ(actuators::NumCamere, 2);
    const actuators::RecordCamera& ricevuta = *actuators::Camera(2);
    EXPECT_EQ(ricevuta.IdWks, 5);
    EXPECT_EQ(ricevuta.idCamera, 7);
    EXPECT_FALSE(actuators::IsCameraLocale(2));
    EXPECT_EQ(ricevuta.Password, "Cam!Pass9");
    ASSERT_EQ(ricevuta.NumCanali, 4);
    EXPECT_EQ(ricevuta.Canali[3].Descrizione, "Ingresso");
    EXPECT_TRUE(ricevuta.Canali[3].Abilitato);
    ASSERT_EQ(ricevuta.Canali[3].NumMappe, 2);
    EXPECT_EQ(ricevuta.Canali[3].Mappe[1].NomeFile, "piano1.bmp");
    EXPECT_FLOAT_EQ(float(ricevuta.Canali[3].Mappe[1].Top), 10.5f);
    EXPECT_FLOAT_EQ(float(ricevuta.Canali[3].Mappe[1].Left), 20.25f);
    int nodiTelecamere = 0;
    // Counts the camera nodes over the whole node list, so a duplicate would show as well as a
    // missing one.
    for (int n = 1; n <= links::NumNodiLinks; ++n)
        nodiTelecamere += links::NodiLinks[n].Tipo == links::TipoLink::TLC;
    EXPECT_EQ(nodiTelecamere, 1);
    // Sent again, the camera refreshes its entry.
    Ricevi(links::TestiTelecamera(5, 1, Camera(5, 7)));
    EXPECT_EQ(actuators::NumCamere, 2);
    // The camera list is global, so the test empties it again rather than leave its two cameras
    // behind.
    actuators::ListaCamere = {actuators::RecordCamera{}};
    actuators::NumCamere = 0;
}
