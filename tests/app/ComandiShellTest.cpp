// The command windows and pop-ups as the station wires them: the password window's action reaches
// the waiting pop-up command; the output and element window takes the key of the command window
// below it on the stack; the reception window is disabled while the multiple-panel window is up.
#include "app/ComandiShell.h"
#include "app/MappeShell.h"
#include "app/ServiziOperatoriShell.h"
#include "app/StackFinestre.h"
#include "commands/GlobaliComandi.h"
#include "commands/Macro.h"
#include "commands/Relecomandi.h"
#include "commands/finestre/FrmMultipli.h"
#include "commands/finestre/FrmRelecomandi.h"
#include "events/GlobaliEventi.h"
#include "events/PopupPeriferica.h"
#include "events/finestre/FinestrePopup.h"
#include "events/finestre/FrmRicezione.h"
#include "links/Links.h"
#include "maps/ClickMappe.h"
#include "maps/CollegamentoItem.h"
#include "maps/ModelloMappe.h"
#include "operators/DirittiOperatore.h"
#include "operators/GlobaliOperatori.h"
#include "operators/VistaOperatori.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/Indirizzi.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "platform/LanguageTexts.h"
#include "support/ResetTotale.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class ComandiShell : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetTutto();
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        app::InstallaOperatoriShell();
        app::InstallaComandiShell();
        links::AddNodoLinks("RVX");
        links::InitStatoLinks();
        operators::OperatoreCorrente.CodOperatore = QStringLiteral("0012");
        operators::OperatoreCorrente.Livello.fill(1);
        panels::RecordPeriferica p;
        panels::clearperiferica(1, 4, p);
        p.tipo = 11;
        panels::DimensionaPeriferica(p);
        p.NumZone = 1;
        p.Zone.resize(2);
        p.Zone[1].NumZona = 1;
        p.Zone[1].Descrizione = QStringLiteral("Ingresso");
        panels::ListaPeriferiche = {panels::RecordPeriferica{}, p};
        panels::NumPeriferiche = 1;
        panelcomm::RecordCentraleOnLine c;
        c.NodoLink = 1;
        c.IdxPeriferica = 1;
        c.ServId = 1;
        c.CodPeriferica = 4;
        c.StatoEvento = QVector<bool>(126, false);
        panelcomm::ListaCentraliOnLine.append(c);
        key = ++panelcomm::NumCentraliOnLine;
    }
    void TearDown() override {
        app::TogliComandiShell();
        app::TogliOperatoriShell();
        testsupport::ResetTutto();
    }
    static int Coda() { return links::StatoLinks[1].CodaComandi.Conta; }
    int key = -1;
};

// A pop-up command waiting for its password runs when the password window runs its action.
TEST_F(ComandiShell, ThePasswordWindowRunsTheWaitingPopupCommand) {
    operators::OperatoreCorrente.SoloConPassword[3] = -1;
    panels::IndirizzoElemento a;
    panelcomm::DecodificaIndirizzoElemento(panelcomm::CodiceElemento(4, 1200), a);
    EXPECT_TRUE(events::EseguiPulsantePopup(key, a, events::PulsantiClickDestro(11, a)[2].Azione));
    EXPECT_EQ(operators::AzioneComando, events::AzionePasswordPopup);
    EXPECT_EQ(Coda(), 0);
    operators::EseguiAzioneComando(operators::AzioneComando);
    EXPECT_EQ(Coda(), 1);
    if (operators::VistaOperatori* v = operators::vistaOperatori()) v->ChiudiPassword();
}

// The output and element window opened from the command window takes the key of the command window
// below it, and the window below comes back when it closes; pushing the reception window keeps
// its selection.
TEST_F(ComandiShell, TheOutputWindowTakesTheKeyOfTheWindowBelow) {
    events::FrmRicezione r;
    r.show();
    events::KeyRicezione = key;
    app::PushFinestraAttiva(app::FinRicezione, -1);
    EXPECT_EQ(events::KeyRicezione, key);
    int keyComandi = key;
    app::RegistraContesto(app::FinComandi, &keyComandi);
    app::PushFinestraAttiva(app::FinComandi, key);
    commands::FrmRelecomandi::Apri(117); // as the command window's button 33 opens it
    commands::FrmRelecomandi* f = commands::FrmRelecomandi::Istanza();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(commands::TipoFinestraComando, 117);
    EXPECT_EQ(commands::KeyRelecomandi, key);
    EXPECT_EQ(f->Lista()->count(), 1);
    EXPECT_EQ(app::CodiceFinestraStack(app::NumeroFinestreStack()), app::FinRelecomandi);
    f->close();
    QApplication::processEvents();
    // no command window is loaded here, so the reception window is the one that comes back
    EXPECT_EQ(app::CodiceFinestraStack(app::NumeroFinestreStack()), app::FinRicezione);
    EXPECT_FALSE(commands::RelecomandiAperta);
    EXPECT_EQ(commands::FrmRelecomandi::Apri(5), nullptr) << "another command window's code";
}

// The multiple-panel button disables the reception window until the multiple-panel window hides.
TEST_F(ComandiShell, TheReceptionWindowWaitsForTheMultiplePanelWindow) {
    events::FrmRicezione r;
    r.show();
    r.Bottone("MultiButton")->click();
    commands::FrmMultipli* m = commands::FrmMultipli::Aperta();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->isVisible());
    EXPECT_FALSE(r.isEnabled());
    EXPECT_TRUE(commands::MultipliAperta);
    m->findChild<QPushButton*>("ChiudiButton")->click();
    EXPECT_FALSE(m->isVisible());
    EXPECT_TRUE(r.isEnabled());
    EXPECT_FALSE(commands::MultipliAperta);
}

// A map click reaches the pop-ups and the macros through the shell: the clicked item, with its
// key and lit states, is what the zone pop-up reads; the panel pop-up lists the loaded maps; a
// macro item finds its macro by station and number.
TEST_F(ComandiShell, MapClicksReachThePopupsAndTheMacros) {
    app::InstallaMappeShell();
    maps::RecordMappa m;
    m.IdWks = 1;
    m.IdMappa = 3;
    m.Abilitato = true;
    m.Descrizione = QStringLiteral("Piano terra");
    maps::RecordItemMappa item;
    item.TipoItem = 9;
    item.IdxPeriferica = 1;
    panelcomm::DecodificaIndirizzoElemento(panelcomm::CodiceElemento(4, 1), item.Elemento);
    item.IdxCentraleOnLine = key;
    item.StatiAttivi[2] = true;
    m.Items.append(item);
    m.NumItem = 1;
    maps::TabMappe = {maps::RecordMappa{}, m};
    maps::NumMappe = 1;
    maps::IdxMappaAperta = 1;
    maps::DispositivoClick = 1;
    maps::serviziFinestreMappe().MostraFrmClickSensore();
    EXPECT_EQ(events::ItemClick.Key, key);
    EXPECT_EQ(events::ItemClick.IdxPeriferica, 1);
    EXPECT_TRUE(events::ItemClick.Stato(2));
    EXPECT_FALSE(events::ItemClick.Stato(1));
    events::ChiudiSensoreClickAttiva();
    const QVector<events::MappaPopup> mappe = events::serviziPopup().Mappe();
    ASSERT_EQ(mappe.size(), 1);
    EXPECT_EQ(mappe[0].Indice, 1);
    EXPECT_EQ(mappe[0].Descrizione, QStringLiteral("Piano terra"));
    ASSERT_EQ(mappe[0].Items.size(), 1);
    EXPECT_EQ(mappe[0].Items[0].IdxPeriferica, 1);

    commands::RecordMacro macro;
    macro.IdWks = 2;
    macro.IdMacro = 7;
    macro.Descrizione = QStringLiteral("Chiusura");
    commands::ListaMacro = {commands::RecordMacro{}, macro};
    commands::NumMacro = 1;
    EXPECT_EQ(maps::serviziItemMappe().IndiceMacro(2, 7), 1);
    EXPECT_EQ(maps::serviziItemMappe().IndiceMacro(1, 7), 0) << "another station's macro 7";
    EXPECT_EQ(maps::serviziItemMappe().DescrizioneMacro(1), QStringLiteral("Chiusura"));
    EXPECT_FALSE(maps::serviziFinestreMappe().EseguiMacro(2)) << "no such macro";
    app::TogliMappeShell();
}

} // namespace
