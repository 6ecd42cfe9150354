// What an installer types in the panel windows of the demo station (in Italian, its language), started as the
// program starts it: a wrong access code, sector, sensor number or an empty description is refused on screen
// with the field keeping the value and the focus, and nothing is stored; a code that is not four
// digits in the database is refused when read, logged naming the panel and sent to no line; a
// save the database refuses says so in the window and writes none of the panel's parts.
#include "actuators/GlobaliAttuatori.h"
#include "actuators/ServiziAttuatori.h"
#include "actuators/VideoTape.h"
#include "actuators/finestre/FrmClickCmdSeriale.h"
#include "app/finestre/Bianco.h"
#include "app/finestre/frmbase.h"
#include "core/GlobaliCore.h"
#include "core/finestre/Controlli.h"
#include "links/Links.h"
#include "links/ServiziLinks.h"
#include "maps/ModelloMappe.h"
#include "maps/finestre/FrmImpItem.h"
#include "operators/SessioneOperatore.h"
#include "panelcomm/CentraliOnLine.h"
#include "panels/DatabasePeriferiche.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/finestre/FrmImpPeriferiche.h"
#include "panels/finestre/FrmImpSettore.h"
#include "panels/finestre/FrmLPeriferiche.h"
#include "panels/finestre/FrmLSettori.h"
#include "panels/finestre/FrmNmNumero.h"
#include "panels/finestre/frmSens.h"
#include "platform/Dialogs.h"
#include "platform/ErrorLog.h"
#include "platform/LanguageTexts.h"
#include "platform/Timer.h"
#include "platform/dao/Dao.h"
#include "support/Foto.h"
#include "support/StazioneDemo.h"
#include "tools/ProgrammiStazione.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::dao::Database;

// A file that can't be opened reads as empty text. A check that something is absent from the log
// therefore proves little unless another check has found text in it.
QString Leggi(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The button is found by object name at any depth, even on a hidden tab, but must be visible and
// enabled to be clicked: callers select its tab first. A failed ASSERT leaves this helper only,
// not the test.
void Clicca(QWidget* finestra, const char* nome) {
    auto* b = finestra->findChild<QAbstractButton*>(QString::fromLatin1(nome));
    ASSERT_NE(b, nullptr) << nome;
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << nome;
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
}

// Real key events are used instead of setText, so the field handles the text as typed by a person.
// The old content is selected and deleted first; an empty text just clears the field.
void Scrivi(QLineEdit* e, const QString& testo) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, testo);
}

using testsupport::Foto;

class ImmissioniInstallatore : public testsupport::StazioneDemo {
protected:
    void SetUp() override {
        StazioneDemo::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function, so it is
        // checked here before logging in to a station that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        Accedi();
    }
    // Turns a panel's database code into its position in the panel list, for the local station.
    // The two numbers need not match, so tests pass codes and compare positions.
    static int Indice(int codice) { return panels::IndicePeriferica(links::WksLocale.IdWKS, codice); }
    // The panel's settings window, from the main window's menu and the panel list.
    panels::FrmImpPeriferiche* Apri(int codice) {
        bianco->Principale()->EseguiVoce("mnuImpostaPeriferiche");
        panels::FrmLPeriferiche* l = panels::FrmLPeriferiche::Istanza();
        EXPECT_NE(l, nullptr);
        if (!l) return nullptr;
        // Rows are selected one by one until the chosen position is the wanted panel's. If none
        // matches, the loop ends on the last row and the check below reports it; EXPECT is used
        // because ASSERT can't return from a function with a value.
        for (int r = 0; r < l->Lista()->count() && l->IndiceScelto() != Indice(codice); ++r)
            l->Lista()->setCurrentRow(r);
        EXPECT_EQ(l->IndiceScelto(), Indice(codice));
        l->ClickApri();
        return panels::FrmImpPeriferiche::Istanza();
    }
    // Reads the first column of the first row straight from the database file, so it shows what
    // was really stored and not what the lists in memory hold. With no row it returns an invalid
    // QVariant, which turns into "" or 0. The database is closed again at each call.
    QVariant Valore(const QString& sql, const QVariantList& valori) {
        Database db = Database::Open(core::PathDati + "DBQarn01.mdb", true);
        platform::dao::Recordset rs = db.OpenRecordset(sql, platform::dao::RecordsetType::Snapshot, valori);
        QVariant v;
        if (rs.IsOpen() && rs.RecordCount() > 0 && rs.MoveFirst()) v = rs.Field(rs.FieldNames().value(0));
        rs.Close();
        db.Close();
        return v;
    }
    QString Log() const { return Leggi(platform::ErrorLog::File()); }
    void Lingua(int k) {
        // The entry is triggered as the operator would do it. If no entry bears that number
        // nothing happens, and the check of the current language fails.
        for (QAction* a : bianco->Principale()->MenuLingue()->actions())
            if (a->objectName() == QStringLiteral("mnuLingua%1").arg(k)) a->trigger();
        QApplication::processEvents();
        ASSERT_EQ(platform::TestiLingua::Istanza().LinguaCorrente(), k);
    }
};

TEST_F(ImmissioniInstallatore, TheShopsAccessCodeTakesDigitsOnlyAndAnEmptyDescriptionIsRefused) {
    panels::FrmImpPeriferiche* f = Apri(3);
    ASSERT_NE(f, nullptr);
    // The code's frame is on the second tab, and a widget on a tab not shown does not count as
    // visible.
    f->Schede()->setCurrentIndex(1);
    ASSERT_TRUE(f->Cornice("FrmCodiceUso")->isVisible()) << "the shop is a type 0 panel";
    Scrivi(f->CodiceUso(), "12ab");
    EXPECT_EQ(f->CodiceUso()->text(), "12ab") << "what is typed stays as typed";
    EXPECT_TRUE(core::CampoSegnalato(f->CodiceUso())) << "and the field says it is refused";

    // The description emptied: refused on screen, the field has the focus, nothing stored.
    f->Schede()->setCurrentIndex(0);
    Scrivi(f->Descrizione(), "");
    // Save is clicked from the second tab on purpose, so the check that index 0 is current proves
    // the window went back to the faulty field. The code still reads "12ab" at this point: with
    // both fields wrong, the description is reported first.
    f->Schede()->setCurrentIndex(1);
    Clicca(f, "RegistraPerButton");
    EXPECT_EQ(panels::FrmImpPeriferiche::Istanza(), f) << "the window stays open";
    EXPECT_EQ(f->RigaMessaggio()->text(), "Scrivere una descrizione");
    EXPECT_EQ(f->Schede()->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f->Descrizione());
    EXPECT_EQ(Valore("SELECT descrizione FROM Periferiche WHERE codperiferica=?", {3}).toString(), "Shop");
    Foto(f, "FrmImpPeriferiche_rifiuto.png");

    // With the description valid again, the refusals that follow can come only from the code.
    Scrivi(f->Descrizione(), "Shop");
    EXPECT_TRUE(f->RigaMessaggio()->text().isEmpty()) << "the next edit clears the message";
    // Neither "12ab" nor its digits padded to "0012" are stored: four digits are asked for.
    for (const char* codice : {"12ab", "12"}) {
        Scrivi(f->CodiceUso(), codice);
        Clicca(f, "RegistraPerButton");
        EXPECT_EQ(panels::FrmImpPeriferiche::Istanza(), f) << codice;
        EXPECT_EQ(f->RigaMessaggio()->text(), "Il codice d'uso è di quattro cifre (0-9)") << codice;
        EXPECT_EQ(f->CodiceUso()->text(), codice);
    }
    // The leading zeros are part of the code: it is compared as the text "0012", which a number
    // would reduce to 12.
    Scrivi(f->CodiceUso(), "0012");
    Clicca(f, "RegistraPerButton");
    EXPECT_EQ(panels::FrmImpPeriferiche::Istanza(), nullptr);
    EXPECT_EQ(Valore("SELECT coduso FROM Periferiche WHERE codperiferica=?", {3}).toString(), "0012");
}

TEST_F(ImmissioniInstallatore, AStoredCodeThatIsNotFourDigitsIsRefusedWhenReadAndMendedInTheSectorWindow) {
    // An older file left letters in the warehouse's first sector.
    {
        // Written straight to the table, past the windows, which would refuse such a code. The
        // block closes the database before the lists are read again.
        Database db = Database::Open(core::PathDati + "DBQarn01.mdb");
        ASSERT_TRUE(
            db.Execute("UPDATE Settori SET CodiceUso=? WHERE CodPeriferica=1 AND NumSettore=1", {"12ab"}));
        db.Close();
    }
    // The update changed only the file, so the lists in memory are loaded again for the bad code
    // to be met.
    panels::LoadListaTotalePeriferiche();
    panelcomm::LoadListaCentraliOnLine();
    EXPECT_TRUE(
        Log().contains("error ReadPeriferica: the access code of panel 001 Warehouse sector 1 is not four "
                       "digits"))
        << Log().toStdString();
    // Meaningful because the check above has already found text in the log; an unreadable log
    // would pass this one too.
    EXPECT_FALSE(Log().contains("12ab")) << "the code itself is never logged";
    // Each sector has its own key, made from station, panel and sector, so refusing sector 1's
    // code can leave sector 2's in place.
    const int key = panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, 1, 1);
    ASSERT_GT(key, 0);
    EXPECT_TRUE(panelcomm::GetCodiceAccessoCentrale(key).isEmpty()) << "nothing to send to the line";
    // The line code holds digit values, not characters: 2, 5, 8, 0. The explicit length is needed
    // because the last byte is zero and would otherwise end the array after three bytes.
    EXPECT_EQ(panelcomm::GetCodiceAccessoCentrale(panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, 1, 2)),
              QByteArray("\2\5\x08\0", 4))
        << "the other sector keeps its code";

    // The sector window shows it, and refuses to store it until it is four digits.
    panels::FrmImpPeriferiche* f = Apri(1);
    ASSERT_NE(f, nullptr);
    f->Schede()->setCurrentIndex(1);
    Clicca(f, "SettoriButton");
    panels::FrmLSettori* ls = panels::FrmLSettori::Istanza();
    ASSERT_NE(ls, nullptr);
    // List rows count from 0 and PerEdit.Settori from 1, so row 0 is the sector checked below as
    // Settori[1].
    ls->ListaSettori()->setCurrentRow(0);
    Clicca(ls, "ApriSettoreButton");
    panels::FrmImpSettore* s = panels::FrmImpSettore::Istanza();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->CodiceUso()->text(), "12ab");
    Clicca(s, "RegistraSettoreButton");
    EXPECT_EQ(panels::FrmImpSettore::Istanza(), s) << "refused: the window stays";
    EXPECT_EQ(s->RigaMessaggio()->text(), "Il codice d'uso è di quattro cifre (0-9)");
    EXPECT_EQ(QApplication::focusWidget(), s->CodiceUso());
    // PerEdit is the panel being edited, in memory. The sector's code is looked for in the
    // database only after the panel itself is saved.
    EXPECT_EQ(panels::PerEdit.Settori[1].CodiceUso, "12ab") << "nothing stored";
    Foto(s, "FrmImpSettore_rifiuto.png");
    Scrivi(s->CodiceUso(), "4321");
    Clicca(s, "RegistraSettoreButton");
    EXPECT_EQ(panels::FrmImpSettore::Istanza(), nullptr);
    Clicca(ls, "ChiudiButton");
    Clicca(f, "RegistraPerButton");
    EXPECT_EQ(Valore("SELECT CodiceUso FROM Settori WHERE CodPeriferica=1 AND NumSettore=1", {}).toString(),
              "4321");
    // The key taken before the save still finds the sector, and its line code has followed the
    // save without the test reloading the lists: "4321" becomes the bytes 4, 3, 2, 1.
    EXPECT_EQ(panelcomm::GetCodiceAccessoCentrale(key), QByteArray("\4\3\2\1", 4));
}

// The shop's own code stored with letters: Save from the first tab is refused on the tab that
// shows the code, and the panel keeps what it had.
TEST_F(ImmissioniInstallatore, AShopCodeStoredWithLettersIsRefusedFromAnyTab) {
    {
        Database db = Database::Open(core::PathDati + "DBQarn01.mdb");
        // The shop's code is in its own Periferiche row, not in Settori, and the log names it as
        // sector 0.
        ASSERT_TRUE(db.Execute("UPDATE Periferiche SET coduso=? WHERE codperiferica=3", {"9x9x"}));
        db.Close();
    }
    panels::LoadListaTotalePeriferiche();
    EXPECT_TRUE(Log().contains("access code of panel 003 Shop sector 0 is not four digits"))
        << Log().toStdString();
    panels::FrmImpPeriferiche* f = Apri(3);
    ASSERT_NE(f, nullptr);
    f->Schede()->setCurrentIndex(0);
    // A valid new description goes with the bad code, to show that one refused field holds back
    // the whole save: the database must still say "Shop".
    Scrivi(f->Descrizione(), "Shop centre");
    Clicca(f, "RegistraPerButton");
    EXPECT_EQ(panels::FrmImpPeriferiche::Istanza(), f);
    EXPECT_EQ(f->Schede()->currentIndex(), 1);
    EXPECT_EQ(f->RigaMessaggio()->text(), "Il codice d'uso è di quattro cifre (0-9)");
    EXPECT_EQ(QApplication::focusWidget(), f->CodiceUso());
    EXPECT_EQ(Valore("SELECT descrizione FROM Periferiche WHERE codperiferica=?", {3}).toString(), "Shop");
    Scrivi(f->CodiceUso(), "1357");
    Clicca(f, "RegistraPerButton");
    EXPECT_EQ(panels::FrmImpPeriferiche::Istanza(), nullptr);
    EXPECT_EQ(Valore("SELECT coduso FROM Periferiche WHERE codperiferica=?", {3}).toString(), "1357");
}

TEST_F(ImmissioniInstallatore, ASensorNumberInUseAndAWrongSectorAreRefusedAsTyped) {
    panels::FrmImpPeriferiche* f = Apri(1);
    ASSERT_NE(f, nullptr);
    f->Schede()->setCurrentIndex(2);
    Clicca(f, "AggiungiSensoreButton");
    panels::FrmNmNumero* nm = panels::FrmNmNumero::Istanza();
    ASSERT_NE(nm, nullptr);
    const QString proposto = nm->NmSens()->text();
    // The number is read as 3 and the message says so, while the field keeps "03" as typed.
    Scrivi(nm->NmSens(), "03");
    Clicca(nm, "ContinuaNumSensButton");
    EXPECT_EQ(panels::FrmNmNumero::Istanza(), nm) << "sensor 3 exists";
    EXPECT_EQ(nm->NmSens()->text(), "03")
        << "the number typed stays, not the proposal " << proposto.toStdString();
    EXPECT_EQ(nm->RigaMessaggio()->text(), "Il numero 3 è già in uso");
    EXPECT_EQ(QApplication::focusWidget(), nm->NmSens());
    Foto(nm, "FrmNmSensore_rifiuto.png");
    // Zero is just below the accepted range of 1 to 99.
    Scrivi(nm->NmSens(), "0");
    Clicca(nm, "ContinuaNumSensButton");
    EXPECT_EQ(nm->RigaMessaggio()->text(), "Un numero da 1 a 99");
    // A free number is accepted and leads on to the sensor's own window.
    Scrivi(nm->NmSens(), "9");
    Clicca(nm, "ContinuaNumSensButton");
    panels::frmSens* s = panels::frmSens::Istanza();
    ASSERT_NE(s, nullptr);
    Scrivi(s->findChild<QLineEdit*>("DescrSensore"), "Cellar door");
    Scrivi(s->Settore(), "a9");
    EXPECT_EQ(s->Settore()->text(), "a9") << "the letter is not dropped";
    EXPECT_TRUE(core::CampoSegnalato(s->Settore()));
    Clicca(s, "RegSensoreButton");
    EXPECT_EQ(panels::frmSens::Istanza(), s) << "a9 is no sector";
    EXPECT_EQ(s->RigaMessaggio()->text(), "Un settore da 1 a 8");
    // One past the last sector, this is a valid number out of range, yet it gets the same message
    // as "a9".
    Scrivi(s->Settore(), "9");
    Clicca(s, "RegSensoreButton");
    EXPECT_EQ(panels::frmSens::Istanza(), s) << "the warehouse has 8 sectors";
    EXPECT_EQ(s->RigaMessaggio()->text(), "Un settore da 1 a 8");
    EXPECT_EQ(s->Settore()->text(), "9");
    // A sector of the warehouse that is not enabled takes no sensor.
    int spento = 0;
    // Finds the first sector not enabled and stops there: with 1 and 2 enabled and 3 not, spento
    // is 3. It stays 0 if all eight are enabled, which the next check rejects.
    for (int n = 1; n <= 8 && !spento; ++n)
        if (!panels::PerEdit.Settori[n].Attivo) spento = n;
    ASSERT_GT(spento, 0) << "the demo warehouse has a sector not enabled";
    Scrivi(s->Settore(), QString::number(spento));
    Clicca(s, "RegSensoreButton");
    EXPECT_EQ(panels::frmSens::Istanza(), s);
    EXPECT_EQ(s->RigaMessaggio()->text(),
              QStringLiteral("Il settore %1 non è abilitato: abilitarlo prima tra i settori della centrale")
                  .arg(spento));
    Foto(s, "frmSens_settore_spento.png");
    Scrivi(s->Settore(), "2");
    Clicca(s, "RegSensoreButton");
    EXPECT_EQ(panels::frmSens::Istanza(), nullptr);
    // The sensor is looked for in the database only after the panel is saved. A missing row would
    // read as 0, so the 2 also proves that the row exists.
    Clicca(f, "RegistraPerButton");
    EXPECT_EQ(Valore("SELECT Settore FROM Sensori WHERE CodPeriferica=1 AND NumSensore=9", {}).toInt(), 2);
}

TEST_F(ImmissioniInstallatore, ASaveTheDatabaseRefusesSaysSoAndWritesNoneOfThePanelsParts) {
    panels::FrmImpPeriferiche* f = Apri(3);
    ASSERT_NE(f, nullptr);
    // The edit is valid, so only the database can refuse the save.
    Scrivi(f->Descrizione(), "Shop and stock");
    // Another station holds the write lock of the panel database.
    Database altro = Database::Open(core::PathDati + "DBQarn01.mdb");
    // The open transaction on this second connection keeps the write lock while Save is clicked.
    ASSERT_TRUE(altro.BeginTrans());
    Clicca(f, "RegistraPerButton");
    // Released straight after the click, before the database is read and the second save is tried.
    altro.Rollback();
    altro.Close();
    EXPECT_EQ(panels::FrmImpPeriferiche::Istanza(), f) << "the window stays, as edited";
    EXPECT_EQ(
        f->RigaMessaggio()->text(),
        "La centrale non è stata registrata e nulla è stato modificato: il registro errori dice perché");
    EXPECT_TRUE(Log().contains("error SavePeriferica: panel 003 not saved, nor its outputs"))
        << Log().toStdString();
    EXPECT_EQ(Valore("SELECT descrizione FROM Periferiche WHERE codperiferica=?", {3}).toString(), "Shop");
    // Nothing is typed again: the same window saves the edit it kept through the refusal.
    Clicca(f, "RegistraPerButton");
    EXPECT_EQ(panels::FrmImpPeriferiche::Istanza(), nullptr) << "saved once the lock is gone";
    EXPECT_EQ(Valore("SELECT descrizione FROM Periferiche WHERE codperiferica=?", {3}).toString(),
              "Shop and stock");
}

// A linked station's tape devices reloaded (its code 602) give the list positions to other
// devices: the tape pop-up, which holds its device by position, closes first.
TEST_F(ImmissioniInstallatore, TheTapePopUpClosesWhenTheTapeDevicesAreReloaded) {
    // The count is raised first and its new value is the position of the added device: with 2
    // devices before, the new one is number 3.
    const int tape = ++actuators::NumTape;
    actuators::RecordVideoTape& t = *actuators::Tape(tape);
    // The record is cleared before its fields are set, so nothing left in that position shows
    // through.
    t = {};
    t.IdWks = links::WksLocale.IdWKS;
    t.idTape = 1;
    t.Tipo = 1;
    t.NumComandi = actuators::ComandiVideoTape;
    actuators::ClearComandiVideoTape(tape);
    // The window must be seen open before the reload, or finding it closed afterwards would prove
    // nothing.
    ASSERT_TRUE(actuators::MostraFrmClickCmdSeriale(tape, 1, "Record"));
    QApplication::processEvents();
    ASSERT_NE(actuators::FrmClickCmdSeriale::Istanza(), nullptr);
    links::serviziLinks().CodiceServizio(602, 1, 1, QString());
    QApplication::processEvents();
    EXPECT_EQ(actuators::FrmClickCmdSeriale::Istanza(), nullptr);
}

// The map item picker speaks the language the operator switched to: its kinds and its caption.
TEST_F(ImmissioniInstallatore, TheMapItemPickerFollowsTheLanguage) {
    ASSERT_TRUE(maps::MostraFrmImpItem());
    maps::FrmImpItem* f = maps::FrmImpItem::Aperta();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Elementi della mappa");
    EXPECT_GE(f->ListaCombo()->findText("Centrale"), 0);
    // Closed before the language changes: the test covers a picker opened after the switch, not
    // one already on screen, and asks Aperta for the window again.
    f->close();
    QApplication::processEvents();
    Lingua(2); // the operator picks English in the main window's menu
    ASSERT_TRUE(maps::MostraFrmImpItem());
    f = maps::FrmImpItem::Aperta();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Map items");
    EXPECT_GE(f->ListaCombo()->findText("Panel"), 0);
    // findText gives -1 for a missing text, so the Italian word must be gone and not merely joined
    // by the English one.
    EXPECT_LT(f->ListaCombo()->findText("Centrale"), 0);
    Foto(f, "FrmImpItem_assemblata_en.png");
    f->close();
    // The language is held by a shared instance, so it is put back before the test ends.
    Lingua(1);
}

// The outputs still named by default are named in the language the operator switched to.
TEST_F(ImmissioniInstallatore, DefaultOutputNamesFollowTheLanguage) {
    int idx = 0, n = 0;
    // Looks for the first output whose name is the default for its own position: output 3 counts
    // if it is called "Uscita 3", not "Uscita 4". Both lists are read from 1, and a nonzero idx
    // ends both loops.
    for (int i = 1; i <= panels::NumPeriferiche && !idx; ++i)
        for (int k = 1; k < panels::ListaPeriferiche[i].ListaRele.size() && !idx; ++k)
            if (panels::ListaPeriferiche[i].ListaRele[k].Descrizione == QStringLiteral("Uscita %1").arg(k)) {
                idx = i;
                n = k;
            }
    ASSERT_GT(idx, 0) << "a demo output named by default";
    Lingua(2);
    // The same output is read again with no reload by the test: only the word changes and the
    // number stays, as from "Uscita 3" to "Output 3".
    EXPECT_EQ(panels::ListaPeriferiche[idx].ListaRele[n].Descrizione, QStringLiteral("Output %1").arg(n));
    Lingua(1);
    // The way back matters too: a default name already put into English must still be taken as a
    // default and follow the next switch.
    EXPECT_EQ(panels::ListaPeriferiche[idx].ListaRele[n].Descrizione, QStringLiteral("Uscita %1").arg(n));
}

} // namespace
