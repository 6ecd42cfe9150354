// The windows an alarm brings up and the login window, as the station shows them: the
// acknowledgement and the message box stack in the bottom right corner, the login window stays
// beside them; an acknowledgement waits for a login while nobody is logged in, and a click right
// after the window changed alarm does nothing. A screenshot of the three together on a screen of
// 1024x768 and of 1920x1080; one at 1280x900 of the reception window, the acknowledgement and the
// message box with a full disk's warnings, which none of them covers.
#include "AvvioFixture.h"

#include "app/CicloPrincipale.h"
#include "app/finestre/frmMsg.h"
#include "app/finestre/frmbase.h"
#include "core/VistaMessaggio.h"
#include "core/finestre/Finestre.h"
#include "events/CodiciEvento.h"
#include "events/DbEventi.h"
#include "events/GlobaliEventi.h"
#include "events/OraeData.h"
#include "events/RecordCodaEventi.h"
#include "events/Ricezione.h"
#include "events/Riconoscimento.h"
#include "events/RigheEventi.h"
#include "events/SchemiEventi.h"
#include "events/finestre/FrmRicezione.h"
#include "events/finestre/frmAck.h"
#include "operators/ArchivioOperatori.h"
#include "operators/GlobaliOperatori.h"
#include "operators/SegretiOperatore.h"
#include "operators/ServiziOperatori.h"
#include "operators/finestre/frmpassw.h"
#include "panelcomm/CentraliOnLine.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/Clock.h"
#include "platform/LanguageTexts.h"
#include "platform/Timer.h"
#include "platform/dao/Dao.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>

using namespace testavvio;

namespace {

const char* const VariabileSchermo = "CORVEL_TEST_SCHERMO_EVENTI";

class ServiziLogin : public ServiziRegistrati {
public:
    int NumeroOperatori() override { return static_cast<int>(operators::ListaOperatori.size()); }
    void MostraLogin() override { app::ServiziAvvio::MostraLogin(); }
};

class FinestreEvento : public AvvioTest {
protected:
    void SetUp() override {
        AvvioTest::SetUp();
        app::ImpostaServiziAvvio(&login);
        core::ImpostaVistaPrincipale(nullptr); // the window registers itself
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        platform::TestiLingua::Istanza().SelezionaLingua(1);
        platform::Clock::SetNow(QDateTime(QDate(2026, 3, 14), QTime(16, 36, 24)));
        operators::IterazioniHash = 1000;
        CreaEqarn();
        ASSERT_FALSE(events::ApriDbEventi());
        const platform::dao::Schema codici = events::SchemiEventi().first();
        ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathDati + codici.FileName, codici));
        events::LoadCodEventi();
        ASSERT_TRUE(
            platform::dao::CreateFromSchema(operators::PercorsoOperatori(), operators::SchemaOperatori()));
        operators::InitOperatore(operators::OperatoreInModifica);
        operators::OperatoreInModifica.CodOperatore = "0001";
        operators::OperatoreInModifica.Cognome = "Rossi";
        operators::OperatoreInModifica.Password = "capo11";
        operators::NuovoOperatore = true;
        ASSERT_TRUE(operators::SaveOperatore());
        key = Magazzino();
    }
    void TearDown() override {
        delete events::frmAck::Aperta();
        delete app::frmMsg::Aperta();
        operators::frmpassw::Chiudi();
        QApplication::processEvents();
        operators::IterazioniHash = operators::IterazioniPredefinite;
        AvvioTest::TearDown();
    }

    // Sector 1 of the warehouse panel, online on a serial line; its sensors ask for an
    // acknowledgement and carry the instructions for the operator.
    static int Magazzino() {
        panels::RecordPeriferica p;
        panels::clearperiferica(1, 1, p);
        p.tipo = 1;
        panels::DimensionaPeriferica(p);
        p.descrizione = "Magazzino";
        p.Settori[1].Descrizione = "Piano terra";
        p.NumSensori = 4;
        p.Sensori.resize(5);
        const char* nomi[] = {"", "Porta carico", "Volumetrico PT", "Finestra ufficio", "Porta sala server"};
        for (int n = 1; n <= 4; ++n) {
            p.Sensori[n].Descrizione = nomi[n];
            p.Sensori[n].RichiestoAck = true;
            p.Sensori[n].Azione1 = "Chiamare il responsabile";
            p.Sensori[n].Azione2 = "Inviare la pattuglia";
        }
        panels::ListaPeriferiche.resize(1);
        p.IndiceLista = 1;
        panels::ListaPeriferiche.append(p);
        panels::NumPeriferiche = 1;
        panelcomm::RecordCentraleOnLine c;
        c.TipoLinea = links::ParseTipoLink(QLatin1String("RVX"));
        c.NodoLink = 1;
        c.IdxPeriferica = 1;
        c.ServId = 1;
        c.CodPeriferica = 1;
        c.NumSettore = 1;
        c.DescrizionePeriferica = "Magazzino";
        c.Descrizione = "Magazzino Piano terra";
        c.StatoEvento = QVector<bool>(events::MaxCodEvento + 1, false);
        panelcomm::ListaCentraliOnLine.append(c);
        const int k = ++panelcomm::NumCentraliOnLine;
        panels::ListaPeriferiche[1].KeySettore[1] = k;
        panels::ListaPeriferiche[1].OnLine = true;
        return k;
    }

    // A zone alarm of sensor `sensore` waiting for acknowledgement.
    void AllarmeInAttesa(int sensore) {
        events::RecordCodaEventi r;
        r.Codice = 12;
        r.Key = key;
        r.CodiceElemento = QStringLiteral("09%1").arg(sensore, 5, 10, QLatin1Char('0'));
        r.OraeData = events::GetDataOraCorrente();
        events::ImpostaIdentita(r, key);
        QString testo;
        ASSERT_TRUE(events::ComponiRecordCodaEventi(r, testo));
        events::CodaAck.Aggiungi(testo);
    }

    static int RigheAck(const QString& operatore) {
        events::AttendiRigheEventi();
        auto db = platform::dao::Database::Open(core::PathDati + "eqarn.mdb", true);
        auto rs = db.OpenRecordset("SELECT OperatoreEvento FROM eventi WHERE TipoEvento = 38",
                                   platform::dao::RecordsetType::Snapshot);
        int n = 0;
        for (; !rs.Eof(); rs.MoveNext())
            if (rs.Field("OperatoreEvento").toString().trimmed() == operatore) ++n;
        rs.Close();
        db.Close();
        return n;
    }

    // The station as main assembles it, with its operators loaded and nobody logged in yet.
    std::unique_ptr<app::frmbase> Stazione() {
        auto w = std::make_unique<app::frmbase>(false);
        core::MostraMassimizzata(w.get());
        operators::LoadListaOperatori();
        operators::InitOperatoreCorrente();
        return w;
    }

    static bool Sovrapposte(QWidget* a, QWidget* b) {
        return a->frameGeometry().intersects(b->frameGeometry());
    }

    ServiziLogin login;
    int key = 0;
};

TEST_F(FinestreEvento, AnAcknowledgementWaitsForTheLoginAndForTheOperatorToSeeTheAlarm) {
    auto w = Stazione();
    AllarmeInAttesa(3);
    AllarmeInAttesa(4);
    app::TickPrincipale(); // the main Tick's case: the acknowledgement window
    events::frmAck* a = events::frmAck::Aperta();
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(a));
    EXPECT_EQ(a->Label(1)->text(), "Magazzino Piano terra");

    // A click at once was meant for what was there before: nothing happens.
    QTest::mouseClick(a->AckCommand(), Qt::LeftButton);
    EXPECT_EQ(events::frmAck::Aperta(), a);
    EXPECT_EQ(operators::frmpassw::Istanza(), nullptr);

    // Nobody is logged in: the click asks for the login, beside the alarm, and acknowledges nothing.
    platform::Clock::Advance(events::GuardiaAckMs);
    a->TimerGuardia().Fire(); // the guard is over: the button takes clicks again
    ASSERT_TRUE(a->AckCommand()->isEnabled());
    QTest::mouseClick(a->AckCommand(), Qt::LeftButton);
    EXPECT_EQ(events::frmAck::Aperta(), a);
    operators::frmpassw* f = operators::frmpassw::Istanza();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    EXPECT_FALSE(Sovrapposte(f, a));
    EXPECT_EQ(RigheAck("0000"), 0);

    f->Codice()->setText("0001");
    f->Password()->setText("capo11");
    f->InvioPassword();
    QApplication::processEvents();
    ASSERT_EQ(operators::OperatoreCorrente.CodOperatore, "0001");
    QTest::mouseClick(a->AckCommand(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(RigheAck("0001"), 1);

    // The next alarm comes up in the same window, under the button: a double click acknowledges
    // only the first one, the button is seen not to take clicks until the guard is over.
    EXPECT_EQ(events::frmAck::Aperta(), a);
    EXPECT_EQ(events::RecordAck().CodiceElemento.right(5).toInt(), 4);
    EXPECT_FALSE(a->AckCommand()->isEnabled());
    QTest::mouseClick(a->AckCommand(), Qt::LeftButton);
    EXPECT_EQ(events::frmAck::Aperta(), a);
    EXPECT_EQ(RigheAck("0001"), 1);
    EXPECT_EQ(RigheAck("0000"), 0);

    // Writing a report keeps the window as wide as it was, in its corner.
    const int larghezza = a->width();
    const QRect prima = a->frameGeometry();
    a->findChild<QPushButton*>("VerbaleButton")->click();
    QApplication::processEvents();
    EXPECT_EQ(a->width(), larghezza);
    EXPECT_GT(a->height(), prima.height());
    EXPECT_EQ(a->frameGeometry().bottomRight(), prima.bottomRight());
    a->findChild<QPushButton*>("AnnullaVerbaleButton")->click();
    QApplication::processEvents();
    EXPECT_EQ(a->width(), larghezza);
    EXPECT_EQ(a->frameGeometry().bottomRight(), prima.bottomRight());
}

// The screen as the operator sees it: the windows in their stacking order.
QImage Schermata(const QList<QWidget*>& finestre) {
    QImage img(QGuiApplication::primaryScreen()->geometry().size(), QImage::Format_RGB32);
    img.fill(Qt::darkGray);
    QPainter p(&img);
    for (QWidget* w : finestre)
        if (w && w->isVisible()) p.drawPixmap(w->geometry().topLeft(), w->grab());
    return img;
}

// Runs the test `filtro` again in a program of its own on an offscreen screen of each size (the
// variable names the size), and checks it passed there.
void SuOgniSchermo(const QString& cartella, const QString& filtro, const QList<QSize>& dimensioni) {
    for (const QSize& dimensione : dimensioni) {
        const QString config = cartella + QStringLiteral("schermo%1.json").arg(dimensione.width());
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral(R"({"screens": [{"name": "Schermo", "x": 0, "y": 0, "width": %1,
                    "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                       .arg(dimensione.width())
                       .arg(dimensione.height())
                       .toUtf8());
        file.close();
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
        ambiente.insert(QString::fromLatin1(VariabileSchermo),
                        QStringLiteral("%1x%2").arg(dimensione.width()).arg(dimensione.height()));
        QProcess processo;
        processo.setProcessEnvironment(ambiente);
        processo.setProcessChannelMode(QProcess::MergedChannels);
        processo.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filtro});
        ASSERT_TRUE(processo.waitForFinished(60000));
        const QByteArray uscita = processo.readAll();
        EXPECT_EQ(processo.exitCode(), 0) << uscita.toStdString();
        EXPECT_TRUE(uscita.contains("[  PASSED  ] 1 test")) << uscita.toStdString();
    }
}

TEST_F(FinestreEvento, LoginAcknowledgementAndMessageSideBySideAt1024x768And1920x1080) {
    if (qEnvironmentVariableIsEmpty(VariabileSchermo)) {
        SuOgniSchermo(dir.Path(), QStringLiteral("FinestreEvento.LoginAcknowledgement*"),
                      {QSize(1024, 768), QSize(1920, 1080)});
        return;
    }
    auto w = Stazione();
    operators::MostraFrmpassw();
    AllarmeInAttesa(4);
    app::TickPrincipale();
    core::MostraMessaggio(QStringLiteral("Magazzino Piano terra"), QStringLiteral("16:36:24 Allarme zona"),
                          12);
    events::frmAck* a = events::frmAck::Aperta();
    app::frmMsg* m = app::frmMsg::Aperta();
    operators::frmpassw* f = operators::frmpassw::Istanza();
    ASSERT_TRUE(a && m && f);
    for (QWidget* x : std::initializer_list<QWidget*>{a, m, f})
        ASSERT_TRUE(QTest::qWaitForWindowExposed(x));
    QApplication::processEvents();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (QWidget* x : std::initializer_list<QWidget*>{a, m, f})
        EXPECT_TRUE(area.contains(x->frameGeometry())) << x->objectName().toStdString();
    EXPECT_FALSE(Sovrapposte(a, m));
    EXPECT_FALSE(Sovrapposte(a, f));
    EXPECT_FALSE(Sovrapposte(m, f));
    // In the bottom right corner, above the link states at the main window's foot, which stay in sight.
    const QRect seriali(w->PannelloSeriali()->mapToGlobal(QPoint(0, 0)), w->PannelloSeriali()->size());
    EXPECT_EQ(a->frameGeometry().bottom(), seriali.top() - 1 - 8);
    EXPECT_EQ(a->frameGeometry().right(), area.right() - 8);
    for (QWidget* x : std::initializer_list<QWidget*>{a, m, f})
        EXPECT_FALSE(x->frameGeometry().intersects(seriali)) << x->objectName().toStdString();
    EXPECT_LT(m->frameGeometry().bottom(), a->frameGeometry().top()) << "the message above it";
    const QString cartella = QStringLiteral(CORVEL_BINARY_DIR "/screenshots/");
    QDir().mkpath(cartella);
    EXPECT_TRUE(Schermata({w.get(), f, a, m})
                    .save(cartella + QStringLiteral("FinestreEvento_%1.png")
                                         .arg(qEnvironmentVariable(VariabileSchermo).section('x', 0, 0))));
}

// A full disk at 1280x900 with an alarm's windows up: the reception window, the acknowledgement
// and the message box all stay below the main window's band, so none of them covers the red label,
// which shows its whole count of held rows and every warning beside it.
TEST_F(FinestreEvento, StandingWarningsStayUncoveredByTheAlarmsWindowsAt1280x900) {
    if (qEnvironmentVariableIsEmpty(VariabileSchermo)) {
        SuOgniSchermo(dir.Path(), QStringLiteral("FinestreEvento.StandingWarningsStayUncovered*"),
                      {QSize(1280, 900)});
        return;
    }
    auto w = Stazione();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // The disk fills: 5,769 alarm rows are held, and the error log cannot be written either.
    platform::dao::ImpostaGuastoScrittura(core::PathDati + "eqarn.mdb");
    {
        events::LottoRigheEventi lotto;
        for (int i = 0; i < 5769; ++i)
            ASSERT_TRUE(events::RegEventoRicevuto("", key, 12, 1 + i % 4));
    }
    events::AttendiRigheEventi(); // the writer has held them
    core::ImpostaAvviso(core::Avviso::Scritture,
                        "The data folder /srv/corvel/stazione01/dati/ has under 1 MiB free: rows are held");
    // The alarm brings up the reception window as an event does, then its acknowledgement and a message.
    ASSERT_TRUE(events::serviziRicezione().MostraRicezione());
    AllarmeInAttesa(3);
    app::TickPrincipale();
    core::MostraMessaggio(QStringLiteral("Magazzino Piano terra"), QStringLiteral("16:36:24 Allarme zona"),
                          12);
    events::FrmRicezione* r = events::FrmRicezione::Aperta();
    events::frmAck* a = events::frmAck::Aperta();
    app::frmMsg* m = app::frmMsg::Aperta();
    ASSERT_TRUE(r && a && m);
    for (QWidget* x : std::initializer_list<QWidget*>{r, a, m})
        ASSERT_TRUE(QTest::qWaitForWindowExposed(x));
    QApplication::processEvents();

    QLabel* avvisi = w->TestoAvvisi();
    ASSERT_TRUE(avvisi->isVisible());
    EXPECT_TRUE(avvisi->text().startsWith("The event database does not take rows: 5769 event rows held"))
        << avvisi->text().toStdString();
    EXPECT_TRUE(avvisi->text().contains("has under 1 MiB free: rows are held"));
    // All of the text is inside the label (it wraps, it is never cut), all of the label on the screen.
    EXPECT_GE(avvisi->height(), avvisi->heightForWidth(avvisi->width()));
    const QRect etichetta(avvisi->mapToGlobal(QPoint(0, 0)), avvisi->size());
    EXPECT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(etichetta));
    // No window covers the band the warnings are in, with the menus and the tool bar above them.
    const QWidget* pannello = w->findChild<QWidget*>("PanelOra");
    ASSERT_NE(pannello, nullptr);
    const QRect banda(QPoint(0, 0),
                      pannello->mapToGlobal(QPoint(pannello->width() - 1, pannello->height() - 1)));
    ASSERT_TRUE(banda.contains(etichetta));
    for (QWidget* x : QApplication::topLevelWidgets()) {
        if (x == w.get() || !x->isVisible()) continue;
        EXPECT_FALSE(x->frameGeometry().intersects(banda))
            << x->objectName().toStdString() << " covers the warnings' band";
    }
    EXPECT_EQ(r->frameGeometry().top(), banda.bottom() + 1) << "the reception window right below it";
    // The event windows still stack in the bottom right corner, above the link states at the foot.
    const QRect seriali(w->PannelloSeriali()->mapToGlobal(QPoint(0, 0)), w->PannelloSeriali()->size());
    EXPECT_EQ(a->frameGeometry().bottom(), seriali.top() - 1 - 8);
    for (QWidget* x : QApplication::topLevelWidgets()) {
        if (x == w.get() || !x->isVisible()) continue;
        EXPECT_FALSE(x->frameGeometry().intersects(seriali)) << x->objectName().toStdString();
    }
    EXPECT_LT(m->frameGeometry().bottom(), a->frameGeometry().top());

    const QString cartella = QStringLiteral(CORVEL_BINARY_DIR "/screenshots/");
    QDir().mkpath(cartella);
    EXPECT_TRUE(Schermata({w.get(), r, a, m}).save(cartella + "AvvisiScoperti_1280x900.png"));
    platform::dao::ImpostaGuastoScrittura(QString());
}

} // namespace
