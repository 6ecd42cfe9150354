// The demo station as main assembles it, on what the operator reads on paper, in lists and on
// buttons: a printed and a listed alarm keep the panel, the sector and the zone whole however
// narrow their columns, so does the printed table of analog values, the rows already listed
// follow a change of language, and the reception window's captions read whole in both languages
// however wide the window is.
#include "app/finestre/Bianco.h"
#include "app/finestre/FrmConferma.h"
#include "app/finestre/frmbase.h"
#include "archive/finestre/FrmArchivio.h"
#include "archive/finestre/FrmElenco.h"
#include "archive/finestre/FrmListaVA.h"
#include "core/GlobaliCore.h"
#include "events/CodiciEvento.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "events/finestre/FrmRicezione.h"
#include "events/finestre/frmAck.h"
#include "links/Links.h"
#include "operators/SessioneOperatore.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/Indirizzi.h"
#include "panelcomm/Smistamento.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/finestre/FrmElPeriferiche.h"
#include "platform/Dialogs.h"
#include "platform/LanguageTexts.h"
#include "platform/PrintingCapture.h"
#include "platform/Timer.h"
#include "support/TempDir.h"
#include "support/TestiTagliati.h"
#include "tools/ProgrammiStazione.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Creates the folder before handing back the path, because saving an image does not create missing
// folders. mkpath also succeeds when the folder is already there, so tests can call this in any
// order.
QString Schermata(const QString& nome) {
    const QString d = QStringLiteral(CORVEL_BINARY_DIR "/screenshots/");
    QDir().mkpath(d);
    return d + nome + QStringLiteral(".png");
}

// Reduces lines to a set of words, cutting at blanks and at the table's vertical bars, so a text
// wrapped over several rows still matches word by word: "| Loading bay |" gives "Loading" and
// "bay". Order, position and repeats are lost. A word broken in the middle yields two pieces and
// is not found whole, which is what the callers look for.
QSet<QString> Parole(const QStringList& righe) {
    QSet<QString> parole;
    for (const QString& r : righe)
        for (const QString& p : r.split(QRegularExpression(QStringLiteral("[\\s|]+")), Qt::SkipEmptyParts))
            parole.insert(p);
    return parole;
}

// Each test gets its own demo station, generated in a temporary folder and loaded in this process,
// with operator 0001 logged in. The tests then fire the timers by hand instead of waiting for
// them.
class StampeElenchi : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip or a failed assertion here keeps the test body from running, but TearDown still
        // runs, so it must cope with bianco never having been built.
        if (testtools::ProgrammaDemo().isEmpty()) GTEST_SKIP() << "corvel-demo is built with the tests";
        ASSERT_EQ(testtools::EseguiDemo(dir.Path()).Codice, 0);
        QFile f(dir.File("operatori-demo.txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The generated file holds one operator per line. The prefix "0001 " is five characters
        // long, so mid(5) leaves the password and trimmed() drops a trailing carriage return or
        // blanks.
        for (const QString& riga : QString::fromUtf8(f.readAll()).split('\n'))
            if (riga.startsWith("0001 ")) password = riga.mid(5).trimmed();
        // The base path and the scripted dialogs are put in place before Bianco is built, so that
        // loading already works on the temporary folder and its messages go to the script.
        core::PathBase = dir.Path();
        platform::ImpostaDialoghi(&dialoghi);
        bianco = std::make_unique<app::Bianco>();
        bianco->Carica();
        ASSERT_NE(principale(), nullptr);
        // The start timer is fired by hand before the login, and the pending events are served
        // after it, so each test begins with the start-up work done.
        principale()->TimerStart().Fire();
        ASSERT_EQ(operators::VerificaLogin("0001", password), operators::EsitoLogin::Accettato);
        QApplication::processEvents();
    }
    void TearDown() override {
        // Only windows without a parent are collected: a parent deletes its own children, while
        // the backdrop and the main window go with bianco below.
        QList<QPointer<QWidget>> finestre;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != bianco.get() && w != principale() && w->parent() == nullptr) finestre << w;
        // Deleting one window may take another of the list with it. The QPointer then reads null,
        // and deleting null does nothing, where a plain pointer would be deleted twice.
        for (const QPointer<QWidget>& w : finestre)
            delete w.data();
        // The station goes first, while the scripted dialogs are still installed. They are
        // uninstalled next because dialoghi is a member of the fixture and dies with it.
        bianco.reset();
        platform::ImpostaDialoghi(nullptr);
    }
    app::frmbase* principale() const { return bianco ? bianco->Principale() : nullptr; }
    // Finds an open window by its object name, without relying on an accessor of its class. The
    // result is null when no visible window has the name, or when the first one that has it is not
    // a W, so callers assert on it before use.
    template <class W> static W* Aperta(const char* nome) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QLatin1String(nome)) return qobject_cast<W*>(w);
        return nullptr;
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlives the station
    // that works in it.
    testsupport::TempDir dir;
    QString password;
    platform::DialoghiScriptati dialoghi;
    std::unique_ptr<app::Bianco> bianco;
};

// Follows one alarm along two paths, from the event queue to the printer and from the archive
// search to its list, then applies the same word check to both results.
TEST_F(StampeElenchi, APrintedAndAListedAlarmKeepItsPanelSectorAndZone) {
    platform::BackendCattura& cattura = platform::BackendCattura::Installa();
    core::FiltriEventi.StampaEv[12] = 1;
    const int key = panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, 1, 1); // Warehouse, ground floor
    ASSERT_GT(key, 0);
    panelcomm::EventoAllarme(QString(), key, 12, 1); // the loading bay door
    // The main Tick empties the queues, so it is fired until neither the print queue nor the event
    // queue holds anything. The limit of three keeps a queue that never empties from hanging the
    // test.
    for (int i = 0; i < 3 && events::CodaStampa.Conta() + events::CodaEventi.Conta() > 0; ++i)
        principale()->Tick().Fire();
    const QStringList stampate = cattura.Righe(1);
    ASSERT_FALSE(stampate.isEmpty());
    for (const QString& r : stampate)
        EXPECT_LE(r.size(), 80) << r.toStdString();

    principale()->EseguiVoce("MnuRicerca"); // the archive search opens on today
    archive::FrmArchivio* ricerca = Aperta<archive::FrmArchivio>("FrmArchivio");
    ASSERT_NE(ricerca, nullptr);
    ricerca->ClickRicerca();
    // When the search answers with a message instead of a list, the text of that message becomes
    // the failure's explanation.
    ASSERT_NE(ricerca->Elenco(), nullptr) << dialoghi.Messaggi().join("|").toStdString();
    const QStringList elencate = ricerca->Elenco()->Righe();
    // The rows are already copied, so this size matters only for the picture.
    ricerca->Elenco()->resize(900, 400);
    EXPECT_TRUE(ricerca->Elenco()->grab().save(Schermata("StampeElenchi_FrmElenco")));

    const QString pannello = "Warehouse", settore = "Ground floor", zona = "Loading bay door";
    for (const auto& [dove, righe] : {std::pair{"printed", stampate}, std::pair{"listed", elencate}}) {
        const QSet<QString> parole = Parole(righe);
        // The description is trimmed because split(' ') keeps empty parts: a trailing blank would
        // add an empty word, which Parole never returns, and the check would fail.
        for (const QString& testo : {pannello, settore, zona, events::GetDescrEvento(12).trimmed()})
            for (const QString& p : testo.split(' '))
                EXPECT_TRUE(parole.contains(p)) << dove << ": \"" << p.toStdString() << "\" missing from\n"
                                                << righe.join('\n').toStdString();
    }
}

// A reading reaches the analog values window from the line; the operator prints the list. The
// panel and the detector have names longer than their cells: every word of them is printed, under
// its cell, and each line of the table keeps its 80 characters and its borders.
TEST_F(StampeElenchi, ThePrintedAnalogValuesKeepALongPanelAndDetectorWhole) {
    platform::BackendCattura& cattura = platform::BackendCattura::Installa();
    const int key = panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, 1, 1); // Warehouse, ground floor
    ASSERT_GT(key, 0);
    // This is a reference to the live entry, so the long name is in place before the window opens
    // and the reading arrives. IdxPeriferica leads from the line's entry to the panel that holds
    // the sensors.
    panelcomm::RecordCentraleOnLine& centrale = panelcomm::ListaCentraliOnLine[key];
    centrale.DescrizionePeriferica = "Warehouse and loading yard north";
    panels::RecordPeriferica& p = panels::ListaPeriferiche[centrale.IdxPeriferica];
    ASSERT_GT(p.Sensori.size(), 2);
    p.Sensori[2].Descrizione = "Infrared detector above the loading ramp";

    principale()->EseguiVoce("mnuVA");
    archive::FrmListaVA* lista = Aperta<archive::FrmListaVA>("FrmListaVA");
    ASSERT_NE(lista, nullptr);
    // The element code is built for kind 9, number 2, the same index as the sensor renamed above,
    // so the reading is listed under the long detector name.
    panelcomm::RiceviValoreAnalogico(key, panelcomm::CodiceElemento(9, 2) + "10:15:0024122026012034060000001",
                                     false);
    QApplication::processEvents();
    ASSERT_EQ(lista->Lista()->model()->rowCount(), 1);
    const QString cella = lista->Lista()->model()->index(0, 1).data().toString();
    // The words sought on paper are taken from this cell. Were the name already cut here, the
    // check below would look for the shortened text and pass for nothing.
    ASSERT_TRUE(cella.contains("Infrared detector above the loading ramp")) << cella.toStdString();
    lista->findChild<QPushButton*>("StampaButton")->click();
    ASSERT_FALSE(cattura.Lavori(3).isEmpty());
    const QStringList stampate = cattura.Lavori(3).last();
    const QSet<QString> parole = Parole(stampate);
    for (const QString& testo : cella.split('\n'))
        for (const QString& parola : testo.split(' ', Qt::SkipEmptyParts))
            EXPECT_TRUE(parole.contains(parola)) << "\"" << parola.toStdString() << "\" missing from\n"
                                                 << stampate.join('\n').toStdString();
    for (const QString& r : stampate) {
        // Only table rows start with a bar; other printed lines are left out. Eight bars enclose
        // seven columns, and a row that continues a wrapped name must repeat them all.
        if (r.startsWith('|')) {
            EXPECT_EQ(r.size(), 80) << r.toStdString();
            EXPECT_EQ(r.count('|'), 8) << r.toStdString();
        }
    }
    lista->resize(900, 300);
    // The rows are refreshed and the events served after the resize, so the captions are measured
    // on the final layout.
    lista->Aggiorna();
    QApplication::processEvents();
    EXPECT_EQ(testsupport::TestiTagliati(lista), QStringList())
        << "the window's headings and buttons read whole";
    EXPECT_TRUE(lista->grab().save(Schermata("StampeElenchi_FrmListaVA")));
}

TEST_F(StampeElenchi, ThePanelDataSheetNamesEachSensorsType) {
    platform::BackendCattura& cattura = platform::BackendCattura::Installa();
    principale()->EseguiVoce("mnuElPerCodice");
    panels::FrmElPeriferiche* elenco = panels::FrmElPeriferiche::Istanza();
    ASSERT_NE(elenco, nullptr);
    elenco->Descrizioni()->setCurrentRow(0); // the warehouse
    elenco->findChild<QPushButton*>("StampaPerifericaButton")->click();
    ASSERT_NE(app::FrmConferma::Istanza(), nullptr);
    // The print button opens a confirmation first; the sheet is looked for only after the
    // operator's go-ahead.
    app::FrmConferma::Istanza()->ClickContinua();
    ASSERT_FALSE(cattura.Lavori(3).isEmpty());
    const QStringList scheda = cattura.Lavori(3).last();
    // The label is read from the language texts, so the type lines are found by the caption used
    // for the current language.
    const QString tipo = platform::TestiLingua::Istanza().Testo(336);
    QStringList tipi;
    for (const QString& r : scheda)
        if (r.startsWith(tipo)) tipi << r.mid(tipo.size()).trimmed();
    // The panel's own type line, then one per sensor: a name each, never a bare number.
    ASSERT_EQ(tipi.size(), 9) << scheda.join('\n').toStdString();
    // Dropping the panel's own entry leaves eight names out of nine. The lists are compared in
    // order, so two swapped sensors fail as well.
    EXPECT_EQ(tipi.mid(1),
              (QStringList{"Magnetic contact", "PIR detector", "Magnetic contact", "Magnetic contact",
                           "PIR detector", "PIR detector", "Magnetic contact", "Magnetic contact"}))
        << scheda.join('\n').toStdString();
}

TEST_F(StampeElenchi, RowsAlreadyListedFollowAChangeOfLanguage) {
    platform::TestiLingua& lingue = platform::TestiLingua::Istanza();
    const int prima = lingue.LinguaCorrente(), dopo = prima == 1 ? 2 : 1;
    const int key = panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, 1, 1);
    panelcomm::EventoAllarme(QString(), key, 12, 1); // the loading bay door: listed, to acknowledge
    for (int i = 0; i < 5 && !events::frmAck::Aperta(); ++i)
        principale()->Tick().Fire();
    const QString allarmePrima = events::GetDescrEvento(12).trimmed();
    // Window and model are looked up again at each call, so the text is the one shown at that
    // moment. It reads the last row, and gives an empty string when there is no window or row,
    // which fails the assertions without a crash.
    const auto riga = [] {
        events::FrmRicezione* r = events::FrmRicezione::Aperta();
        const QAbstractItemModel* m = r ? r->ListaEventi()->model() : nullptr;
        return m && m->rowCount() > 0 ? m->index(m->rowCount() - 1, 0).data().toString() : QString();
    };
    const auto ack = [] {
        events::frmAck* a = events::frmAck::Aperta();
        QString t;
        for (int n = 1; a && n <= 4; ++n)
            t += a->Label(n)->text() + QLatin1Char('|');
        return t;
    };
    ASSERT_TRUE(riga().contains(allarmePrima)) << riga().toStdString();
    ASSERT_TRUE(riga().contains("Loading bay door")) << riga().toStdString();
    ASSERT_TRUE(ack().contains(allarmePrima)) << ack().toStdString();

    // The operator picks the other language in the main window's menu.
    QAction* voce = nullptr;
    for (QAction* a : principale()->MenuLingue()->actions())
        if (a->objectName() == QStringLiteral("mnuLingua%1").arg(dopo)) voce = a;
    ASSERT_NE(voce, nullptr);
    voce->trigger();
    ASSERT_EQ(lingue.LinguaCorrente(), dopo);
    const QString allarmeDopo = events::GetDescrEvento(12).trimmed();
    // If both languages gave the same description, the checks that follow could not tell a
    // translated row from an untouched one.
    ASSERT_NE(allarmeDopo, allarmePrima);
    EXPECT_TRUE(riga().contains(allarmeDopo)) << riga().toStdString();
    EXPECT_TRUE(riga().contains("Loading bay door")) << "the zone stays: " << riga().toStdString();
    EXPECT_TRUE(riga().contains("Warehouse")) << riga().toStdString();
    EXPECT_TRUE(ack().contains(allarmeDopo)) << ack().toStdString();
    // An empty text would pass this check too; the one before it proves that the window is still
    // open and filled.
    EXPECT_FALSE(ack().contains(allarmePrima)) << ack().toStdString();
    if (events::FrmRicezione* r = events::FrmRicezione::Aperta()) {
        r->resize(900, 520);
        QApplication::processEvents(); // the layout of the new captions, as the station's loop does it
        EXPECT_TRUE(r->grab().save(Schermata("StampeElenchi_FrmRicezioneDopoLingua")));
    }
}

// The reception window at the widths of the screens it meets: its buttons go on two rows rather
// than cut their captions or push the window wider than a small screen; none is hidden, and
// every label and frame title still reads, in both languages.
TEST_F(StampeElenchi, TheReceptionWindowsCaptionsReadWholeAtEveryWidth) {
    const int key = panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, 1, 1);
    panelcomm::EventoAllarme(QString(), key, 12, 1); // the alarm brings the window up
    for (int i = 0; i < 5 && !events::FrmRicezione::Aperta(); ++i)
        principale()->Tick().Fire();
    events::FrmRicezione* r = events::FrmRicezione::Aperta();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->isVisible());
    platform::TestiLingua& lingue = platform::TestiLingua::Istanza();
    for (int lingua : {1, 2}) {
        for (QAction* a : principale()->MenuLingue()->actions())
            if (a->objectName() == QStringLiteral("mnuLingua%1").arg(lingua)) a->trigger();
        ASSERT_EQ(lingue.LinguaCorrente(), lingua);
        for (int larghezza : {640, 800, 900, 1024}) {
            r->resize(larghezza, 520);
            QApplication::processEvents();
            // Activating the layout applies any pending geometry, so the positions read below
            // belong to this width and language.
            r->layout()->activate();
            const std::string dove =
                "language " + std::to_string(lingua) + ", " + std::to_string(larghezza) + " px";
            // A window cannot be resized below its minimum: if the captions needed 700 pixels,
            // asking for 640 would give 700 and fail here.
            EXPECT_EQ(r->width(), larghezza) << dove;
            EXPECT_EQ(testsupport::TestiTagliati(r), QStringList()) << dove;
            QList<QRect> occupati;
            for (const char* nome : {"MappaPerButton", "MappaButton", "SchedaButton", "ComandiButton",
                                     "TelecomandiButton", "MultiButton", "SpegniButton", "ChiudiButton"}) {
                QPushButton* b = r->Bottone(nome);
                ASSERT_NE(b, nullptr) << nome;
                EXPECT_TRUE(b->isVisibleTo(r)) << nome << ", " << dove;
                // geometry() is relative to the button's parent, so this comparison holds for
                // buttons placed directly in the window.
                EXPECT_TRUE(r->rect().contains(b->geometry())) << nome << ", " << dove;
                // Each button is compared with those before it, so the eight buttons are checked
                // in all 28 pairs.
                for (const QRect& o : occupati)
                    EXPECT_FALSE(o.intersects(b->geometry())) << nome << ", " << dove;
                occupati << b->geometry();
            }
            // The frame around the event list must end above the first button. bottom() is the
            // last row inside the rectangle, so a frame ending at 299 and a button starting at 300
            // pass.
            EXPECT_LT(r->ListaEventi()->parentWidget()->geometry().bottom(), occupati.first().top()) << dove;
            if (larghezza == 640 || larghezza == 900) {
                const QString nome =
                    QStringLiteral("FrmRicezione_%1_%2").arg(larghezza).arg(lingua == 1 ? "it" : "en");
                EXPECT_TRUE(r->grab().save(Schermata(nome)));
            }
        }
    }
}

} // namespace
