// The output editors opened from the panel settings window as the station wires them: an output
// of a Zentar panel and an actuation element of a zone-list panel are edited, saved with the
// panel, and read back from its databases.
#include "app/PerifericheShell.h"
#include "commands/finestre/FrmImpRele.h"
#include "commands/finestre/FrmLRele.h"
#include "operators/GlobaliOperatori.h"
#include "panels/AmbientePeriferiche.h"
#include "panels/DatabasePeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/finestre/FinestrePeriferiche.h"
#include "panels/finestre/FrmImpPeriferiche.h"
#include "panels/finestre/FrmLPeriferiche.h"
#include "panels/finestre/FrmNmNumero.h"
#include "panels/finestre/FrmNmPeriferica.h"
#include "platform/LanguageTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace panels;

namespace {

// The window, the button and its state are checked before the click, since a hidden or disabled
// button would otherwise make a later check fail far from the cause. The ASSERT macros leave only
// this helper, so the calling test goes on after a failure. Pending events are run so that the
// click's effects are in place before the next step.
void Clicca(QWidget* finestra, const char* nome) {
    ASSERT_NE(finestra, nullptr) << nome;
    auto* b = finestra->findChild<QAbstractButton*>(QString::fromLatin1(nome));
    ASSERT_NE(b, nullptr) << nome;
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << nome;
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
}

// Selecting first makes the typed text replace what the field holds. Key events go through any
// validator on the field, which setText would bypass.
void Scrivi(QLineEdit* e, const QString& testo) {
    e->selectAll();
    QTest::keyClicks(e, testo);
}

class UscitePeriferica : public testpanels::AmbientePeriferiche {
protected:
    void SetUp() override {
        AmbientePeriferiche::SetUp();
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        platform::TestiLingua::Istanza().SelezionaLingua(2);
        links::LinkRvxPresente = links::LinkTvcPresente = links::LinkZntPresente = links::LinkVdsPresente =
            true;
        operators::OperatoreCorrente.Accessi[1] = -1;
        app::InstallaPerifericheShell();
    }
    void TearDown() override {
        app::TogliPerifericheShell();
        // The windows go before the base fixture is torn down, so none is still open when the next
        // test starts.
        for (QWidget* w : QApplication::topLevelWidgets())
            delete w;
        AmbientePeriferiche::TearDown();
    }
    // Follows the operator's way to a new panel: list, number prompt, settings window. The code is
    // typed with three digits, 40 as "040". The window comes back filled in but not registered, so
    // the test still has to click RegistraPerButton.
    FrmImpPeriferiche* Nuova(int codice, int tipo) {
        MostraFrmLPeriferiche();
        Clicca(FrmLPeriferiche::Istanza(), "NuovaPerButton");
        FrmNmPeriferica* nm = FrmNmPeriferica::Istanza();
        Scrivi(nm->NmPeriferica(), QString("%1").arg(codice, 3, 10, QChar('0')));
        Clicca(nm, "ContinuaNumPerButton");
        FrmImpPeriferiche* f = FrmImpPeriferiche::Istanza();
        Scrivi(f->Descrizione(), "Deposito");
        QTest::mouseClick(f->Tipo(tipo), Qt::LeftButton);
        return f;
    }
    // Reloads the panel list first, so that the record comes from the databases rather than from
    // the open window. A panel that is not found fails the test without stopping it, and the
    // default record goes back to the caller.
    static RecordPeriferica Riletta(int codice) {
        LoadListaTotalePeriferiche();
        RecordPeriferica p;
        EXPECT_TRUE(GetPeriferica(links::WksLocale.IdWKS, codice, p));
        return p;
    }
};

TEST_F(UscitePeriferica, AnOutputEditedFromThePanelSettingsIsSavedWithThePanel) {
    FrmImpPeriferiche* f = Nuova(40, 8);
    // The tab must be in front, because Clicca accepts only a visible button.
    f->Schede()->setCurrentIndex(2);
    Clicca(f, "AbilitaReleCentrale");
    Clicca(f, "ReleButton");
    commands::FrmLRele* lista = commands::FrmLRele::Istanza();
    ASSERT_NE(lista, nullptr);
    EXPECT_FALSE(f->isEnabled());
    ASSERT_EQ(lista->ListaReles()->count(), 256);
    // Rows count from 0 and outputs from 1: row 2 is output 003, read back below as ListaRele[3].
    lista->ListaReles()->setCurrentRow(2);
    Clicca(lista, "ApriReleButton");
    commands::FrmImpRele* r = commands::FrmImpRele::Istanza();
    ASSERT_NE(r, nullptr);
    // The icon choice shows a picture for "Default" (the output's lamp) and for each sensor type.
    auto* img = r->findChild<QLabel*>("ImgSens");
    ASSERT_NE(img, nullptr);
    for (int voce : {0, 1, 3}) {
        r->TipoSensore()->setCurrentIndex(voce);
        // A current index set by code does not emit the combo box's activated signal, so the
        // handler is called directly.
        r->ClickTipoSensore();
        EXPECT_FALSE(img->pixmap().isNull()) << "entry " << voce;
    }
    r->TipoSensore()->setCurrentIndex(0);
    Scrivi(r->Descrizione(), "Faro");
    Clicca(r, "RegistraReleButton");
    EXPECT_EQ(lista->ListaReles()->item(2)->text(), "003-1003 Faro");
    Clicca(lista, "ChiudiButton");
    EXPECT_TRUE(f->isEnabled());
    Clicca(f, "RegistraPerButton");
    EXPECT_EQ(Riletta(40).ListaRele[3].Descrizione, "Faro");
}

TEST_F(UscitePeriferica, TheActuationPromptHandsOverToTheElementsEditor) {
    FrmImpPeriferiche* f = Nuova(41, 11);
    f->Schede()->setCurrentIndex(4);
    Clicca(f, "AggiungiAttuazioni");
    FrmNmNumero* na = FrmNmNumero::Istanza();
    ASSERT_NE(na, nullptr);
    Scrivi(na->NmZona(), "7");
    Scrivi(na->NmSens(), "2");
    Clicca(na, "ContinuaNumSensButton");
    commands::FrmImpRele* r = commands::FrmImpRele::Istanza();
    ASSERT_NE(r, nullptr) << "the element's editor follows the prompt";
    EXPECT_FALSE(f->isEnabled());
    EXPECT_FALSE(r->SSTab1()->isTabVisible(1)) << "an actuation element has no triggers";
    Scrivi(r->Descrizione(), "Luci cortile");
    Clicca(r, "RegistraReleButton");
    EXPECT_TRUE(f->isEnabled());
    EXPECT_TRUE(f->ListaAttuazioni()->count() > 0);
    EXPECT_TRUE(f->ListaAttuazioni()->item(0)->text().contains("Luci cortile"))
        << f->ListaAttuazioni()->item(0)->text().toStdString();
    Clicca(f, "RegistraPerButton");
    const RecordPeriferica p = Riletta(41);
    // The two numbers typed land differently: zone 7 is the first actuation added and sits in slot
    // 1, while element 2 keeps its number as index. The size checks stop the test before an index
    // past the end.
    ASSERT_GE(p.NumAttuazioni, 1);
    ASSERT_GE(p.Attuazioni[1].NumElementi, 2);
    EXPECT_EQ(p.Attuazioni[1].Elementi[2].Descrizione, "Luci cortile");
}

} // namespace
