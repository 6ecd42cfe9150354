// The shell command windows: a new command gets the next number and the name with four digits,
// an edited one is stored at once, a delete goes through the confirmation; one screenshot each.
#include "AmbienteAttuatori.h"
#include "support/Foto.h"

#include "actuators/CmdShell.h"
#include "actuators/ServiziAttuatori.h"
#include "actuators/finestre/FrmImpCmdShell.h"
#include "actuators/finestre/FrmLCmdShell.h"
#include "operators/ServiziOperatori.h"
#include "platform/LanguageTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

using namespace actuators;
using testattuatori::AmbienteAttuatori;

namespace {

using testsupport::Foto;

// Stands in for the operator services and only notes down each confirmation request, so that a
// test can play the operator's answer itself. The fixture after it registers this object, stores
// three commands and selects the language before a window opens. The test then creates a command
// and deletes another through the windows, checking the list in memory and the list on screen side
// by side.
class ConfermaFinta : public operators::ServiziOperatori {
public:
    void ChiediConferma(int azione, const QString& messaggio, const QString& cosa, QWidget*) override {
        Chieste << QStringLiteral("%1 %2 %3").arg(azione).arg(messaggio, cosa);
    }
    QStringList Chieste;
};

class FinestreCmdShellTest : public AmbienteAttuatori {
protected:
    void SetUp() override {
        AmbienteAttuatori::SetUp();
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        // The windows take their texts from here, and so does the default name: it reads "Shell
        // commands 0004" below.
        platform::TestiLingua::Istanza().SelezionaLingua(2);
        operators::ImpostaServiziOperatori(&conferma);
        for (const char* nome : {"Apri cancello", "Avvisa custode", "Registra"}) {
            const int pos = AggiungiCmdShell(NuovoIdShell());
            ListaCmdShell[pos].Descrizione = nome;
            ListaCmdShell[pos].Abilitato = true;
            ListaCmdShell[pos].Comando = "/usr/local/bin/cancello --apri";
            RegCmdShell(pos);
        }
    }
    void TearDown() override {
        // Windows left open are deleted while the fake services and the command data still exist.
        for (QWidget* w : QApplication::topLevelWidgets())
            delete w;
        // The registered pointer leads to a member of this fixture and must not outlive it.
        operators::ImpostaServiziOperatori(nullptr);
        AmbienteAttuatori::TearDown();
    }
    ConfermaFinta conferma;
};

TEST_F(FinestreCmdShellTest, ANewCommandGetsTheNextNumberAndADeleteIsConfirmed) {
    FrmLCmdShell* lista = FrmLCmdShell::Mostra();
    ASSERT_EQ(lista->ListaCmdShells()->count(), 3);
    EXPECT_EQ(lista->ListaCmdShells()->item(0)->text(), "01 Apri cancello");
    Foto(lista, "FrmLCmdShell_en.png");
    lista->ClickNuovo();
    FrmImpCmdShell* f = FrmImpCmdShell::Istanza();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Descrizione()->text(), "Shell commands 0004");
    // Quotes and semicolon are stored as typed; splitting the line is left to the launch.
    f->Comando()->setText("/usr/bin/logger \"allarme; zona 3\"");
    f->Abilitato()->setChecked(true);
    Foto(f, "FrmImpCmdShell_en.png");
    f->ClickRegistra();
    QApplication::processEvents();
    ASSERT_EQ(NumCmdShell, 4);
    EXPECT_EQ(ListaCmdShell[4].IdShell, 4);
    EXPECT_EQ(ListaCmdShell[4].Comando, "/usr/bin/logger \"allarme; zona 3\"");
    EXPECT_EQ(lista->ListaCmdShells()->count(), 4);

    lista->ListaCmdShells()->setCurrentRow(0);
    lista->ClickCancella();
    ASSERT_EQ(conferma.Chieste.size(), 1);
    EXPECT_TRUE(conferma.Chieste[0].startsWith("11 ")) << conferma.Chieste[0].toStdString();
    // ClickCancella only asks. This call is the step that follows a yes and does the deleting,
    // after which "Avvisa custode" moves from position 2 to 1.
    ConfermaCancellazioneCmdShell();
    EXPECT_EQ(NumCmdShell, 3);
    EXPECT_EQ(lista->ListaCmdShells()->count(), 3);
    EXPECT_EQ(ListaCmdShell[1].Descrizione, "Avvisa custode");
}

} // namespace
