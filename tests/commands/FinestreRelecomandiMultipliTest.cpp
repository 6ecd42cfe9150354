// The output and element command window and the multiple-panel command window in Italian: their
// lists and buttons on a small station, a click that queues, and one screenshot each.
#include "commands/GlobaliComandi.h"
#include "commands/Multipli.h"
#include "commands/Relecomandi.h"
#include "commands/finestre/FrmMultipli.h"
#include "commands/finestre/FrmRelecomandi.h"
#include "core/BufferTesti.h"
#include "events/GlobaliEventi.h"
#include "links/Links.h"
#include "operators/GlobaliOperatori.h"
#include "operators/ServiziOperatori.h"
#include "panelcomm/CentraliOnLine.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "platform/Clock.h"
#include "platform/LanguageTexts.h"
#include "support/Foto.h"
#include "support/ResetTotale.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The stack hands the pushed window the key of the window below.
struct Stack : operators::ServiziOperatori {
    // The key handed to the opened window. A test must set it before it calls Mostra, because the
    // push reads it at that moment; until then it is -1.
    int Sotto = -1;
    QList<int> Codici;
    void PushFinestraAttiva(int codice, int) override {
        Codici << codice;
        if (codice == commands::FinestraRelecomandi) commands::KeyRelecomandi = Sotto;
    }
    // Takes the code out again, so an empty Codici at the end of a test proves that the window
    // left the stack as well as entering it.
    void RiattivaFinestraSotto(int codice) override { Codici.removeAll(codice); }
    int GetElementoFinestra() override { return Sotto; }
};

class FinestreRelecomandiMultipli : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetTutto();
        // A fixed time keeps whatever reads this clock the same from run to run.
        platform::Clock::SetNow(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        operators::ImpostaServiziOperatori(&stack);
        operators::OperatoreCorrente.CodOperatore = QStringLiteral("0012");
        operators::OperatoreCorrente.Livello.fill(1);
        // The node comes first and the link states after it: Coda reads StatoLinks[1], and the
        // keys made by Key all point to node 1.
        links::AddNodoLinks("RVX");
        links::InitStatoLinks();
        // 126 entries give the codes 1 to 125 their own index and leave entry 0 unused.
        // StatoEvento in Key has the same size, so a code fits both.
        events::CodiciEvento = QVector<events::RecordCodEvento>(126);
        events::MaxCodEvento = 125;
        for (int c = 1; c <= 125; ++c) {
            events::CodiciEvento[c].CodEvento = c;
            // Code 1 gets icon 5, code 115 gets icon 8 and the others -1. These two are the states
            // the tests give their panels.
            events::CodiciEvento[c].IconaRicezione = c == 1 ? 5 : c == 115 ? 8 : -1;
        }
    }
    void TearDown() override { testsupport::ResetTutto(); }

    // The reference points into ListaPeriferiche, and another call may move the list's storage. A
    // test that makes several panels should therefore keep the IndiceLista and not the reference.
    static panels::RecordPeriferica& Pannello(int tipo, const QString& nome) {
        panels::RecordPeriferica p;
        panels::clearperiferica(1, panels::NumPeriferiche + 1, p);
        p.tipo = tipo;
        p.descrizione = nome;
        // The type must be set by now, because the panel's lists are sized from it;
        // clearperiferica ran earlier so that it could not wipe the type and name.
        panels::DimensionaPeriferica(p);
        // Cuts or stretches the list to the counted panels plus entry 0, so the append lands on
        // the next number. With no panels yet the size becomes 1, the new panel gets index 1, and
        // IndiceLista is 1 too.
        panels::ListaPeriferiche.resize(panels::NumPeriferiche + 1);
        p.IndiceLista = panels::NumPeriferiche + 1;
        panels::ListaPeriferiche.append(p);
        return panels::ListaPeriferiche[++panels::NumPeriferiche];
    }
    static int Key(int idx, int stato) {
        panelcomm::RecordCentraleOnLine c;
        c.NodoLink = 1;
        c.SlotLink = 1;
        c.IdxPeriferica = idx;
        c.ServId = 1;
        c.CodPeriferica = panels::ListaPeriferiche[idx].CodPeriferica;
        c.Descrizione = panels::ListaPeriferiche[idx].descrizione;
        c.StatoEvento = QVector<bool>(126, false);
        c.StatoEvento[stato] = true;
        panelcomm::ListaCentraliOnLine.append(c);
        // The raised count serves as the index of the key just appended. That holds only while the
        // list has its unused entry 0 and nothing beyond the count.
        return ++panelcomm::NumCentraliOnLine;
    }
    static int Coda() { return links::StatoLinks[1].CodaComandi.Conta; }

    Stack stack;
};

TEST_F(FinestreRelecomandiMultipli, OutputAndElementWindowOnAVendrasolZoneList) {
    panels::RecordPeriferica& p = Pannello(11, QStringLiteral("Deposito nord"));
    p.NumZone = 3;
    p.Zone.resize(4);
    const char* zone[] = {"", "Ingresso principale", "Uffici primo piano", "Magazzino ricambi"};
    for (int z = 1; z <= 3; ++z) {
        // The zones are numbered 10, 20 and 30 so that number and position differ: the row text
        // "0010" can only come from the zone number.
        p.Zone[z].NumZona = z * 10;
        p.Zone[z].Descrizione = QString::fromLatin1(zone[z]);
    }
    stack.Sotto = Key(p.IndiceLista, 1);
    commands::TipoFinestraComando = commands::ListaZone;
    commands::FrmRelecomandi* f = commands::FrmRelecomandi::Mostra();
    EXPECT_TRUE(commands::RelecomandiAperta);
    EXPECT_EQ(commands::KeyRelecomandi, stack.Sotto);
    EXPECT_EQ(f->Titolo()->text(), QStringLiteral("Zone"));
    ASSERT_EQ(f->Lista()->count(), 3);
    EXPECT_EQ(f->Lista()->item(0)->text(), QStringLiteral("0010 Ingresso principale"));
    EXPECT_EQ(f->Comando(1)->text(), QStringLiteral("Zona Disattiva"));
    EXPECT_TRUE(f->Comando(3)->isVisibleTo(f));
    f->Lista()->item(2)->setSelected(true);
    QApplication::processEvents();
    EXPECT_TRUE(f->grab().save(testsupport::CartellaFoto() + "FrmRelecomandi_it.png"));

    // One zone is selected, row 2 with number 30, so one command is queued. The click also closes
    // the window, whose instance is gone once the pending events have run.
    f->ClickComando(2);
    EXPECT_EQ(Coda(), 1);
    QApplication::processEvents();
    EXPECT_EQ(commands::FrmRelecomandi::Istanza(), nullptr);
    EXPECT_FALSE(commands::RelecomandiAperta);
    EXPECT_TRUE(stack.Codici.isEmpty());
}

TEST_F(FinestreRelecomandiMultipli, MultiplePanelWindow) {
    // The first two panels have the same type and differ in state, 1 against 115. Choosing command
    // 1 lists the first and the third, so it is the state that keeps the second one out.
    const int a = Key(Pannello(0, QStringLiteral("Filiale centro")).IndiceLista, 1);
    Key(Pannello(0, QStringLiteral("Filiale stazione")).IndiceLista, 115);
    const int c = Key(Pannello(9, QStringLiteral("Sede amministrativa")).IndiceLista, 1);
    commands::FrmMultipli& f = commands::FrmMultipli::Istanza();
    f.Carica();
    f.show();
    EXPECT_TRUE(commands::MultipliAperta);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Comandi multipli"));
    EXPECT_FALSE(f.Invia()->isEnabled());
    f.ClickComando(1);
    ASSERT_EQ(f.ListaSchede()->count(), 2);
    // Each row carries its key as user data. Row 1 leads to key 3, since key 2 is not listed, so
    // row numbers cannot stand in for keys.
    EXPECT_EQ(f.ListaSchede()->item(1)->data(Qt::UserRole).toInt(), c);
    EXPECT_TRUE(f.Invia()->isEnabled());
    EXPECT_FALSE(f.Comando(0)->isEnabled());
    f.ListaSchede()->item(0)->setSelected(true);
    f.ListaSchede()->item(1)->setSelected(true);
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(testsupport::CartellaFoto() + "FrmMultipli_it.png"));

    f.ClickInvia();
    // One command for each selected panel.
    EXPECT_EQ(Coda(), 2);
    EXPECT_FALSE(f.isVisible()) << "hidden, not unloaded";
    EXPECT_FALSE(commands::MultipliAperta);
    EXPECT_EQ(panelcomm::ListaCentraliOnLine[a].Ripeti2, 5);
    // The hidden window still exists after sending, so the test deletes it itself, before TearDown
    // resets the state. Nothing may use f after this.
    delete &f;
}

} // namespace
