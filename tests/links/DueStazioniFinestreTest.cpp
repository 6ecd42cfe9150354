// Both ends of one station link in this process, over loopback with the link component's TLS: a
// Server's TER leaf for Terminal 02 and that Terminal's MON leaf for Server 01, each read by the
// station's own reader. The installer gives the Terminal two of the Server's three panels and holds
// one event code back in the windows; the Terminal then gets the list of those two panels and the
// events of those two only, a held-back code waiting for the next forwarded one while its link is
// not ready; a message typed at the Server shows in the Terminal's message window.
#include "AmbienteLinks.h"

#include "core/BufferTesti.h"
#include "events/CodiciEvento.h"
#include "events/GlobaliEventi.h"
#include "events/InoltroTerminali.h"
#include "events/SchemaEventi.h"
#include "links/DatabaseLinks.h"
#include "links/SchemiLinks.h"
#include "links/finestre/FinestraLinks.h"
#include "links/finestre/FrmConnSRVTRM.h"
#include "links/finestre/WriMsgTerminali.h"
#include "links/finestre/frmMsgTerminali.h"
#include "links/finestre/frmTermEventi.h"
#include "links/finestre/frmTerminali.h"
#include "panelcomm/CentraliOnLine.h"
#include "platform/LanguageTexts.h"
#include "platform/Settings.h"
#include "platform/dao/Schema.h"
#include "support/PortaLibera.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

namespace {

using namespace links;

const QString kChiaveSito = "Ab12Cd34";
const QString Ora = QStringLiteral("09:26:5314032026");

// The real senders and the real message queue; the rest recorded.
class ServiziStazioni : public testlinks::ServiziFinti {
public:
    void TrasmettiListaCodPeriferiche(int n, int f) override { links::TrasmettiListaCodPeriferiche(n, f); }
    void InviaEventiAttiviATerminale(int n, int f) override { events::InviaEventiAttiviATerminale(n, f); }
    void AccodaMsgTerminali(const QString& voce) override { ServiziLinks::AccodaMsgTerminali(voce); }
};

class DueStazioniFinestre : public testlinks::AmbienteLinks {
protected:
    void SetUp() override {
        AmbienteLinks::SetUp();
        ImpostaServiziLinks(&stazioni);
        ImpostaServiziOggettoLink(nullptr); // the link component itself
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        platform::TestiLingua::Istanza().SelezionaLingua(2);
        // the server side listens on 1502 + offset
        platform::Settings::SetValue("tcp/portOffset", testsupport::PortaLibera() - 1502);
        ASSERT_TRUE(platform::dao::CreateFromSchema(PercorsoDbLinks(), SchemiLinks().first()));
        ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathDati + "eqarn.mdb", events::SchemaEqarn()));
        platform::dao::Database db = platform::dao::Database::Open(PercorsoDbLinks());
        ASSERT_TRUE(db.Execute(
            "INSERT INTO ConnessioneSRVTRM (Tipo, ServId, TermId, Connessione) VALUES (3, 1, 2, 2)"));
        db.Close();
        WksLocale.TipoWKS = Server;
        WksLocale.IdWKS = 1;
        WksLocale.DatiAccesso.Password = kChiaveSito;
        RecordConnessione& t = Connessione(ConnTerminale, 1, 2);
        t.Connessione = 2;
        t.Descrizione = "Terminale portineria";
        t.FiltroEventi = QString(125, '1');
        RecordConnessione& m = Connessione(ConnMonitor, 1, 2);
        m.Connessione = 2;
        m.DatiAccesso.Password = kChiaveSito;
        ter = AddNodoLinks("TER");
        NodiLinks[ter].Foglie[AddFoglia(ter)].Id = 1;
        mon = AddNodoLinks("MON");
        NodiLinks[mon].Foglie[AddFoglia(mon)].Id = 1;
        InitStatoLinks();
        InitCodaRichiesteAccesso();

        events::MaxCodEvento = 125;
        events::CodiciEvento = QVector<events::RecordCodEvento>(126);
        for (int c = 1; c <= 125; ++c) {
            events::CodiciEvento[c].CodEvento = c;
            events::CodiciEvento[c].EventoaiTerminali = true;
        }
        for (const int cod : {5, 7, 9}) {
            const int idx = Periferica(1, cod);
            panels::ListaPeriferiche[idx].descrizione = QStringLiteral("Pannello %1").arg(cod);
            chiavi[cod] = Key(idx);
        }
        SetConnessioniLinks();
    }
    void TearDown() override {
        for (RecordConnessione* c : {&Links.Terminali[1], &Links.Monitor[1]})
            c->Socket.reset();
        delete WriMsgTerminali::Aperta();
        delete frmMsgTerminali::Aperta();
        delete FrmConnSRVTRM::Aperta();
        delete frmTermEventi::Aperta();
        delete frmTerminali::Aperta();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::Settings::SetValue("tcp/portOffset", 0);
        AmbienteLinks::TearDown();
    }
    static int Key(int idx) {
        panels::RecordPeriferica& p = panels::ListaPeriferiche[idx];
        panelcomm::RecordCentraleOnLine c;
        c.TipoLinea = TipoLink::RVX;
        c.NodoLink = 0;
        c.IdxPeriferica = idx;
        c.ServId = p.ServId;
        c.CodPeriferica = p.CodPeriferica;
        c.StatoEvento = QVector<bool>(events::MaxCodEvento + 1, false);
        panelcomm::ListaCentraliOnLine.append(c);
        const int key = ++panelcomm::NumCentraliOnLine;
        p.KeySettore[0] = key;
        p.OnLine = true;
        return key;
    }
    // Both stations read their link until `fatto` holds.
    template <class F> bool Leggi(F fatto) {
        return QTest::qWaitFor(
            [&] {
                LeggiLinkTCP(ter);
                LeggiLinkTCP(mon);
                return fatto();
            },
            8000);
    }
    QStringList EventiAlTerminale() {
        QStringList z;
        core::BufferTesti& b = StatoLinks[mon].BufferLinea;
        while (b.Conta > 0)
            z << core::LeggiBufferTesti(b);
        return z;
    }

    ServiziStazioni stazioni;
    int ter = 0, mon = 0;
    QMap<int, int> chiavi;
};

TEST_F(DueStazioniFinestre, TheTerminalGetsItsPanelsTheirEventsByItsFilterAndTheServersMessage) {
    ASSERT_TRUE(Leggi([] { return Links.Terminali[1].AccessoConsentito && Links.Monitor[1].Connesso; }))
        << Log().toStdString();

    // The installer: panels 005 and 007 to Terminal 02, code 13 held back.
    frmTerminali* f = frmTerminali::Mostra();
    ASSERT_EQ(f->Connessione(), 1);
    ASSERT_TRUE(f->FiltroEventiButton()->isEnabled());
    for (const char* testo : {"005 Pannello 5", "007 Pannello 7"}) {
        const QList<QListWidgetItem*> v = f->ListaAlcune(0)->findItems(testo, Qt::MatchExactly);
        ASSERT_EQ(v.size(), 1) << testo;
        f->ListaAlcune(0)->setCurrentItem(v.first());
        f->ClickAggiungi();
    }
    f->ClickFiltroEventi();
    frmTermEventi* e = frmTermEventi::Aperta();
    ASSERT_TRUE(e);
    const QList<QListWidgetItem*> tredici =
        e->ListaAlcune(1)->findItems(events::GetDescrEvento(13), Qt::MatchExactly);
    ASSERT_EQ(tredici.size(), 1);
    e->ListaAlcune(1)->setCurrentItem(tredici.first());
    e->ClickTogli();
    e->ClickRegistra();
    stazioni.Chiamate.clear();
    f->ClickRegistra();
    ASSERT_EQ(f->UltimoEsito().Riinviate, QVector<int>{1});

    // The Terminal gets the list of the two panels and 142, and asks for their states (121).
    const RecordConnessione& lista = Links.Monitor[1];
    ASSERT_TRUE(Leggi([&] {
        return stazioni.Chiamate.count(QStringLiteral("ReLoadListaCentraliOnLine")) >= 1 &&
               lista.NumPeriferiche == 2 && lista.ListaAllineata;
    })) << stazioni.Chiamate.join('\n').toStdString()
        << Log().toStdString();
    EXPECT_EQ(lista.Periferiche[1].CodPeriferica, 5);
    EXPECT_EQ(lista.Periferiche[2].CodPeriferica, 7);
    // The answer: the current state of each of its panels, then live events.
    QStringList arrivati;
    ASSERT_TRUE(Leggi([&] {
        arrivati << EventiAlTerminale();
        return arrivati.size() >= 2;
    })) << Log().toStdString();
    EXPECT_TRUE(arrivati[0].contains("Z01005") && arrivati[1].contains("Z01007"))
        << arrivati.join('\n').toStdString();
    arrivati.clear();

    // Live events: only the Terminal's panels. While its link is not ready to send at once (702),
    // a code held back waits and goes with the next code its filter forwards.
    Links.Terminali[1].ProntoInvio = false;
    events::InviaEventoTerminali(Ora, chiavi[9], QLatin1Char('E'), 12, "0000000"); // not its panel
    events::InviaEventoTerminali(Ora, chiavi[5], QLatin1Char('E'), 13, "0000000"); // held back
    QTest::qWait(300);
    LeggiLinkTCP(mon);
    EXPECT_TRUE(EventiAlTerminale().isEmpty());
    events::InviaEventoTerminali(Ora, chiavi[7], QLatin1Char('E'), 12, "0000000"); // forwarded
    ASSERT_TRUE(Leggi([&] {
        arrivati << EventiAlTerminale();
        return arrivati.size() >= 2;
    })) << Log().toStdString();
    QTest::qWait(200);
    LeggiLinkTCP(mon);
    arrivati << EventiAlTerminale();
    ASSERT_EQ(arrivati.size(), 2) << arrivati.join('\n').toStdString();
    EXPECT_TRUE(arrivati[0].contains("Z01005") && arrivati[0].contains("E013")) << arrivati[0].toStdString();
    EXPECT_TRUE(arrivati[1].contains("Z01007") && arrivati[1].contains("E012")) << arrivati[1].toStdString();

    // A message typed at the Server shows in the Terminal's message window.
    FrmConnSRVTRM* c = FrmConnSRVTRM::Mostra(ter, 1);
    ASSERT_TRUE(c && c->MsgButton()->isVisible());
    c->MsgButton()->click();
    WriMsgTerminali* w = WriMsgTerminali::Aperta();
    ASSERT_TRUE(w);
    w->MessaggioDaInviare()->setPlainText("Chiudere il cancello 3");
    ASSERT_TRUE(w->ClickInvia());
    ASSERT_TRUE(Leggi([] { return events::CodaMsgTerminali.Conta() > 0; })) << Log().toStdString();
    frmMsgTerminali* msg = frmMsgTerminali::Mostra();
    EXPECT_EQ(msg->MessaggioRicevuto()->toPlainText(), "Chiudere il cancello 3");
    EXPECT_EQ(msg->Mostrato().Nodo, mon);
    EXPECT_TRUE(msg->MsgButton()->isVisible());
    EXPECT_FALSE(Log().contains("refused")) << Log().toStdString();
}

} // namespace
