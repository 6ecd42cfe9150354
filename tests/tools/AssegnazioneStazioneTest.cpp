// The panel assignment window through the demo station running as main assembles it, opened from
// the main window's menu.
#include "StazioneInProcesso.h"
#include "app/finestre/frmbase.h"
#include "links/finestre/frmcollega.h"
#include "platform/LanguageTexts.h"
#include "support/Foto.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

using AssegnazioneStazione = testtools::StazioneInProcesso;

QStringList Voci(const QListWidget* l) {
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

using testsupport::Foto;

} // namespace

// On the demo every panel is on a slot of its line: the left list is empty and says why; a panel
// taken off its slot is listed there at once and can go to another slot.
TEST_F(AssegnazioneStazione, TheLineWindowSaysWhyNoPanelIsFreeAndListsAPanelTakenOffItsSlot) {
    ASSERT_TRUE(Accedi(QStringLiteral("0001"))) << Diagnosi();
    bianco->Principale()->EseguiVoce(QStringLiteral("MnuCollegamento"));
    links::frmcollega* f = nullptr;
    ASSERT_TRUE(Attendi([&] { return (f = links::frmcollega::Aperta()) != nullptr; }));
    ASSERT_EQ(f->ListaSeriali()->count(), 1);
    EXPECT_EQ(Voci(f->ListaAlcune(1)).mid(0, 4),
              (QStringList{"001 : 001 Warehouse", "002 : 002 Offices", "003 : 003 Shop", "004 : "}));
    EXPECT_EQ(f->ListaAlcune(0)->count(), 0);
    EXPECT_TRUE(f->NessunaLibera()->isVisibleTo(f));
    EXPECT_EQ(f->NessunaLibera()->text(),
              platform::TestiLingua::Istanza().Testo(links::frmcollega::TestoNessunaLibera));
    Foto(f, "frmcollega_demo.png");

    f->ListaAlcune(1)->setCurrentRow(2);
    ASSERT_TRUE(f->TogliButton()->isVisible());
    QTest::mouseClick(f->TogliButton(), Qt::LeftButton);
    EXPECT_EQ(Voci(f->ListaAlcune(0)), QStringList{"003 Shop"});
    EXPECT_FALSE(f->NessunaLibera()->isVisibleTo(f));
    f->ListaAlcune(0)->setCurrentRow(0);
    f->ListaAlcune(1)->setCurrentRow(4);
    ASSERT_TRUE(f->AggiungiButton()->isVisible());
    Foto(f, "frmcollega_demo_libera.png");
    QTest::mouseClick(f->AggiungiButton(), Qt::LeftButton);
    EXPECT_EQ(f->ListaAlcune(1)->item(4)->text(), "005 : 003 Shop");
    EXPECT_EQ(f->ListaAlcune(0)->count(), 0);
    EXPECT_TRUE(f->NessunaLibera()->isVisibleTo(f));
    f->close(); // cancelled: nothing saved
}
