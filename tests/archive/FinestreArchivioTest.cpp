// The archive's windows on realistic data, one screenshot each, and what they do with the logic.
#include "AmbienteArchivio.h"

#include "app/finestre/frmbase.h"
#include "archive/GlobaliArchivio.h"
#include "archive/ListaValoriAnalogici.h"
#include "archive/ServiziArchivio.h"
#include "archive/Verbali.h"
#include "archive/finestre/ArchAuto.h"
#include "archive/finestre/FrmArchivio.h"
#include "archive/finestre/FrmElenco.h"
#include "archive/finestre/FrmListaVA.h"
#include "archive/finestre/FrmVAComandi.h"
#include "archive/finestre/FrmVerbale.h"
#include "archive/finestre/frmReport.h"
#include "archive/finestre/frmVA.h"
#include "core/BufferTesti.h"
#include "events/CodeComandi.h"
#include "events/GlobaliEventi.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "panelcomm/CentraliOnLine.h"
#include "platform/LanguageTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace testarchivio;

namespace {

// QDir::mkpath also succeeds when the folder is already there, so each test can call this in any
// order. QPixmap::save makes no folders, and the tests expect it to return true, so without this
// step the first run in a new build folder would fail.
QString Schermata(const QString& nome) {
    const QString d = QStringLiteral(CORVEL_BINARY_DIR "/screenshots/");
    QDir().mkpath(d);
    return d + nome + ".png";
}

// Fixture for the window tests: on top of the base environment it adds one named sector on panel 2
// and the list of on-line panels. These are global lists, so a window finds them when it is built;
// the data must be in place before the constructor runs.
class FinestreArchivio : public AmbienteArchivio {
protected:
    void SetUp() override {
        AmbienteArchivio::SetUp();
        // The windows take dates as typed text such as 31/03/2026. Fixing the default locale keeps
        // day and month in that order on a machine set to another country; TearDown puts the
        // system locale back.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        events::MaxTipoEvento = 125;
        for (int c : {12, 21, 38})
            events::CodiciEvento[c].NumLang = 0;
        panels::ListaPeriferiche[2].descrizione = "Magazzino nord";
        panels::ListaPeriferiche[2].Settori[1].Attivo = true;
        panels::ListaPeriferiche[2].Settori[1].Descrizione = "Uffici";
        // Entries count from 1, so two panels need three places and element 0 is not filled.
        // NumCentraliOnLine holds the number of entries, one less than the size.
        panelcomm::ListaCentraliOnLine.resize(3);
        panelcomm::NumCentraliOnLine = 2;
        for (int k = 1; k <= 2; ++k) {
            panelcomm::ListaCentraliOnLine[k].IdxPeriferica = k;
            panelcomm::ListaCentraliOnLine[k].DescrizionePeriferica = panels::ListaPeriferiche[k].descrizione;
            panelcomm::ListaCentraliOnLine[k].Descrizione = panels::ListaPeriferiche[k].descrizione;
        }
    }
    void TearDown() override {
        // A deleteLater posted outside a running event loop waits until this event type is sent by
        // name. It comes before the base TearDown, so the windows are destroyed while the
        // environment they use is still standing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the windows the test closed
        QLocale::setDefault(QLocale::system());
        AmbienteArchivio::TearDown();
    }
    // Builds n rows of one day, each 97 seconds earlier than the one before: 23:59:00, 23:57:23
    // and so on. QTime::addSecs wraps at midnight, so beyond 890 steps the times start again from
    // the evening and no longer fall steadily. The panel alternates between 1 and 2, which gives
    // each of them half of an even n.
    static QVector<Evento> Eventi(int n) {
        QVector<Evento> v;
        for (int i = 0; i < n; ++i)
            v << Evento{QDate(2026, 3, 31),
                        QTime(23, 59).addSecs(-i * 97).toString("hh:mm:ss"),
                        1,
                        1 + i % 2,
                        0,
                        1 + i % 9,
                        i % 3 == 0 ? 21 : 12,
                        1,
                        i % 4 ? "0000" : "0042"};
        return v;
    }
};

} // namespace

TEST_F(FinestreArchivio, FrmArchivioSearchesAPanelAndADayAndListsIt) {
    Database("eqarn.mdb", Eventi(120));
    // Created with new because the window destroys itself when it is closed; the QPointer turns
    // null at that moment and lets the test see it without touching freed memory.
    auto* w = new archive::FrmArchivio();
    QPointer<archive::FrmArchivio> guardia(w);
    w->resize(820, 560);
    EXPECT_EQ(w->LEventi->count(), 3);      // the archived codes
    EXPECT_EQ(w->LPeriferiche->count(), 3); // two panels and one sector
    w->OraTutte->setChecked(true);
    w->DataTutte->setChecked(false);
    w->Dal->setText("31/03/2026");
    w->Al->setText("31/03/2026");
    w->ClienteTutti->setChecked(false);
    w->LPeriferiche->setCurrentRow(0);
    // The criteria above are set directly on the widgets; this call judges them again, and the
    // search button's state is read only after it.
    w->AggiornaRicerca();
    EXPECT_TRUE(w->RicercaArchivio->isEnabled());
    EXPECT_TRUE(w->grab().save(Schermata("FrmArchivio")));
    w->ClickRicerca();
    // An assertion, since the list is used right below. On failure the dialogs caught and the log
    // tell why the search opened nothing.
    ASSERT_NE(w->Elenco(), nullptr) << dialoghi.Messaggi().join("|").toStdString() << Log().toStdString();
    archive::FrmElenco* e = w->Elenco();
    e->resize(820, 900);
    // Of the 120 rows, those with an even i belong to panel 1, so 60 match: a full page of 50 here
    // and 10 on the next one.
    EXPECT_EQ(e->Righe().size(), 50);
    // isVisibleTo asks whether the button would show if its window did, so the answer does not
    // depend on the window being on screen.
    EXPECT_TRUE(e->Avanti()->isVisibleTo(e));
    EXPECT_FALSE(e->Indietro()->isVisibleTo(e));
    EXPECT_TRUE(e->Righe()[0].startsWith("23:59:00 31/03/26 Pannello 1"));
    EXPECT_TRUE(e->grab().save(Schermata("FrmElenco")));
    e->ClickAvanti();
    EXPECT_EQ(e->Righe().size(), 10); // 60 rows of panel 1
    EXPECT_TRUE(e->Indietro()->isVisibleTo(e));
    e->ClickChiudi(); // closes the search too
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guardia.isNull());
    // The result is global and outlives the windows, so closing them has to close it as well.
    EXPECT_FALSE(archive::RisultatoArchivio.IsOpen());
}

// An archive without indexes, larger than a result found whole: the first page is listed at once
// and complete, newest first, and the search leaves the file as it was (no index made under the
// operator's click).
TEST_F(FinestreArchivio, FrmArchivioListsAnArchiveWithoutIndexesAndLeavesItAsItIs) {
    // Going over RigheElencoNoto makes the search read the result a page at a time; at a smaller
    // count the rows would be found whole on opening and this path would not be tried.
    QVector<Evento> righe = Eventi(archive::RigheElencoNoto + 500);
    righe.prepend(Evento{QDate(2026, 4, 1), "08:00:00"}); // the newest, first in no stored order
    Database("01012026.mdb", righe);
    // The bytes are taken before the window exists, so a write by its constructor, by the change
    // of archive or by the search would show in the comparison at the end. The file is closed
    // again when the lambda returns.
    const QByteArray prima = [this] {
        QFile f(Dati("01012026.mdb"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    auto* w = new archive::FrmArchivio();
    QPointer<archive::FrmArchivio> guardia(w);
    ASSERT_TRUE(archive::CambiaArchivio(Dati("01012026.mdb"))); // as the archive picker chooses it
    w->DataTutte->setChecked(true);
    w->OraTutte->setChecked(true);
    w->AggiornaRicerca();
    ASSERT_TRUE(w->RicercaArchivio->isEnabled());
    w->ClickRicerca();
    ASSERT_NE(w->Elenco(), nullptr) << dialoghi.Messaggi().join("|").toStdString() << Log().toStdString();
    archive::FrmElenco* e = w->Elenco();
    ASSERT_EQ(e->Righe().size(), 50) << e->Righe().join("|").toStdString();
    EXPECT_TRUE(e->Righe()[0].startsWith("08:00:00 01/04/26")) << e->Righe()[0].toStdString();
    // The times wrap past midnight: row i = 1781 lies 172757 seconds back, 43 short of two whole
    // days, and so reads 23:59:43, later than the 23:59:00 of row 0. A listing in stored order
    // would fail here.
    EXPECT_TRUE(e->Righe()[1].startsWith("23:59:43 31/03/26")) << e->Righe()[1].toStdString();
    // Times are hh:mm:ss with fixed width, so comparing the texts compares the times. The loop
    // starts at 2 because row 0 is of another day and its 08:00:00 would break the order.
    for (int i = 2; i < 50; ++i) // the times of the day's rows, newest first
        EXPECT_GE(e->Righe()[i - 1].left(8), e->Righe()[i].left(8)) << i;
    EXPECT_TRUE(e->Avanti()->isVisibleTo(e));
    e->ClickChiudi();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guardia.isNull());
    QFile f(Dati("01012026.mdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE so that a failure prints the message and not the whole content
    // of two archives.
    EXPECT_TRUE(f.readAll() == prima) << "the search wrote to the archive";
}

TEST_F(FinestreArchivio, FrmArchivioTellsAnEmptySelection) {
    Database("eqarn.mdb", Eventi(3));
    archive::FrmArchivio w;
    w.EvTutti->setChecked(false);
    // Clearing the selection after setting the current row leaves a current entry with nothing
    // selected. That is the case the search must refuse with a message, as opposed to a list that
    // was never touched.
    w.LEventi->setCurrentRow(0);
    w.LEventi->clearSelection();
    w.ClickRicerca();
    EXPECT_EQ(dialoghi.Messaggi(), QStringList{platform::TestiLingua::Istanza().Testo(796)});
    EXPECT_EQ(w.Elenco(), nullptr);
}

TEST_F(FinestreArchivio, ArchAutoShowsTheScheduleAndStartsJobs) {
    archive::DatiStorico.Abilitato = true;
    archive::DatiStorico.PeriodoCreazione = 1;
    archive::DatiStorico.PeriodoTravaso = 1;
    int c = 1, t = 1;
    // The two dates are computed from the periods before the window is built, because the window
    // shows what DatiStorico holds.
    archive::DatiStorico.ProssimaCreazione = archive::GetDataCreaStorico(c);
    archive::DatiStorico.ProssimoTravaso = archive::GetDataTravaso(t);
    archive::ArchAuto w;
    w.resize(560, 340);
    // The index of the radio button is the period number itself: a stored 1 checks button 1, and
    // in the next test choosing button 2 stores 2.
    EXPECT_TRUE(w.CreaArchivio[1]->isChecked());
    EXPECT_EQ(w.ProssimaCreazione->text(), "01/07/26");
    // Choosing another transfer period changes the date shown at once, with no save in between.
    w.ClickTrasfDati(0);
    EXPECT_EQ(w.ProssimoTravaso->text(), "02/04/26");
    EXPECT_TRUE(w.grab().save(Schermata("ArchAuto")));
    w.TravasaOraButton->click();
    // The flag is already up when the click returns. While it stays up, VerificaCriteri refuses
    // every search.
    EXPECT_TRUE(archive::TrasferimentoInCorso);
}

// Turning automatic archiving off or on, or a refusal, leaves Save where the pointer is; a stored
// period the station does not know is refused on screen and nothing is stored until one is chosen.
TEST_F(FinestreArchivio, ArchAutoStaysStillAndRefusesAMissingPeriod) {
    archive::DatiStorico.Abilitato = false;
    archive::DatiStorico.PeriodoCreazione = -1; // a stored value of no known period
    archive::DatiStorico.PeriodoTravaso = 1;
    auto* w = new archive::ArchAuto;
    QPointer<archive::ArchAuto> guardia(w);
    // The window is shown and its events processed first, since positions and sizes are settled
    // only by the layout of a shown window; the reference values below would otherwise be
    // provisional.
    w->show();
    QApplication::processEvents();
    const QRect salva = w->SalvaButton->geometry();
    const QSize finestra = w->size();
    auto* riga = w->findChild<QLabel*>("RigaMessaggio");
    ASSERT_NE(riga, nullptr);
    EXPECT_TRUE(riga->text().isEmpty());
    // Checks that neither the Save button nor the window has moved. Events are processed first
    // because Qt applies layout changes later, through posted events; comparing at once would miss
    // a shift still on its way.
    const auto fermo = [&](const char* dopo) {
        QApplication::processEvents();
        EXPECT_EQ(w->SalvaButton->geometry(), salva) << dopo;
        EXPECT_EQ(w->size(), finestra) << dopo;
    };

    EXPECT_FALSE(w->CreaArchivio[0]->isEnabled());
    // On, off and on again: both directions are checked for movement, and the last click leaves
    // archiving on, with the unknown period -1 still unchosen when Save is pressed.
    w->Automatica->click();
    fermo("automatic archiving on");
    EXPECT_TRUE(w->CreaArchivio[0]->isEnabled());
    w->Automatica->click();
    fermo("automatic archiving off again");
    w->Automatica->click();

    w->SalvaButton->click();
    fermo("the refusal");
    ASSERT_FALSE(guardia.isNull()); // refused: the window stays
    const QString testo = platform::TestiLingua::Istanza().Testo(51);
    EXPECT_TRUE(riga->text().startsWith(testo)) << riga->text().toStdString();
    // The window's focusWidget is asked, not the button's hasFocus, because it gives the right
    // answer even when the window is not the active one, as happens in an automatic run.
    EXPECT_EQ(w->focusWidget(), w->CreaArchivio[0]);
    EXPECT_EQ(archive::DatiStorico.PeriodoCreazione, -1); // nothing stored
    EXPECT_TRUE(w->grab().save(Schermata("ArchAutoRifiuto")));

    w->CreaArchivio[2]->click();
    fermo("a period chosen");
    EXPECT_TRUE(riga->text().isEmpty());
    w->SalvaButton->click();
    QApplication::processEvents();
    EXPECT_EQ(archive::DatiStorico.PeriodoCreazione, 2);
    // Either outcome counts as closed, because processEvents alone may leave the deferred deletion
    // pending; TearDown completes it.
    EXPECT_TRUE(guardia.isNull() || !guardia->isVisible());
}

TEST_F(FinestreArchivio, FrmVerbaleListsReportsAndShowsOne) {
    // Three reports with the same content: each save must add one of its own, so the search lists
    // 3 and not 1.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(archive::SalvaVerbale(1, 2, "Magazzino nord - Uffici", "12:03 Allarme zona 4",
                                          "Sopralluogo della guardia: finestra aperta.\nChiusa alle 12:40.",
                                          "0042"));
    auto* w = new archive::FrmVerbale();
    w->resize(620, 480);
    EXPECT_TRUE(w->grab().save(Schermata("FrmVerbale")));
    w->ClickRicerca();
    ASSERT_NE(w->Elenco(), nullptr);
    EXPECT_EQ(w->Elenco()->Righe().size(), 3);
    w->Elenco()->Elenco()->setCurrentIndex(w->Elenco()->Elenco()->model()->index(1, 0));
    // The report window is built straight from the second entry of RigheVerbali, so this part
    // checks how the text is laid out, not the opening of a report from the list.
    archive::frmReport r(archive::TestiRigaVerbale(archive::RigheVerbali[1]));
    r.resize(560, 380);
    EXPECT_TRUE(r.grab().save(Schermata("frmReport")));
    w->Elenco()->ClickChiudi();
}

TEST_F(FinestreArchivio, FrmListaVAAndTheDetail) {
    core::Parametri[20] = 2;
    // The adjacent literals join into a single text of 38 characters with no separators, so the
    // width of each piece matters: a digit more or less would shift everything after it.
    archive::AggiungiVA("0010700012"
                        "10:11:12"
                        "01042026"
                        "300341050200");
    archive::AggiungiVA("0020700013"
                        "10:12:40"
                        "01042026"
                        "150300060200");
    archive::AggiungiVA("0010900021"
                        "10:13:05"
                        "01042026"
                        "1002001200AB");
    archive::FrmListaVA l;
    l.resize(900, 360);
    l.Aggiorna();
    EXPECT_EQ(l.Lista()->model()->rowCount(), 3);
    // every column has its heading, none a bare number
    const auto& testi = platform::TestiLingua::Istanza();
    // Text numbers in column order. They are looked up in the language table, so the check holds
    // whatever the language in use.
    const int attese[] = {752, 477, 121, 597, 598, 599, 751};
    for (int c = 0; c < 7; ++c) {
        const QString h = l.Lista()->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_TRUE(h.startsWith(testi.Testo(attese[c]))) << c << " " << h.toStdString();
        bool numero = false;
        // Qt's default heading for a column is its number, so a heading that converts to an
        // integer means that none was set.
        h.toInt(&numero);
        EXPECT_FALSE(numero) << c;
    }
    EXPECT_TRUE(l.grab().save(Schermata("FrmListaVA")));
    auto* d = new archive::frmVA();
    QPointer<archive::frmVA> guardia(d);
    qint64 adesso = 1000;
    // The clock is replaced before SetCurrentVA so that the waiting time is counted from the
    // test's 1000 ms. The lambda holds a reference to adesso, and changing the variable moves the
    // time without any real waiting.
    d->ImpostaOrologio([&] { return adesso; });
    d->SetCurrentVA(archive::ListaVA[0].Valore.Record);
    EXPECT_TRUE(archive::ValoriAnalogiciAperta);
    EXPECT_EQ(d->LValoreAnalogico[0]->text(), "3000");
    EXPECT_TRUE(d->Label8->isVisibleTo(d)); // dynamic threshold 500: the warning
    d->resize(640, 320);
    EXPECT_TRUE(d->grab().save(Schermata("frmVA")));
    // Parametri[20] is 2, which makes 120000 ms: at 121000 the limit is just reached and the
    // window stays, at 121001 it is passed and the window closes.
    adesso += 2 * 60 * 1000;
    d->Timer1();
    EXPECT_FALSE(guardia.isNull()); // not yet past the minutes
    adesso += 1;
    d->Timer1();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guardia.isNull());
    EXPECT_FALSE(archive::ValoriAnalogiciAperta);
}

TEST_F(FinestreArchivio, FrmVAComandiAsksTheSelectedZones) {
    panels::RecordPeriferica& p = panels::ListaPeriferiche[1];
    p.tipo = 11;
    p.OnLine = true;
    // The entries are all set to -1 before the first one is given its sector, so that nothing else
    // in the array passes for a sector.
    p.KeySettore.fill(-1);
    p.KeySettore[0] = 1;
    p.NumZone = 2;
    p.Zone.resize(3);
    for (int z = 1; z <= 2; ++z) {
        p.Zone[z].NumZona = z;
        p.Zone[z].IdxZona = z;
        p.Zone[z].Descrizione = z == 1 ? "Ingresso" : "Corridoio";
    }
    panelcomm::ListaCentraliOnLine[1].ServId = 1;
    panelcomm::ListaCentraliOnLine[1].CodPeriferica = 1;
    auto* w = new archive::FrmVAComandi();
    ASSERT_FALSE(w->Vuota());
    EXPECT_TRUE(w->ListaZoneVA->isVisibleTo(w)); // one panel: opened at once
    // The two zones plus the all-zones entry, which comes first at row 0.
    EXPECT_EQ(w->ListaZoneVA->count(), 3);
    w->resize(420, 380);
    EXPECT_TRUE(w->grab().save(Schermata("FrmVAComandi")));
    // The all-zones entry chosen with another zone asks all of them once.
    links::NodiLinks.resize(2);
    links::NodiLinks[1].Tipo = links::TipoLink::VDS;
    links::NumNodiLinks = 1;
    links::StatoLinks.resize(2);
    // The link's queues are prepared before the panel is tied to link 1; the command asked by the
    // window ends up in the first of them, where the test reads it back.
    core::InitBufferTesti(links::StatoLinks[1].CodaComandi, 500);
    core::InitBufferTesti(links::StatoLinks[1].CodaComandiRitardati, 500);
    panelcomm::ListaCentraliOnLine[1].NodoLink = 1;
    w->ListaZoneVA->item(0)->setSelected(true);
    w->ListaZoneVA->item(1)->setSelected(true);
    w->ClickVA();
    QStringList comandi;
    // Each read takes a text off the queue, which brings Conta down and ends the loop. A text that
    // does not parse as a command is skipped.
    while (links::StatoLinks[1].CodaComandi.Conta > 0)
        if (const auto c =
                events::LeggiStringaComando(core::LeggiBufferTesti(links::StatoLinks[1].CodaComandi)))
            comandi << QString::number(c->Comando);
    // Comparing the whole list also checks the count: if zone 1 were asked on top of all zones,
    // there would be a second entry.
    EXPECT_EQ(comandi, QStringList{"72"});
}

TEST_F(FinestreArchivio, TheMenuEntriesOpenTheWindowsAndTheMainWindowComesBack) {
    app::frmbase principale(false);
    for (const char* voce : {"MnuRicerca", "MnuVerbali", "mnuArchAuto"}) {
        principale.EseguiVoce(voce);
        // The main window is disabled for as long as the opened one stays up, which keeps the
        // operator from starting a second entry meanwhile.
        EXPECT_FALSE(principale.isEnabled()) << voce;
        QWidget* aperta = nullptr;
        // EseguiVoce hands back no window, so the opened one is looked for by object name among
        // the visible top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && (w->objectName() == "FrmArchivio" || w->objectName() == "FrmVerbale" ||
                                   w->objectName() == "ArchAuto"))
                aperta = w;
        ASSERT_NE(aperta, nullptr) << voce;
        QPushButton* chiudi = aperta->findChild<QPushButton*>(
            aperta->objectName() == "ArchAuto" ? "ChiudiButton" : "ChiudiArchivio");
        ASSERT_NE(chiudi, nullptr);
        chiudi->click();
        // The deletion is completed inside the loop, so the next entry starts without the closed
        // window and the main window is checked after everything tied to the closing has run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(principale.isEnabled()) << voce;
    }
}
