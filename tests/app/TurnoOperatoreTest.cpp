// What the shift operator sees on the demo station as the program assembles it: a language switch
// keeps every window that was open and the alarm windows whole on the screen.
#include "actuators/finestre/FrmPannelloTelecamere.h"
#include "app/Avvio.h"
#include "app/finestre/Bianco.h"
#include "app/finestre/FrmConferma.h"
#include "app/finestre/frmMsg.h"
#include "app/finestre/frmbase.h"
#include "archive/finestre/FrmArchivio.h"
#include "archive/finestre/FrmElenco.h"
#include "core/GlobaliCore.h"
#include "core/VistaMessaggio.h"
#include "events/CodiciEvento.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "events/Ricezione.h"
#include "events/Riconoscimento.h"
#include "events/Sirena.h"
#include "events/finestre/FrmRicezione.h"
#include "events/finestre/IconeStato.h"
#include "events/finestre/frmAck.h"
#include "events/finestre/frmScheda.h"
#include "links/Links.h"
#include "maps/ClickMappe.h"
#include "maps/EtichetteIcone.h"
#include "maps/GlobaliMappe.h"
#include "maps/RicercaMappe.h"
#include "maps/ServiziMappe.h"
#include "maps/finestre/FinestraMappa.h"
#include "operators/SessioneOperatore.h"
#include "operators/finestre/frmpassw.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/Smistamento.h"
#include "platform/Dialogs.h"
#include "platform/LanguageTexts.h"
#include "platform/Suoni.h"
#include "platform/Timer.h"
#include "platform/dao/Dao.h"
#include "platform/finestre/FrmVisoreTelecamera.h"
#include "support/StazioneDemo.h"
#include "support/TempDir.h"
#include "tools/ProgrammiStazione.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

QString CartellaSchermate() {
    const QString d = QStringLiteral(CORVEL_BINARY_DIR "/screenshots/");
    QDir().mkpath(d);
    return d;
}

void Invia(QObject* o, QEvent::Type tipo) {
    QEvent e(tipo);
    QApplication::sendEvent(o, &e);
}

void DoppioClick(QWidget* w) {
    QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void Muovi(QWidget* w, QPoint dove) {
    QMouseEvent e(QEvent::MouseMove, QPointF(dove), w->mapToGlobal(QPointF(dove)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

const char* const VariabileSchermo = "CORVEL_TEST_SCHERMO_TURNO";

// The test program again on an offscreen screen of each size, for the test `nome` alone.
void SuSchermiPiccoli(const char* nome) {
    testsupport::TempDir dir;
    for (const QSize& dimensione : {QSize(800, 600), QSize(1280, 1024)}) {
        const QString config = dir.File(QStringLiteral("schermo%1.json").arg(dimensione.width()));
        QFile f(config);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral(R"({"screens": [{"name": "Schermo", "x": 0, "y": 0, "width": %1, "height": %2,
                                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                    .arg(dimensione.width())
                    .arg(dimensione.height())
                    .toUtf8());
        f.close();
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
        ambiente.insert(QString::fromLatin1(VariabileSchermo), QStringLiteral("%1").arg(dimensione.width()));
        QProcess p;
        p.setProcessEnvironment(ambiente);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=TurnoOperatore.") + QLatin1String(nome)});
        ASSERT_TRUE(p.waitForFinished(90000));
        const QByteArray uscita = p.readAll();
        EXPECT_EQ(p.exitCode(), 0) << dimensione.width() << "x" << dimensione.height() << "\n"
                                   << uscita.toStdString();
        EXPECT_TRUE(uscita.contains("[  PASSED  ] 1 test")) << uscita.toStdString();
    }
}

// The station's windows as they lie on the screen, lowest first, into one picture.
QImage Schermo(const QList<QWidget*>& finestre) {
    QImage img(QGuiApplication::primaryScreen()->geometry().size(), QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    for (QWidget* w : finestre)
        if (w && w->isVisible()) {
            p.drawPixmap(w->geometry().topLeft(), w->grab());
            p.setPen(Qt::darkGray);
            p.drawRect(w->frameGeometry().adjusted(0, 0, -1, -1));
        }
    return img;
}

class TurnoOperatore : public testsupport::StazioneDemo {
protected:
    void Allarme(int zona) {
        const int key = panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, 1, 1);
        ASSERT_GT(key, 0);
        panelcomm::EventoAllarme(QString(), key, 12, zona);
        for (int n = 0; n < 10 && !events::frmAck::Aperta(); ++n)
            principale()->Tick().Fire();
        ASSERT_NE(events::frmAck::Aperta(), nullptr);
    }
    void Lingua(int k) {
        QAction* voce = nullptr;
        for (QAction* a : principale()->MenuLingue()->actions())
            if (a->objectName() == QStringLiteral("mnuLingua%1").arg(k)) voce = a;
        ASSERT_NE(voce, nullptr);
        voce->trigger();
        QTest::qWait(50);
    }
};

TEST_F(TurnoOperatore, ALanguageSwitchKeepsTheReceptionWindowAndTheAlarmOnTheScreen) {
    Accedi();
    ASSERT_NO_FATAL_FAILURE(Allarme(3));
    principale()->EseguiVoce("mnuricezione");
    events::FrmRicezione* r = events::FrmRicezione::Aperta();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(r));
    ASSERT_NO_FATAL_FAILURE(Lingua(2));
    EXPECT_EQ(platform::TestiLingua::Istanza().LinguaCorrente(), 2);
    ASSERT_EQ(events::FrmRicezione::Aperta(), r);
    EXPECT_TRUE(r->isVisible());
    events::frmAck* a = events::frmAck::Aperta();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->screen()->availableGeometry().contains(a->frameGeometry()));
}

// After a language switch the reception window, the card and the map stay open in the new language,
// and the alarm's acknowledgement and message windows open whole on a small screen, one beside the
// other (at 800x600 and 1280x1024).
TEST_F(TurnoOperatore, TheEventWindowsOpenWholeOnTheScreenAfterALanguageSwitch) {
    if (qEnvironmentVariableIsEmpty(VariabileSchermo)) {
        SuSchermiPiccoli("TheEventWindowsOpenWholeOnTheScreenAfterALanguageSwitch");
        return;
    }
    Accedi();
    principale()->EseguiVoce("mnuricezione");
    events::FrmRicezione* r = events::FrmRicezione::Aperta();
    ASSERT_NE(r, nullptr);
    const int key = panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, 1, 1);
    events::KeyScheda = key;
    ASSERT_TRUE(events::serviziRicezione().MostraScheda());
    events::frmScheda* c = events::frmScheda::Aperta();
    ASSERT_NE(c, nullptr);
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(Lingua(2));
    EXPECT_EQ(events::FrmRicezione::Aperta(), r);
    EXPECT_TRUE(r->isVisible()) << "the language switch keeps the reception window";
    EXPECT_EQ(events::frmScheda::Aperta(), c);
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(r->Bottone("ChiudiButton")->text(), platform::TestiLingua::Istanza().Testo(227));
    EXPECT_EQ(c->Bottone("ChiudiButton")->text(), platform::TestiLingua::Istanza().Testo(224));

    ASSERT_NO_FATAL_FAILURE(Allarme(3));
    events::frmAck* a = events::frmAck::Aperta();
    core::MostraMessaggio(QStringLiteral("Warehouse Ground floor"), QStringLiteral("Zone alarm"), 12);
    app::frmMsg* m = app::frmMsg::Aperta();
    ASSERT_NE(m, nullptr);
    QTest::qWait(50);
    const QRect schermo = a->screen()->availableGeometry();
    ASSERT_EQ(schermo.width(), qEnvironmentVariable(VariabileSchermo).toInt());
    for (QWidget* w : std::initializer_list<QWidget*>{a, m}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(schermo.contains(w->frameGeometry())) << "whole on the screen";
    }
    EXPECT_FALSE(a->frameGeometry().intersects(m->frameGeometry())) << "the message leaves the buttons free";
    EXPECT_TRUE(a->AckCommand()->isVisible());
    EXPECT_TRUE(
        Schermo({principale(), r, c, a, m})
            .save(CartellaSchermate() + QStringLiteral("TurnoOperatore_lingua_%1.png").arg(schermo.width())));
}

// Before anybody logs in the alarms' windows are each reachable: the acknowledgement window, the
// message window and the login window do not cover one another.
TEST_F(TurnoOperatore, BeforeTheLoginTheAlarmsWindowsAreEachReachable) {
    principale()->TimerStart().Fire(); // the login window
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(Allarme(3));
    const int key = panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, 1, 1);
    panelcomm::EventoAllarme(QString(), key, 12, 5);
    for (int n = 0; n < 10; ++n)
        principale()->Tick().Fire();
    QTest::qWait(50);
    events::frmAck* a = events::frmAck::Aperta();
    ASSERT_NE(a, nullptr);
    QList<QWidget*> finestre{a};
    if (app::frmMsg* m = app::frmMsg::Aperta(); m && m->isVisible()) finestre << m;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String("frmpassw")) finestre << w;
    ASSERT_GE(finestre.size(), 2) << "the login window is up";
    const QRect schermo = a->screen()->availableGeometry();
    for (int i = 0; i < finestre.size(); ++i) {
        SCOPED_TRACE(finestre[i]->objectName().toStdString());
        EXPECT_TRUE(schermo.contains(finestre[i]->frameGeometry()));
        for (int j = i + 1; j < finestre.size(); ++j)
            EXPECT_FALSE(finestre[i]->frameGeometry().intersects(finestre[j]->frameGeometry()))
                << finestre[j]->objectName().toStdString();
    }
    EXPECT_TRUE(a->IconeAck()->isVisible()) << "the light says a second alarm waits";
    QList<QWidget*> tutte{principale()};
    tutte << finestre;
    EXPECT_TRUE(Schermo(tutte).save(CartellaSchermate() + "TurnoOperatore_prima_del_login.png"));
}

// An alarm that comes while the login window waits brings up, once the operator has logged in
// through that window, the reception window it would have brought up had someone been logged in:
// not only the acknowledgement light's count.
TEST_F(TurnoOperatore, AnAlarmThatCameWhileTheLoginWindowWaitedIsShownAfterTheLogin) {
    principale()->TimerStart().Fire(); // the login window
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(Allarme(3));
    QTest::qWait(20);
    const auto ricezioneSuSchermo = [] {
        const events::FrmRicezione* r = events::FrmRicezione::Aperta();
        return r && r->isVisible();
    };
    ASSERT_FALSE(ricezioneSuSchermo()) << "nobody is logged in: the alarm waits";
    operators::frmpassw* login = operators::frmpassw::Istanza();
    ASSERT_NE(login, nullptr);
    QTest::keyClicks(login->Codice(), QStringLiteral("0001"));
    QTest::keyClick(login->Codice(), Qt::Key_Return);
    QTest::keyClicks(login->Password(), password);
    QTest::keyClick(login->Password(), Qt::Key_Return);
    QTest::qWait(20);
    ASSERT_EQ(operators::frmpassw::Istanza(), nullptr);
    EXPECT_TRUE(ricezioneSuSchermo());
    EXPECT_TRUE(app::RicezioneVisibile);
    EXPECT_GE(events::NumRigheListaEventi(), 1);
}

// The acknowledgement window shows the event's own picture of the general icon set (else its group
// code's), not the reception window's icon, and the texts of its record by the element's kind.
TEST_F(TurnoOperatore, TheAcknowledgementShowsTheEventsOwnPicture) {
    Accedi();
    ASSERT_NO_FATAL_FAILURE(Allarme(3));
    events::frmAck* a = events::frmAck::Aperta();
    const int attesa = events::IconaAck(12);
    ASSERT_GE(attesa, 0) << "the demo's alarm code has a picture";
    EXPECT_EQ(a->IconaMostrata(), attesa);
    const QLabel* image1 = a->findChild<QLabel*>(QStringLiteral("Image1"));
    ASSERT_NE(image1, nullptr);
    EXPECT_EQ(image1->pixmap().toImage(), events::PixmapIconaStato(attesa, 44).toImage());
    const events::TestiAck t = events::ComponiTestiAck(events::RecordAck());
    EXPECT_EQ(a->Label(1)->text(), t.Label1);
    EXPECT_EQ(a->Label(2)->text(), t.Label2);
    EXPECT_TRUE(a->Label(2)->text().endsWith(QStringLiteral(" 3"))) << "the sensor's number";
    // A code without a picture of its own takes its group code's; with neither the picture stays.
    events::CodiciEvento[12].IconaEvento = -1;
    const int gruppo = events::CodiciEvento[12].EventodiGruppo;
    a->SetIconeAck(12);
    if (events::IsCodiceValido(gruppo) && events::CodiciEvento[gruppo].IconaEvento >= 0) {
        EXPECT_EQ(a->IconaMostrata(), events::CodiciEvento[gruppo].IconaEvento);
    } else {
        EXPECT_EQ(a->IconaMostrata(), attesa);
    }
    QApplication::processEvents();
    EXPECT_TRUE(a->grab().save(CartellaSchermate() + "TurnoOperatore_riconoscimento.png"));
}

// The hover label of the reception window's and the card's state icons names the state while the
// pointer is on the icon and goes when it leaves; a double click minimises with parameter 22 only.
TEST_F(TurnoOperatore, TheStateIconsHoverLabelAndTheDoubleClickOfTheMonitoringWindows) {
    Accedi();
    ASSERT_NO_FATAL_FAILURE(Allarme(3));
    principale()->EseguiVoce("mnuricezione");
    events::FrmRicezione* r = events::FrmRicezione::Aperta();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(r));
    int accesa = -1;
    for (int n = 0; n <= 13 && accesa < 0; ++n)
        if (r->Img(n)->isVisibleTo(r)) accesa = n;
    ASSERT_GE(accesa, 0);
    const int accesaRicezione = accesa;
    EXPECT_FALSE(r->Lbl()->isVisible());
    Invia(r->Img(accesa), QEvent::Enter);
    EXPECT_TRUE(r->Lbl()->isVisible());
    EXPECT_EQ(r->Lbl()->text(), maps::CaptionEtichetta(maps::ModoIconeStato, accesa));
    EXPECT_GE(r->Lbl()->y(), r->Img(accesa)->mapTo(r, QPoint(0, 0)).y()) << "next to its icon";
    QApplication::processEvents();
    EXPECT_TRUE(r->grab().save(CartellaSchermate() + "TurnoOperatore_ricezione_etichetta.png"));
    Invia(r->Img(accesa), QEvent::Leave);
    EXPECT_FALSE(r->Lbl()->isVisible());
    Invia(r->Img(accesa), QEvent::Enter);
    Muovi(r, QPoint(r->width() / 2, r->height() - 3)); // over the window's own surface
    EXPECT_FALSE(r->Lbl()->isVisible());

    const int key = panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, 1, 1);
    events::KeyScheda = key;
    maps::SelezioneCorrente.IdxPerifericaSelezionata = 0;
    ASSERT_TRUE(events::serviziRicezione().MostraScheda());
    events::frmScheda* c = events::frmScheda::Aperta();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(c));
    EXPECT_TRUE(c->Bottone("MappaButton")->isVisibleTo(c));
    EXPECT_EQ(maps::SelezioneCorrente.IdxPerifericaSelezionata,
              panelcomm::ListaCentraliOnLine[key].IdxPeriferica);
    accesa = -1;
    for (int n = 0; n < 12 && accesa < 0; ++n)
        if (c->Img(n)->isVisibleTo(c)) accesa = n;
    ASSERT_GE(accesa, 0);
    Invia(c->Img(accesa), QEvent::Enter);
    EXPECT_TRUE(c->Lbl()->isVisible());
    EXPECT_EQ(c->Lbl()->text(), maps::CaptionEtichetta(maps::ModoIconeStato, accesa));
    QApplication::processEvents();
    EXPECT_TRUE(c->grab().save(CartellaSchermate() + "TurnoOperatore_scheda_etichetta.png"));
    Invia(c->Img(accesa), QEvent::Leave);
    EXPECT_FALSE(c->Lbl()->isVisible());

    // The double click: nothing with parameter 22 at 0; with 1 the monitoring windows go down.
    const Qt::WindowStates prima = principale()->windowState();
    core::Parametri[22] = 0;
    DoppioClick(r);
    DoppioClick(c);
    EXPECT_EQ(principale()->windowState(), prima);
    core::Parametri[22] = 1;
    // A double click on a state icon is the icon's (its first click chose the list), not the window's.
    for (QWidget* icona :
         {static_cast<QWidget*>(r->Img(accesaRicezione)), static_cast<QWidget*>(c->Img(accesa))}) {
        QWidget* finestra = icona->window();
        const QPoint dove = icona->mapTo(finestra, icona->rect().center());
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(dove), finestra->mapToGlobal(QPointF(dove)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(finestra, &e);
        EXPECT_EQ(principale()->windowState(), prima) << finestra->objectName().toStdString();
    }
    DoppioClick(c);
    EXPECT_NE(principale()->windowState(), prima) << "the card minimises the monitoring windows";
    DoppioClick(r);
    EXPECT_EQ(principale()->windowState() & Qt::WindowMaximized, prima & Qt::WindowMaximized)
        << "and the reception window brings them back";
    core::Parametri[22] = 0;

    // Over an open map window the card has no map button, and leaves the map's selection alone.
    events::frmScheda::ChiudiSchedaAttiva();
    QApplication::processEvents();
    const int m = maps::CercaMappaPeriferica(key);
    ASSERT_NE(m, -1);
    maps::MostraMappa(m, 0);
    ASSERT_TRUE(maps::MappaBmpAperta || maps::MappaDwgAperta);
    maps::SelezioneCorrente.IdxPerifericaSelezionata = -7;
    ASSERT_TRUE(events::serviziRicezione().MostraScheda());
    c = events::frmScheda::Aperta();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->Bottone("MappaButton")->isVisibleTo(c));
    EXPECT_EQ(maps::SelezioneCorrente.IdxPerifericaSelezionata, -7);
}

// The map's hover label goes when the pointer leaves its icon (it stayed until the pointer moved
// over the map), but not when it goes onto the label itself.
TEST_F(TurnoOperatore, TheMapsHoverLabelGoesWhenThePointerLeavesTheIcon) {
    Accedi();
    const int key = panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, 1, 1);
    const int m = maps::CercaMappaPeriferica(key);
    ASSERT_NE(m, -1);
    maps::MostraMappa(m, 0);
    maps::FinestraMappa* f = maps::FinestraMappaAperta();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    QLabel* icona = nullptr;
    for (int i = 1; i <= f->NumIcone() && !icona; ++i)
        if (f->ImgSensMappa(i) && f->ImgSensMappa(i)->isVisibleTo(f)) icona = f->ImgSensMappa(i);
    ASSERT_NE(icona, nullptr);
    Invia(icona, QEvent::Enter);
    ASSERT_TRUE(f->Frame1()->isVisible());
    QCursor::setPos(f->Frame1()->mapToGlobal(f->Frame1()->rect().center()));
    if (f->Frame1()->rect().contains(f->Frame1()->mapFromGlobal(QCursor::pos()))) {
        Invia(icona, QEvent::Leave);
        EXPECT_TRUE(f->Frame1()->isVisible()) << "the pointer went onto the label";
        Invia(f->LblMappa(), QEvent::Leave);
        EXPECT_FALSE(f->Frame1()->isVisible());
        Invia(icona, QEvent::Enter);
        ASSERT_TRUE(f->Frame1()->isVisible());
    }
    QCursor::setPos(f->mapToGlobal(QPoint(f->width() - 2, f->height() - 2)));
    Invia(icona, QEvent::Leave);
    EXPECT_FALSE(f->Frame1()->isVisible());
    EXPECT_FALSE(f->LblMappa()->isVisible());
}

// The archive listing on the demo, in English (its longest words): each event on one row whose
// columns share the screen's width, no text broken inside a word and every wrapped line shown, and
// its buttons clear of the acknowledgement window that an alarm opens over it.
TEST_F(TurnoOperatore, TheArchiveListingFillsTheScreenInWholeWordsClearOfTheAcknowledgementWindow) {
    Accedi();
    ASSERT_NO_FATAL_FAILURE(Lingua(2));
    {
        auto db = platform::dao::Database::Open(stazione + QStringLiteral("dati/eqarn.mdb"));
        ASSERT_TRUE(db.IsOpen());
        // An alarm, its acknowledgement (code 38 naming the alarm's code), a restore and a panel's
        // own event, of the demo's first panel.
        const QList<QVariantList> righe = {
            {1, 12, 3, "16:30:00", 1, 0, "0000", QVariant()}, {1, 38, 3, "16:31:10", 2, 12, "0001", 1631},
            {1, 13, 3, "16:32:00", 1, 0, "0000", QVariant()}, {1, 38, 6, "16:33:40", 3, 12, "0002", 1633},
            {1, 21, 0, "16:34:00", 1, 0, "0000", QVariant()},
        };
        for (const QVariantList& r : righe)
            ASSERT_TRUE(
                db.Execute("INSERT INTO eventi (ServId, CodPeriferica, NumSettore, TipoEvento, NumZona, "
                           "oraEvento, dataEvento, stato, EvAck, OperatoreEvento, Jolly) "
                           "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?)",
                           {links::WksLocale.IdWKS, r[0], r[1], r[2], r[3], QDate::currentDate(), r[4], r[5],
                            r[6], r[7]}))
                << db.LastError().Description.toStdString();
        db.Close();
    }
    principale()->EseguiVoce("MnuRicerca");
    QApplication::processEvents();
    archive::FrmArchivio* ricerca = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<archive::FrmArchivio*>(t); a && a->isVisible()) ricerca = a;
    ASSERT_NE(ricerca, nullptr);
    ricerca->DataTutte->setChecked(true);
    ricerca->OraTutte->setChecked(true);
    ricerca->ClienteTutti->setChecked(true);
    ricerca->ClickRicerca();
    archive::FrmElenco* elenco = ricerca->Elenco();
    ASSERT_NE(elenco, nullptr);
    ASSERT_TRUE(elenco->isVisible());
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(Allarme(4));
    events::frmAck* ack = events::frmAck::Aperta();
    QApplication::processEvents();

    const QTableView* t = elenco->Elenco();
    const QAbstractItemModel* m = t->model();
    ASSERT_GE(m->rowCount(), 5);
    ASSERT_GE(m->columnCount(), 4);
    const QFontMetrics fm(t->font());
    const int margini = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1);
    int larghezza = 0;
    for (int c = 0; c < m->columnCount(); ++c)
        larghezza += t->columnWidth(c);
    EXPECT_EQ(larghezza, t->viewport()->width()) << "the columns take the list's whole width";
    EXPECT_GT(t->viewport()->width(), QGuiApplication::primaryScreen()->availableGeometry().width() * 9 / 10);
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(r, c);
            const QString testo = i.data().toString();
            for (const QString& parola : testo.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                EXPECT_LE(fm.horizontalAdvance(parola) + margini, t->columnWidth(c))
                    << "\"" << parola.toStdString() << "\" of row " << r << " is broken inside";
            // Every line of the cell is on show.
            QStyleOptionViewItem o;
            o.initFrom(t);
            o.font = t->font();
            o.features |= QStyleOptionViewItem::WrapText;
            o.rect = QRect(0, 0, t->columnWidth(c), 100000);
            const QSize serve = t->itemDelegateForIndex(i)->sizeHint(o, i);
            EXPECT_GE(t->rowHeight(r), serve.height()) << testo.toStdString();
            // The time and the date are short: the wide texts give way first.
            if (c < 2) {
                EXPECT_LE(serve.height(), fm.height() * 3 / 2) << testo.toStdString();
            }
        }

    // The acknowledgement window stands over the listing, not over its buttons.
    ASSERT_NE(ack, nullptr);
    ASSERT_TRUE(ack->isVisible());
    for (QPushButton* b : {elenco->Chiudi(), elenco->Avanti(), elenco->Indietro()})
        if (b->isVisible()) {
            EXPECT_FALSE(ack->frameGeometry().intersects(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())))
                << b->objectName().toStdString();
        }
    EXPECT_TRUE(Schermo({bianco.get(), principale(), elenco, ack})
                    .save(CartellaSchermate() + "TurnoOperatore_elenco_archivio.png"));

    // Narrower, the texts wrap between words and the columns still fill the width.
    elenco->showNormal();
    elenco->resize(560, 600);
    QApplication::processEvents();
    larghezza = 0;
    for (int c = 0; c < m->columnCount(); ++c)
        larghezza += t->columnWidth(c);
    EXPECT_EQ(larghezza, t->viewport()->width());
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            for (const QString& parola :
                 m->index(r, c).data().toString().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                EXPECT_LE(fm.horizontalAdvance(parola) + margini, t->columnWidth(c)) << parola.toStdString();
    EXPECT_TRUE(elenco->grab().save(CartellaSchermate() + "TurnoOperatore_elenco_archivio_stretto.png"));
}

// Exit from the menu, confirmed, with the windows of a shift open (reception window, card, map,
// acknowledgement): the station stops in order and goes as the program ends it, the main window
// first while the others still stand. Run under AddressSanitizer by the sanitizer build.
TEST_F(TurnoOperatore, TheConfirmedExitWithTheShiftsWindowsOpenEndsCleanly) {
    Accedi();
    ASSERT_NO_FATAL_FAILURE(Allarme(3));
    principale()->EseguiVoce("mnuricezione");
    ASSERT_NE(events::FrmRicezione::Aperta(), nullptr);
    const int key = panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, 1, 1);
    events::KeyScheda = key;
    ASSERT_TRUE(events::serviziRicezione().MostraScheda());
    const int m = maps::CercaMappaPeriferica(key);
    ASSERT_NE(m, -1);
    maps::MostraMappa(m, 0);
    ASSERT_NE(maps::FinestraMappaAperta(), nullptr);
    ASSERT_NE(events::frmAck::Aperta(), nullptr);
    ASSERT_NE(events::frmScheda::Aperta(), nullptr);
    QApplication::processEvents();

    principale()->EseguiVoce("mnuUscita");
    app::FrmConferma* conferma = app::FrmConferma::Istanza();
    ASSERT_NE(conferma, nullptr);
    QTest::mouseClick(conferma->ContinuaButton(), Qt::LeftButton);
    for (int n = 0; n < 100 && !app::ProgrammaTerminato; ++n)
        QTest::qWait(20); // the closing timer, when links wait to close
    ASSERT_TRUE(app::ProgrammaTerminato);
    EXPECT_EQ(app::CodiceTerminazione, 0);
    QApplication::processEvents();
    bianco.reset(); // as the program's end does, the other windows still standing
    QApplication::processEvents();
    EXPECT_EQ(events::frmAck::Aperta(), nullptr);
    EXPECT_EQ(events::FrmRicezione::Aperta(), nullptr);
    EXPECT_EQ(events::frmScheda::Aperta(), nullptr);
    EXPECT_EQ(maps::FinestraMappaAperta(), nullptr);
}

// Exit after what a long shift leaves behind: logouts and logins through the login window, language
// switches, alarms one after the other (the warehouse's open a camera window), the camera panel and
// the main map opened and closed, and the map, the reception window, a camera window and the
// acknowledgement open at the Exit. The station stops in order and its windows go as the program's
// end takes them, with nothing left pointing at them. Run under AddressSanitizer by the sanitizer build.
TEST_F(TurnoOperatore, TheConfirmedExitAfterALongShiftEndsCleanly) {
    Accedi();
    const int key = panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, 1, 1);
    ASSERT_GT(key, 0);
    QPointer<QWidget> camera;
    for (int giro = 0; giro < 3; ++giro) {
        for (int zona : {3, 4}) {
            panelcomm::EventoAllarme(QString(), key, 12, zona);
            for (int n = 0; n < 10; ++n)
                principale()->Tick().Fire();
        }
        ASSERT_NE(events::frmAck::Aperta(), nullptr);
        principale()->ClickPulsante("d"); // the main map
        ASSERT_NE(maps::FinestraMappaAperta(), nullptr);
        principale()->ClickPulsante("t"); // the camera panel
        ASSERT_NE(actuators::FrmPannelloTelecamere::Istanza(), nullptr);
        actuators::FrmPannelloTelecamere::Istanza()->close();
        if (giro % 2 == 0) maps::FinestraMappaAperta()->close();
        QApplication::processEvents();
        ASSERT_NO_FATAL_FAILURE(Lingua(2));
        ASSERT_NO_FATAL_FAILURE(Lingua(1));
        principale()->EseguiVoce("mnuPassword");
        QApplication::processEvents();
        operators::frmpassw* login = operators::frmpassw::Istanza();
        ASSERT_NE(login, nullptr) << "the logout shows the login window";
        login->Codice()->setText("0001");
        login->Password()->setText(password);
        login->InvioPassword();
        QApplication::processEvents();
        ASSERT_EQ(operators::frmpassw::Istanza(), nullptr);
    }
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<platform::FrmVisoreTelecamera*>(t); v && v->isVisible()) camera = v;
    ASSERT_FALSE(camera.isNull()) << "the warehouse's alarm opened its camera";
    principale()->ClickPulsante("d");
    principale()->EseguiVoce("mnuricezione");
    ASSERT_NE(maps::FinestraMappaAperta(), nullptr);
    ASSERT_NE(events::FrmRicezione::Aperta(), nullptr);
    QApplication::processEvents();

    principale()->EseguiVoce("mnuUscita");
    app::FrmConferma* conferma = app::FrmConferma::Istanza();
    ASSERT_NE(conferma, nullptr);
    QTest::mouseClick(conferma->ContinuaButton(), Qt::LeftButton);
    for (int n = 0; n < 100 && !app::ProgrammaTerminato; ++n)
        QTest::qWait(20); // the closing timer, while the camera server's link closes
    ASSERT_TRUE(app::ProgrammaTerminato);
    EXPECT_EQ(app::CodiceTerminazione, 0);
    QApplication::processEvents();
    bianco.reset(); // the main window first, the others still standing
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(events::frmAck::Aperta(), nullptr);
    EXPECT_EQ(events::FrmRicezione::Aperta(), nullptr);
    EXPECT_EQ(maps::FinestraMappaAperta(), nullptr);
    EXPECT_TRUE(camera.isNull());
}

// A player that only records: the siren's sound and its end as the test tells it.
class LettoreRegistra : public platform::LettoreSuoni {
public:
    bool Apri(const QString&) override { return true; }
    void Suona() override {
        ++suonate;
        suona = true;
    }
    void Ferma() override { suona = false; }
    bool InRiproduzione() const override { return suona; }
    void Fine() {
        suona = false;
        Finito(true);
    }
    int suonate = 0;
    bool suona = false;
};

// The sound's end comes from the audio back end whenever the sound stops, also while the program
// is torn down: the confirmed Exit ends the siren first, so that end starts nothing again.
TEST_F(TurnoOperatore, TheConfirmedExitSilencesTheSirenSoItsLastEndPlaysNothing) {
    LettoreRegistra lettore;
    platform::ImpostaLettoreSuoni(&lettore);
    const std::unique_ptr<LettoreRegistra, void (*)(LettoreRegistra*)> rimetti(
        &lettore, [](LettoreRegistra*) { platform::ImpostaLettoreSuoni(nullptr); });
    Accedi();
    ASSERT_NO_FATAL_FAILURE(Allarme(3));
    ASSERT_TRUE(lettore.suona) << "the demo's alarm sounds";
    lettore.Fine(); // the demo's alarm tone repeats until silenced
    ASSERT_TRUE(lettore.suona);
    const int prima = lettore.suonate;

    principale()->EseguiVoce("mnuUscita");
    app::FrmConferma* conferma = app::FrmConferma::Istanza();
    ASSERT_NE(conferma, nullptr);
    QTest::mouseClick(conferma->ContinuaButton(), Qt::LeftButton);
    for (int n = 0; n < 100 && !app::ProgrammaTerminato; ++n)
        QTest::qWait(20);
    ASSERT_TRUE(app::ProgrammaTerminato);
    EXPECT_FALSE(lettore.suona);
    EXPECT_EQ(events::SlotSuonoCorrente, -1);
    lettore.Fine(); // as the effect tells while it is freed
    EXPECT_EQ(lettore.suonate, prima);
    EXPECT_FALSE(lettore.suona);
}

} // namespace
