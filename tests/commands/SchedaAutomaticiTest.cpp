// The trigger editor driven as an operator would: the steps of a new trigger (each cancel one
// step back, a step without a pick stays open), removal down to an empty grid, and the camera
// options of a row.
#include "commands/finestre/SchedaAutomatici.h"
#include "support/Foto.h"

#include "events/GlobaliEventi.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "platform/LanguageTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace commands;

namespace {

// Drives the editor through the same calls its buttons make and checks frames, grid and stored
// triggers after each one. The fixture supplies the texts, two event codes and one panel with a
// sector and a sensor. InitGridAutomatico loads a trigger list into a working copy; adding then
// goes from event to panel and, for a zone code on a single panel, to the element, before a row
// appears. Edits stay in the copy, readable through Modifica, until SalvaListaAutomatico writes
// them to the caller's list.
class SchedaAutomaticiTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        // The captions compared below, such as "Alarm", "Fault" and "All zones", are those of this
        // language, so the choice must come before any editor is built.
        platform::TestiLingua::Istanza().SelezionaLingua(2);
        links::WksLocale.IdWKS = 1;
        links::LinkRvxPresente = true;
        events::MaxCodEvento = 10;
        // Eleven slots for codes 1 to 10, with slot 0 unused. Only two codes are filled in, which
        // is why the event list later offers two entries.
        events::CodiciEvento = QVector<events::RecordCodEvento>(11);
        Codice(1, 603, true);  // "Alarm", a zone code
        Codice(2, 601, false); // "Fault"
        panels::RecordPeriferica p;
        // 12 is the panel's code, the one triggers store and the grid shows as "012"; its position
        // in the list is 1.
        panels::clearperiferica(1, 12, p);
        p.tipo = 1;
        panels::DimensionaPeriferica(p);
        p.descrizione = "Banca";
        p.Settori[2].Attivo = true;
        p.Settori[2].Descrizione = "Caveau";
        p.NumSensori = 5;
        // Of the five sensors only the last is defined, and it belongs to sector 2, so it can be
        // picked once that sector is chosen.
        p.Sensori.resize(6);
        p.Sensori[5].NTipo = 1;
        p.Sensori[5].Settore = 2;
        p.Sensori[5].Descrizione = "Porta";
        p.IndiceLista = panels::NumPeriferiche = 1;
        panels::ListaPeriferiche = {panels::RecordPeriferica{}, p};
    }
    static void Codice(int c, int testo, bool zona) {
        events::RecordCodEvento& e = events::CodiciEvento[c];
        e.CodEvento = c;
        e.NumLang = testo;
        e.EventoinAttivazione = e.Morla = true;
        e.EventodiZona = zona;
    }
    // Picks by item data, not by text or position. A missing value gives index -1 and fails the
    // assertion, but that only leaves this helper: the calling test goes on.
    static void Scegli(QComboBox* c, int dato) {
        c->setCurrentIndex(c->findData(dato));
        ASSERT_GE(c->currentIndex(), 0) << dato;
    }
    // Needs an item in each cell, since QTableWidget returns null for a cell that was never set.
    static QStringList Riga(QTableWidget* g, int r) {
        QStringList t;
        for (int c = 0; c < g->columnCount(); ++c)
            t << g->item(r, c)->text();
        return t;
    }
    static void Foto(QWidget* w, const char* nome) { testsupport::Foto(w, nome); }
};

TEST_F(SchedaAutomaticiTest, ATriggerIsAddedStepByStepAndRemovedDownToAnEmptyGrid) {
    // Two slots, the first unused, so the point starts with one stored trigger at index 1.
    panels::ListaAutomatici punto(2);
    punto[1].TipoEvento = 2;
    punto[1].CodPeriferica = 12;
    punto[1].Settore = 2;
    int numero = 1;
    SchedaAutomatici s(nullptr, false);
    s.resize(640, 320);
    s.show();
    s.InitGridAutomatico(punto, numero);
    QTableWidget* g = s.GridAuto();
    ASSERT_EQ(g->rowCount(), 1);
    // Panel code 12 and sector 2 give "012-02", followed by the two descriptions. The three camera
    // columns are empty because the editor was built with false.
    EXPECT_EQ(Riga(g, 0), (QStringList{" 1", "", "", "", "Fault", "012-02 Banca Caveau", ""}));
    EXPECT_FALSE(g->isHidden());
    EXPECT_FALSE(s.TogliButton()->isEnabled()) << "no row selected yet";

    s.AggiungiAutomatico();
    EXPECT_TRUE(g->isHidden());
    EXPECT_TRUE(s.AggiungiButton()->isHidden());
    EXPECT_FALSE(s.FrmEventi()->isHidden());
    EXPECT_EQ(s.ListaEventi()->count(), 2);
    Scegli(s.ListaEventi(), 1);
    s.OkEventiAutomatico();
    EXPECT_FALSE(s.ListaEventi()->isEnabled());
    EXPECT_FALSE(s.FrmPeriferica()->isHidden());
    ASSERT_EQ(s.ListaPeriferiche()->count(), 3); // any panel, sectors 0 and 2
    s.AnnullaPerifericaAutomatico();             // one step back
    EXPECT_TRUE(s.FrmPeriferica()->isHidden());
    EXPECT_TRUE(s.ListaEventi()->isEnabled());
    // The event is not picked again: stepping back kept the earlier choice, and the finished row
    // shows "Alarm".
    s.OkEventiAutomatico();
    // The data joins list position and sector: panel 1 * 100 + sector 2 = 102. The panel's code 12
    // plays no part in it.
    Scegli(s.ListaPeriferiche(), 102);
    s.OkPerifericaAutomatico();
    EXPECT_FALSE(s.FrmSensore()->isHidden()) << "a zone code on one panel asks for the element";
    s.ListaSensori()->setCurrentIndex(-1);
    s.OkSensoreAutomatico();
    EXPECT_FALSE(s.FrmSensore()->isHidden()) << "nothing picked: the step stays open";
    Foto(&s, "SchedaAutomatici_en.png");
    Scegli(s.ListaSensori(), 5);
    s.OkSensoreAutomatico();
    EXPECT_TRUE(s.FrmEventi()->isHidden());
    EXPECT_TRUE(s.FrmSensore()->isHidden());
    EXPECT_FALSE(s.AggiungiButton()->isHidden());
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(Riga(g, 1), (QStringList{" 2", "", "", "", "Alarm", "012-02 Banca Caveau", " Porta"}));

    s.TogliAutomatico();
    EXPECT_EQ(g->rowCount(), 2) << "no row selected: nothing removed";
    s.SelezionaRigaAutomatico(0);
    EXPECT_TRUE(s.TogliButton()->isEnabled());
    s.TogliAutomatico();
    ASSERT_EQ(g->rowCount(), 1);
    // The remaining row keeps the number of its trigger in the list, 2, although it is now the
    // first row.
    EXPECT_EQ(g->item(0, 0)->text(), " 2");
    EXPECT_EQ(punto[1].TipoEvento, 2) << "the point is untouched before the save";

    // The list had slots 0 and 1 only, so saving must also enlarge it to hold the new trigger at
    // index 2. The removed one keeps its place, so numero becomes 2 and not 1.
    s.SalvaListaAutomatico(punto, numero);
    ASSERT_EQ(numero, 2);
    EXPECT_EQ(punto[1].TipoEvento, -1) << "kept, marked deleted: the savers skip it";
    EXPECT_EQ(punto[2].TipoEvento, 1);
    EXPECT_EQ(punto[2].Elemento.Codice, "0900005");
    EXPECT_FALSE(punto[2].PerTutteLeZone);

    s.SelezionaRigaAutomatico(0);
    s.TogliAutomatico();
    EXPECT_TRUE(g->isHidden()) << "the only row removed";
    EXPECT_FALSE(s.TogliButton()->isEnabled());
    EXPECT_EQ(s.NumRigheGridAuto(), 0);

    // Cancelling the first step adds nothing and shows the grid only when it has rows.
    s.AggiungiAutomatico();
    s.AnnullaEventiAutomatico();
    EXPECT_TRUE(g->isHidden());
    EXPECT_FALSE(s.AggiungiButton()->isHidden());
    // The count includes triggers marked as deleted, so it stays 2 while the grid has no rows.
    EXPECT_EQ(s.Modifica().Numero(), 2);
}

TEST_F(SchedaAutomaticiTest, AnyPanelSkipsTheElementStepAndStoresAllElements) {
    SchedaAutomatici s(nullptr, false);
    s.InitGridAutomatico(panels::ListaAutomatici(1), 0);
    // This test never shows the window; isHidden can still be used because it reports the widget's
    // own state, whether or not its parent is visible.
    EXPECT_TRUE(s.GridAuto()->isHidden());
    s.AggiungiAutomatico();
    // Code 1 is a zone code, so the element step is skipped below because of the panel choice and
    // not because of the event.
    Scegli(s.ListaEventi(), 1);
    s.OkEventiAutomatico();
    s.OkPerifericaAutomatico(); // the first entry: any panel
    ASSERT_EQ(s.Modifica().Numero(), 1);
    const panels::RecordAutomatico& t = s.Modifica().Lista()[1];
    EXPECT_EQ(t.CodPeriferica, 0);
    EXPECT_EQ(t.Settore, 0);
    EXPECT_TRUE(t.PerTutteLeZone);
    EXPECT_EQ(t.Elemento.Codice, "0000000");
    EXPECT_EQ(s.GridAuto()->item(0, 5)->text(), "All zones");
    EXPECT_EQ(s.GridAuto()->item(0, 6)->text(), "All zones");

    // Loaded again in the middle of a step: back on the grid, the step's picks dropped.
    s.AggiungiAutomatico();
    s.OkEventiAutomatico();
    // Reloading with an empty list also discards the trigger added above, hence the count of 0 at
    // the end.
    s.InitGridAutomatico(panels::ListaAutomatici(1), 0);
    EXPECT_TRUE(s.FrmEventi()->isHidden());
    EXPECT_TRUE(s.FrmPeriferica()->isHidden());
    EXPECT_TRUE(s.ListaEventi()->isEnabled());
    EXPECT_FALSE(s.AggiungiButton()->isHidden());
    EXPECT_EQ(s.Modifica().Numero(), 0);
}

TEST_F(SchedaAutomaticiTest, TheCameraOptionsOfARowAreEditedAndShownInItsColumns) {
    SchedaAutomatici s(nullptr, true);
    s.resize(640, 360);
    s.show();
    s.InitGridAutomatico(panels::ListaAutomatici(1), 0);
    s.AggiungiAutomatico();
    EXPECT_FALSE(s.FrmAttiva()->isHidden());
    EXPECT_TRUE(s.AttivaOk()->isHidden()) << "a new trigger takes the options with its last step";
    EXPECT_TRUE(s.AttivaPreset()->isChecked());
    EXPECT_EQ(s.NumPreset()->text(), "1");
    // Ticking one option clears the other and swaps the input field, seconds in place of preset
    // number.
    s.AttivaVideoRegistrato()->setChecked(true);
    EXPECT_FALSE(s.AttivaPreset()->isChecked()) << "preset and recorded video exclude each other";
    EXPECT_FALSE(s.NumSecondi()->isHidden());
    EXPECT_TRUE(s.NumPreset()->isHidden());
    Scegli(s.ListaEventi(), 2);
    s.OkEventiAutomatico();
    s.OkPerifericaAutomatico();
    EXPECT_TRUE(s.FrmAttiva()->isHidden());
    QTableWidget* g = s.GridAuto();
    ASSERT_EQ(g->rowCount(), 1);
    // Columns 1 to 3 are preset, seconds of recorded video and saved frame. The seconds were left
    // at their default, shown as "030"; dashes mark the options not in use.
    EXPECT_EQ(Riga(g, 0).mid(1, 3), (QStringList{"---", "030", "-"}));

    s.SelezionaRigaAutomatico(0);
    EXPECT_TRUE(s.ModificaButton()->isEnabled());
    s.ModificaAutomatico();
    EXPECT_FALSE(s.FrmAttiva()->isHidden());
    EXPECT_EQ(s.FrmAttiva()->title(), " Fault All zones ");
    // Counts from 1, while the grid row selected above is 0.
    EXPECT_EQ(s.RigaAutomatico(), 1);
    s.AttivaPreset()->setChecked(true);
    EXPECT_FALSE(s.AttivaVideoRegistrato()->isChecked());
    s.NumPreset()->setText("7");
    s.AttivaSalvaFrame()->setChecked(true);
    Foto(&s, "SchedaAutomatici_camera_en.png");
    // Confirming writes the options to the working copy and to the row, where preset 7 becomes
    // "007", and puts the frame's general title back.
    s.OkAttivaAutomatico();
    EXPECT_TRUE(s.FrmAttiva()->isHidden());
    EXPECT_EQ(s.FrmAttiva()->title(), "Camera action");
    EXPECT_EQ(Riga(g, 0).mid(1, 3), (QStringList{"007", "---", "F"}));
    const panels::RecordAutomatico& t = s.Modifica().Lista()[1];
    EXPECT_TRUE(t.AttivaPreset);
    EXPECT_EQ(t.NumPreset, 7);
    EXPECT_FALSE(t.AttivaVideoRegistrato);

    // Cancel stores nothing.
    s.ModificaAutomatico();
    // Changes the box alone; after the cancel both the stored trigger and the grid must still hold
    // preset 7.
    s.AttivaPreset()->setChecked(false);
    s.AnnullaAttivaAutomatico();
    EXPECT_TRUE(s.Modifica().Lista()[1].AttivaPreset);
    EXPECT_EQ(g->item(0, 1)->text(), "007");
}

} // namespace
