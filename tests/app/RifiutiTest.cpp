// What the station refuses, it says why, in the operator's language: a wrong login, a missing or
// taken operator code, passwords that do not match, a wrong command password, an empty report, a
// date that does not read in the archive search (which opens on today).
#include "AvvioFixture.h"

#include "app/finestre/frmbase.h"
#include "archive/finestre/FrmArchivio.h"
#include "core/Utilita.h"
#include "core/finestre/Finestre.h"
#include "events/DbEventi.h"
#include "events/GlobaliEventi.h"
#include "events/OraeData.h"
#include "events/RecordCodaEventi.h"
#include "events/Riconoscimento.h"
#include "events/ServiziEventi.h"
#include "events/finestre/frmAck.h"
#include "operators/AmministrazioneOperatori.h"
#include "operators/ArchivioOperatori.h"
#include "operators/GlobaliOperatori.h"
#include "operators/SegretiOperatore.h"
#include "operators/ServiziOperatori.h"
#include "operators/finestre/FPassword.h"
#include "operators/finestre/FrmImpOperatori.h"
#include "operators/finestre/FrmNmOperatore.h"
#include "operators/finestre/frmpassw.h"
#include "platform/Clock.h"
#include "platform/LanguageTexts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

using namespace testavvio;

namespace {

// Gives each test a fresh operator archive holding one operator, 0001, and a main window on
// screen. The refusal tests rely on that operator: one logs in with it, another tries to take its
// code again.
class Rifiuti : public AvvioTest {
protected:
    void SetUp() override {
        AvvioTest::SetUp();
        core::ImpostaVistaPrincipale(nullptr); // the window registers itself
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        platform::TestiLingua::Istanza().SelezionaLingua(2);
        platform::Clock::SetNow(QDateTime(QDate(2026, 3, 14), QTime(16, 36, 24)));
        // Set before the operator is saved, so that saving and checking passwords work with the
        // same count. The value is global, so TearDown puts the default back for the tests that
        // follow.
        operators::IterazioniHash = 1000;
        CreaEqarn();
        ASSERT_FALSE(events::ApriDbEventi());
        // This call reports success with true, unlike ApriDbEventi just above, where false is the
        // good result.
        ASSERT_TRUE(
            platform::dao::CreateFromSchema(operators::PercorsoOperatori(), operators::SchemaOperatori()));
        // The record is reset before its fields are filled, and NuovoOperatore marks it as new
        // before SaveOperatore runs.
        operators::InitOperatore(operators::OperatoreInModifica);
        operators::OperatoreInModifica.CodOperatore = "0001";
        operators::OperatoreInModifica.Password = "capo11";
        operators::NuovoOperatore = true;
        ASSERT_TRUE(operators::SaveOperatore());
        w = std::make_unique<app::frmbase>(false);
        w->show();
        // Loaded after the save, so that the list can include 0001.
        operators::LoadListaOperatori();
        operators::InitOperatoreCorrente();
    }
    void TearDown() override {
        // Deleting a null pointer does nothing, so this also works for the tests that never open
        // the acknowledgement window. These windows go before the main one is destroyed.
        delete events::frmAck::Aperta();
        operators::frmpassw::Chiudi();
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t != w.get() && t->isVisible()) t->close();
        QApplication::processEvents();
        w.reset();
        operators::IterazioniHash = operators::IterazioniPredefinite;
        AvvioTest::TearDown();
    }
    static QString T(int n) { return platform::TestiLingua::Istanza().Testo(n); }
    std::unique_ptr<app::frmbase> w;
};

TEST_F(Rifiuti, TheLoginSaysWhatWasWrongFromTheFirstRefusal) {
    operators::MostraFrmpassw();
    operators::frmpassw* f = operators::frmpassw::Istanza();
    ASSERT_NE(f, nullptr);
    // The password is right but the code is still empty, so the message has to ask for the code
    // and not complain about the password.
    f->Password()->setText("capo11");
    f->InvioPassword();
    EXPECT_TRUE(f->LabelAttesa()->isVisibleTo(f));
    EXPECT_EQ(f->LabelAttesa()->text(), "Type the operator code");
    f->Codice()->setText("0001");
    // The code exists and only the password is wrong. The message names both, so it does not tell
    // which of the two failed.
    f->Password()->setText("sbagliata");
    f->InvioPassword();
    EXPECT_EQ(f->LabelAttesa()->text(), "Wrong operator code or password");
    // Only the password is typed again: the refused attempt has left the code in its field, and
    // the login goes through as 0001.
    f->Password()->setText("capo11");
    f->InvioPassword();
    QApplication::processEvents();
    EXPECT_EQ(operators::OperatoreCorrente.CodOperatore, "0001");

    // The command password: a wrong one is told, the window stays for another try.
    ASSERT_TRUE(operators::ChiediPasswordComando(0, -1));
    operators::FPassword* p = operators::FPassword::Istanza();
    ASSERT_NE(p, nullptr);
    p->Password()->setText("altra");
    p->InvioPassword();
    // The same pointer shows that the window stayed open, and was not closed and opened anew.
    ASSERT_EQ(operators::FPassword::Istanza(), p);
    QLabel* errata = p->findChild<QLabel*>("LabelErrata");
    ASSERT_NE(errata, nullptr);
    EXPECT_TRUE(errata->isVisibleTo(p));
    EXPECT_EQ(errata->text(), "Wrong password");
    p->ClickAnnulla();
}

TEST_F(Rifiuti, ANewOperatorsCodeAndPasswordsAreRefusedWithTheReason) {
    operators::NuovoOperatore = true;
    operators::FrmNmOperatore* n = operators::FrmNmOperatore::Mostra();
    ASSERT_NE(n, nullptr);
    QLabel* motivo = n->findChild<QLabel*>("MotivoNmOperatore");
    ASSERT_NE(motivo, nullptr);
    // One row for each refusal. 0001 is well formed but already saved by the fixture; 0000 has
    // four characters but is reserved; 12 has only two. The last two share one message because
    // both break the rule on what a code may be.
    const struct {
        const char* codice;
        const char* testo;
    } casi[] = {
        {"", "Type the operator code"},
        {"0001", "This operator code is already in use"},
        {"0000", "An operator code is 4 digits or letters, other than 0000"},
        {"12", "An operator code is 4 digits or letters, other than 0000"},
    };
    QApplication::processEvents();
    // Measured once the layout has settled and before any message is shown, as the reference for
    // each case in the loop.
    const QRect pulsante = n->findChild<QPushButton*>("ContinuaNumOperatoreButton")->geometry();
    for (const auto& c : casi) {
        SCOPED_TRACE(c.codice);
        n->NmOperatore()->setText(c.codice);
        n->ClickContinua();
        QApplication::processEvents();
        // A refused code must leave the window open; the rest of the loop uses its label and
        // button.
        ASSERT_EQ(operators::FrmNmOperatore::Istanza(), n);
        EXPECT_TRUE(motivo->isVisibleTo(n));
        EXPECT_EQ(motivo->text(), c.testo);
        // The whole message is in sight and the buttons stay where they were.
        EXPECT_LE(motivo->heightForWidth(motivo->width()), motivo->height()) << "not cut off";
        EXPECT_EQ(n->findChild<QPushButton*>("ContinuaNumOperatoreButton")->geometry(), pulsante);
    }
    // Four characters and not in use, so the same button now goes on to the operator's form.
    n->NmOperatore()->setText("0007");
    n->ClickContinua();
    QApplication::processEvents();
    operators::FrmImpOperatori* f = operators::FrmImpOperatori::Istanza();
    ASSERT_NE(f, nullptr);
    QPushButton* registra = f->findChild<QPushButton*>("RegistraOperatoreButton");
    ASSERT_NE(registra, nullptr);
    // Both password boxes are still empty: the button starts disabled, with the reason already
    // written beside it.
    EXPECT_FALSE(registra->isEnabled());
    EXPECT_EQ(f->MotivoRegistra()->text(), "Type the operator's password");
    QApplication::processEvents();
    const QPoint modulo = f->Descrizione(operators::BoxPassword)->mapTo(f, QPoint(0, 0));
    // Changing the text is enough to have the two boxes compared again; the test presses no button
    // and sends no signal of its own.
    f->Descrizione(operators::BoxPassword)->setText("turno1");
    f->Descrizione(operators::BoxConferma)->setText("turno2");
    EXPECT_FALSE(registra->isEnabled());
    EXPECT_TRUE(f->MotivoRegistra()->isVisibleTo(f));
    EXPECT_EQ(f->MotivoRegistra()->text(), "The two passwords do not match");
    // Once the boxes agree the reason is emptied and the button enabled. The position of the
    // password box is then compared with the one noted while a message was showing.
    f->Descrizione(operators::BoxConferma)->setText("turno1");
    QApplication::processEvents();
    EXPECT_TRUE(registra->isEnabled());
    EXPECT_TRUE(f->MotivoRegistra()->text().isEmpty());
    EXPECT_EQ(f->Descrizione(operators::BoxPassword)->mapTo(f, QPoint(0, 0)), modulo)
        << "the message line keeps its room: the form does not move";
}

TEST_F(Rifiuti, AnEmptyReportIsNotSavedAndTheWindowSaysSo) {
    // An alarm is composed into its text form and put in the acknowledgement queue by hand, before
    // the window is asked for. No panel has to raise it.
    events::RecordCodaEventi r;
    r.Codice = 12;
    r.Key = 0;
    r.OraeData = events::GetDataOraCorrente();
    QString testo;
    ASSERT_TRUE(events::ComponiRecordCodaEventi(r, testo));
    events::CodaAck.Aggiungi(testo);
    ASSERT_TRUE(events::MostraFrmAck());
    events::frmAck* a = events::frmAck::Aperta();
    ASSERT_NE(a, nullptr);
    a->findChild<QPushButton*>("VerbaleButton")->click();
    // Three spaces, not an empty string: a text made of blanks alone has to be refused as well.
    a->findChild<QPlainTextEdit*>("Verbale")->setPlainText("   ");
    a->ClickSalvaVerbale();
    QLabel* vuoto = a->findChild<QLabel*>("LabelVerbaleVuoto");
    ASSERT_NE(vuoto, nullptr);
    EXPECT_TRUE(vuoto->isVisibleTo(a));
    EXPECT_EQ(vuoto->text(), "The report is empty: write its text");
    EXPECT_TRUE(events::VerbaleInCorso) << "the report stays open for its text";
    // Cancelling the report also clears the refusal, so the message does not stay behind in the
    // window.
    a->findChild<QPushButton*>("AnnullaVerbaleButton")->click();
    EXPECT_FALSE(vuoto->isVisibleTo(a));
}

TEST_F(Rifiuti, TheArchiveSearchOpensOnTodayAndNamesADateThatDoesNotRead) {
    w->EseguiVoce("MnuRicerca");
    QApplication::processEvents();
    archive::FrmArchivio* f = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<archive::FrmArchivio*>(t)) f = a;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Dalle->text(), "00:00");
    EXPECT_EQ(f->Alle->text(), "23:59");
    // The text is read back as a date and compared as one, so the check does not depend on how the
    // field writes it. The end date then only has to show the same text.
    EXPECT_EQ(core::LeggiData(f->Dal->text()), QDate(2026, 3, 14)) << f->Dal->text().toStdString();
    EXPECT_EQ(f->Al->text(), f->Dal->text());
    EXPECT_FALSE(f->Motivo->isVisibleTo(f))
        << f->Motivo->text().toStdString() << " " << f->Dal->text().toStdString();
    // Neither day 32 nor month 13 exists. The message must repeat the text just as it was typed.
    f->Dal->setText("32/13/26");
    emit f->Dal->editingFinished();
    EXPECT_FALSE(f->RicercaArchivio->isEnabled());
    EXPECT_TRUE(f->Motivo->isVisibleTo(f));
    EXPECT_EQ(f->Motivo->text(), "Not a valid date or time: 32/13/26");
    // The end field still holds today's date in the form the window itself wrote, so copying it
    // back gives a date that reads.
    f->Dal->setText(f->Al->text());
    emit f->Dal->editingFinished();
    EXPECT_FALSE(f->Motivo->isVisibleTo(f));
}

} // namespace
