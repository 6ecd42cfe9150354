// The demo station started in this process as the program starts it (the backdrop, the main window
// and every service the shell installs), then driven as its operator drives it: a panel saved from
// its settings window, the panel list rebuilt, the data card's and the analog list's map buttons,
// the state icons saved, the pop-ups closed when another map comes up, the first events of the
// start-up held back while the login window is about to open, the map window on the whole screen and
// the alarm windows left in front when the reception window closes. On a real X display without a
// window manager too (the CTest entry StazioneAssemblata.SuX).
#include "actuators/DatabaseRelay.h"
#include "actuators/GlobaliAttuatori.h"
#include "actuators/SchedeRelay.h"
#include "actuators/ServiziAttuatori.h"
#include "actuators/VideoTape.h"
#include "actuators/finestre/FrmClickCmdSeriale.h"
#include "actuators/finestre/FrmClickReleDulvo.h"
#include "actuators/finestre/FrmImpVideoTape.h"
#include "actuators/finestre/FrmLVideoTape.h"
#include "app/Avvio.h"
#include "app/RicezioneStazione.h"
#include "app/finestre/Bianco.h"
#include "app/finestre/frmMsg.h"
#include "app/finestre/frmbase.h"
#include "archive/ListaValoriAnalogici.h"
#include "archive/ServiziArchivio.h"
#include "archive/finestre/FrmListaVA.h"
#include "archive/finestre/FrmVAComandi.h"
#include "core/GlobaliCore.h"
#include "core/VistaMessaggio.h"
#include "core/finestre/Finestre.h"
#include "events/CodiciEvento.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "events/RigheEventi.h"
#include "events/Sirena.h"
#include "events/finestre/FinestrePopup.h"
#include "events/finestre/FrmRicezione.h"
#include "events/finestre/frmAck.h"
#include "events/finestre/frmScheda.h"
#include "links/Links.h"
#include "maps/ClickMappe.h"
#include "maps/DatabaseMappe.h"
#include "maps/EtichetteIcone.h"
#include "maps/GlobaliMappe.h"
#include "maps/IconeItem.h"
#include "maps/IconeMappe.h"
#include "maps/ModelloMappe.h"
#include "maps/RicercaMappe.h"
#include "maps/finestre/FinestraMappa.h"
#include "maps/finestre/IconeMappa.h"
#include "operators/GlobaliOperatori.h"
#include "operators/ServiziOperatori.h"
#include "operators/SessioneOperatore.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/Indirizzi.h"
#include "panelcomm/Smistamento.h"
#include "panels/DownloadPeriferiche.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/ImpostaPeriferica.h"
#include "panels/Periferiche.h"
#include "panels/finestre/FinestraPeriferiche.h"
#include "panels/finestre/FrmImpPeriferiche.h"
#include "panels/finestre/FrmLPeriferiche.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/DisegniSvg.h"
#include "platform/LanguageTexts.h"
#include "platform/SerialPort.h"
#include "platform/Settings.h"
#include "platform/Timer.h"
#include "platform/dao/Dao.h"
#include "platform/relay/DriverRelaySimulato.h"
#include "support/PtySordo.h"
#include "support/StazioneDemo.h"
#include "tools/ProgrammiStazione.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::dao::Database;

// On a real display (the run under Xvfb) the X server's own stacking can be asked.
bool DisplayVero() {
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

QString CartellaSchermate() {
    const QString d = QStringLiteral(CORVEL_BINARY_DIR "/screenshots/") + (DisplayVero() ? "x/" : "");
    QDir().mkpath(d);
    return d;
}

// The order in which the station brings its windows forward, as a display without a window
// manager stacks them: a window shown or raised goes on top of the others.
class Impilamento : public QObject {
public:
    Impilamento() { qApp->installEventFilter(this); }
    ~Impilamento() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if ((e->type() == QEvent::Show || e->type() == QEvent::ZOrderChange) && o->isWidgetType() &&
            static_cast<QWidget*>(o)->isWindow()) {
            ordine_.removeAll(o);
            ordine_.append(o);
        }
        return false;
    }
    bool Sopra(const QWidget* a, const QWidget* b) const { return ordine_.indexOf(a) > ordine_.indexOf(b); }

private:
    QList<const QObject*> ordine_;
};

class StazioneAssemblata : public testsupport::StazioneDemo {
protected:
    // A zone alarm of the warehouse's ground floor (zone 3) up to its acknowledgement window, which
    // the main Tick opens once it has served the event and its print.
    void AllarmeFinoAlRiconoscimento() {
        const int key = panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, 1, 1);
        ASSERT_GT(key, 0);
        panelcomm::EventoAllarme(QString(), key, 12, 3);
        for (int n = 0; n < 10 && !events::frmAck::Aperta(); ++n)
            principale()->Tick().Fire();
        ASSERT_NE(events::frmAck::Aperta(), nullptr);
    }
    int Righe(const QString& dove, const QVariantList& valori = {}) {
        events::AttendiRigheEventi(); // the rows handed to the storage writer are on disk
        Database db = Database::Open(core::PathDati + "eqarn.mdb", true);
        if (!db.IsOpen()) return -1;
        platform::dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM eventi WHERE ") + dove,
                                                       platform::dao::RecordsetType::Snapshot, valori);
        const int n = rs.IsOpen() ? rs.RecordCount() : -1;
        rs.Close();
        db.Close();
        return n;
    }
    // The sensor items of panel `idx`, sensor `n`, on every map: their sectors.
    static QList<int> SettoriItem(int idx, int n) {
        QList<int> settori;
        for (int m = 1; m <= maps::NumMappe; ++m)
            for (int i = 1; i <= maps::TabMappe[m].NumItem && i < maps::TabMappe[m].Items.size(); ++i) {
                const maps::RecordItemMappa& item = maps::TabMappe[m].Items[i];
                if (item.TipoItem == 9 && item.IdxPeriferica == idx && item.Elemento.Punto == n)
                    settori << item.Settore;
            }
        return settori;
    }
    static int Indice(int codice) { return panels::IndicePeriferica(links::WksLocale.IdWKS, codice); }
    static QStringList PanelliInRicezione() {
        QStringList righe;
        const events::FrmRicezione* f = events::FrmRicezione::Aperta();
        if (!f) return righe;
        const QAbstractItemModel* m = f->ListaPeriferiche()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            righe << m->index(r, 0).data().toString();
        return righe;
    }
};

TEST_F(StazioneAssemblata, SavingAPanelWritesTheChangeRowAndBringsItsMapItemsInLine) {
    Accedi();
    const int idx = Indice(1);
    ASSERT_GT(idx, 0);
    ASSERT_EQ(SettoriItem(idx, 3).size(), 1) << "the demo map shows sensor 3 of the warehouse";
    ASSERT_EQ(SettoriItem(idx, 5), QList<int>{2});

    principale()->EseguiVoce("mnuImpostaPeriferiche");
    panels::FrmLPeriferiche* l = panels::FrmLPeriferiche::Istanza();
    ASSERT_NE(l, nullptr);
    for (int r = 0; r < l->Lista()->count() && l->IndiceScelto() != idx; ++r)
        l->Lista()->setCurrentRow(r);
    ASSERT_EQ(l->IndiceScelto(), idx);
    l->ClickApri();
    panels::FrmImpPeriferiche* f = panels::FrmImpPeriferiche::Istanza();
    ASSERT_NE(f, nullptr);
    QListWidget* sensori = f->ListaSensori();
    for (int r = 0; r < sensori->count(); ++r)
        if (sensori->item(r)->data(Qt::UserRole).toInt() == 3) sensori->setCurrentRow(r);
    f->ClickCancellaSensore();
    panels::PerEdit.Sensori[5].Settore = 1; // what the sensor window writes when it moves the sensor
    f->ClickRegistra();
    QApplication::processEvents();

    EXPECT_EQ(Righe("TipoEvento=31 AND CodPeriferica=1 AND ServId=? AND OperatoreEvento='0001'",
                    {links::WksLocale.IdWKS}),
              1);
    EXPECT_TRUE(SettoriItem(idx, 3).isEmpty()) << "the removed sensor leaves the maps";
    EXPECT_EQ(SettoriItem(idx, 5), QList<int>{1}) << "the moved sensor takes its new sector";
    maps::LoadListaTotaleMappe();
    EXPECT_TRUE(SettoriItem(idx, 3).isEmpty()) << "and the maps were stored so";
    EXPECT_EQ(SettoriItem(idx, 5), QList<int>{1});
}

// A part the panel database refuses (here its sectors) leaves the panel as it was stored: the
// settings window stays open and says so, no change row, no stamp, the list keeps the old panel.
TEST_F(StazioneAssemblata, APanelSaveARefusedPartUndoesStaysOpenAndSaysSo) {
    Accedi();
    const int idx = Indice(1);
    ASSERT_GT(idx, 0);
    const QString prima = panels::ListaPeriferiche[idx].descrizione;
    const QString stamp = panels::ListaPeriferiche[idx].UltimaModifica;
    const int servId = links::WksLocale.IdWKS;
    {
        Database db = Database::Open(core::PathDati +
                                     QStringLiteral("DBQarn%1.mdb").arg(servId, 2, 10, QLatin1Char('0')));
        ASSERT_TRUE(db.IsOpen());
        ASSERT_TRUE(db.Execute("CREATE TRIGGER rifiuta BEFORE UPDATE ON Settori BEGIN SELECT RAISE(ABORT, "
                               "'rifiutato'); END"));
        db.Close();
    }
    principale()->EseguiVoce("mnuImpostaPeriferiche");
    panels::FrmLPeriferiche* l = panels::FrmLPeriferiche::Istanza();
    ASSERT_NE(l, nullptr);
    for (int r = 0; r < l->Lista()->count() && l->IndiceScelto() != idx; ++r)
        l->Lista()->setCurrentRow(r);
    ASSERT_EQ(l->IndiceScelto(), idx);
    l->ClickApri();
    QPointer<panels::FrmImpPeriferiche> f = panels::FrmImpPeriferiche::Istanza();
    ASSERT_NE(f, nullptr);
    auto* descrizione = f->findChild<QLineEdit*>("Descrizione");
    ASSERT_NE(descrizione, nullptr);
    descrizione->setText("Cambiata");
    f->ClickRegistra();
    QApplication::processEvents();

    ASSERT_FALSE(f.isNull());
    EXPECT_TRUE(f->isVisible()) << "the window stays open with the panel as edited";
    EXPECT_EQ(f->RigaMessaggio()->text(), panels::TestoPer(panels::TestoPerifericaNonRegistrata));
    EXPECT_EQ(Righe("TipoEvento=31 AND CodPeriferica=1 AND ServId=?", {servId}), 0);
    EXPECT_EQ(panels::ListaPeriferiche[idx].descrizione, prima);
    EXPECT_EQ(panels::ListaPeriferiche[idx].UltimaModifica, stamp);
    Database db = Database::Open(core::PathDati + "Modifica.mdb", true);
    platform::dao::Recordset rs =
        db.OpenRecordset("SELECT UltimaModifica FROM Periferiche WHERE ServId=? AND codPeriferica=1",
                         platform::dao::RecordsetType::Snapshot, {servId});
    ASSERT_TRUE(rs.IsOpen());
    if (rs.RecordCount() > 0) {
        EXPECT_EQ(rs.Field("UltimaModifica").toString(), stamp) << "no new stamp";
    }
    rs.Close();
    db.Close();
    f->ClickChiudi();
}

// The demo's tape device stops reading: the warehouse alarm still switches the siren relay bound to
// it at once, the tape command waits in the writer (the Tick does not), and fails logged once.
TEST_F(StazioneAssemblata, ATapeDeviceThatStopsReadingHoldsUpNeitherTheTickNorTheRelay) {
    testsupport::PtySordo nastro;
    ASSERT_TRUE(nastro.Ok());
    ASSERT_TRUE(nastro.Riempi());
    platform::Settings::SetValue("serial/COM2", nastro.Percorso());
    Accedi();
    // The demo's simulated relay card, as the station drives it.
    auto* scheda = dynamic_cast<platform::DriverRelaySimulato*>(&platform::driverRelay());
    ASSERT_NE(scheda, nullptr);
    scheda->Chiamate.clear(); // the driver outlives the stations of earlier tests
    const auto sirena = [&] { return scheda->Chiamate.contains("W_48DIO_DO(0,1)"); };
    const int key = panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, 1, 1);
    ASSERT_GT(key, 0);
    QElapsedTimer t;
    t.start();
    panelcomm::EventoAllarme(QString(), key, 12, 3);
    for (int n = 0; n < 10 && !sirena(); ++n)
        principale()->Tick().Fire();
    EXPECT_TRUE(sirena());
    EXPECT_LT(t.elapsed(), platform::SerialPort::AttesaOutputMs / 2) << "nothing waited for the device";
    ASSERT_EQ(actuators::FrmVTCom::InviiInCorso(), 1);

    const auto righe = [&] {
        QFile f(stazione + "dati/corvel.log");
        if (!f.open(QIODevice::ReadOnly)) return qsizetype(0);
        return QString::fromUtf8(f.readAll())
            .split('\n', Qt::SkipEmptyParts)
            .filter(QRegularExpression("\t25\t[^\t]*\t COM 2$"))
            .size();
    };
    platform::Clock::Advance(platform::SerialPort::AttesaOutputMs);
    actuators::FrmVTCom::ProseguiInvii();
    EXPECT_EQ(actuators::FrmVTCom::InviiInCorso(), 0);
    EXPECT_EQ(righe(), 1);
}

TEST_F(StazioneAssemblata, ANewPanelOnTheLineJoinsTheReceptionPanelList) {
    Accedi();
    ASSERT_TRUE(app::RicezioneStazione().ApriFinestraRicezione());
    const QStringList prima = PanelliInRicezione();
    ASSERT_FALSE(prima.isEmpty());
    ASSERT_FALSE(prima.join('|').contains("Garage"));

    // A new panel, then the line assignment puts it on slot 5 of the RVX line.
    panels::RecordPeriferica p;
    panels::clearperiferica(links::WksLocale.IdWKS, 5, p);
    p.descrizione = "Garage";
    p.tipo = 0;
    panels::DimensionaPeriferica(p);
    p.Settori[0].Descrizione = p.descrizione;
    p.Settori[0].Attivo = true;
    ASSERT_TRUE(panels::RegPeriferica(p, true));
    links::RecordSeriale* linea = nullptr;
    for (int i = 1; i <= links::Links.NumSeriali; ++i)
        if (links::Links.Seriali[i].Tipo == "RVX") linea = &links::Links.Seriali[i];
    ASSERT_NE(linea, nullptr);
    ASSERT_GE(linea->NumSlot, 5);
    linea->Slot[5].CodPeriferica = 5;
    EXPECT_EQ(panelcomm::ReLoadListaCentraliOnLine(), -1);

    EXPECT_EQ(PanelliInRicezione().size(), prima.size() + 1);
    EXPECT_TRUE(PanelliInRicezione().join('|').contains("Garage"))
        << PanelliInRicezione().join('|').toStdString();
}

TEST_F(StazioneAssemblata, TheFirstEventsOfTheStartUpWaitForTheLoginWindowWithoutBeeping) {
    // Loaded, the lines open, the start timer not yet run: a login is awaited.
    EXPECT_TRUE(core::AttesaLogin);
    core::FiltriEventi.BeepEv[12] = 1;
    core::FiltriEventi.MessEv[12] = 1;
    const int key = panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, 1, 1);
    ASSERT_GT(key, 0);
    const int beep = dialoghi.NumeroBeep();
    panelcomm::EventoAllarme(QString(), key, 12, 3);
    EXPECT_EQ(dialoghi.NumeroBeep(), beep) << "no beep while the login is awaited";
    EXPECT_EQ(Righe("TipoEvento=12 AND CodPeriferica=1 AND NumZona=3"), 1) << "the event is not lost";

    // The main Tick ends the wait: the next alarm sounds (its sound slot, or the beep).
    principale()->TimerStart().Fire();
    principale()->Tick().Fire();
    EXPECT_FALSE(core::AttesaLogin);
    panelcomm::EventoAllarme(QString(), key, 12, 4);
    EXPECT_TRUE(dialoghi.NumeroBeep() > beep || events::SlotSuonoCorrente > 0) << events::SlotSuonoCorrente;

    // A login that ends a wait confirms it.
    core::AttesaLogin = true;
    ASSERT_EQ(operators::VerificaLogin("0001", password), operators::EsitoLogin::Accettato);
    EXPECT_FALSE(core::AttesaLogin);
    EXPECT_TRUE(core::LoginConfermato);
}

TEST_F(StazioneAssemblata, AnotherMapComingUpClosesEveryPopUpAndIconThirteenLightsForItsEvents) {
    Accedi();
    // A relay card and a tape device of this station, for their pop-ups.
    const int card = ++actuators::NumSchedeRelay;
    actuators::RecordSchedaRelay& s = *actuators::SchedaRelay(card);
    s = {};
    s.IdWks = links::WksLocale.IdWKS;
    s.Tipo = 2;
    s.iddulvo = 1;
    s.NumRelayScheda = actuators::NumRelayTipo(2);
    actuators::ClearRelaysScheda(card);
    actuators::RelayDi(card, 1)->abilitato = true;
    const int tape = ++actuators::NumTape;
    actuators::RecordVideoTape& t = *actuators::Tape(tape);
    t = {};
    t.IdWks = links::WksLocale.IdWKS;
    t.idTape = 1;
    t.Tipo = 1;
    t.NumComandi = actuators::ComandiVideoTape;
    actuators::ClearComandiVideoTape(tape);

    const int key = panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, 1, 1);
    panelcomm::EventoAllarme(QString(), key, 12, 3);
    events::FrmRicezione& r = events::FrmRicezione::Istanza();
    r.Aggiorna();
    ASSERT_GT(events::NumRigheListaEventi(), 0);
    r.ClickDestroEvento(events::NumRigheListaEventi() - 1);
    ASSERT_NE(events::PopupAperto(29), nullptr) << "the right-click element window";
    ASSERT_TRUE(actuators::MostraFrmClickReleDulvo(card, 1, "Siren"));
    ASSERT_TRUE(actuators::MostraFrmClickCmdSeriale(tape, 1, "Record"));
    QApplication::processEvents();
    ASSERT_NE(actuators::FrmClickReleDulvo::Istanza(), nullptr);
    ASSERT_NE(actuators::FrmClickCmdSeriale::Istanza(), nullptr);

    events::serviziRicezione().ChiudiPopup(); // what an event does before it brings up its map
    QApplication::processEvents();
    for (int codice : {13, 26, 27, 29})
        EXPECT_EQ(events::PopupAperto(codice), nullptr) << "pop-up " << codice;
    EXPECT_EQ(actuators::FrmClickReleDulvo::Istanza(), nullptr);
    EXPECT_EQ(actuators::FrmClickCmdSeriale::Istanza(), nullptr);

    // An event whose reception icon is 13 lights Img(13).
    events::CodiciEvento[12].IconaRicezione = 13;
    r.Img(13)->hide();
    r.Aggiorna();
    r.show();
    EXPECT_TRUE(r.Img(13)->isVisibleTo(&r));
}

TEST_F(StazioneAssemblata, TheCardsMapButtonShowsTheMapOfItsPanel) {
    Accedi();
    const int key = panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, 1, 1);
    ASSERT_GT(key, 0);
    events::KeyScheda = key;
    ASSERT_TRUE(events::serviziRicezione().MostraScheda());
    events::frmScheda* c = events::frmScheda::Aperta();
    ASSERT_NE(c, nullptr);
    const int atteso = maps::CercaMappaPeriferica(key);
    ASSERT_NE(atteso, -1);
    QTest::mouseClick(c->Bottone("MappaButton"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(maps::MappaBmpAperta || maps::MappaDwgAperta);
    EXPECT_EQ(maps::IdxMappaAperta, atteso);
}

TEST_F(StazioneAssemblata, TheAnalogListsMapButtonPointsAtTheDetectorAndTheRequestHoldsTheWindows) {
    Accedi();
    principale()->EseguiVoce("mnuVA");
    const int key = panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, 1, 1);
    // A reading of sensor 2 of the warehouse: key, kind 9, number, time and values.
    archive::AggiungiVA(QStringLiteral("%1%2")
                            .arg(key, 3, 10, QLatin1Char('0'))
                            .arg(panelcomm::CodiceElemento(9, 2) + "10:15:0024122026012034060000001"));
    archive::FrmListaVA* l = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<archive::FrmListaVA*>(w)) l = v;
    ASSERT_NE(l, nullptr);
    QPushButton* mappa = l->findChild<QPushButton*>("MappaButton");
    ASSERT_TRUE(mappa->isEnabled());
    EXPECT_FALSE(l->ClickMappa()) << "no row selected";
    l->Aggiorna();
    l->Lista()->selectRow(0);
    EXPECT_TRUE(l->ClickMappa());
    EXPECT_TRUE(maps::MostraValoreAnalogico || maps::MappaBmpAperta || maps::MappaDwgAperta);
    EXPECT_EQ(maps::ElementoValoreAnalogico.Codice, panelcomm::CodiceElemento(9, 2));
    EXPECT_NE(maps::IdxMappaAperta, -1);

    // The request window holds the automatic display and takes its place on the stack.
    EXPECT_TRUE(app::FinestraPrincipaleAttiva);
    auto* richiesta = new archive::FrmVAComandi();
    EXPECT_FALSE(app::FinestraPrincipaleAttiva);
    richiesta->close();
    QApplication::processEvents();
    EXPECT_TRUE(app::FinestraPrincipaleAttiva);
}

TEST_F(StazioneAssemblata, SavedStateIconsReachTheOpenReceptionWindow) {
    Accedi();
    events::FrmRicezione& r = events::FrmRicezione::Istanza();
    const QImage prima = r.Img(5)->pixmap().toImage();
    QImage verde(32, 32, QImage::Format_ARGB32);
    verde.fill(QColor(0, 200, 0));
    ASSERT_TRUE(verde.save(core::PathDati + "map/verde.png"));

    principale()->EseguiVoce("mnuMappaIcone");
    maps::FinestraIcone* f = maps::FinestraIcone::Aperta(maps::TipoIconeStato);
    ASSERT_NE(f, nullptr);
    f->Scelto(5, "verde.png");
    f->ClickImpIcone();
    QApplication::processEvents();
    const QImage dopo = r.Img(5)->pixmap().toImage();
    EXPECT_NE(dopo, prima);
    EXPECT_EQ(dopo.pixelColor(dopo.width() / 2, dopo.height() / 2), QColor(0, 200, 0));
}

// The tool bar as the operator meets it: each button shows the project's drawing of what it opens
// and, under the mouse, the tool tip of its language text, in Italian and after the switch to
// English; the reception window's state icons are the drawings of their states.
TEST_F(StazioneAssemblata, TheToolBarButtonsAndTheReceptionIconsSayWhatTheyAre) {
    Accedi();
    app::frmbase& w = *principale();
    struct Pulsante {
        int posizione;
        const char* disegno;
        int testo;
    };
    const Pulsante pulsanti[] = {{1, "barra-operatori.svg", 93}, {3, "barra-periferiche.svg", 90},
                                 {5, "barra-mappa.svg", 220},    {7, "barra-ricezione.svg", 98},
                                 {9, "barra-archivio.svg", 99},  {13, "barra-telecamere.svg", 574},
                                 {17, "barra-guida.svg", 454},   {19, "barra-password.svg", 100}};
    w.show();
    QApplication::processEvents();
    // the tool tips show whichever station window is active (an event window, the login window)
    EXPECT_TRUE(w.testAttribute(Qt::WA_AlwaysShowToolTips));
    auto tip = [](QToolButton* b) {
        QToolTip::hideText();
        const QPoint centro = b->rect().center();
        QHelpEvent e(QEvent::ToolTip, centro, b->mapToGlobal(centro));
        QApplication::sendEvent(b, &e);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    for (int lingua : {1, 2}) {
        SCOPED_TRACE(lingua);
        if (lingua == 2) {
            QAction* inglese = w.Voce("mnuLingua2");
            ASSERT_NE(inglese, nullptr);
            inglese->trigger();
            QApplication::processEvents();
        }
        for (const Pulsante& p : pulsanti) {
            SCOPED_TRACE(p.disegno);
            QToolButton* b = w.Pulsante(p.posizione);
            ASSERT_NE(b, nullptr);
            const QString testo = platform::TestiLingua::Istanza().Testo(p.testo);
            EXPECT_EQ(b->toolTip(), testo);
            EXPECT_EQ(
                b->icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
                platform::PixmapDisegno(p.disegno, 32).toImage().convertToFormat(QImage::Format_ARGB32));
            if (b->isVisible()) {
                EXPECT_EQ(tip(b), testo);
            }
        }
    }
    EXPECT_EQ(tip(w.Pulsante(7)), "Reception");
    QToolTip::hideText();
    QDir().mkpath(CORVEL_BINARY_DIR "/screenshots");
    EXPECT_TRUE(w.grab(QRect(0, 0, w.width(), 120))
                    .save(CORVEL_BINARY_DIR "/screenshots/StazioneAssemblata_barra.png"));

    // alarm, trouble, tamper, exclusion, armed and a silence on the demo's first panel
    const int key = panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, 1, 1);
    for (const auto& [codice, zona] : {std::pair{12, 3}, {9, 1}, {11, 2}, {10, 4}, {4, 0}, {16, 0}})
        panelcomm::EventoAllarme(QString(), key, codice, zona);
    events::FrmRicezione& r = events::FrmRicezione::Istanza();
    r.Aggiorna();
    r.show();
    QApplication::processEvents();
    int accese = 0;
    for (int n = 0; n <= 13; ++n) {
        if (!r.Img(n)->isVisibleTo(&r)) continue;
        ++accese;
        const QImage img = r.Img(n)->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(img, maps::DisegnoStato(n, img.width()).toImage().convertToFormat(QImage::Format_ARGB32))
            << n;
    }
    EXPECT_GE(accese, 5);
    for (int n : {0, 1, 2, 4, 5, 8})
        EXPECT_TRUE(r.Img(n)->isVisibleTo(&r)) << n;
    EXPECT_TRUE(r.grab().save(CORVEL_BINARY_DIR "/screenshots/StazioneAssemblata_ricezione.png"));
}

// The tape settings window, opened from the menu, shows for "Default" the command drawing its map
// item shows (it was a green square with a "T", the other entries numbered squares), and for every
// sensor type that type's picture.
TEST_F(StazioneAssemblata, TheTapeSettingsWindowShowsTheDrawingOfItsMapItem) {
    Accedi();
    principale()->EseguiVoce("VideoTapeMnu");
    actuators::FrmLVideoTape* lista = actuators::FrmLVideoTape::Istanza();
    ASSERT_NE(lista, nullptr) << "the demo has a tape device";
    ASSERT_GT(lista->ListaVideoTapes()->count(), 0);
    lista->ListaVideoTapes()->setCurrentRow(0);
    lista->ClickApri();
    actuators::FrmImpVideoTape* f = actuators::FrmImpVideoTape::Istanza();
    ASSERT_NE(f, nullptr);
    auto* img = f->findChild<QLabel*>("ImgSens");
    ASSERT_NE(img, nullptr);
    auto argb = [](const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); };
    QComboBox* tipo = f->TipoSensore();
    ASSERT_GT(tipo->count(), 1);
    for (int voce = tipo->count() - 1; voce >= 0; --voce) {
        SCOPED_TRACE(voce);
        tipo->setCurrentIndex(voce);
        const QImage mostrata = argb(img->pixmap());
        ASSERT_FALSE(mostrata.isNull());
        if (voce > 0) {
            const QImage delTipo = maps::ImmagineSensore(voce - 1);
            ASSERT_FALSE(delTipo.isNull());
            EXPECT_EQ(mostrata,
                      argb(QPixmap::fromImage(delTipo.scaled(img->size() - QSize(2, 2), Qt::KeepAspectRatio,
                                                             Qt::SmoothTransformation))));
        }
    }
    const QImage mostrata = argb(img->pixmap());
    EXPECT_EQ(mostrata, argb(maps::DisegnoComando(img->width())));
    EXPECT_EQ(mostrata, argb(maps::Icons().Img[28])) << "what a tape command item shows on the map";
    EXPECT_EQ(mostrata, argb(platform::PixmapDisegno("comando.svg", img->width())));
    // not the old filled square: the corners are clear and the prompt is drawn in green on the screen
    EXPECT_EQ(mostrata.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(mostrata.pixelColor(mostrata.width() - 1, mostrata.height() - 1).alpha(), 0);
    int verdi = 0;
    for (int y = 0; y < mostrata.height(); ++y)
        for (int x = 0; x < mostrata.width(); ++x) {
            const QColor c = mostrata.pixelColor(x, y);
            verdi += c.alpha() == 255 && c.green() > 180 && c.red() < 140 && c.blue() < 140;
        }
    EXPECT_GT(verdi, 10);
    f->show();
    QApplication::processEvents();
    EXPECT_TRUE(f->grab().save(CartellaSchermate() + "StazioneAssemblata_tape.png"));
}

// Only the disarmed code lights the reception window's icon 7 and its green open padlock: the icon's
// hover label and the panel list's title say so in both languages (they said "waiting").
TEST_F(StazioneAssemblata, TheDisarmedIconIsCaptionedDisarmed) {
    Accedi();
    for (int c = 1; c <= events::MaxCodEvento; ++c) {
        if (events::CodiciEvento[c].IconaRicezione == 7) {
            EXPECT_EQ(c, 20) << "lights icon 7";
        }
    }
    const int key = panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, 1, 1);
    panelcomm::EventoAllarme(QString(), key, 20, 0);
    events::FrmRicezione& r = events::FrmRicezione::Istanza();
    r.Aggiorna();
    r.show();
    QApplication::processEvents();
    ASSERT_TRUE(r.Img(7)->isVisibleTo(&r));
    struct Attesi {
        const char* voce;
        const char* stato;
        const char* periferiche;
    };
    for (const Attesi& a : {Attesi{"mnuLingua1", "Disinserito", "Periferiche disinserite"},
                            Attesi{"mnuLingua2", "Disarmed", "Disarmed panels"}}) {
        SCOPED_TRACE(a.voce);
        principale()->Voce(a.voce)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(maps::CaptionEtichetta(maps::ModoIconeStato, 7), a.stato) << "the maps' hover label";
        QEvent sopra(QEvent::Enter); // the pointer on the icon: its hover label
        QApplication::sendEvent(r.Img(7), &sopra);
        EXPECT_TRUE(r.Lbl()->isVisible());
        EXPECT_EQ(r.Lbl()->text(), a.stato);
        r.ClickIcona(7);
        EXPECT_EQ(r.FramePeriferiche()->title(), a.periferiche);
        EXPECT_FALSE(PanelliInRicezione().isEmpty()) << "the disarmed panel is listed";
    }
    principale()->EseguiVoce("mnuMappaIcone");
    maps::FinestraIcone* icone = maps::FinestraIcone::Aperta(maps::TipoIconeStato);
    ASSERT_NE(icone, nullptr);
    EXPECT_TRUE(icone->grab().save(CartellaSchermate() + "StazioneAssemblata_icone_stato.png"));
}

// The map window is meant to fill the screen: with no window manager to maximise it, it takes the
// free area of the screen by itself (it once opened at 200 x 100 in the top left corner), below the
// main window's band of menus, tool bar and warnings, which it leaves uncovered.
TEST_F(StazioneAssemblata, TheMapWindowFillsTheFreeAreaOfTheScreen) {
    Accedi();
    ASSERT_TRUE(maps::IsIndiceMappa(maps::IdxMainMappaLocale));
    principale()->ClickPulsante("d"); // the tool bar's map button
    QApplication::processEvents();
    maps::FinestraMappa* f = maps::FinestraMappaAperta();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    QApplication::processEvents();
    const QRect area = core::AreaFinestre(f);
    EXPECT_LT(f->screen()->availableGeometry().top(), area.top());
    EXPECT_EQ(f->frameGeometry(), area);
    EXPECT_TRUE(f->grab().save(CartellaSchermate() + "StazioneAssemblata_mappa.png"));
}

// An alarm waiting for its acknowledgement stays in front when the operator closes the reception
// window: the main window the station gives the focus back to comes forward, and without a window
// manager nothing else kept the acknowledgement and message windows above it.
TEST_F(StazioneAssemblata, TheAlarmWindowsStayInFrontWhenTheReceptionWindowCloses) {
    Accedi();
    Impilamento pila;
    ASSERT_NO_FATAL_FAILURE(AllarmeFinoAlRiconoscimento());
    events::frmAck* a = events::frmAck::Aperta();
    core::MostraMessaggio(QStringLiteral("Warehouse Ground floor"), QStringLiteral("Allarme zona"), 12);
    app::frmMsg* m = app::frmMsg::Aperta();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(a));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m));

    principale()->EseguiVoce("mnuricezione");
    events::FrmRicezione* r = events::FrmRicezione::Aperta();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(r));
    QApplication::processEvents();
    QTest::mouseClick(r->Bottone("ChiudiButton"), Qt::LeftButton);
    QTest::qWait(50); // what the station does once the click's own code has run
    ASSERT_FALSE(r->isVisible());
    // The focus goes back to the main window, which comes forward (as on a login, or where the
    // display gives the focus to the window under the pointer).
    principale()->DaiFuoco();
    QTest::qWait(50);

    const QRect schermo = a->screen()->availableGeometry();
    for (QWidget* w : std::initializer_list<QWidget*>{a, m}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(schermo.contains(w->frameGeometry()));
        EXPECT_TRUE(pila.Sopra(w, principale())) << "brought forward after the main window";
        if (DisplayVero()) {
            EXPECT_EQ(QApplication::topLevelAt(w->frameGeometry().center()), w) << "nothing covers it";
        }
    }
    if (DisplayVero()) {
        EXPECT_TRUE(
            a->screen()->grabWindow(0).save(CartellaSchermate() + "StazioneAssemblata_ricezione_chiusa.png"));
    }

    // The login window, open when an event brings up the reception window, stays above it.
    ASSERT_TRUE(operators::MostraFrmpassw());
    QWidget* login = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmpassw") && w->isVisible()) login = w;
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(login));
    ASSERT_TRUE(app::RicezioneStazione().MostraRicezione()); // what an event does
    QTest::qWait(50);
    ASSERT_TRUE(r->isVisible());
    EXPECT_TRUE(pila.Sopra(login, r));
    EXPECT_TRUE(pila.Sopra(a, r));
    if (DisplayVero()) {
        EXPECT_EQ(QApplication::topLevelAt(login->frameGeometry().center()), login);
        EXPECT_EQ(QApplication::topLevelAt(a->frameGeometry().center()), a);
        EXPECT_TRUE(
            a->screen()->grabWindow(0).save(CartellaSchermate() + "StazioneAssemblata_login_ricezione.png"));
    }
}

// A window the reception window came over (the archive search, open when an alarm brings the reception
// window up) comes forward again when the operator clicks it, also without a window manager; the
// alarm windows stay above it. A click on the main window buries nothing.
TEST_F(StazioneAssemblata, TheAlarmBringsUpTheReceptionWindowAndAClickBringsTheArchiveSearchBack) {
    Accedi();
    Impilamento pila;
    principale()->EseguiVoce("MnuRicerca");
    QWidget* ricerca = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String("FrmArchivio")) ricerca = w;
    ASSERT_NE(ricerca, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ricerca));
    ASSERT_NO_FATAL_FAILURE(AllarmeFinoAlRiconoscimento());
    events::frmAck* a = events::frmAck::Aperta();
    ASSERT_TRUE(app::RicezioneStazione().MostraRicezione()); // what the alarm does
    events::FrmRicezione* r = events::FrmRicezione::Aperta();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(r));
    QTest::qWait(50);
    ASSERT_TRUE(pila.Sopra(r, ricerca));
    const QRect comune = r->frameGeometry().intersected(ricerca->frameGeometry());
    ASSERT_FALSE(comune.isEmpty()) << "the reception window covers part of the search";
    // A click where the search shows, outside the reception window.
    QPoint dove;
    for (int y = ricerca->frameGeometry().bottom() - 5; y > ricerca->frameGeometry().top() && dove.isNull();
         y -= 10)
        for (int x = ricerca->frameGeometry().left() + 5; x < ricerca->frameGeometry().right(); x += 10) {
            const QPoint p(x, y);
            if (!r->frameGeometry().contains(p) && !a->frameGeometry().contains(p)) {
                dove = p;
                break;
            }
        }
    ASSERT_FALSE(dove.isNull());
    QWidget* sotto = ricerca->childAt(ricerca->mapFromGlobal(dove));
    QTest::mouseClick(sotto ? sotto : ricerca, Qt::LeftButton, {},
                      (sotto ? sotto : ricerca)->mapFromGlobal(dove));
    QTest::qWait(50);
    EXPECT_TRUE(pila.Sopra(ricerca, r)) << "the clicked window comes forward";
    EXPECT_TRUE(pila.Sopra(a, ricerca)) << "the alarm stays in front";
    if (DisplayVero()) {
        EXPECT_EQ(QApplication::topLevelAt(comune.center()), ricerca);
        EXPECT_EQ(QApplication::topLevelAt(a->frameGeometry().center()), a);
        EXPECT_TRUE(
            a->screen()->grabWindow(0).save(CartellaSchermate() + "StazioneAssemblata_clic_ricerca.png"));
    }
    // A click on the main window leaves the others where they are.
    QTest::mouseClick(principale()->PanelOra(), Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_TRUE(pila.Sopra(ricerca, principale()));
    EXPECT_TRUE(pila.Sopra(r, principale()));
}

} // namespace
