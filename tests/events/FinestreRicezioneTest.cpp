// The reception, acknowledgement, data card and per-event settings windows on the delivered
// event code table, in Italian: what they show, that they never take the focus, that the
// acknowledgement window only goes by an acknowledgement; one screenshot each.
#include "app/CicloPrincipale.h"
#include "app/RicezioneStazione.h"
#include "core/SchemiCore.h"
#include "events/AmbienteEventi.h"
#include "events/CodiciEvento.h"
#include "events/ElaborazioneEventi.h"
#include "events/GlobaliEventi.h"
#include "events/ImpostazioniEventi.h"
#include "events/ListeRicezione.h"
#include "events/Ricezione.h"
#include "events/Riconoscimento.h"
#include "events/RigheEventi.h"
#include "events/SchemiEventi.h"
#include "events/ServiziEventi.h"
#include "events/Sirena.h"
#include "events/finestre/FrmEventi.h"
#include "events/finestre/FrmRicezione.h"
#include "events/finestre/ModelloListaEventi.h"
#include "events/finestre/MostraDiscreta.h"
#include "events/finestre/frmAck.h"
#include "events/finestre/frmScheda.h"
#include "panelcomm/Smistamento.h"
#include "platform/Suoni.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace testeventi;

namespace {

// The offscreen platform activates every window it shows; whether a window takes the focus or
// closes a menu is checked on a real display (the CTest entry FinestreRicezione.SuX runs these
// tests under Xvfb).
bool DisplayVero() {
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

QString Cartella() {
    // the run on the X display keeps its pictures apart from the offscreen run's
    const QString d = QStringLiteral(CORVEL_BINARY_DIR "/screenshots/") + (DisplayVero() ? "x/" : "");
    QDir().mkpath(d);
    return d;
}

class FinestreRicezione : public AmbienteEventi {
protected:
    void SetUp() override {
        AmbienteEventi::SetUp();
        const platform::dao::Schema schema = events::SchemiEventi().first();
        ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathDati + schema.FileName, schema));
        events::LoadCodEventi();
        ASSERT_TRUE(platform::TestiLingua::Istanza().SelezionaLingua(1));
        events::ImpostaServiziPescaEvento(nullptr); // the real consumer, no message boxes
        for (int c = 1; c <= core::NumTipiEvento; ++c)
            core::FiltriEventi.MessEv[c] = core::FiltriEventi.BeepEv[c] = false;
        magazzino = Pannello(1, 1);
        auto& p = panels::ListaPeriferiche[magazzino];
        p.descrizione = "Magazzino";
        p.Settori[1].Descrizione = "Piano terra";
        p.Settori[2].Descrizione = "Primo piano";
        p.note = "Chiavi presso il custode, tel. 0123 456789";
        p.NumSensori = 8;
        p.Sensori.resize(9);
        const char* nomi[] = {"",
                              "Porta carico",
                              "Volumetrico PT",
                              "Finestra ufficio",
                              "Porta laterale",
                              "Volumetrico scale",
                              "Volumetrico magazzino",
                              "Botola tetto",
                              "Finestra primo piano"};
        for (int n = 1; n <= 8; ++n) {
            p.Sensori[n].Descrizione = nomi[n];
            p.Sensori[n].NTipo = 1;
            p.Sensori[n].RichiestoAck = true;
            p.Sensori[n].Azione1 = "Chiamare il responsabile";
            p.Sensori[n].Azione2 = "Inviare la pattuglia";
        }
        pt = Key(magazzino, 1);
        pp = Key(magazzino, 2);
        uffici = Key(Pannello(2, 0));
        panels::ListaPeriferiche[panelcomm::ListaCentraliOnLine[uffici].IdxPeriferica].descrizione = "Uffici";
        panelcomm::ListaCentraliOnLine[uffici].Descrizione = "Uffici";
        panelcomm::ListaCentraliOnLine[uffici].DescrizionePeriferica = "Uffici";
        events::AzzeraListeRicezione();
        app::FinestraPrincipaleAttiva = true;
        events::ImpostaServiziRicezione(&app::RicezioneStazione());
    }
    void TearDown() override {
        delete events::frmAck::Aperta();
        delete events::frmScheda::Aperta();
        delete events::FrmRicezione::Aperta();
        AmbienteEventi::TearDown();
    }
    void Eventi() {
        platform::Clock::SetNow(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)));
        events::AttivaEventoPeriferica("", uffici, 4); // armed
        events::AttivaEventoZona("", pt, 12, 3);       // alarm, waits for acknowledgement
        events::AttivaEventoZona("", pp, 11, 7);       // tamper
        events::AttivaEventoZona("", pt, 10, 4);       // excluded
        events::AttivaEventoPeriferica("", pp, 9);     // fault
        events::AttivaEventoZona("", pt, 12, 1);
        events::RipristinaEventoZona(pt, 12, 1); // restored before acknowledgement
        while (events::CodaEventi.Conta() > 0)
            events::PescaEvento();
        events::UpdateShow();
    }
    int magazzino = 0, pt = 0, pp = 0, uffici = 0;
};

// On a real X server the focus can be away for a moment while the server maps a window; what
// counts is that it stays with (or comes back to) the operator's field, not with the new window.
bool FuocoResta(QWidget* fuoco) {
    return QTest::qWaitFor([&] { return QApplication::focusWidget() == fuoco; }, 3000);
}

// The operator's window in the top left corner with the pointer on it: an X server without a
// window manager gives the focus to the window under the pointer, and the event windows come
// up centred, away from it.
void MostraOperatore(QWidget& operatore) {
    operatore.setGeometry(0, 0, 200, 100);
    operatore.show();
    if (DisplayVero()) QCursor::setPos(operatore.mapToGlobal(QPoint(100, 50)));
    operatore.activateWindow();
}

} // namespace

// An event brings the window up without taking the focus from the operator's field; alarms are
// told apart by colour and the restored one waiting for acknowledgement is marked.
TEST_F(FinestreRicezione, ReceptionWindowWithEventsInItalian) {
    QWidget operatore;
    auto* campo = new QLineEdit(&operatore);
    MostraOperatore(operatore);
    campo->setFocus();
    QApplication::processEvents();
    QMenu menu(&operatore);
    menu.addAction("Voce");
    menu.popup(operatore.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QWidget* fuoco = QApplication::focusWidget();
    core::FiltriEventi.AttivaEv[12] = 1;
    Eventi();
    QApplication::processEvents();
    if (DisplayVero()) {
        EXPECT_TRUE(menu.isVisible()); // an event closes no menu: the window waits for it
        EXPECT_TRUE(FuocoResta(fuoco));
    }
    menu.hide();
    events::MostraFinestreInAttesa();
    events::FrmRicezione* f = events::FrmRicezione::Aperta();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    if (DisplayVero()) {
        EXPECT_TRUE(FuocoResta(fuoco));
    }
    EXPECT_TRUE(app::RicezioneVisibile);
    const QAbstractItemModel* m = f->ListaEventi()->model();
    ASSERT_EQ(m->rowCount(), events::NumRigheListaEventi());
    int allarmi = 0, ripristinati = 0;
    for (int i = 0; i < m->rowCount(); ++i) {
        const QString t = m->index(i, 0).data().toString();
        if (t.contains("Allarme zona") && !t.contains("ripristinato")) {
            ++allarmi;
            EXPECT_EQ(m->index(i, 0).data(Qt::BackgroundRole).value<QColor>(),
                      events::ColoreClasse(events::ClasseEvento::Allarme));
        }
        if (t.contains("(ripristinato)")) ++ripristinati;
    }
    EXPECT_EQ(allarmi, 1);
    EXPECT_EQ(ripristinati, 1);
    EXPECT_EQ(f->windowTitle(), "Ricezione");
    EXPECT_TRUE(f->Img(0)->isVisibleTo(f)); // the alarm's icon
    f->ClickEvento(1);
    EXPECT_EQ(events::RigaSelezionata(), 1);
    f->ClickIcona(13);
    EXPECT_EQ(f->FramePeriferiche()->title(), "Tutte le periferiche");
    f->resize(1000, 460);
    QApplication::processEvents();
    EXPECT_TRUE(f->grab().save(Cartella() + "FrmRicezione_it.png"));
    // the language and the layout of the main window's settings reach it
    EXPECT_EQ(core::vistaRicezione(), f);
    ASSERT_TRUE(platform::TestiLingua::Istanza().SelezionaLingua(2));
    core::vistaRicezione()->RefreshLingua();
    EXPECT_EQ(f->windowTitle(), "Reception");
    EXPECT_EQ(f->FramePeriferiche()->title(), "All panels");
    core::LayoutRicezionePeriferiche();
    f->layout()->activate();
    EXPECT_LT(f->FramePeriferiche()->geometry().bottom(), f->ListaEventi()->parentWidget()->geometry().top());
}

TEST_F(FinestreRicezione, TheAcknowledgementWindowGoesOnlyByAnAcknowledgement) {
    DatabaseEventi();
    Eventi();
    ASSERT_GE(events::CodaAck.Conta(), 2);
    QWidget operatore;
    auto* campo = new QLineEdit(&operatore);
    MostraOperatore(operatore);
    campo->setFocus();
    QApplication::processEvents();
    // On a busy X server the operator's window may take a moment to get the focus.
    if (DisplayVero()) {
        ASSERT_TRUE(FuocoResta(campo));
    }
    QWidget* fuoco = QApplication::focusWidget();
    EXPECT_TRUE(events::MostraFrmAck());
    QApplication::processEvents();
    if (DisplayVero()) {
        EXPECT_TRUE(FuocoResta(fuoco)); // the operator keeps typing there
    }
    events::frmAck* a = events::frmAck::Aperta();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(events::AckAperta);
    EXPECT_FALSE(a->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(a->Label(1)->text(), "Magazzino Piano terra");
    EXPECT_EQ(a->Label(3)->text(), "Chiamare il responsabile");
    EXPECT_TRUE(a->IconeAck()->isVisibleTo(a));
    EXPECT_EQ(a->AckCommand()->text(), "Riconosci");
    QApplication::processEvents();
    EXPECT_TRUE(a->grab().save(Cartella() + "frmAck_it.png"));
    a->TickHiTime1(); // brought to the front, not given the focus
    QApplication::processEvents();
    if (DisplayVero()) {
        EXPECT_TRUE(FuocoResta(fuoco));
    }
    EXPECT_FALSE(a->close()); // the window system cannot take the alarm away
    EXPECT_EQ(events::frmAck::Aperta(), a);
    ASSERT_EQ(events::CodaAck.Conta(), 1);          // zone 1's alarm waits behind zone 3's
    platform::Clock::Advance(events::GuardiaAckMs); // the operator has seen the alarm
    a->ClickAck();
    QApplication::processEvents();
    // The next alarm comes up in the same window, which stays where it was.
    EXPECT_TRUE(events::AckAperta);
    EXPECT_EQ(events::frmAck::Aperta(), a);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(events::CodaAck.Conta(), 0);
    EXPECT_EQ(events::RecordAck().CodiceElemento, "0900001");
    // the active alarm stays listed, no longer waiting; the restored one leaves with its own
    auto riga = [](const char* elemento) -> const events::RigaListaEventi* {
        for (int i = 0; i < events::NumRigheListaEventi(); ++i)
            if (events::RigaLista(i)->Codice == 12 && events::RigaLista(i)->CodiceElemento == elemento)
                return events::RigaLista(i);
        return nullptr;
    };
    ASSERT_NE(riga("0900003"), nullptr);
    EXPECT_FALSE(riga("0900003")->AttesaAck);
    ASSERT_NE(riga("0900001"), nullptr);
    platform::Clock::Advance(events::GuardiaAckMs);
    a->ClickAck();
    QApplication::processEvents();
    EXPECT_EQ(riga("0900001"), nullptr);
    // None waits: the window goes.
    EXPECT_FALSE(events::AckAperta);
    EXPECT_EQ(events::frmAck::Aperta(), nullptr);
}

TEST_F(FinestreRicezione, TheDataCardListsItsKeysEventsNewestFirst) {
    Eventi();
    events::KeyRicezione = pt;
    ASSERT_TRUE(events::SchedaButton());
    events::frmScheda* s = events::frmScheda::Aperta();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(events::SchedaAperta);
    EXPECT_EQ(s->LabelDescr()->text(), "Magazzino Piano terra");
    const QAbstractItemModel* m = s->ListaEventiScheda()->model();
    ASSERT_EQ(m->rowCount(), int(events::CaricaEventiScheda(pt).size()));
    EXPECT_TRUE(m->index(0, 0).data().toString().contains("Allarme zona"));
    EXPECT_TRUE(s->Img(0)->isVisibleTo(s));
    s->resize(620, 380);
    QApplication::processEvents();
    EXPECT_TRUE(s->grab().save(Cartella() + "frmScheda_it.png"));
    events::frmScheda::ChiudiSchedaAttiva();
    QApplication::processEvents();
    EXPECT_FALSE(events::SchedaAperta);
}

TEST_F(FinestreRicezione, TheSettingsWindowWritesEverySelectedCodeOnSave) {
    ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathBase + "cfg.MDB", [] {
        for (const platform::dao::Schema& s : core::SchemiCore())
            if (s.FileName == "cfg.MDB") return s;
        return platform::dao::Schema();
    }()));
    events::FrmEventi f;
    QListWidget* l = f.ListEV();
    ASSERT_GT(l->count(), 2);
    l->clearSelection();
    l->item(0)->setSelected(true);
    l->item(1)->setSelected(true);
    const QVector<int> sel = f.Selezionati();
    ASSERT_EQ(sel.size(), 2);
    EXPECT_TRUE(f.FrmCfg()->title().isEmpty());
    f.Casella("StampEv")->setChecked(true);
    f.AttEv(2)->setChecked(true);
    for (int c : sel)
        EXPECT_FALSE(core::FiltriEventi.AttivaEv[c] == 2 && !core::FiltriEventi.StampaEv[c]);
    f.resize(680, 440);
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(Cartella() + "FrmEventi_it.png"));
    f.ClickImposta();
    for (int c : sel) {
        EXPECT_TRUE(core::FiltriEventi.StampaEv[c]);
        EXPECT_EQ(core::FiltriEventi.AttivaEv[c], 2);
    }
}

namespace {
class LettoreMuto : public platform::LettoreSuoni {
public:
    bool Apri(const QString& f) override {
        aperti << QFileInfo(f).fileName();
        return true;
    }
    void Suona() override { ++suonati; }
    void Ferma() override {}
    bool InRiproduzione() const override { return false; }
    QStringList aperti;
    int suonati = 0;
};
} // namespace

// From the decoders' entry to the acknowledgement row: the alarm is listed, sounds, the main
// Tick opens the acknowledgement window, the button writes the row, the restore takes it away.
TEST_F(FinestreRicezione, AnAlarmSoundsWaitsForAcknowledgementAndLeavesWithItsRestore) {
    DatabaseEventi();
    LettoreMuto lettore;
    platform::ImpostaLettoreSuoni(&lettore);
    core::FileSuono[1] = dir.Path() + "allarme.wav";
    core::FiltriEventi.BeepEv[12] = true;
    core::FiltriEventi.SuonoEv[12] = 1;
    core::FiltriEventi.AttivaEv[12] = 1;
    panelcomm::EventoAllarme("22:05:09"
                             "16072004",
                             pt, 12, 2);
    ASSERT_EQ(events::NumRigheListaEventi(), 1);
    EXPECT_TRUE(events::ListaEventiRicezione()[0].AttesaAck);
    EXPECT_EQ(lettore.aperti, QStringList{"allarme.wav"});
    EXPECT_EQ(lettore.suonati, 1);
    ASSERT_NE(events::FrmRicezione::Aperta(), nullptr);
    app::TickPrincipale();
    events::frmAck* a = events::frmAck::Aperta();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->Label(2)->text().endsWith("Allarme zona 2")) << a->Label(2)->text().toStdString();
    platform::Clock::Advance(events::GuardiaAckMs);
    a->ClickAck();
    QApplication::processEvents();
    events::ConsolidaRigheEventi();
    bool ack = false;
    for (const Riga& r : Righe())
        ack = ack || (r.TipoEvento == 38 && r.NumZona == 2);
    EXPECT_TRUE(ack);
    ASSERT_EQ(events::NumRigheListaEventi(), 1); // acknowledged, still active
    panelcomm::EventoRipristino("22:07:00"
                                "16072004",
                                pt, 12, 2);
    EXPECT_EQ(events::NumRigheListaEventi(), 0);
    events::TacitaAllarme();
}

// An alarm whose sound is the beep beeps once; the main Tick repeats it every tenth tick.
TEST_F(FinestreRicezione, AnAlarmWithTheBeepForSoundBeepsOnce) {
    DatabaseEventi();
    core::FiltriEventi.BeepEv[12] = true;
    core::FiltriEventi.SuonoEv[12] = 0;
    panelcomm::EventoAllarme("22:05:09"
                             "16072004",
                             pt, 12, 2);
    ASSERT_EQ(events::NumRigheListaEventi(), 1);
    EXPECT_EQ(dialoghi.NumeroBeep(), 1);
    EXPECT_TRUE(events::SirenaAttiva);
    events::TacitaAllarme();
}
