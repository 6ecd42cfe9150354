// The panel settings windows driven as an installer would: list, new code, settings of each
// family with sensors, sectors, slots, lines, zones, elements and auxiliary inputs, saved and
// read back; the sensor types; the listing and the data sheet. One offscreen screenshot each.
#include "AmbientePeriferiche.h"
#include "CampioniPeriferiche.h"
#include "support/Foto.h"

#include "core/finestre/Controlli.h"
#include "links/Links.h"
#include "maps/IconeMappe.h"
#include "maps/SchemiIcone.h"
#include "operators/GlobaliOperatori.h"
#include "panels/DatabasePeriferiche.h"
#include "panels/EditorPeriferica.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/ImpostaPeriferica.h"
#include "panels/Periferiche.h"
#include "panels/SchedePeriferiche.h"
#include "panels/finestre/Ausiliari.h"
#include "panels/finestre/FinestrePeriferiche.h"
#include "panels/finestre/FormSlot.h"
#include "panels/finestre/FrmElPeriferiche.h"
#include "panels/finestre/FrmImpPeriferiche.h"
#include "panels/finestre/FrmImpSettore.h"
#include "panels/finestre/FrmLPeriferiche.h"
#include "panels/finestre/FrmLSettori.h"
#include "panels/finestre/FrmLineaAna.h"
#include "panels/finestre/FrmNmNumero.h"
#include "panels/finestre/FrmNmPeriferica.h"
#include "panels/finestre/FrmTipiSensori.h"
#include "panels/finestre/FrmZona.h"
#include "panels/finestre/frmImpAux.h"
#include "panels/finestre/frmLineaConv.h"
#include "panels/finestre/frmSens.h"
#include "panels/finestre/frmSensAna.h"
#include "platform/LanguageTexts.h"
#include "platform/Printing.h"
#include "platform/PrintingCapture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace panels;
using namespace testpanels;

namespace {

using testsupport::Foto;

// Finds the button by object name and clicks it through Qt's event path, then lets pending events
// run so that a window opened or closed by the click is settled before the next step. A hidden or
// disabled button would swallow the click silently, hence the check first. An ASSERT here leaves
// only this helper: the calling test goes on after the failure.
void Clicca(QWidget* finestra, const char* nome) {
    auto* b = finestra->findChild<QAbstractButton*>(QString::fromLatin1(nome));
    ASSERT_NE(b, nullptr) << nome;
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << nome;
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
}

// Types over the current text with real key events, so input limits and edit signals act as they
// would for a user, which setText would skip. An empty string sends no key and leaves the old text
// selected but in place; to empty a box call clear() instead.
void Scrivi(QLineEdit* e, const QString& testo) {
    e->selectAll();
    QTest::keyClicks(e, testo);
}

// Returns the row texts in order, so one comparison checks the count, the order and the wording of
// a list.
QStringList Righe(const QListWidget* l) {
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

// Fixture for the tests that drive the windows. Each window class is reached through its static
// Istanza(), and the panel being edited is the global PerEdit, so tests can look at or change the
// same record the open windows work on. Nuova opens a panel, AggiungiSensore adds a sensor to it,
// and Riletta fetches what was registered.
class FinestrePeriferiche : public AmbientePeriferiche {
protected:
    // The base environment comes first, then the globals the windows read. The expected messages
    // and default names are the texts of the language selected here, so the selection must precede
    // the opening of a window.
    void SetUp() override {
        AmbientePeriferiche::SetUp();
        auto& testi = platform::TestiLingua::Istanza();
        testi.Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        testi.SelezionaLingua(2);
        using namespace links;
        LinkRvxPresente = LinkTvcPresente = LinkZntPresente = LinkVdsPresente = LinkRftPresente = true;
        operators::OperatoreCorrente.Accessi[1] = -1;
        // Each type gets a known name, 0 and MaxTipoSensore included. The sensor type test relies
        // on them: it expects "Type 21" and "Type 25" where nothing was stored, and types "type 4"
        // to collide with type 4.
        for (int t = 0; t <= MaxTipoSensore; ++t)
            maps::IconeSensori[t].Descrizione = QString("Type %1").arg(t);
    }
    // Runs in the reverse order of SetUp: windows are closed and their events handled before the
    // base environment goes. As the windows are reached through static instances, one left open by
    // a failed test could otherwise be found by the next test.
    void TearDown() override {
        ChiudiFinestrePeriferiche();
        QApplication::processEvents();
        AmbientePeriferiche::TearDown();
    }
    // A new panel through the list and the code prompt: the settings window on it.
    FrmImpPeriferiche* Nuova(int codice, int tipo, const QString& descrizione) {
        // The list is opened just once per test. On a later call it is reused, and it must be
        // enabled again by then, so the previous settings window has to be registered or closed
        // first.
        if (!FrmLPeriferiche::Istanza()) MostraFrmLPeriferiche();
        Clicca(FrmLPeriferiche::Istanza(), "NuovaPerButton");
        FrmNmPeriferica* nm = FrmNmPeriferica::Istanza();
        // The prompt takes three digits and keeps its button disabled for fewer, so the code is
        // padded: 7 is typed as 007, 10 as 010.
        Scrivi(nm->NmPeriferica(), QString("%1").arg(codice, 3, 10, QChar('0')));
        Clicca(nm, "ContinuaNumPerButton");
        FrmImpPeriferiche* f = FrmImpPeriferiche::Istanza();
        Scrivi(f->Descrizione(), descrizione);
        QTest::mouseClick(f->Tipo(tipo), Qt::LeftButton);
        return f;
    }
    // A sensor through the add button, the number prompt and the sensor window.
    static void AggiungiSensore(QWidget* da, const char* pulsante, const QString& descrizione) {
        // Accepts the number the prompt proposes, so the first sensor of a new panel becomes
        // number 1. To test a particular number, drive the prompt directly.
        Clicca(da, pulsante);
        FrmNmNumero* nm = FrmNmNumero::Istanza();
        ASSERT_NE(nm, nullptr);
        Clicca(nm, "ContinuaNumSensButton");
        // Which sensor window opens depends on the caller: frmSens from the panel's sensor page,
        // frmSensAna from an analog line. Both have children named DescrSensore and
        // RegSensoreButton, so the remaining steps are shared. The cast gives the two branches a
        // common pointer type.
        QWidget* s = frmSens::Istanza() ? static_cast<QWidget*>(frmSens::Istanza()) : frmSensAna::Istanza();
        ASSERT_NE(s, nullptr);
        Scrivi(s->findChild<QLineEdit*>("DescrSensore"), descrizione);
        Clicca(s, "RegSensoreButton");
    }
    // Reloads the list before looking the panel up, so the checks that follow see what was stored
    // and not what the window left in memory. If the panel is not found the failure is recorded
    // and the record is returned as constructed.
    static RecordPeriferica Riletta(int codice) {
        LoadListaTotalePeriferiche();
        RecordPeriferica p;
        EXPECT_TRUE(GetPeriferica(links::WksLocale.IdWKS, codice, p));
        return p;
    }
};

} // namespace

// Codes 1, 2 and 4 leave a gap, so the prompt is expected to propose 003, the first free code, and
// not 005.
TEST_F(FinestrePeriferiche, ListAndNewCodePrompt) {
    for (int c : {1, 2, 4}) {
        RecordPeriferica p = Base(links::WksLocale.IdWKS, c, 0);
        UpdateListaTotalePeriferiche(p, true);
    }
    // A panel of station 7, stored beside the local ones. The list expected below has three rows,
    // so panels of other stations must stay out of it.
    RecordPeriferica altra = Base(7, 9, 0);
    UpdateListaTotalePeriferiche(altra, true);
    // Panel entries count from 1 and widget rows from 0, so entry 2 and row 1 are both panel 002.
    // The flag is set before the list opens; row 0, panel 001, has no online entries and so can be
    // deleted.
    ListaPeriferiche[2].OnLine = true;
    ASSERT_TRUE(MostraFrmLPeriferiche());
    FrmLPeriferiche* l = FrmLPeriferiche::Istanza();
    EXPECT_EQ(Righe(l->Lista()), (QStringList{"001 Centrale 1", "002 Centrale 2", "004 Centrale 4"}));
    EXPECT_TRUE(l->CancellaPer()->isEnabled());
    l->Lista()->setCurrentRow(1);
    EXPECT_FALSE(l->CancellaPer()->isEnabled()) << "a panel with online entries cannot be deleted";
    Foto(l, "FrmLPeriferiche.png");

    Clicca(l, "NuovaPerButton");
    FrmNmPeriferica* nm = FrmNmPeriferica::Istanza();
    ASSERT_NE(nm, nullptr);
    EXPECT_FALSE(l->isEnabled());
    EXPECT_EQ(nm->NmPeriferica()->text(), "003");
    Foto(nm, "FrmNmPeriferica.png");
    Scrivi(nm->NmPeriferica(), "12");
    EXPECT_FALSE(nm->Continua()->isEnabled()) << "two digits";
    Scrivi(nm->NmPeriferica(), "004");
    EXPECT_FALSE(nm->Continua()->isEnabled()) << "a code in use";
    // Three digits and not in use: the two conditions the refusals above broke one at a time are
    // now both met, and the button can be clicked.
    Scrivi(nm->NmPeriferica(), "007");
    Clicca(nm, "ContinuaNumPerButton");
    FrmImpPeriferiche* f = FrmImpPeriferiche::Istanza();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(FrmNmPeriferica::Istanza(), nullptr);
    EXPECT_FALSE(l->isEnabled()) << "the list waits for the settings window";
    EXPECT_EQ(f->findChild<QLabel*>("CaptionPeriferica")->text(), " Panel 007");
    Clicca(f, "ChiudiPerButton");
    EXPECT_TRUE(l->isEnabled());
    EXPECT_EQ(l->Lista()->count(), 3) << "closing discards the new panel";
}

// Takes three families through the same cycle of create, register and read back. The settings
// window closes on a successful registration, so f is fetched again for each panel and the old
// pointer must not be used after that.
TEST_F(FinestrePeriferiche, EachFamilyIsCreatedSavedAndReadBack) {
    // Ruvex type 0: usage code, a sensor.
    FrmImpPeriferiche* f = Nuova(10, 0, "Banca");
    // The page has to be selected before its controls are used, since Clicca refuses a button that
    // is not visible. Page 1 holds the usage code, the sectors or the slots, page 2 the sensors,
    // page 3 the zones and page 4 the actuations.
    f->Schede()->setCurrentIndex(1);
    EXPECT_TRUE(f->Cornice("FrmCodiceUso")->isVisible());
    // The box holds four characters: of 12345 the fifth is dropped while typing. A shorter code
    // can be typed, and is refused only at registration.
    Scrivi(f->CodiceUso(), "12345");
    EXPECT_EQ(f->CodiceUso()->text(), "1234");
    Scrivi(f->CodiceUso(), "7");
    QTest::keyClick(f->CodiceUso(), Qt::Key_Return); // the box is left
    EXPECT_EQ(f->CodiceUso()->text(), "7") << "what was typed stays: no zeros put in front";
    f->Schede()->setCurrentIndex(2);
    AggiungiSensore(f, "AggiungiSensoreButton", "Porta");
    EXPECT_EQ(Righe(f->ListaSensori()), QStringList{" 01 Porta"});
    Foto(f, "FrmImpPeriferiche_ruvex.png");
    Clicca(f, "RegistraPerButton");
    EXPECT_EQ(FrmImpPeriferiche::Istanza(), f) << "a code of one digit is refused";
    EXPECT_EQ(f->RigaMessaggio()->text(), "The access code is four digits (0-9)");
    Scrivi(f->CodiceUso(), "0007");
    Clicca(f, "RegistraPerButton");
    RecordPeriferica p = Riletta(10);
    EXPECT_EQ(p.descrizione, "Banca");
    EXPECT_EQ(p.coduso, "0007");
    // Sector entry 0 takes the panel's own description; the numbered sectors begin at entry 1.
    EXPECT_EQ(p.Settori[0].Descrizione, "Banca");
    // Sensors are also counted from 1, so one sensor means that entry 1 exists. The ASSERT ends
    // the test here instead of letting the next line read past the end.
    ASSERT_GE(p.NumSensori, 1);
    EXPECT_EQ(p.Sensori[1].Descrizione, "Porta");
    EXPECT_EQ(FrmLPeriferiche::Istanza()->Lista()->count(), 1);

    // Opened again: the sensor deleted and the panel saved without it; a panel with online
    // entries keeps its type.
    ListaPeriferiche[IndicePeriferica(links::WksLocale.IdWKS, 10)].OnLine = true;
    FrmLPeriferiche::Istanza()->Lista()->setCurrentRow(0);
    Clicca(FrmLPeriferiche::Istanza(), "ApriPerButton");
    f = FrmImpPeriferiche::Istanza();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->CorniceTipo()->isEnabled());
    EXPECT_EQ(f->Descrizione()->text(), "Banca");
    f->Schede()->setCurrentIndex(2);
    Clicca(f, "CancellaSensoreButton");
    EXPECT_EQ(f->ListaSensori()->count(), 0);
    Clicca(f, "RegistraPerButton");
    p = Riletta(10);
    // Either form counts as deleted: the count has dropped below 1, or the entry remains with type
    // -1, which marks it as empty.
    EXPECT_TRUE(p.NumSensori < 1 || p.Sensori[1].NTipo == -1) << "the deleted sensor is not stored";
    ListaPeriferiche[IndicePeriferica(links::WksLocale.IdWKS, 10)].OnLine = false;

    // Zentar type 9: sectors and a sensor with its sector, the options the type hides.
    f = Nuova(11, 9, "Magazzino");
    // isHidden() is used because the page of these frames is not the current one: isVisible()
    // would be false there whatever the type, while isHidden() tells that the frame itself was
    // hidden.
    EXPECT_TRUE(f->Cornice("FrmCodiceUso")->isHidden());
    EXPECT_TRUE(f->Cornice("AbilitaReleCentrale1")->isHidden());
    f->Schede()->setCurrentIndex(2);
    Clicca(f, "AggiungiSensoreButton");
    Clicca(FrmNmNumero::Istanza(), "ContinuaNumSensButton");
    frmSens* s = frmSens::Istanza();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->Cornice()->title().startsWith("Sensor 1-"));
    // isVisibleTo() asks whether the box would show within this window, whether or not the window
    // itself is on screen. Type 9 shows the sector and hides the serial number; the radio type
    // further down shows the serial number.
    EXPECT_TRUE(s->Settore()->isVisibleTo(s));
    EXPECT_FALSE(s->NumSeriale()->isVisibleTo(s));
    // Type 9 has 8 sectors: 9 is refused on screen, left as typed and nothing is stored.
    Scrivi(s->Settore(), "9");
    // The check made on leaving the box is called directly, so the result does not depend on focus
    // moving in an offscreen run. False means the value was refused.
    EXPECT_FALSE(s->LasciaSettore());
    EXPECT_EQ(s->Settore()->text(), "9");
    EXPECT_EQ(s->RigaMessaggio()->text(), "A sector from 1 to 8");
    Clicca(s, "RegSensoreButton");
    EXPECT_EQ(frmSens::Istanza(), s) << "the sensor window stays open";
    // The refusal puts the focus back on the box. Without an active window Qt gives focus to no
    // widget, so in that case the check passes on its second half.
    EXPECT_TRUE(s->Settore()->hasFocus() || !QApplication::activeWindow());
    // A sector in range but not enabled would take alarms the station does not follow.
    Scrivi(s->Settore(), "3");
    // Range and enabling are separate checks with separate messages: 9 failed the first, while 3
    // lies within 1 to 8 and fails the second because sector 3 of this new panel is off.
    Clicca(s, "RegSensoreButton");
    EXPECT_EQ(frmSens::Istanza(), s);
    EXPECT_EQ(s->RigaMessaggio()->text(),
              "Sector 3 is not enabled: enable it among the panel's sectors first");
    // The sensor window looks the sector up in PerEdit when it registers, so the change takes
    // effect without opening the window again.
    PerEdit.Settori[3].Attivo = true; // as the sector window enables it
    Scrivi(s->Settore(), "3");
    EXPECT_TRUE(s->RigaMessaggio()->text().isEmpty()) << "the next edit clears the message";
    Foto(s, "frmSens.png");
    Clicca(s, "RegSensoreButton");
    f->Schede()->setCurrentIndex(1);
    Clicca(f, "SettoriButton");
    FrmLSettori* ls = FrmLSettori::Istanza();
    ASSERT_NE(ls, nullptr);
    EXPECT_EQ(ls->ListaSettori()->count(), 8);
    EXPECT_EQ(ls->ListaSettori()->item(0)->text().left(2), "1 ");
    Foto(ls, "FrmLSettori.png");
    // Row 1 is sector 2, which is why the description is expected in Settori[2] after
    // registration.
    ls->ListaSettori()->setCurrentRow(1);
    Clicca(ls, "ApriSettoreButton");
    FrmImpSettore* is = FrmImpSettore::Istanza();
    ASSERT_NE(is, nullptr);
    EXPECT_FALSE(is->CorniceCodiceUso()->isVisibleTo(is)) << "a Zentar sector has no usage code";
    Scrivi(is->Descrizione(), "Uffici");
    Foto(is, "FrmImpSettore.png");
    // This puts the sector's description in the list behind it. It reaches the stored panel only
    // with the panel's own registration, after the sector list has been closed and the settings
    // window is enabled again.
    Clicca(is, "RegistraSettoreButton");
    EXPECT_EQ(ls->ListaSettori()->item(1)->text(), "2 Uffici");
    Clicca(ls, "ChiudiButton");
    EXPECT_TRUE(f->isEnabled());
    Clicca(f, "RegistraPerButton");
    p = Riletta(11);
    EXPECT_EQ(p.tipo, 9);
    EXPECT_EQ(p.Settori[2].Descrizione, "Uffici");
    EXPECT_EQ(p.Sensori[1].Settore, 3);

    // Radio receiver type 12: the serial number.
    f = Nuova(12, 12, "Radio");
    f->Schede()->setCurrentIndex(2);
    Clicca(f, "AggiungiSensoreButton");
    Clicca(FrmNmNumero::Istanza(), "ContinuaNumSensButton");
    s = frmSens::Istanza();
    EXPECT_TRUE(s->NumSeriale()->isVisibleTo(s));
    Scrivi(s->NumSeriale(), "87654321");
    Clicca(s, "RegSensoreButton");
    Clicca(f, "RegistraPerButton");
    EXPECT_EQ(Riletta(12).Sensori[1].NumSeriale, "87654321");
}

// Works inwards from panel to slot, line, sensor and zone, then confirms outwards in the opposite
// order, as each window disables or waits on the one that opened it. The stored record is read at
// the end to see that the innermost edit came through every level.
TEST_F(FinestrePeriferiche, SlotPanelWithConventionalAndAnalogLines) {
    FrmImpPeriferiche* f = Nuova(20, 3, "Fabbrica");
    EXPECT_EQ(f->ListaSlots()->count(), 7);
    // In a slot panel the sensors belong to the lines of the slots, so the panel's own sensor page
    // is disabled.
    EXPECT_FALSE(f->Schede()->isTabEnabled(2));
    f->Schede()->setCurrentIndex(1);
    Foto(f, "FrmImpPeriferiche_slot.png");
    f->Schede()->setCurrentIndex(1);
    f->ListaSlots()->setCurrentRow(0);
    // Row 0 of the list is Slot[1]. Its EPROM code is emptied before the slot window opens, so
    // that the window starts with nothing to confirm and its button disabled.
    PerEdit.Slot[1].CodEprom.clear();
    Clicca(f, "ApriSlot");
    FormSlot* fs = FormSlot::Istanza();
    ASSERT_NE(fs, nullptr);
    EXPECT_FALSE(fs->Continua()->isEnabled()) << "no EPROM code yet";
    Scrivi(fs->Descrizione(), "Scheda A");
    Scrivi(fs->CodEpromSlot(), "A1");
    EXPECT_FALSE(fs->Continua()->isEnabled()) << "upper-case letter";
    Scrivi(fs->CodEpromSlot(), "a1");
    EXPECT_TRUE(fs->Continua()->isEnabled());
    // The slot type decides the lines: type 0 gives eight conventional ones, type 1, chosen
    // further down, gives two analog ones.
    QTest::mouseClick(fs->TipoSlot(0), Qt::LeftButton);
    EXPECT_EQ(fs->ListaLinee()->count(), 8);
    Foto(fs, "FormSlot.png");
    fs->ListaLinee()->setCurrentRow(1);
    Clicca(fs, "ApriLinea");
    frmLineaConv* lc = frmLineaConv::Istanza();
    ASSERT_NE(lc, nullptr);
    Scrivi(lc->findChild<QLineEdit*>("DescrLinea"), "Ingresso");
    Foto(lc, "frmLineaConv.png");
    Clicca(lc, "RegLineaButton");
    EXPECT_EQ(fs->ListaLinee()->item(1)->text(), "Ingresso");
    EXPECT_EQ(PerEdit.Slot[1].Sensori[2].Descrizione, "Ingresso");

    QTest::mouseClick(fs->TipoSlot(1), Qt::LeftButton);
    ASSERT_EQ(fs->ListaLinee()->count(), 2);
    fs->ListaLinee()->setCurrentRow(0);
    Clicca(fs, "ApriLinea");
    FrmLineaAna* la = FrmLineaAna::Istanza();
    ASSERT_NE(la, nullptr);
    // The number in brackets is part of the object name and counts from 0, while the stored module
    // counts from 1: what is added through (0) is read back from Moduli[1].
    AggiungiSensore(la, "AddSensoreSlot(0)", "Rivelatore");
    EXPECT_EQ(Righe(la->ListaSensoriSlot(0)), QStringList{"01 - 01 Rivelatore"});
    Foto(la, "FrmLineaAna.png");
    Clicca(la, "ApriSensoreSlot(0)");
    frmSensAna* sa = frmSensAna::Istanza();
    ASSERT_NE(sa, nullptr);
    // Zone rows count from 0, so row 11 is zone 12. The row left selected is also the zone the
    // sensor is given when its window registers.
    sa->ListaZone()->setCurrentRow(11);
    Foto(sa, "frmSensAna.png");
    Clicca(sa, "ModificaZona");
    FrmZona* z = FrmZona::Istanza();
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->DescrZona()->text(), "Zone 12");
    Scrivi(z->DescrZona(), "Cortile");
    Foto(z, "FrmZona.png");
    Clicca(z, "ContinuaZonaButton");
    EXPECT_EQ(sa->ListaZone()->item(11)->text(), "Cortile");
    Clicca(sa, "RegSensoreButton");
    // The row reads sensor number, zone, description: "01 - 01" became "01 - 12" because the
    // sensor moved from zone 1 to zone 12 while its own number stayed 1.
    EXPECT_EQ(Righe(la->ListaSensoriSlot(0)), QStringList{"01 - 12 Rivelatore"});
    Clicca(la, "ContinuaButton");
    Clicca(fs, "ContinuaButton");
    EXPECT_TRUE(f->isEnabled());
    // The code typed as a1 appears and is stored as ja1, so a comparison with the typed text alone
    // would fail.
    EXPECT_EQ(f->ListaSlots()->item(0)->text(), "ja1 Scheda A");
    Clicca(f, "RegistraPerButton");

    RecordPeriferica p = Riletta(20);
    ASSERT_GE(p.Slot.size(), 2);
    EXPECT_EQ(p.Slot[1].CodEprom, "ja1");
    // value() returns an empty text if zone 12 is absent, so a lost zone shows up as a failed
    // comparison and not as an access out of range.
    EXPECT_EQ(p.Slot[1].Linee[1].Zone.value(12), "Cortile");
    ASSERT_GE(p.Slot[1].Linee[1].Moduli[1].NumSensori, 1);
    EXPECT_EQ(p.Slot[1].Linee[1].Moduli[1].Sensori[1].Zona, 12);
}

// A zone-list panel whose 654 zones are all in use: a new zone, from the zone prompt or for a new
// element, is refused by the cap, said as such on the zone field, not as a number in use.
TEST_F(FinestrePeriferiche, AFullZoneListIsSaidToBeFull) {
    FrmImpPeriferiche* f = Nuova(31, 11, "Torre");
    // The zones are put straight into PerEdit instead of going through the prompt 654 times.
    // Numbers 1 to 654 are then taken, so 700 is a free number that only the cap can refuse, while
    // 12 is refused as a duplicate.
    NewZona(MaxZoneElenco, PerEdit);
    for (int i = 1; i <= MaxZoneElenco; ++i) {
        PerEdit.Zone[i].NumZona = i;
        PerEdit.Zone[i].IdxZona = i;
    }
    f->Schede()->setCurrentIndex(3);
    Clicca(f, "AggiungiZonaButton");
    FrmNmNumero* nz = FrmNmNumero::Istanza();
    ASSERT_NE(nz, nullptr);
    Scrivi(nz->NmZona(), "700");
    Clicca(nz, "ContinuaZonaButton");
    EXPECT_EQ(FrmNmNumero::Istanza(), nz);
    EXPECT_EQ(nz->RigaMessaggio()->text(), "At most 654 zones in a panel");
    Scrivi(nz->NmZona(), "12");
    Clicca(nz, "ContinuaZonaButton");
    EXPECT_EQ(nz->RigaMessaggio()->text(), "Number 12 is already in use") << "the other refusal stays itself";
    Foto(nz, "FrmNmZona_piena.png");
    Clicca(nz, "AnnullaZonaButton");

    f->Schede()->setCurrentIndex(2);
    Clicca(f, "AggiungiSensoreButton");
    FrmNmNumero* ne = FrmNmNumero::Istanza();
    ASSERT_NE(ne, nullptr);
    // The element prompt creates the zone when its number is new, so zone 700 meets the same cap
    // here. Element 1 is a valid entry, which leaves the zone as the one reason to refuse.
    Scrivi(ne->NmZona(), "700");
    Scrivi(ne->NmSens(), "1");
    Clicca(ne, "ContinuaNumSensButton");
    EXPECT_EQ(FrmNmNumero::Istanza(), ne);
    EXPECT_EQ(ne->RigaMessaggio()->text(), "At most 654 zones in a panel");
    EXPECT_TRUE(core::CampoSegnalato(ne->NmZona())) << "on the zone, not on the element";
    // The refused attempts must leave the count as it was, with no zone half added.
    EXPECT_EQ(PerEdit.NumZone, MaxZoneElenco);
    Clicca(ne, "AnnullaNumSensButton");
    Clicca(f, "ChiudiPerButton");
}

TEST_F(FinestrePeriferiche, ZoneListPanelWithZonesElementsAndActuations) {
    FrmImpPeriferiche* f = Nuova(30, 11, "Centro");
    EXPECT_TRUE(f->Schede()->isTabVisible(3));
    f->Schede()->setCurrentIndex(3);
    Clicca(f, "AggiungiZonaButton");
    FrmNmNumero* nz = FrmNmNumero::Istanza();
    ASSERT_NE(nz, nullptr);
    // One class serves three prompts, and the object name tells which is open: FrmNmZona,
    // FrmNmElemento or FrmNmAttuazione.
    EXPECT_EQ(nz->objectName(), "FrmNmZona");
    Scrivi(nz->NmZona(), "15");
    Scrivi(nz->DescrZona(), "Hall");
    // This list has an extra first row without a type, so row 5 is sensor type 4. The zone keeps
    // the row and not the type, which is why TipoIcone is expected to be 5 below.
    nz->TipoSensore()->setCurrentIndex(5);
    Foto(nz, "FrmNmZona.png");
    Clicca(nz, "ContinuaZonaButton");
    EXPECT_EQ(Righe(f->ListaZone()), QStringList{"0015 Hall"});

    f->Schede()->setCurrentIndex(2);
    Clicca(f, "AggiungiSensoreButton");
    FrmNmNumero* ne = FrmNmNumero::Istanza();
    EXPECT_EQ(ne->objectName(), "FrmNmElemento");
    Scrivi(ne->NmZona(), "15");
    Scrivi(ne->NmSens(), "3");
    Foto(ne, "FrmNmElemento.png");
    Clicca(ne, "ContinuaNumSensButton");
    frmSens* s = frmSens::Istanza();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->Cornice()->title().startsWith("Element 3"));
    Clicca(s, "RegSensoreButton");
    // The row shows the zone in four digits and the element in three. The description was left
    // alone, so the default name made from the element number is registered.
    EXPECT_EQ(Righe(f->ListaSensori()), QStringList{"0015 - 003 Element3"});

    f->Schede()->setCurrentIndex(4);
    Clicca(f, "AggiungiAttuazioni");
    FrmNmNumero* na = FrmNmNumero::Istanza();
    EXPECT_EQ(na->objectName(), "FrmNmAttuazione");
    Scrivi(na->NmZona(), "0");
    Foto(na, "FrmNmAttuazione.png");
    Clicca(na, "ContinuaNumSensButton");
    EXPECT_NE(FrmNmNumero::Istanza(), nullptr) << "actuation 0 is refused";
    Clicca(na, "AnnullaNumSensButton");
    EXPECT_TRUE(f->isEnabled());

    Clicca(f, "RegistraPerButton");
    RecordPeriferica p = Riletta(30);
    ASSERT_GE(p.NumZone, 1);
    // Zones are stored by position and elements by number: zone 15 is the first added and sits in
    // Zone[1], whereas element 3 sits in Elementi[3]. That is why NumElementi must reach 3
    // although a single element was added.
    EXPECT_EQ(p.Zone[1].NumZona, 15);
    EXPECT_EQ(p.Zone[1].TipoIcone, 5);
    ASSERT_GE(p.Zone[1].NumElementi, 3);
    EXPECT_EQ(p.Zone[1].Elementi[3].Descrizione, "Element3");
}

TEST_F(FinestrePeriferiche, AuxiliaryInputsOfARuvexPanel) {
    FrmImpPeriferiche* f = Nuova(40, 1, "Villa");
    f->Schede()->setCurrentIndex(2);
    // The box has to be checked first, as the button beside it must be visible and enabled for the
    // click that follows.
    f->findChild<QCheckBox*>("IngressiAusiliari")->setChecked(true);
    Foto(f, "FrmImpPeriferiche_settori.png");
    Clicca(f, "IngressiAusiliariButton");
    Ausiliari* a = Ausiliari::Istanza();
    ASSERT_NE(a, nullptr);
    // An input starts as a remote command. Choosing as-zone turns that off, hides its combo box
    // and shows the button that opens the zone settings; input 4 is switched twice to check the
    // way back.
    EXPECT_TRUE(a->Risposta(3)->isChecked());
    QTest::mouseClick(a->ComeZona(3), Qt::LeftButton);
    EXPECT_FALSE(a->Risposta(3)->isChecked());
    EXPECT_FALSE(a->ComboTelec(3)->isVisible());
    EXPECT_TRUE(a->ComeZonaButton(3)->isVisible());
    QTest::mouseClick(a->ComeZona(4), Qt::LeftButton);
    QTest::mouseClick(a->ComeZona(4), Qt::LeftButton);
    EXPECT_TRUE(a->Risposta(4)->isChecked()) << "unchecking as-zone checks the remote command again";
    EXPECT_TRUE(a->ComboTelec(4)->isVisible());
    Foto(a, "Ausiliari.png");
    Clicca(a, "ComeZonaButton(3)");
    frmImpAux* x = frmImpAux::Istanza();
    ASSERT_NE(x, nullptr);
    Scrivi(x->findChild<QLineEdit*>("DescrAusiliare"), "Pulsante");
    Scrivi(x->Settore(), "9");
    Clicca(x, "RegAusiliareButton");
    EXPECT_EQ(frmImpAux::Istanza(), x) << "sector 9 is outside 1..8: refused, the window stays";
    EXPECT_EQ(x->findChild<QLabel*>("RigaMessaggio")->text(), "A sector from 1 to 8");
    Foto(x, "frmImpAux.png");
    Scrivi(x->Settore(), "4");
    Clicca(x, "RegAusiliareButton");
    EXPECT_EQ(frmImpAux::Istanza(), x) << "sector 4 of the new panel is not enabled yet";
    EXPECT_EQ(x->findChild<QLabel*>("RigaMessaggio")->text(),
              "Sector 4 is not enabled: enable it among the panel's sectors first");
    PerEdit.Settori[4].Attivo = true; // as the sector window enables it
    Clicca(x, "RegAusiliareButton");
    Clicca(a, "RegistraButton");
    EXPECT_TRUE(f->isEnabled());
    Clicca(f, "RegistraPerButton");
    RecordPeriferica p = Riletta(40);
    EXPECT_TRUE(p.Ausiliare[3].ComeZona);
    EXPECT_FALSE(p.Ausiliare[3].Abilitato);
    // An input used as a zone is stored as a sensor with a high number: input 3 is found at entry
    // 143. The count must therefore reach 143 even though the panel has no ordinary sensors.
    ASSERT_GE(p.NumSensori, 143);
    EXPECT_EQ(p.Sensori[143].Descrizione, "Pulsante");
    EXPECT_EQ(p.Sensori[143].Settore, 4);
}

// Trying another type in the window loses nothing: an output that a smaller type does not have
// is back, as it was, once the larger type is chosen again, and is saved with it.
TEST_F(FinestrePeriferiche, AnotherTypeTriedAndLeftKeepsTheOutputs) {
    FrmImpPeriferiche* f = Nuova(42, 7, "Deposito");
    // Outputs count from 1, so output 200 needs a size of at least 201. It lies well past the 30
    // outputs of type 10, so cutting the list as soon as that type is clicked would lose it.
    ASSERT_GE(PerEdit.ListaRele.size(), 201);
    PerEdit.ListaRele[200].Descrizione = "Sirena esterna";
    PerEdit.ListaRele[200].Abilitato = true;
    f->Schede()->setCurrentIndex(1);
    QTest::mouseClick(f->Tipo(10), Qt::LeftButton); // 30 outputs
    QTest::mouseClick(f->Tipo(7), Qt::LeftButton);
    Clicca(f, "RegistraPerButton");
    const RecordPeriferica p = Riletta(42);
    EXPECT_EQ(p.tipo, 7);
    ASSERT_GE(p.ListaRele.size(), 201);
    EXPECT_EQ(p.ListaRele[200].Descrizione, "Sirena esterna");
    EXPECT_TRUE(p.ListaRele[200].Abilitato);
}

// An input stored with both flags set (written by an older station) loads as a zone, the later
// of the two checks the window sets, and is registered so.
TEST_F(FinestrePeriferiche, AnAuxiliaryInputWithBothFlagsLoadsAsAZone) {
    FrmImpPeriferiche* f = Nuova(41, 1, "Villa");
    // Set before the window opens, because the window takes its checks from PerEdit at that
    // moment.
    PerEdit.Ausiliare[2] = RecordAusiliare{true, 2, true, false};
    f->Schede()->setCurrentIndex(2);
    f->findChild<QCheckBox*>("IngressiAusiliari")->setChecked(true);
    Clicca(f, "IngressiAusiliariButton");
    Ausiliari* a = Ausiliari::Istanza();
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->Risposta(2)->isChecked());
    EXPECT_TRUE(a->ComeZona(2)->isChecked());
    EXPECT_FALSE(a->ComboTelec(2)->isVisibleTo(a));
    EXPECT_TRUE(a->ComeZonaButton(2)->isVisibleTo(a));
    // Registering writes the state of the two checks back to PerEdit, so the record with both
    // flags leaves with as-zone alone. The panel itself is then closed without being stored.
    Clicca(a, "RegistraButton");
    EXPECT_TRUE(PerEdit.Ausiliare[2].ComeZona);
    EXPECT_FALSE(PerEdit.Ausiliare[2].Abilitato);
    Clicca(f, "ChiudiPerButton");
}

// The names are shown a page of 21 at a time, and box k of a page is type InizioPagina() + k: box
// 0 of the second page is type 21, box 4 is type 25. Edits are held by the window while pages
// change and reach the global names only on confirmation.
TEST_F(FinestrePeriferiche, SensorTypesPagesAndCancel) {
    ASSERT_TRUE(MostraFrmTipiSensori());
    FrmTipiSensori* t = FrmTipiSensori::Istanza();
    EXPECT_FALSE(t->Indietro()->isVisible());
    EXPECT_TRUE(t->Avanti()->isVisible());
    Foto(t, "FrmTipiSensori.png");
    Clicca(t, "Avanti");
    EXPECT_EQ(t->InizioPagina(), 21);
    Scrivi(t->DescrTipiSensori(0), "Barriera");
    Clicca(t, "Avanti");
    EXPECT_FALSE(t->Avanti()->isVisible());
    Clicca(t, "Indietro");
    EXPECT_EQ(t->DescrTipiSensori(0)->text(), "Barriera") << "kept across pages";
    Clicca(t, "AnnullaTipiButton");
    EXPECT_EQ(maps::IconeSensori[21].Descrizione, "Type 21") << "cancel stores nothing";

    // Confirming writes to the icon database, so it must exist from here on. The first half ends
    // with a cancel and does without it.
    ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathDati + "cfgico.mdb", maps::SchemaIcone()));
    MostraFrmTipiSensori();
    t = FrmTipiSensori::Istanza();
    // A name another type has, or a name emptied: refused on the page that shows it, nothing stored.
    struct Caso {
        int tipo;
        const char* nome;
        const char* messaggio;
    } casi[] = {
        {25, "type 4", "Another sensor type already has this name"},
        {25, "", "Write the sensor type's name"},
    };
    for (const Caso& c : casi) {
        // The first round starts on page 0 and has to go forward. After a refusal the window is
        // already on the page starting at 21, so the second round must not move.
        if (t->InizioPagina() != 21) Clicca(t, "Avanti");
        // Emptied with clear() because the second case has an empty name, for which no key is
        // sent. The first case differs from "Type 4" in its capital alone, so names are compared
        // without regard to case.
        t->DescrTipiSensori(c.tipo - 21)->clear();
        QTest::keyClicks(t->DescrTipiSensori(c.tipo - 21), QString::fromLatin1(c.nome));
        // Confirming from the other page makes the check meaningful: the window has to bring back
        // the page of the refused name by itself.
        Clicca(t, "Indietro");
        Clicca(t, "ImpTipiSensButton");
        ASSERT_EQ(FrmTipiSensori::Istanza(), t) << c.messaggio;
        EXPECT_EQ(t->InizioPagina(), 21) << "the page of the refused name";
        EXPECT_EQ(t->RigaMessaggio()->text(), QString::fromLatin1(c.messaggio));
        EXPECT_TRUE(core::CampoSegnalato(t->DescrTipiSensori(c.tipo - 21)));
        EXPECT_EQ(maps::IconeSensori[25].Descrizione, "Type 25");
    }
    Foto(t, "FrmTipiSensori_rifiuto.png");
    // The box number is the same on both pages but the type is not: here it is 21 + 4 = 25, and
    // after going back it is 0 + 4 = 4.
    Scrivi(t->DescrTipiSensori(4), "Rivelatore");
    Clicca(t, "Indietro");
    Scrivi(t->DescrTipiSensori(4), "Contatto");
    Clicca(t, "ImpTipiSensButton");
    EXPECT_EQ(maps::IconeSensori[4].Descrizione, "Contatto");
    EXPECT_EQ(maps::IconeSensori[25].Descrizione, "Rivelatore");
    // The names in memory are wiped before loading, so the text compared below can only come from
    // the database.
    maps::clearicons(maps::TipoIconeSensori);
    maps::LoadIcone();
    EXPECT_EQ(maps::IconeSensori[4].Descrizione, "Contatto") << "stored in the icon database";
}

TEST_F(FinestrePeriferiche, SensorWindowsShowThePictureOfTheChosenType) {
    QDir().mkpath(core::PathDati + "map");
    QImage verde(8, 8, QImage::Format_RGB32);
    verde.fill(Qt::green);
    ASSERT_TRUE(verde.save(core::PathDati + "map/porta.png"));
    maps::IconeSensori[5].FileIcone = "porta.png";
    maps::CaricaFileIcona(maps::TipoIconeSensori, 5);
    // Pixel (15, 15) lies outside the 8 by 8 source picture, so reading green there also shows
    // that the label enlarges it.
    const auto colore = [](const QLabel* l) { return l->pixmap().toImage().pixelColor(15, 15); };

    FrmImpPeriferiche* f = Nuova(10, 0, "Banca");
    f->Schede()->setCurrentIndex(2);
    Clicca(f, "AggiungiSensoreButton");
    Clicca(FrmNmNumero::Istanza(), "ContinuaNumSensButton");
    frmSens* s = frmSens::Istanza();
    ASSERT_NE(s, nullptr);
    auto* img = s->findChild<QLabel*>("ImgSens");
    ASSERT_NE(img, nullptr);
    EXPECT_FALSE(img->pixmap().isNull()) << "type 0 shows the default picture";
    EXPECT_NE(colore(img), QColor(Qt::green));
    // In this window the row is the type number itself, unlike in the zone prompt below, whose
    // rows are shifted by one.
    s->findChild<QComboBox*>("TipoSensore")->setCurrentIndex(5);
    EXPECT_EQ(colore(img), QColor(Qt::green));
    Clicca(s, "ChiudiSensButton");
    Clicca(f, "ChiudiPerButton");

    f = Nuova(30, 11, "Centro");
    f->Schede()->setCurrentIndex(3);
    Clicca(f, "AggiungiZonaButton");
    FrmNmNumero* nz = FrmNmNumero::Istanza();
    ASSERT_NE(nz, nullptr);
    nz->TipoSensore()->setCurrentIndex(6);
    EXPECT_EQ(colore(nz->ImgSens()), QColor(Qt::green)) << "row 6 is type 5";
    nz->TipoSensore()->setCurrentIndex(0);
    // Row 0 of the zone prompt stands for no type, so the picture must be removed and not left
    // over from the previous choice.
    EXPECT_TRUE(nz->ImgSens()->pixmap().isNull());
}

TEST_F(FinestrePeriferiche, ListingPrintsTheListAndADataSheet) {
    // Stored as 5 and then 3, so that the order expected in the listing shows it is sorted by
    // code. All sectors get the same recognisable code, which makes a single one on paper easy to
    // find.
    for (int c : {5, 3}) {
        RecordPeriferica p = Ruvex(links::WksLocale.IdWKS, c);
        for (int k = 1; k <= MaxSettori; ++k)
            p.Settori[k].CodiceUso = QStringLiteral("1111");
        UpdateListaTotalePeriferiche(p, true);
    }
    platform::Stampa::Istanza().Reset();
    ASSERT_TRUE(MostraFrmElPeriferiche(false));
    FrmElPeriferiche* e = FrmElPeriferiche::Istanza();
    EXPECT_FALSE(e->StampaElenco()->isEnabled()) << "no printer";
    e->close();
    platform::BackendCattura& cattura = platform::BackendCattura::Installa();
    // Opened again after the capturing printer is installed, since the first window was opened
    // without a printer and had its button disabled.
    MostraFrmElPeriferiche(false);
    e = FrmElPeriferiche::Istanza();
    EXPECT_EQ(Righe(e->Chiavi()), (QStringList{" 003", " 005"}));
    e->Descrizioni()->setCurrentRow(1);
    EXPECT_EQ(e->Chiavi()->currentRow(), 1);
    Foto(e, "FrmElPeriferiche.png");
    Clicca(e, "StampaElencoButton");
    ASSERT_EQ(cattura.Lavori(3).size(), 1);
    EXPECT_EQ(cattura.Lavori(3)[0].value(2), " 003   Centrale 3 ");
    int azione = 0;
    // Stands in for the confirmation dialog: it notes which action was asked for and carries
    // nothing out. The sheet is therefore printed by the direct call below, using the station and
    // code that the click left in the two globals; row 1 is panel 5.
    ServiziFinestrePer.ChiediConferma = [&](int a, const QString&, const QString&, QWidget*) { azione = a; };
    Clicca(e, "StampaPerifericaButton");
    EXPECT_EQ(azione, 9);
    StampaSchedePeriferiche(ServIdScelto.toInt(), CodPerifericaScelta.toInt());
    ASSERT_EQ(cattura.Lavori(3).size(), 2);
    EXPECT_TRUE(cattura.Lavori(3)[1].contains("Code: 5"));
    // the sectors' access codes are never printed, only that there is one
    const QString scheda = cattura.Lavori(3)[1].join(QLatin1Char('\n'));
    EXPECT_FALSE(scheda.contains("1111")) << scheda.toStdString();
    EXPECT_TRUE(scheda.contains("****")) << scheda.toStdString();
    // Nor the panel's own code, for a type without sectors.
    RecordPeriferica senza = Base(links::WksLocale.IdWKS, 8, 0);
    senza.coduso = QStringLiteral("4821");
    UpdateListaTotalePeriferiche(senza, true);
    StampaSchedePeriferiche(links::WksLocale.IdWKS, 8);
    ASSERT_EQ(cattura.Lavori(3).size(), 3);
    const QString scheda0 = cattura.Lavori(3)[2].join(QLatin1Char('\n'));
    EXPECT_FALSE(scheda0.contains("4821")) << scheda0.toStdString();
    EXPECT_TRUE(scheda0.contains("****")) << scheda0.toStdString();
    // The callback refers to the local variable azione, so it must be removed before the test
    // returns.
    ServiziFinestrePer = {};
}

// A type without sectors hides the sector box: the sensor keeps the sector it has (a type tried
// with sectors and left, a record read), not a 1 written behind the installer's back.
TEST_F(FinestrePeriferiche, AHiddenSectorBoxKeepsTheSensorsSector) {
    FrmImpPeriferiche* f = Nuova(14, 0, "Edicola");
    f->Schede()->setCurrentIndex(2);
    AggiungiSensore(f, "AggiungiSensoreButton", "Porta");
    ASSERT_GE(PerEdit.NumSensori, 1);
    // Written straight into PerEdit, as type 0 offers no way to enter a sector. The value differs
    // from 1 so that a default written on registration would be noticed.
    PerEdit.Sensori[1].Settore = 3;
    f->ListaSensori()->setCurrentRow(0);
    Clicca(f, "ApriSensoreButton");
    frmSens* s = frmSens::Istanza();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->Settore()->isVisibleTo(s));
    // Changing the description shows that the window did write the sensor back, so the unchanged
    // sector is not just the result of nothing being saved.
    Scrivi(s->findChild<QLineEdit*>("DescrSensore"), "Porta retro");
    Clicca(s, "RegSensoreButton");
    EXPECT_EQ(PerEdit.Sensori[1].Descrizione, "Porta retro");
    EXPECT_EQ(PerEdit.Sensori[1].Settore, 3);
    Clicca(f, "ChiudiPerButton");
}

TEST_F(FinestrePeriferiche, APanelNotRegisteredKeepsItsWindowOpen) {
    FrmImpPeriferiche* f = Nuova(12, 0, "Farmacia");
    // Meanwhile code 12 was taken: the new panel is not stored over it and the window stays.
    RecordPeriferica altra = Base(links::WksLocale.IdWKS, 12, 0);
    // Stored only after the prompt accepted code 12, so the clash cannot be caught there and has
    // to be found at registration.
    UpdateListaTotalePeriferiche(altra, true);
    Clicca(f, "RegistraPerButton");
    EXPECT_EQ(FrmImpPeriferiche::Istanza(), f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->RigaMessaggio()->text(),
              "The panel was not saved and nothing of it was changed: the error log says why");
    // One panel in all, and not with the new description: the stored panel was neither doubled nor
    // overwritten.
    EXPECT_EQ(NumPeriferiche, 1);
    EXPECT_NE(ListaPeriferiche[1].descrizione, "Farmacia");
    Clicca(f, "ChiudiPerButton");
}
