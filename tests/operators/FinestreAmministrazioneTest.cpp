// The operator administration windows driven as an administrator would: list, new code, settings,
// selection of level-2 targets, delete confirmation and listing; one offscreen screenshot each.
#include "AmbienteOperatori.h"
#include "support/Foto.h"

#include "links/Links.h"
#include "operators/AmministrazioneOperatori.h"
#include "operators/SessioneOperatore.h"
#include "operators/finestre/FinestreOperatori.h"
#include "operators/finestre/FrmAlcune.h"
#include "operators/finestre/FrmConfOper.h"
#include "operators/finestre/FrmElOperatori.h"
#include "operators/finestre/FrmImpOperatori.h"
#include "operators/finestre/FrmLOperatori.h"
#include "operators/finestre/FrmNmOperatore.h"
#include "platform/LettoreChiave.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace testoperatori;
using namespace operators;

namespace {

using testsupport::Foto;

// Copies the lines in row order, so that one comparison checks their number, order and wording
// together.
QStringList Righe(const QListWidget* l) {
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

// Counts the entries in the database file itself, through a connection of its own, so a test sees
// what was really saved and not what the lists in memory hold. The code is passed as a query
// parameter.
int RigheAlcune(const QString& codice) {
    platform::dao::Database db = platform::dao::Database::Open(PercorsoOperatori());
    platform::dao::Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT * FROM alcune WHERE CodOperatore = ?"),
                         platform::dao::RecordsetType::Snapshot, {codice});
    int n = 0;
    // IsOpen is tested before Eof: a recordset that did not open counts as 0 rows.
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext())
        ++n;
    return n;
}

class FinestreAmministrazione : public AmbienteOperatori {
protected:
    // The order matters: the base fixture prepares the environment the operators are saved in, the
    // list is loaded after both of them are saved, and the session is initialised with the list
    // already filled. Several tests open the list window without touching Accessi[0], so they rely
    // on this session having right 0.
    void SetUp() override {
        AmbienteOperatori::SetUp();
        InstallaFinestreOperatori();
        Salva("0001", "Alfa1", "Rossi", "Anna");
        Salva("0002", "Beta2", "Bianchi", "Luca");
        LoadListaOperatori();
        InitOperatoreCorrente();
    }
    // The windows go first and the pending events are run while the environment still exists; the
    // base fixture is taken down last.
    void TearDown() override {
        TogliFinestreOperatori();
        QApplication::processEvents();
        AmbienteOperatori::TearDown();
    }
    // The list window's Open on the line of `codice`.
    static FrmImpOperatori* ApriImpostazioni(const QString& codice) {
        // The list window must have been opened already, because the pointer is used without a
        // check.
        FrmLOperatori* l = FrmLOperatori::Istanza();
        // Row i of the widget is taken to be ListaOperatori[i], so both must be in the same order.
        // A code that is not found leaves the current row as it was, and that row is the one
        // opened.
        for (int i = 0; i < l->Lista()->count(); ++i)
            if (ListaOperatori[i].Codice == codice) l->Lista()->setCurrentRow(i);
        l->ClickApri();
        return FrmImpOperatori::Istanza();
    }
};

TEST_F(FinestreAmministrazione, ListWindowNeedsTheRightShowsTheDirectoryAndIsOnlyHidden) {
    // Rights are held as 0 for refused and -1 for granted. The refused call must come first, while
    // no window exists, so that the null instance shows that nothing was created.
    OperatoreCorrente.Accessi[0] = 0;
    EXPECT_FALSE(MostraFrmLOperatori());
    EXPECT_EQ(FrmLOperatori::Istanza(), nullptr);
    OperatoreCorrente.Accessi[0] = -1;
    ASSERT_TRUE(MostraFrmLOperatori());
    FrmLOperatori* f = FrmLOperatori::Istanza();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Righe(f->Lista()), (QStringList{"0001 Rossi Anna", "0002 Bianchi Luca"}));
    EXPECT_EQ(f->Nuovo()->text(), "New");
    Foto(f, "FrmLOperatori_en.png");
    platform::TestiLingua::Istanza().SelezionaLingua(1);
    // The window is already open when the language changes, so its texts are renewed by this call
    // and not by a new load.
    RefreshLinguaListaOperatori();
    EXPECT_EQ(f->Nuovo()->text(), "Nuovo") << "the list window follows a change of language";

    f->Lista()->clearSelection();
    f->ClickApri(); // no line: a beep, nothing opens
    EXPECT_EQ(FrmImpOperatori::Istanza(), nullptr);
    EXPECT_TRUE(f->isEnabled());

    // The counter may already have moved while the window was opened, so its value is kept here
    // and the difference of one is what counts.
    const int abilitazioni = vista.Abilitazioni;
    f->close();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(FrmLOperatori::Istanza(), f) << "hidden, never unloaded";
    EXPECT_EQ(vista.Abilitazioni, abilitazioni + 1) << "the main window is given back";
}

// The list opens on its first line; a deleted line hands the choice to the first one left; an
// empty list leaves Open and Delete nothing to act on, and the first operator made enables them.
TEST_F(FinestreAmministrazione, ListWindowChoosesTheFirstLineAndDisablesOpenAndDeleteWhenEmpty) {
    ASSERT_TRUE(MostraFrmLOperatori());
    FrmLOperatori* l = FrmLOperatori::Istanza();
    EXPECT_EQ(l->RigaScelta(), 0);
    EXPECT_TRUE(l->Apri()->isEnabled());
    EXPECT_TRUE(l->Cancella()->isEnabled());
    // Row 1 is 0002. Deleting the second line leaves row 0 as the one valid choice, which makes
    // the move of the selection visible.
    l->Lista()->setCurrentRow(1);
    l->ClickCancella();
    FrmConfOper::Istanza()->ClickContinua();
    // The confirmation window ends through queued events; they are run before the list is looked
    // at.
    QApplication::processEvents();
    EXPECT_EQ(Righe(l->Lista()), QStringList{"0001 Rossi Anna"});
    EXPECT_EQ(l->RigaScelta(), 0) << "the chosen line went: the first one is chosen";
    l->ClickCancella(); // straight on the line chosen for the operator
    ASSERT_NE(FrmConfOper::Istanza(), nullptr);
    EXPECT_EQ(FrmConfOper::Istanza()->LabelCosa()->text(), "0001 Rossi Anna");
    FrmConfOper::Istanza()->ClickContinua();
    QApplication::processEvents();
    EXPECT_EQ(l->Lista()->count(), 0);
    EXPECT_FALSE(l->Apri()->isEnabled());
    EXPECT_FALSE(l->Cancella()->isEnabled());
    EXPECT_TRUE(l->Nuovo()->isEnabled());
    Foto(l, "FrmLOperatori_vuota_en.png");
    // Hidden and shown again, still empty: still nothing to open.
    l->ClickChiudi();
    // The pointer l is still good here, since closing the list window hides it and does not
    // destroy it.
    ASSERT_TRUE(MostraFrmLOperatori());
    EXPECT_FALSE(l->Apri()->isEnabled());

    l->ClickNuovo();
    // A code of four digits that no operator has, so the window accepts it and hands over to the
    // settings.
    FrmNmOperatore::Istanza()->NmOperatore()->setText("0012");
    FrmNmOperatore::Istanza()->ClickContinua();
    QApplication::processEvents();
    FrmImpOperatori* f = FrmImpOperatori::Istanza();
    ASSERT_NE(f, nullptr);
    f->Descrizione(0)->setText("Neri");
    f->Descrizione(1)->setText("Ugo");
    // Save needs a password for a new operator, and the confirmation must be equal to it; without
    // these two lines the button would stay disabled.
    f->Descrizione(BoxPassword)->setText("Delta4");
    f->Descrizione(BoxConferma)->setText("Delta4");
    f->ClickRegistra();
    QApplication::processEvents();
    EXPECT_EQ(Righe(l->Lista()), QStringList{"0012 Neri Ugo"});
    // No row was clicked after the save: the list goes from empty to one line and chooses it by
    // itself, which is what enables Open and Delete again.
    EXPECT_EQ(l->RigaScelta(), 0);
    EXPECT_TRUE(l->Apri()->isEnabled());
    EXPECT_TRUE(l->Cancella()->isEnabled());
}

// Follows the code from the list window to the settings window. One of the two holds the list
// disabled at each step, and NuovoOperatore tells the save that a new operator is being made, so
// every way out has to restore both.
TEST_F(FinestreAmministrazione, NewCodeWindowRefusesBadCodesAndOpensTheSettingsOnAGoodOne) {
    ASSERT_TRUE(MostraFrmLOperatori());
    FrmLOperatori* l = FrmLOperatori::Istanza();
    l->ClickNuovo();
    FrmNmOperatore* f = FrmNmOperatore::Istanza();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(l->isEnabled());
    EXPECT_TRUE(NuovoOperatore);
    EXPECT_EQ(f->NmOperatore()->maxLength(), 4);
    f->NmOperatore()->setText("0012");
    Foto(f, "FrmNmOperatore_en.png");

    // One code for each kind of refusal: the code that stands for nobody logged in, letters, a
    // code already in the list, a quote among the characters, and fewer than four digits.
    for (const char* codice : {"0000", "ABCD", "0001", "1'ab", "12"}) {
        f->NmOperatore()->setText(QString::fromLatin1(codice));
        f->ClickContinua();
        // The same window object must still be there, so that the operator can correct the code in
        // place.
        EXPECT_EQ(FrmNmOperatore::Istanza(), f) << codice;
        EXPECT_EQ(FrmImpOperatori::Istanza(), nullptr) << codice;
    }
    Foto(f, "FrmNmOperatore_rifiuto_en.png");
    f->NmOperatore()->setText("0012");
    f->ClickContinua();
    QApplication::processEvents();
    EXPECT_EQ(FrmNmOperatore::Istanza(), nullptr);
    ASSERT_NE(FrmImpOperatori::Istanza(), nullptr);
    EXPECT_EQ(CodOperatoreScelto, "0012");
    EXPECT_FALSE(l->isEnabled()) << "the settings window holds the list now";
    // Leaving the settings without saving also gives the list back.
    FrmImpOperatori::Istanza()->ClickChiudi();
    QApplication::processEvents();
    EXPECT_TRUE(l->isEnabled());

    // Cancel, and Esc alike, give the list back and forget the new operator.
    l->ClickNuovo();
    FrmNmOperatore::Istanza()->ClickAnnulla();
    QApplication::processEvents();
    EXPECT_TRUE(l->isEnabled());
    EXPECT_FALSE(NuovoOperatore);
    l->ClickNuovo();
    // By default Qt shortcuts work in the active window, so the window is activated before the key
    // is sent. The key goes to the edit field, where the operator would be typing.
    FrmNmOperatore::Istanza()->activateWindow();
    QTest::keyClick(FrmNmOperatore::Istanza()->NmOperatore(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(FrmNmOperatore::Istanza(), nullptr);
    EXPECT_TRUE(l->isEnabled());
    EXPECT_FALSE(NuovoOperatore);
}

// Goes the whole way round: an operator is made in the window, saved, logged in by password and by
// key, then opened again and changed. The choices made in the tabs are checked on
// OperatoreCorrente after the login, so saving and loading are both covered.
TEST_F(FinestreAmministrazione, SettingsWindowCreatesAnOperatorWhoLogsInWithTheRightsGiven) {
    platform::TestiLingua::Istanza().SelezionaLingua(1);
    // The line must exist before the settings window opens, so that the window can show the
    // command level belonging to it.
    links::AddNodoLinks("TVC");
    ASSERT_TRUE(MostraFrmLOperatori());
    FrmLOperatori::Istanza()->ClickNuovo();
    FrmNmOperatore::Istanza()->NmOperatore()->setText("0012");
    FrmNmOperatore::Istanza()->ClickContinua();
    QApplication::processEvents();
    FrmImpOperatori* f = FrmImpOperatori::Istanza();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(OperatoriAperta);
    EXPECT_EQ(f->PanelOperatori()->text(), " Operatore 0012");
    EXPECT_FALSE(f->SSTab1()->isTabVisible(3)) << "no camera server";
    EXPECT_FALSE(f->SSTab1()->isTabVisible(4)) << "no Zentar line";
    EXPECT_TRUE(f->SSTab1()->isTabVisible(2));
    // isHidden says whether the control itself was hidden, whichever tab is in front; isVisible
    // would also be false for a control on a tab that is not the current one.
    EXPECT_FALSE(f->LivelloComandi(4)->isHidden()) << "a TVC line";
    EXPECT_EQ(f->Descrizione(BoxPassword)->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(f->RegistraOperatoreButton()->isEnabled());

    f->Descrizione(0)->setText("Neri");
    f->Descrizione(1)->setText("Ugo");
    f->Descrizione(BoxPassword)->setText("Delta4");
    f->Descrizione(BoxConferma)->setText("delta4");
    EXPECT_FALSE(f->RegistraOperatoreButton()->isEnabled()) << "case counts in the confirmation";
    f->Descrizione(BoxConferma)->setText("Delta4");
    EXPECT_TRUE(f->RegistraOperatoreButton()->isEnabled());
    Foto(f, "FrmImpOperatori_dati_it.png");

    // All and None exclude each other; Some is enabled only without either.
    EXPECT_TRUE(f->Tutte(1)->isChecked());
    EXPECT_FALSE(f->Alcune(1)->isEnabled());
    // Ticking None clears All; clearing None again leaves neither, which is the state that enables
    // Some. It is then ticked a last time so that level 1 is saved as 0, while index 0 keeps All
    // and is saved as 1.
    f->Nessuna(1)->setChecked(true);
    EXPECT_FALSE(f->Tutte(1)->isChecked());
    f->Nessuna(1)->setChecked(false);
    EXPECT_TRUE(f->Alcune(1)->isEnabled());
    f->Nessuna(1)->setChecked(true);
    // This box is the right checked after the login: cleared here, it must come back as Accessi[2]
    // equal to 0.
    f->Accesso(2)->setChecked(false);
    platform::LettoreChiaveSimulato lettore;
    // The reader is registered by address and lives on the stack of this test, so it has to be
    // unregistered before the test ends.
    platform::ImpostaLettoreChiave(&lettore);
    lettore.Inserisci(5001);
    f->ReadSerialKey()->click();
    // A masked field still returns its real text to the program, so the number read can be
    // compared.
    EXPECT_EQ(f->Descrizione(BoxChiave)->text(), "5001");
    EXPECT_EQ(f->Descrizione(BoxChiave)->echoMode(), QLineEdit::Password);
    f->SSTab1()->setCurrentIndex(2);
    Foto(f, "FrmImpOperatori_comandi_it.png");
    f->SSTab1()->setCurrentIndex(1);
    Foto(f, "FrmImpOperatori_accessi_it.png");

    f->ClickRegistra();
    QApplication::processEvents();
    EXPECT_EQ(FrmImpOperatori::Istanza(), nullptr);
    EXPECT_FALSE(OperatoriAperta);
    EXPECT_TRUE(FrmLOperatori::Istanza()->isEnabled());
    EXPECT_TRUE(Righe(FrmLOperatori::Istanza()->Lista()).contains("0012 Neri Ugo"));

    // The password is typed here in lower case and accepted: the login ignores case, although the
    // confirmation field does not.
    ASSERT_EQ(VerificaLogin("0012", "delta4"), EsitoLogin::Accettato);
    EXPECT_EQ(OperatoreCorrente.Accessi[2], 0);
    EXPECT_EQ(OperatoreCorrente.Livello[1], 0);
    EXPECT_EQ(OperatoreCorrente.Livello[0], 1);
    // The session is closed first, otherwise the code left by the password login would satisfy the
    // check on the key login.
    ChiudiSessioneOperatore();
    EXPECT_TRUE(LoginChiave(5001)) << "the key read in the window is the operator's";
    EXPECT_EQ(OperatoreCorrente.CodOperatore, "0012");
    ChiudiSessioneOperatore();
    platform::ImpostaLettoreChiave(nullptr);

    // Opened again: no password shown, Save enabled at once, and the password kept.
    f = ApriImpostazioni("0012");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Descrizione(BoxPassword)->text().isEmpty());
    EXPECT_TRUE(f->Descrizione(BoxChiave)->text().isEmpty());
    EXPECT_TRUE(f->RegistraOperatoreButton()->isEnabled());
    EXPECT_TRUE(f->Nessuna(1)->isChecked());
    // An address is changed and the password left empty. The login below then shows both that the
    // change was written and that an empty password field keeps the old one.
    f->Descrizione(2)->setText("Via Roma 1");
    f->ClickRegistra();
    EXPECT_EQ(VerificaLogin("0012", "Delta4"), EsitoLogin::Accettato);
    EXPECT_EQ(OperatoreCorrente.Indirizzo, "Via Roma 1");
}

// Magazzino has type 1 and gives one line for each of its three sectors; Banca has type 0 and
// gives a single line. The four lines are in order of text, so sector 2, Atrio, comes before
// sector 1, Uffici.
TEST_F(FinestreAmministrazione, SelectionWindowKeepsOneSectorOfAMultiSectorPanel) {
    AggiungiPeriferica(1, 5, 1, "Magazzino", {{1, "Uffici"}, {2, "Atrio"}, {3, "Retro"}});
    AggiungiPeriferica(1, 7, 0, "Banca");
    ASSERT_TRUE(MostraFrmLOperatori());
    FrmImpOperatori* imp = ApriImpostazioni("0001");
    ASSERT_NE(imp, nullptr);
    // With All cleared and None not ticked, Some becomes enabled; the click below would do nothing
    // on a disabled button.
    imp->Tutte(0)->setChecked(false);
    imp->Alcune(0)->click();
    FrmAlcune* f = FrmAlcune::Istanza();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(imp->isEnabled());
    // The button has index 0 and the category is 1.
    EXPECT_EQ(CategoriaAlcune, 1);
    EXPECT_EQ(f->Cornice()->title(), "Zone exclusion and inclusion - Panels and sectors")
        << "not the line assignment window's caption";
    EXPECT_EQ(Righe(f->ListaAlcune(0)),
              (QStringList{"Banca", "Magazzino Atrio", "Magazzino Retro", "Magazzino Uffici"}));

    f->ClickAggiungi(); // the first line is selected at load
    EXPECT_EQ(Righe(f->ListaAlcune(1)), QStringList{"Banca"});
    // Banca has moved across, so item 0 of the available lines is now Magazzino Atrio. In the
    // chosen list Banca sorts before it, which is why item 0 there is Banca.
    f->ListaAlcune(0)->item(0)->setSelected(true); // Magazzino Atrio
    f->ClickAggiungi();
    f->ListaAlcune(1)->item(0)->setSelected(true); // Banca back
    f->ClickTogli();
    EXPECT_EQ(Righe(f->ListaAlcune(1)), QStringList{"Magazzino Atrio"});
    EXPECT_EQ(Righe(f->ListaAlcune(0)), (QStringList{"Banca", "Magazzino Retro", "Magazzino Uffici"}));
    Foto(f, "FrmAlcune_en.png");
    // The choice goes through two saves: this one returns to the settings window, whose own save
    // comes next, before the choice is read back.
    f->ClickRegistra();
    QApplication::processEvents();
    EXPECT_EQ(FrmAlcune::Istanza(), nullptr);
    EXPECT_TRUE(imp->isEnabled());
    imp->ClickRegistra();
    QApplication::processEvents();

    // Opened again from the database: exactly that sector is chosen.
    imp = ApriImpostazioni("0001");
    ASSERT_NE(imp, nullptr);
    // Neither box ticked is how a level of 2 appears when the operator is opened again.
    EXPECT_FALSE(imp->Tutte(0)->isChecked());
    EXPECT_FALSE(imp->Nessuna(0)->isChecked());
    imp->Alcune(0)->click();
    EXPECT_EQ(Righe(FrmAlcune::Istanza()->ListaAlcune(1)), QStringList{"Magazzino Atrio"});
    FrmAlcune::Istanza()->ClickAnnulla();
    imp->ClickChiudi();
    QApplication::processEvents();
    // One row for the one sector chosen, although the panel has three; the cancelled second visit
    // added nothing.
    EXPECT_EQ(RigheAlcune("0001"), 1);
}

TEST_F(FinestreAmministrazione, DeleteConfirmationRemovesTheOperatorWithItsEntries) {
    AggiungiPeriferica(1, 7, 0, "Banca");
    // SaveOperatore takes no arguments and works on shared state, so OperatoreInModifica is filled
    // and NuovoOperatore cleared before the call. The entry names panel 7, sector 0, with the
    // first category's flag alone.
    OperatoreInModifica.Alcune.clear();
    ASSERT_TRUE(LoadOperatore("0002", OperatoreInModifica, true));
    OperatoreInModifica.Livello[0] = 2;
    OperatoreInModifica.Alcune.append(RecordAlcune{1, 7, 0, {true}});
    NuovoOperatore = false;
    ASSERT_TRUE(SaveOperatore());
    // Proves that the entry is there before the deletion; without it the count of 0 at the end
    // would say nothing.
    ASSERT_EQ(RigheAlcune("0002"), 1);

    ASSERT_TRUE(MostraFrmLOperatori());
    FrmLOperatori* l = FrmLOperatori::Istanza();
    l->Lista()->setCurrentRow(1);
    l->ClickCancella();
    FrmConfOper* f = FrmConfOper::Istanza();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(l->isEnabled());
    EXPECT_EQ(f->LabelMessaggio()->text(), "Delete the operator?");
    EXPECT_EQ(f->LabelCosa()->text(), "0002 Bianchi Luca");
    Foto(f, "FrmConfOper_en.png");
    f->ClickAnnulla();
    QApplication::processEvents();
    EXPECT_TRUE(l->isEnabled());
    EXPECT_EQ(l->Lista()->count(), 2);

    // The operator logged in may be deleted: the session goes on until the next logout.
    ASSERT_EQ(VerificaLogin("0002", "Beta2"), EsitoLogin::Accettato);
    l->Lista()->setCurrentRow(1);
    l->ClickCancella();
    FrmConfOper::Istanza()->ClickContinua();
    // Checked before the logout: the record is gone, but the current operator is a copy in memory
    // that the deletion leaves alone.
    EXPECT_EQ(OperatoreCorrente.CodOperatore, "0002");
    ChiudiSessioneOperatore();
    QApplication::processEvents();
    EXPECT_TRUE(l->isEnabled());
    EXPECT_EQ(Righe(l->Lista()), QStringList{"0001 Rossi Anna"});
    EXPECT_FALSE(IsOperatoreInLista("0002"));
    EXPECT_EQ(RigheAlcune("0002"), 0);
    EXPECT_EQ(VerificaLogin("0002", "Beta2"), EsitoLogin::Rifiutato);
}

TEST_F(FinestreAmministrazione, ListingByNamePrintsAndAsksBeforeTheDataSheet) {
    // This operator has the highest code and the first surname, so the order by name is 0003,
    // 0002, 0001, the exact reverse of the order by code.
    Salva("0003", "c", "Abate", "Carla");
    stampa->ImpostaPronto(false);
    ASSERT_TRUE(MostraFrmElOperatori(true));
    FrmElOperatori* f = FrmElOperatori::Istanza();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Righe(f->ListaOperatori(1)), (QStringList{" Abate Carla ", " Bianchi Luca ", " Rossi Anna "}));
    EXPECT_EQ(Righe(f->ListaOperatori(0)), (QStringList{" 0003", " 0002", " 0001"}));
    EXPECT_FALSE(f->StampaElencoButton()->isEnabled()) << "no printer for the data sheets";
    f->close();
    QApplication::processEvents();

    // The window is closed and opened again after the printer becomes ready, and the pointer is
    // fetched anew because the earlier window is gone.
    stampa->ImpostaPronto(true);
    ASSERT_TRUE(MostraFrmElOperatori(true));
    f = FrmElOperatori::Istanza();
    EXPECT_TRUE(f->StampaElencoButton()->isEnabled());
    EXPECT_TRUE(f->StampaOperatoreButton()->isEnabled());
    f->ListaOperatori(1)->setCurrentRow(1);
    EXPECT_EQ(f->ListaOperatori(0)->currentRow(), 1) << "both lists select the same line";
    Foto(f, "FrmElOperatori_en.png");

    // Row 1 is Bianchi Luca, so 0002 is the code set aside for printing. The question is recorded
    // by the test services instead of being shown.
    f->ClickStampaOperatore();
    EXPECT_EQ(CodOperatoreStampa, "0002");
    EXPECT_TRUE(
        servizi.Chiamate.contains("ChiediConferma(8,Print the operator's data sheet?, Bianchi Luca )"))
        << servizi.Chiamate.join('\n').toStdString();
    f->ClickStampaElenco();
    // The first two printed lines are skipped. Each remaining one joins the code and name of the
    // same row, so the two lists must stay aligned.
    EXPECT_EQ(stampa->Righe(3).mid(2),
              (QStringList{" 0003   Abate Carla ", " 0002   Bianchi Luca ", " 0001   Rossi Anna "}));
    const int abilitazioni = vista.Abilitazioni;
    f->ClickChiudi();
    QApplication::processEvents();
    EXPECT_EQ(FrmElOperatori::Istanza(), nullptr);
    EXPECT_EQ(vista.Abilitazioni, abilitazioni + 1);
}

} // namespace
