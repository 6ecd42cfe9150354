// Settings windows through the demo station running as main assembles it, opened from the main
// window's menus: each belongs to the window it was opened from, so a click on the main window does
// not bury it; a description longer than its field and letters in a number field are refused, and
// the field says so.
#include "StazioneInProcesso.h"
#include "actuators/Telecamere.h"
#include "actuators/finestre/FrmImpVideoCamera.h"
#include "actuators/finestre/FrmLVideoCamera.h"
#include "app/finestre/frmbase.h"
#include "core/VistaMessaggio.h"
#include "core/finestre/Controlli.h"
#include "panels/finestre/FrmImpPeriferiche.h"
#include "panels/finestre/FrmLPeriferiche.h"
#include "platform/LanguageTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWindow>

namespace {

using ImpostazioniStazione = testtools::StazioneInProcesso;

QString T(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

QWindow* Proprietario(QWidget* w) {
    return w && w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
}

} // namespace

TEST_F(ImpostazioniStazione, PanelSettingsBelongToTheMainWindowAndSayADescriptionIsTooLong) {
    ASSERT_TRUE(Accedi(QStringLiteral("0001"))) << Diagnosi();
    app::frmbase* principale = bianco->Principale();
    principale->EseguiVoce(QStringLiteral("mnuImpostaPeriferiche"));
    panels::FrmLPeriferiche* lista = panels::FrmLPeriferiche::Istanza();
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(lista->isVisible());
    EXPECT_TRUE(Attendi([&] { return Proprietario(lista) == principale->windowHandle(); }));
    ASSERT_TRUE(Attendi([&] { return QApplication::activeWindow() == lista; })) << "the list has the input";
    core::MostraMessaggio(QStringLiteral("Allarme zona 3"), QStringLiteral("Warehouse"), 12);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), lista) << "an event's message leaves the input where it was";

    lista->Lista()->setCurrentRow(0);
    QTest::mouseClick(lista->ApriPer(), Qt::LeftButton);
    panels::FrmImpPeriferiche* f = panels::FrmImpPeriferiche::Istanza();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(Attendi([&] { return Proprietario(f) != nullptr; }))
        << "the panel's settings belong to the list they were opened from";
    EXPECT_TRUE(Proprietario(f) == lista->windowHandle() || Proprietario(f) == principale->windowHandle());

    // A description pasted past the field's 50 characters: cut, and the field says so.
    QLineEdit* descrizione = f->Descrizione();
    EXPECT_FALSE(core::CampoSegnalato(descrizione));
    descrizione->selectAll();
    QApplication::clipboard()->setText(QString(60, QLatin1Char('x')));
    descrizione->paste();
    EXPECT_EQ(descrizione->text().size(), 50);
    EXPECT_TRUE(core::CampoSegnalato(descrizione));
    EXPECT_EQ(descrizione->toolTip(), T(core::TestoTroppoLungo).arg(50));
    QApplication::processEvents();
    const QString cartella = QStringLiteral(CORVEL_BINARY_DIR "/screenshots/");
    QDir().mkpath(cartella);
    EXPECT_TRUE(f->grab().save(cartella + QStringLiteral("FrmImpPeriferiche_troppo_lungo.png")));
    QTest::keyClick(descrizione, Qt::Key_Backspace);
    EXPECT_FALSE(core::CampoSegnalato(descrizione)) << "shorter than the limit again";
    // Typing past the limit is refused the same way.
    QTest::keyClicks(descrizione, QStringLiteral("yz"));
    EXPECT_EQ(descrizione->text().size(), 50);
    EXPECT_TRUE(core::CampoSegnalato(descrizione));
}

TEST_F(ImpostazioniStazione, CameraSettingsBelongToTheMainWindowAndTakeNoLettersForItsSeconds) {
    ASSERT_TRUE(Accedi(QStringLiteral("0001"))) << Diagnosi();
    app::frmbase* principale = bianco->Principale();
    principale->EseguiVoce(QStringLiteral("VideoCameramnu"));
    actuators::FrmLVideoCamera* lista = actuators::FrmLVideoCamera::Istanza();
    ASSERT_NE(lista, nullptr);
    EXPECT_TRUE(Attendi([&] { return Proprietario(lista) == principale->windowHandle(); }));
    lista->ListaVideoCameras()->setCurrentRow(0);
    lista->ClickApri();
    actuators::FrmImpVideoCamera* f = actuators::FrmImpVideoCamera::Istanza();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(Attendi([&] { return Proprietario(f) != nullptr; }));
    const actuators::RecordVideoCamera* canale = actuators::CanaleCamera(1, 1);
    ASSERT_NE(canale, nullptr);
    const int secondi = canale->Secondi;
    QLineEdit* campo = f->Secondi();
    EXPECT_EQ(campo->text(), QString::number(secondi));

    // Letters stay as typed and the field says why; the save refuses them and stores nothing.
    ASSERT_TRUE(campo->isVisible()) << "the demo channel saves frames";
    campo->selectAll();
    QTest::keyClicks(campo, QStringLiteral("abc"));
    EXPECT_EQ(campo->text(), QStringLiteral("abc"));
    EXPECT_TRUE(core::CampoSegnalato(campo));
    EXPECT_EQ(campo->toolTip(), T(core::TestoSoloCifre).arg(5));
    f->ClickRegistra();
    EXPECT_EQ(actuators::FrmImpVideoCamera::Istanza(), f) << "refused: the window stays";
    EXPECT_EQ(f->RigaMessaggio()->text(), T(core::TestoNumeroDaA).arg(1).arg(actuators::MaxSecondiCamera));
    ASSERT_NE(actuators::CanaleCamera(1, 1), nullptr);
    EXPECT_EQ(actuators::CanaleCamera(1, 1)->Secondi, secondi);
}
