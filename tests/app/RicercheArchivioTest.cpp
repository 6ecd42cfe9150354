// The archive searches and the analog-value request as the operator uses them from the menu of the assembled
// station: the report search says next to the field which date does not read, its empty result's box stands
// over it, its listing shows the event line whole, and the listing takes its place on the window
// stack while it is open.
#include "AvvioFixture.h"

#include "app/StackFinestre.h"
#include "app/finestre/frmbase.h"
#include "archive/Verbali.h"
#include "archive/finestre/FrmArchivio.h"
#include "archive/finestre/FrmElenco.h"
#include "archive/finestre/FrmListaVA.h"
#include "archive/finestre/FrmVAComandi.h"
#include "archive/finestre/FrmVerbale.h"
#include "core/GlobaliCore.h"
#include "core/finestre/Finestre.h"
#include "events/DbEventi.h"
#include "panelcomm/CentraliOnLine.h"
#include "panels/GlobaliPeriferiche.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/LanguageTexts.h"
#include "platform/finestre/DialoghiWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <memory>

using namespace testavvio;

namespace {

// Builds the full path of a PNG in the screenshots folder of the build directory:
// "FrmElenco_verbali" gives ".../screenshots/FrmElenco_verbali.png". The folder is created first
// because saving a pixmap does not create missing directories; the save would return false and the
// expectations around it would fail.
QString Schermata(const QString& nome) {
    const QString d = QStringLiteral(CORVEL_BINARY_DIR "/screenshots/");
    QDir().mkpath(d);
    return d + nome + ".png";
}

// Finds an open window by its type among the top-level widgets. Hidden windows do not count, so
// null means that none is on screen, even if a closed one still exists as an object. With several
// visible ones of the same type the last in Qt's list is returned.
template <class W> W* Aperta() {
    W* f = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<W*>(t); a && a->isVisible()) f = a;
    return f;
}

class RicercheArchivio : public AvvioTest {
protected:
    void SetUp() override {
        AvvioTest::SetUp();
        core::ImpostaVistaPrincipale(nullptr); // the window registers itself
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        // The expectations below spell out the messages in English, so they hold only with this
        // language selected.
        platform::TestiLingua::Istanza().SelezionaLingua(2);
        // The clock is fixed so that "today" in the searches is 14 March 2026; the event row
        // inserted further down carries the same date.
        platform::Clock::SetNow(QDateTime(QDate(2026, 3, 14), QTime(16, 36, 24)));
        CreaEqarn();
        // False is the good outcome of this call, hence the ASSERT_FALSE; it comes before the main
        // window is built.
        ASSERT_FALSE(events::ApriDbEventi());
        w = std::make_unique<app::frmbase>(false);
        w->show();
    }
    void TearDown() override {
        // Whatever a test left open is closed while the main window still exists, and the pending
        // events run before it is destroyed. The main window itself is left out of the loop
        // because the unique_ptr owns it.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t != w.get() && t->isVisible()) t->close();
        QApplication::processEvents();
        w.reset();
        AvvioTest::TearDown();
    }
    // Opens the report search through its menu entry, then lets the pending events run before
    // looking for the visible window. Returns null if it did not open, so callers assert on the
    // result first.
    archive::FrmVerbale* ApriVerbali() {
        w->EseguiVoce("MnuVerbali");
        QApplication::processEvents();
        return Aperta<archive::FrmVerbale>();
    }
    // Tells whether a window code is anywhere on the stack, not just on top. Positions run from 1
    // up to and including the count.
    static bool InPila(int codice) {
        for (int i = 1; i <= app::NumeroFinestreStack(); ++i)
            if (app::CodiceFinestraStack(i) == codice) return true;
        return false;
    }
    std::unique_ptr<app::frmbase> w;
};

TEST_F(RicercheArchivio, TheReportSearchSaysNextToTheFieldWhichDateDoesNotRead) {
    archive::FrmVerbale* f = ApriVerbali();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->Motivo->isVisibleTo(f));
    // The position is taken in the window's own coordinates before the message appears, to be
    // compared with the one after it.
    const QPoint primaDi = f->LPeriferiche->mapTo(f, QPoint(0, 0));
    // The text has the shape of a date, but February has no 31st day. QLineEdit does not emit
    // editingFinished on setText, so the test emits it to stand for the operator leaving the
    // field.
    f->Dal->setText("31/02/26");
    emit f->Dal->editingFinished();
    EXPECT_FALSE(f->RicercaArchivio->isEnabled());
    ASSERT_TRUE(f->Motivo->isVisibleTo(f));
    EXPECT_EQ(f->Motivo->text(), "Not a valid date or time: 31/02/26");
    // Under the date and time fields, inside the criteria frame; nothing moved to make room.
    const QRect motivo(f->Motivo->mapTo(f, QPoint(0, 0)), f->Motivo->size());
    // Mapping the point (0, height) of the field gives its bottom edge, and the message has to
    // start below that.
    EXPECT_GT(motivo.top(), f->Alle->mapTo(f, QPoint(0, f->Alle->height())).y());
    EXPECT_EQ(f->LPeriferiche->mapTo(f, QPoint(0, 0)), primaDi);
    EXPECT_TRUE(f->grab().save(Schermata("FrmVerbale_data_sbagliata")));
    // Mended while typing: the mark and the line go at once.
    f->Dal->setText("14/03/26");
    // setText does not emit textEdited either. Only this signal is sent, without editingFinished,
    // so the correction has to be noticed before the field is left.
    emit f->Dal->textEdited(f->Dal->text());
    EXPECT_FALSE(f->Motivo->isVisibleTo(f));
    EXPECT_TRUE(f->RicercaArchivio->isEnabled());
}

TEST_F(RicercheArchivio, TheReportListingShowsTheEventLineWholeAndStandsOnTheWindowStack) {
    const QString evento = "16:30 Allarme zona 14 Magazzino nord, porta del carico";
    ASSERT_TRUE(archive::SalvaVerbale(1, 2, "Magazzino nord - Uffici", evento, "Finestra chiusa.", "0042"));
    core::ColonneStampa = {1, 1, 1, 1, 0}; // the station's print layout: every column
    core::PosColonneStampa = {20, 11, 14, 11};
    archive::FrmVerbale* f = ApriVerbali();
    ASSERT_NE(f, nullptr);
    // With both boxes ticked the search is not tied to a day or an hour, so the saved report is
    // found whatever moment it carries.
    f->DataTutte->setChecked(true);
    f->OraTutte->setChecked(true);
    f->RicercaArchivio->click();
    archive::FrmElenco* elenco = f->Elenco();
    ASSERT_NE(elenco, nullptr);
    // Exactly one row is required before the next line reads row 0, which would not exist in an
    // empty listing.
    ASSERT_EQ(elenco->Righe().size(), 1);
    EXPECT_TRUE(elenco->Righe()[0].contains(evento)) << "[" << elenco->Righe()[0].toStdString() << "]";
    // The last position is the top of the stack; 19 is the code of the listing window.
    EXPECT_EQ(app::CodiceFinestraStack(app::NumeroFinestreStack()), 19);
    elenco->resize(900, 400);
    EXPECT_TRUE(elenco->grab().save(Schermata("FrmElenco_verbali")));
    elenco->close();
    QApplication::processEvents();
    EXPECT_FALSE(InPila(19)) << "closing the listing takes its code off the stack";
}

TEST_F(RicercheArchivio, TheArchiveListingStandsOnTheWindowStackWhileItIsOpen) {
    w->EseguiVoce("MnuRicerca");
    QApplication::processEvents();
    archive::FrmArchivio* f = Aperta<archive::FrmArchivio>();
    ASSERT_NE(f, nullptr);
    // Checked before the search, so that finding code 19 later can only come from the listing it
    // opens.
    EXPECT_FALSE(InPila(19));
    {
        // The row is written through a connection of its own, closed before the search starts. The
        // date is bound to the placeholder as a QDate instead of being written into the SQL text.
        auto db = platform::dao::Database::Open(Eqarn());
        ASSERT_TRUE(db.Execute("INSERT INTO eventi (CodPeriferica, ServId, NumSettore, TipoEvento, NumZona, "
                               "oraEvento, dataEvento, stato, EvAck, OperatoreEvento, Jolly) "
                               "VALUES (1, 1, 0, 12, 3, '16:30:00', ?, 1, 0, '0000', '')",
                               {QDate(2026, 3, 14)}))
            << db.LastError().Description.toStdString();
        db.Close();
    }
    f->DataTutte->setChecked(true);
    f->OraTutte->setChecked(true);
    f->ClickRicerca();
    archive::FrmElenco* elenco = f->Elenco();
    ASSERT_NE(elenco, nullptr);
    EXPECT_EQ(elenco->Righe().size(), 1);
    EXPECT_EQ(app::CodiceFinestraStack(app::NumeroFinestreStack()), 19);
    elenco->close();
    QApplication::processEvents();
    EXPECT_FALSE(InPila(19));
}

// The box the operator gets for an empty result stands over the search window, wherever the
// station's other windows are.
TEST_F(RicercheArchivio, TheNoDataBoxStandsOverTheReportSearch) {
    archive::FrmVerbale* f = ApriVerbali();
    ASSERT_NE(f, nullptr);
    const QRect schermo = f->screen()->availableGeometry();
    // The window is pushed to the right edge, away from the middle of the screen, so that a box
    // centred on the screen can be told from one centred on the window. With a right edge at 1919
    // and a window 800 wide, x becomes 1919 - 800 - 40 = 1079.
    f->move(schermo.right() - f->frameGeometry().width() - 40, schermo.top() + 60);
    QApplication::processEvents();
    platform::DialoghiWidget widget;
    // The dialogs go through a local object, so the pointer is set back to null right after the
    // click, before an assertion could leave the function early.
    platform::ImpostaDialoghi(&widget);
    QRect box;
    QString testo;
    // Scheduled before the click because the modal box keeps the click from returning. The timer
    // fires inside the box's own event loop, notes its position and text, and accepts it, which
    // lets the click finish.
    QTimer::singleShot(0, [&] {
        if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box = m->frameGeometry();
            testo = m->text();
            m->accept();
        }
    });
    f->RicercaArchivio->click(); // today, this minute: no report
    platform::ImpostaDialoghi(nullptr);
    EXPECT_EQ(testo, platform::TestiLingua::Istanza().Testo(13));
    // If no box came up the rectangle is still empty, and the position checks would mean nothing.
    ASSERT_FALSE(box.isEmpty());
    // Only the centre has to lie over the search window, since a box may be wider than its owner;
    // the whole box must still fit in the usable screen area.
    EXPECT_TRUE(f->frameGeometry().contains(box.center()))
        << box.x() << "," << box.y() << " over " << f->frameGeometry().x() << "," << f->frameGeometry().y();
    EXPECT_TRUE(schermo.contains(box));
    EXPECT_EQ(f->Elenco(), nullptr);
}

// The analog-value request says what it did, in the list window's button line, and its window
// stands over the list that opened it.
TEST_F(RicercheArchivio, TheAnalogValueRequestSaysWhatItDidAndStandsOverItsList) {
    w->EseguiVoce("mnuVA");
    QApplication::processEvents();
    archive::FrmListaVA* l = Aperta<archive::FrmListaVA>();
    ASSERT_NE(l, nullptr);
    QPushButton* va = l->findChild<QPushButton*>("VAButton");
    ASSERT_NE(va, nullptr);
    // Noted before the message line has any text, to prove later that showing it does not push the
    // button.
    const QPoint posto = va->mapTo(l, QPoint(0, 0));
    va->click();
    QApplication::processEvents();
    // No panel has been set up yet, so the request opens no window and explains itself in the list
    // instead.
    EXPECT_EQ(Aperta<archive::FrmVAComandi>(), nullptr);
    EXPECT_EQ(l->Esito()->text(), "No panel on line reports analog values.");
    EXPECT_EQ(va->mapTo(l, QPoint(0, 0)), posto) << "the message takes its own place";
    EXPECT_TRUE(l->grab().save(Schermata("FrmListaVA_nessuna_centrale")));

    // A zone-list panel on line: its zones are listed and the chosen ones asked.
    panels::ListaPeriferiche.resize(2);
    // These lists are used from index 1: one panel needs two elements, and element 0 stays unused.
    // The same goes for the zones and for the panels on line below.
    panels::NumPeriferiche = 1;
    panels::RecordPeriferica& p = panels::ListaPeriferiche[1];
    p.ServId = 1;
    p.CodPeriferica = 1;
    p.tipo = 11;
    p.OnLine = true;
    // Every slot is first set to -1, then only slot 0 gets a value.
    p.KeySettore.fill(-1);
    p.KeySettore[0] = 1;
    p.NumZone = 1;
    p.Zone.resize(2);
    p.Zone[1].NumZona = 1;
    p.Zone[1].IdxZona = 1;
    p.Zone[1].Descrizione = "Ingresso";
    panelcomm::ListaCentraliOnLine.resize(2);
    panelcomm::NumCentraliOnLine = 1;
    // This index ties the on-line entry to element 1 of ListaPeriferiche, filled in above; ServId
    // and CodPeriferica agree in both.
    panelcomm::ListaCentraliOnLine[1].IdxPeriferica = 1;
    panelcomm::ListaCentraliOnLine[1].ServId = 1;
    panelcomm::ListaCentraliOnLine[1].CodPeriferica = 1;
    panelcomm::ListaCentraliOnLine[1].Descrizione = "Magazzino";
    va->click();
    QApplication::processEvents();
    archive::FrmVAComandi* r = Aperta<archive::FrmVAComandi>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->parentWidget(), l) << "owned by the list: it never drops behind the main window";
    EXPECT_EQ(app::CodiceFinestraStack(app::NumeroFinestreStack()), 32);
    // The refusal from the first click must be gone once a request succeeds in opening its window.
    EXPECT_TRUE(l->Esito()->text().isEmpty());
    // The single zone gives two rows, and the test selects the second, index 1.
    ASSERT_EQ(r->ListaZoneVA->count(), 2);
    r->ListaZoneVA->item(1)->setSelected(true);
    r->VAButton->click();
    QApplication::processEvents();
    EXPECT_EQ(Aperta<archive::FrmVAComandi>(), nullptr);
    // The request window closes itself after asking, so the outcome is read in the list, with the
    // description given to the on-line entry.
    EXPECT_EQ(l->Esito()->text(), "Values asked of Magazzino.");
}

} // namespace
