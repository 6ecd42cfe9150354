// The windows that take the main window's input (the settings lists, the archive searches, the
// login window) on the demo station as the program assembles it: they stay above the main window
// and the map whatever the operator clicks, the main window stays disabled under them, and it
// takes the input again, with the menus the operator's rights give, once they close.
//
// On a real X display the stacking asserted is the X server's own (the root window's children, as
// `xwininfo -root -children` lists them) and the clicks are the server's (xdotool): the CTest entry
// ImpilamentoFinestre.SuOpenbox runs these tests under the openbox window manager, and
// ImpilamentoFinestre.SuX on a display without one. Offscreen (the plain run) the same steps check
// what the station itself decides: which window is enabled and which takes the input.
#include "app/finestre/FrmConferma.h"
#include "app/finestre/frmMsg.h"
#include "app/finestre/frmbase.h"
#include "core/GlobaliCore.h"
#include "events/GlobaliEventi.h"
#include "events/finestre/FrmRicezione.h"
#include "events/finestre/frmAck.h"
#include "links/Links.h"
#include "links/finestre/frmcollega.h"
#include "maps/GlobaliMappe.h"
#include "maps/finestre/FinestraMappa.h"
#include "operators/GlobaliOperatori.h"
#include "operators/SessioneOperatore.h"
#include "operators/finestre/frmpassw.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/Smistamento.h"
#include "platform/Timer.h"
#include "platform/finestre/FrmVisoreTelecamera.h"
#include "support/StazioneDemo.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>
#include <QWindow>
#include <gtest/gtest.h>

#if CORVEL_XCB
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

bool DisplayVero() {
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

QString CartellaSchermate() {
    const QString d = QStringLiteral(CORVEL_BINARY_DIR "/screenshots/") +
                      (!DisplayVero()                                ? ""
                       : qEnvironmentVariableIsSet("CORVEL_TEST_WM") ? "openbox/"
                                                                     : "x/");
    QDir().mkpath(d);
    return d;
}

// The X server's own view of the screen: its stacking of the top-level windows (under a window
// manager, of the frames it puts around them).
class ServerX {
public:
    ServerX() {
#if CORVEL_XCB
        conn_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(conn_)) return;
        radice_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
#endif
    }
    ~ServerX() {
#if CORVEL_XCB
        if (conn_) xcb_disconnect(conn_);
#endif
    }
    bool Pronto() const {
        return radice_ != 0;
    }
    // A window manager has said it runs (_NET_SUPPORTING_WM_CHECK on the root window).
    bool GestoreFinestre() const {
#if CORVEL_XCB
        const char nome[] = "_NET_SUPPORTING_WM_CHECK";
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atomo(
            xcb_intern_atom_reply(conn_, xcb_intern_atom(conn_, 1, sizeof nome - 1, nome), nullptr),
            &std::free);
        if (!atomo || atomo->atom == XCB_ATOM_NONE) return false;
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> p(
            xcb_get_property_reply(
                conn_, xcb_get_property(conn_, 0, radice_, atomo->atom, XCB_ATOM_WINDOW, 0, 1), nullptr),
            &std::free);
        return p && xcb_get_property_value_length(p.get()) == 4;
#else
        return false;
#endif
    }
    // Bottom first, as XQueryTree gives them.
    QVector<quint32> Pila() const {
        QVector<quint32> figli;
#if CORVEL_XCB
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> t(
            xcb_query_tree_reply(conn_, xcb_query_tree(conn_, radice_), nullptr), &std::free);
        if (!t) return figli;
        const xcb_window_t* f = xcb_query_tree_children(t.get());
        for (int i = 0; i < xcb_query_tree_children_length(t.get()); ++i)
            figli.append(f[i]);
#endif
        return figli;
    }
    // The child of the root window that holds `w` (its frame, or itself without a window manager).
    quint32 Cornice(const QWidget* w) const {
#if CORVEL_XCB
        xcb_window_t id = static_cast<xcb_window_t>(w->winId());
        for (int n = 0; n < 10; ++n) {
            std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> t(
                xcb_query_tree_reply(conn_, xcb_query_tree(conn_, id), nullptr), &std::free);
            if (!t) return 0;
            if (t->parent == radice_) return id;
            id = t->parent;
        }
#else
        (void)w;
#endif
        return 0;
    }
    // Where the server has the frame of `w` (its window without a window manager).
    QRect Riquadro(const QWidget* w) const {
#if CORVEL_XCB
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> g(
            xcb_get_geometry_reply(conn_, xcb_get_geometry(conn_, Cornice(w)), nullptr), &std::free);
        if (g) return QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
#else
        (void)w;
#endif
        return {};
    }
    bool Sopra(const QWidget* a, const QWidget* b) const {
        const QVector<quint32> pila = Pila();
        const qsizetype pa = pila.indexOf(Cornice(a)), pb = pila.indexOf(Cornice(b));
        return pa >= 0 && pb >= 0 && pa > pb;
    }

private:
#if CORVEL_XCB
    xcb_connection_t* conn_ = nullptr;
#endif
    quint32 radice_ = 0;
};

class ImpilamentoFinestre : public testsupport::StazioneDemo {
protected:
    void SetUp() override {
        if (DisplayVero()) {
#if !CORVEL_XCB
            GTEST_SKIP() << "the X server's stacking is read through xcb (libxcb1-dev)";
#endif
            x = std::make_unique<ServerX>();
            ASSERT_TRUE(x->Pronto());
            xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
            ASSERT_FALSE(xdotool.isEmpty()) << "the clicks are the X server's own (xdotool)";
            if (qEnvironmentVariableIsSet("CORVEL_TEST_WM")) {
                ASSERT_TRUE(QTest::qWaitFor([this] { return x->GestoreFinestre(); }, 10000))
                    << "the window manager did not start";
            }
        }
        StazioneDemo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Accedi();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(principale()));
        Assesta();
    }

    // What the server, the window manager and the station do after a click or a window shown.
    void Assesta() {
        for (int n = 0; n < (DisplayVero() ? 8 : 2); ++n)
            QTest::qWait(DisplayVero() ? 25 : 0);
    }
    // A click of the operator at `dove` (global) on `w`: the X server's own on a real display;
    // offscreen, the activation the click gives the window and the click itself.
    void Clic(QWidget* w, QPoint dove) {
        if (DisplayVero()) {
            QProcess::execute(xdotool,
                              {QStringLiteral("mousemove"), QString::number(dove.x()),
                               QString::number(dove.y()), QStringLiteral("click"), QStringLiteral("1")});
        } else {
            w->window()->activateWindow();
            QApplication::processEvents();
            if (QWidget* sotto = w->childAt(w->mapFromGlobal(dove)))
                QTest::mouseClick(sotto, Qt::LeftButton, {}, sotto->mapFromGlobal(dove));
        }
        Assesta();
    }
    // The main window's menu bar, where a menu title is not (a click there opens no menu).
    void ClicBarraMenu() {
        QMenuBar* barra = principale()->menuBar();
        Clic(principale(), barra->mapToGlobal(QPoint(barra->width() - 20, barra->height() / 2)));
    }
    // A point of `sotto` outside `sopra`.
    static QPoint Scoperto(const QWidget* sotto, const QWidget* sopra) {
        const QRect r = sotto->frameGeometry();
        for (int y = r.bottom() - 40; y > r.top() + 40; y -= 20)
            for (int x = r.left() + 20; x < r.right() - 20; x += 20)
                if (!sopra->frameGeometry().adjusted(-10, -10, 10, 10).contains(QPoint(x, y))) return {x, y};
        return {};
    }
    static QSet<QWidget*> Visibili() {
        QSet<QWidget*> v;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) v.insert(w);
        return v;
    }
    // The window the menu entry opened.
    QWidget* Apri(const QString& voce) {
        const QSet<QWidget*> prima = Visibili();
        principale()->EseguiVoce(voce);
        QWidget* nuova = nullptr;
        for (QWidget* w : Visibili())
            if (!prima.contains(w) && w->windowType() != Qt::ToolTip) nuova = w;
        if (nuova) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(nuova));
        }
        Assesta();
        return nuova;
    }
    // `w` is seen above `sotto`: in the server's stacking and at the centre of `w`.
    void Davanti(QWidget* w, QWidget* sotto) {
        if (!x) return;
        EXPECT_TRUE(x->Sopra(w, sotto))
            << w->objectName().toStdString() << " over " << sotto->objectName().toStdString();
        EXPECT_EQ(QApplication::topLevelAt(w->frameGeometry().center()), w);
    }

    // `w` on show and above the main window within 5 s: in the server's stacking on a real display.
    bool SopraPrincipale(QWidget* w) {
        return QTest::qWaitFor([&] { return w && w->isVisible() && (!x || x->Sopra(w, principale())); },
                               5000);
    }
    // An alarm of zone `zona` of the warehouse's ground floor, which the demo shows in the reception
    // window and whose automation opens camera 1's channel 1, taken from the queue by the main Tick.
    void Allarme(int zona) {
        const int key = panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, 1, 1);
        ASSERT_GT(key, 0);
        panelcomm::EventoAllarme(QString(), key, 12, zona);
        for (int n = 0; n < 20 && (events::CodaEventi.Conta() > 0 || !events::frmAck::Aperta()); ++n)
            principale()->Tick().Fire();
        EXPECT_EQ(events::CodaEventi.Conta(), 0);
        Assesta();
    }
    // The reception window the menu opens.
    events::FrmRicezione* ApriRicezione() {
        principale()->EseguiVoce(QStringLiteral("mnuricezione"));
        events::FrmRicezione* r = events::FrmRicezione::Aperta();
        EXPECT_NE(r, nullptr);
        if (r) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(r));
        }
        Assesta();
        return r;
    }
    // A point of the main window's black area, clear of `r` and of every other window.
    QPoint SfondoPrincipale(const QWidget* r) const {
        const QRect p = principale()->geometry();
        return {(std::max(r->frameGeometry().right(), p.left()) + p.right()) / 2, p.top() + p.height() / 3};
    }
    void Schermata(const char* nome) {
        if (x) {
            EXPECT_TRUE(principale()->screen()->grabWindow(0).save(CartellaSchermate() + nome));
        }
    }

    std::unique_ptr<ServerX> x;
    QString xdotool;
};

// A settings list, the camera list, the archive search, the written reports' search after its
// result list closed: each stays above the main window and the main map however the operator
// clicks them; the main window stays disabled under it and gives it the input; once it closes the
// menus are the operator's again.
TEST_F(ImpilamentoFinestre, AWindowThatHoldsTheMenusStaysAboveTheMainWindowAndTheMap) {
    struct Caso {
        const char* voce;
        bool elenco; // search, then close the result list with the window's own close
    };
    const Caso casi[] = {
        {"mnuImpostaPeriferiche", false},
        {"VideoCameramnu", false},
        {"MnuVerbali", false},
        {"MnuRicerca", true},
    };
    ASSERT_TRUE(maps::IsIndiceMappa(maps::IdxMainMappaLocale));
    bool schermata = false;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.voce);
        ASSERT_TRUE(principale()->Voce(QString::fromLatin1(c.voce))->isEnabled());
        principale()->ClickPulsante("d"); // the main map
        maps::FinestraMappa* mappa = maps::FinestraMappaAperta();
        ASSERT_NE(mappa, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mappa));
        Assesta();
        QWidget* f = Apri(QString::fromLatin1(c.voce));
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(principale()->isEnabled());
        if (c.elenco) {
            auto* cerca = f->findChild<QPushButton*>(QStringLiteral("RicercaArchivio"));
            ASSERT_NE(cerca, nullptr);
            const QSet<QWidget*> prima = Visibili();
            cerca->click();
            Assesta();
            QWidget* elenco = nullptr;
            for (QWidget* w : Visibili())
                if (!prima.contains(w)) elenco = w;
            ASSERT_NE(elenco, nullptr) << "the result list";
            ASSERT_TRUE(QTest::qWaitForWindowExposed(elenco));
            elenco->close(); // its title bar's X
            Assesta();
            ASSERT_TRUE(f->isVisible());
        }
        Davanti(f, principale());

        ClicBarraMenu();
        EXPECT_FALSE(principale()->isEnabled()) << "the click gives the main window no input";
        EXPECT_EQ(QApplication::activeWindow(), f)
            << "the window that holds it takes the input, not "
            << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "");
        Davanti(f, principale());
        Davanti(f, mappa);

        const QPoint suMappa = Scoperto(mappa, f);
        ASSERT_FALSE(suMappa.isNull());
        Clic(mappa, suMappa);
        Davanti(f, mappa);
        Davanti(f, principale());
        if (x && !schermata) {
            schermata = true;
            EXPECT_TRUE(f->screen()->grabWindow(0).save(CartellaSchermate() + "Impilamento_clic_mappa.png"));
        }

        f->close();
        Assesta();
        EXPECT_TRUE(principale()->isEnabled()) << "the menus are the operator's again";
        ClicBarraMenu();
        EXPECT_TRUE(principale()->isEnabled());
        EXPECT_TRUE(principale()->Voce(QStringLiteral("mnuUscita"))->isEnabled());
        mappa->close();
        Assesta();
    }
}

// The Password menu logs the operator out; wrong passwords typed in the login window, however
// many, leave the main window disabled under it with the menus a right guards off, and a click on
// it gives the input back to the login window, which stays above it. The right password gives the
// operator the menus back.
TEST_F(ImpilamentoFinestre, AFailedLoginLeavesTheMenusToNobody) {
    principale()->ClickPulsante("c"); // Password
    Assesta();
    operators::frmpassw* login = operators::frmpassw::Istanza();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(login));
    EXPECT_EQ(operators::OperatoreCorrente.CodOperatore, "0000");
    const auto digita = [&](const QString& codice, const QString& parola) {
        login->Codice()->clear();
        QTest::keyClicks(login->Codice(), codice);
        QTest::keyClick(login->Codice(), Qt::Key_Return);
        QTest::keyClicks(login->Password(), parola);
        QTest::keyClick(login->Password(), Qt::Key_Return);
        Assesta();
    };
    for (int tentativo = 1; tentativo <= operators::TentativiPrimaDellAttesa + 1; ++tentativo) {
        SCOPED_TRACE(tentativo);
        digita(QStringLiteral("0001"), QStringLiteral("sbagliata"));
        ASSERT_EQ(operators::frmpassw::Istanza(), login) << "refused: the window stays";
        ClicBarraMenu();
        EXPECT_FALSE(principale()->isEnabled());
        EXPECT_EQ(QApplication::activeWindow(), login);
        Davanti(login, principale());
        for (const char* voce : {"mnuUscita", "mnuImpostaPeriferiche", "mnuImpostaOperatori", "MnuRicerca",
                                 "Toolbar1:9", "mnuEventi"})
            EXPECT_FALSE(principale()->Voce(QString::fromLatin1(voce))->isEnabled()) << voce;
        // the map button of the tool bar takes no click
        QWidget* mappa = principale()->Toolbar1()->widgetForAction(principale()->Voce("Toolbar1:5"));
        ASSERT_NE(mappa, nullptr);
        Clic(mappa, mappa->mapToGlobal(mappa->rect().center()));
        EXPECT_EQ(maps::FinestraMappaAperta(), nullptr);
    }
    operators::LoginBloccatoFinoA = 0; // the wait after the failed tries is over
    digita(QStringLiteral("0001"), password);
    EXPECT_EQ(operators::frmpassw::Istanza(), nullptr);
    EXPECT_EQ(operators::OperatoreCorrente.CodOperatore, "0001");
    EXPECT_TRUE(principale()->isEnabled());
    EXPECT_TRUE(principale()->Voce(QStringLiteral("mnuUscita"))->isEnabled());
}

// The reception window lists the pending alarms: whatever the operator does on the main window
// (a click on its menu bar or its black area, the main map shown over it and clicked, the exit
// question answered no, a settings window open over it and clicked, the line assignment saved),
// it stays on show above the main window, and above the main map.
TEST_F(ImpilamentoFinestre, TheReceptionWindowStaysAboveTheMainWindowWhateverTheOperatorDoes) {
    events::FrmRicezione* r = ApriRicezione();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(SopraPrincipale(r));
    struct Caso {
        const char* cosa;
        std::function<void()> azione;
    };
    const Caso casi[] = {
        {"a click on the menu bar", [&] { ClicBarraMenu(); }},
        {"a click on the main window's black area", [&] { Clic(principale(), SfondoPrincipale(r)); }},
        {"the main map shown and clicked",
         [&] {
             principale()->ClickPulsante("d");
             maps::FinestraMappa* mappa = maps::FinestraMappaAperta();
             ASSERT_NE(mappa, nullptr);
             ASSERT_TRUE(QTest::qWaitForWindowExposed(mappa));
             Assesta();
             EXPECT_TRUE(QTest::qWaitFor([&] { return !x || x->Sopra(r, mappa); }, 5000)) << "over the map";
             const QPoint suMappa = Scoperto(mappa, r);
             ASSERT_FALSE(suMappa.isNull());
             Clic(mappa, suMappa);
             EXPECT_TRUE(QTest::qWaitFor([&] { return !x || x->Sopra(r, mappa); }, 5000))
                 << "over the map it clicked";
             Schermata("Ricezione_clic_mappa.png");
             mappa->close();
             Assesta();
         }},
        {"the exit question, the menu bar clicked, answered no",
         [&] {
             principale()->EseguiVoce(QStringLiteral("mnuUscita"));
             app::FrmConferma* domanda = app::FrmConferma::Istanza();
             ASSERT_NE(domanda, nullptr);
             ASSERT_TRUE(QTest::qWaitForWindowExposed(domanda));
             Assesta();
             EXPECT_TRUE(SopraPrincipale(r)) << "while the question is asked";
             ClicBarraMenu();
             EXPECT_TRUE(SopraPrincipale(r)) << "the menu bar clicked under the question";
             Schermata("Ricezione_domanda_uscita.png");
             QTest::mouseClick(domanda->AnnullaButton(), Qt::LeftButton);
             Assesta();
         }},
        {"a settings window open over it, clicked over",
         [&] {
             QWidget* f = Apri(QStringLiteral("mnuImpostaPeriferiche"));
             ASSERT_NE(f, nullptr);
             EXPECT_TRUE(SopraPrincipale(r)) << "while the settings window opens";
             ClicBarraMenu();
             EXPECT_TRUE(SopraPrincipale(r)) << "the main window clicked under the settings window";
             Clic(f, f->mapToGlobal(QPoint(2, 2)));
             EXPECT_TRUE(SopraPrincipale(r)) << "the settings window clicked";
             f->close();
             Assesta();
         }},
        {"the line assignment saved",
         [&] {
             QWidget* f = Apri(QStringLiteral("MnuCollegamento"));
             ASSERT_NE(f, nullptr);
             ASSERT_EQ(f, links::frmcollega::Aperta());
             EXPECT_TRUE(SopraPrincipale(r)) << "while the line assignment is open";
             // a panel taken off its slot and put back: the online table is rebuilt at each save
             links::frmcollega* collega = links::frmcollega::Aperta();
             ASSERT_GT(collega->ListaAlcune(1)->count(), 0);
             collega->ListaAlcune(1)->setCurrentRow(0);
             collega->ClickTogli();
             collega->ClickRegistra();
             Assesta();
             EXPECT_TRUE(SopraPrincipale(r)) << "a panel taken off its line";
             f = Apri(QStringLiteral("MnuCollegamento"));
             collega = links::frmcollega::Aperta();
             ASSERT_NE(collega, nullptr);
             ASSERT_GT(collega->ListaAlcune(0)->count(), 0);
             collega->ListaAlcune(0)->setCurrentRow(0);
             collega->ClickAggiungi();
             collega->ClickRegistra();
             Assesta();
             EXPECT_EQ(links::frmcollega::Aperta(), nullptr);
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cosa);
        c.azione();
        ASSERT_EQ(events::FrmRicezione::Aperta(), r);
        EXPECT_TRUE(SopraPrincipale(r)) << "the reception window is on show above the main window";
        EXPECT_TRUE(principale()->isEnabled());
        // and another click on the main window once done
        ClicBarraMenu();
        EXPECT_TRUE(SopraPrincipale(r));
    }
}

// The operator logs out; a click on the greyed tool bar, an alarm, the login: the reception window
// is on show above the main window, whether it was open before the logout or the alarm brings it up.
TEST_F(ImpilamentoFinestre, ALoginWithPendingAlarmsShowsTheReceptionWindowOnTop) {
    for (const bool aperta : {true, false}) {
        SCOPED_TRACE(aperta ? "open before the logout" : "closed before the logout");
        events::FrmRicezione* r = ApriRicezione();
        ASSERT_NE(r, nullptr);
        if (!aperta) {
            r->ClickChiudi();
            Assesta();
        }
        principale()->ClickPulsante("c"); // Password: logout, the login window
        Assesta();
        operators::frmpassw* login = operators::frmpassw::Istanza();
        ASSERT_NE(login, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(login));
        QWidget* mappa = principale()->Toolbar1()->widgetForAction(principale()->Voce("Toolbar1:5"));
        ASSERT_NE(mappa, nullptr);
        Clic(mappa, mappa->mapToGlobal(mappa->rect().center()));
        Allarme(aperta ? 5 : 6);
        QTest::keyClicks(login->Codice(), QStringLiteral("0001"));
        QTest::keyClick(login->Codice(), Qt::Key_Return);
        QTest::keyClicks(login->Password(), password);
        QTest::keyClick(login->Password(), Qt::Key_Return);
        Assesta();
        ASSERT_EQ(operators::frmpassw::Istanza(), nullptr) << "logged in";
        principale()->Tick().Fire();
        EXPECT_TRUE(SopraPrincipale(events::FrmRicezione::Aperta()));
        if (aperta) Schermata("Ricezione_dopo_login.png");
        ClicBarraMenu();
        EXPECT_TRUE(SopraPrincipale(events::FrmRicezione::Aperta()))
            << "and after a click on the main window";
    }
}

// A new alarm brings the reception window up above the main window, closed or gone under it;
// the acknowledgement window and the message window come up one above the other, neither on the
// other's title bar; the camera viewer the alarm's automation opens is above the main window too,
// and stays so when the main window is clicked.
TEST_F(ImpilamentoFinestre, ANewAlarmBringsTheReceptionWindowUpOnTop) {
    events::FrmRicezione* r = ApriRicezione();
    ASSERT_NE(r, nullptr);
    struct Caso {
        const char* cosa;
        std::function<void()> prima;
    };
    const Caso casi[] = {
        {"closed", [&] { r->ClickChiudi(); }},
        {"under the main window", [&] { r->lower(); }},
        {"closed, the main map open",
         [&] {
             r->ClickChiudi();
             principale()->ClickPulsante("d");
             ASSERT_NE(maps::FinestraMappaAperta(), nullptr);
             ASSERT_TRUE(QTest::qWaitForWindowExposed(maps::FinestraMappaAperta()));
         }},
    };
    int zona = 3;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cosa);
        c.prima();
        Assesta();
        Allarme(zona++);
        EXPECT_TRUE(SopraPrincipale(events::FrmRicezione::Aperta()));
        if (maps::FinestraMappa* mappa = maps::FinestraMappaAperta(); mappa && x) {
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return x->Sopra(events::FrmRicezione::Aperta(), mappa); }, 5000))
                << "over the main map";
        }
        events::frmAck* ack = events::frmAck::Aperta();
        ASSERT_NE(ack, nullptr);
        EXPECT_TRUE(SopraPrincipale(ack));
        // Where the server shows both, neither lies on the other.
        QPointer<app::frmMsg> msg = app::frmMsg::Aperta();
        if (x && msg && QTest::qWaitFor([&] { return !msg || !x->Riquadro(msg).isEmpty(); }, 2000) && msg) {
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return !msg || !x->Riquadro(msg).intersects(x->Riquadro(ack)); }, 5000))
                << "the message window on the acknowledgement window";
        }
        if (zona == 4) Schermata("Ricezione_nuovo_allarme.png");
    }
    platform::FrmVisoreTelecamera* visore = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* v = qobject_cast<platform::FrmVisoreTelecamera*>(w); v && v->isVisible())
                    visore = v;
            return visore != nullptr;
        },
        5000))
        << "the automation's camera viewer";
    EXPECT_TRUE(SopraPrincipale(visore));
    ClicBarraMenu();
    Clic(principale(), SfondoPrincipale(r));
    EXPECT_TRUE(SopraPrincipale(visore)) << "the viewer after clicks on the main window";
    EXPECT_TRUE(SopraPrincipale(events::FrmRicezione::Aperta()));
}

} // namespace
