// The macro list and the map list of the demo station, opened from the main window's menu as the
// operator opens them: their buttons and a double click reach each window's own work (New opens an
// empty setup, Open the chosen entry's and nothing without one, Delete asks the confirmation window
// and deletes only after Continue), and Close gives the main window back.
#include "app/finestre/Bianco.h"
#include "app/finestre/FrmConferma.h"
#include "app/finestre/frmbase.h"
#include "commands/Macro.h"
#include "commands/finestre/FrmImpMacro.h"
#include "commands/finestre/FrmLMacro.h"
#include "links/ModelloLinks.h"
#include "maps/DatabaseMappe.h"
#include "maps/ModelloMappe.h"
#include "maps/finestre/FrmImpMappa.h"
#include "maps/finestre/FrmLMappe.h"
#include "support/StazioneDemo.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

void Clicca(QWidget* finestra, const char* nome) {
    auto* b = finestra->findChild<QAbstractButton*>(QString::fromLatin1(nome));
    ASSERT_TRUE(b && b->isVisible() && b->isEnabled()) << nome;
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void DoppioClic(QListWidget* l, int riga) {
    l->setCurrentRow(riga);
    const QPoint centro = l->visualItemRect(l->item(riga)).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, centro);
    QApplication::processEvents();
}

QStringList Voci(const QListWidget* l) {
    QStringList t;
    for (const QListWidgetItem* i : l->findItems(QStringLiteral("*"), Qt::MatchWildcard))
        t << i->text();
    return t;
}

// One list window as the operator meets it: its menu entry, caption, frame and Open button, its
// setup window with that window's close button and description, and how many entries the station
// keeps (read again from its database).
struct Elenco {
    const char* Menu;
    const char* Caption;
    const char* Cornice;
    const char* Apri;
    std::function<QWidget*()> Finestra;
    std::function<QListWidget*()> Lista;
    std::function<QWidget*()> Impostazione;
    const char* ChiudiImpostazione;
    std::function<QString()> Descrizione;
    std::function<int()> Conta;
};

class ListeMacroMappe : public testsupport::StazioneDemo {
protected:
    void SetUp() override {
        StazioneDemo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Accedi();
    }
    void Menu(const char* voce) {
        QAction* a = principale()->Voce(QString::fromLatin1(voce));
        ASSERT_TRUE(a && a->isVisible() && a->isEnabled()) << voce;
        a->trigger();
        QApplication::processEvents();
    }
    // A macro of this station, stored as the setup window stores one.
    void NuovaMacro(const char* descrizione) {
        using namespace commands;
        ++NumMacro;
        ListaMacro.resize(NumMacro + 1);
        InitMacro(ListaMacro[NumMacro], NumMacro);
        ListaMacro[NumMacro].IdMacro = GetNuovoIdMacro();
        ListaMacro[NumMacro].IdWks = links::WksLocale.IdWKS;
        ListaMacro[NumMacro].Descrizione = QString::fromLatin1(descrizione);
        SaveMacro(NumMacro);
    }
};

TEST_F(ListeMacroMappe, TheListsButtonsOpenTheSetupAndDeleteOnlyAfterContinue) {
    NuovaMacro("Ronda serale");
    const Elenco elenchi[] = {
        {"MacroMnu", "Macro", "frmlistaMacro", "ApriMacroButton",
         [] { return commands::FrmLMacro::Istanza(); },
         [] { return commands::FrmLMacro::Istanza()->Lista(); },
         [] { return commands::FrmImpMacro::Istanza(); }, "ChiudiMacroButton",
         [] { return commands::FrmImpMacro::Istanza()->Descrizione()->text(); },
         [] {
             commands::LoadListaTotaleMacro();
             return commands::NumMacro;
         }},
        {"mnuMappe", "Mappe", "frmlistaMappe", "ApriMappaButton", [] { return maps::FrmLMappe::Istanza(); },
         [] { return maps::FrmLMappe::Istanza()->ListaMappe(); }, [] { return maps::FrmImpMappa::Aperta(); },
         "ChiudiMappaButton", [] { return maps::FrmImpMappa::Aperta()->Descrizione()->text(); },
         [] {
             maps::LoadListaTotaleMappe();
             return maps::NumMappe;
         }},
    };
    for (const Elenco& e : elenchi) {
        SCOPED_TRACE(e.Menu);
        Menu(e.Menu);
        QPointer<QWidget> l = e.Finestra();
        ASSERT_TRUE(l && l->isVisible());
        EXPECT_FALSE(principale()->isEnabled()) << "the main window waits";
        EXPECT_EQ(l->windowTitle(), e.Caption);
        EXPECT_EQ(l->findChild<QGroupBox*>(e.Cornice)->title(), e.Caption);
        const QStringList prima = Voci(e.Lista());
        ASSERT_GE(prima.size(), 2);
        const int conta = e.Conta();

        // Open without a chosen entry opens nothing.
        e.Lista()->setCurrentItem(nullptr);
        Clicca(l, e.Apri);
        EXPECT_EQ(e.Impostazione(), nullptr);
        EXPECT_TRUE(l->isEnabled());

        // New: an empty setup over the waiting list; its close gives the list back, nothing stored.
        Clicca(l, "NuovaButton");
        ASSERT_NE(e.Impostazione(), nullptr);
        EXPECT_FALSE(l->isEnabled());
        Clicca(e.Impostazione(), e.ChiudiImpostazione);
        EXPECT_EQ(e.Impostazione(), nullptr);
        EXPECT_TRUE(l->isEnabled());
        EXPECT_EQ(Voci(e.Lista()), prima);

        // A double click opens the chosen entry's setup.
        DoppioClic(e.Lista(), 1);
        ASSERT_NE(e.Impostazione(), nullptr);
        EXPECT_EQ(e.Descrizione(), prima[1]);
        Clicca(e.Impostazione(), e.ChiudiImpostazione);

        // Delete asks first: Cancel keeps the entry, Continue deletes it from the list and the station.
        QStringList dopo = prima;
        dopo.removeAt(1);
        for (const bool continua : {false, true}) {
            e.Lista()->setCurrentRow(1);
            Clicca(l, "CancellaButton");
            app::FrmConferma* c = app::FrmConferma::Istanza();
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->LabelCosa()->text(), prima[1]);
            continua ? c->ClickContinua() : c->ClickAnnulla();
            QApplication::processEvents();
            EXPECT_EQ(Voci(e.Lista()), continua ? dopo : prima);
            EXPECT_TRUE(l->isEnabled());
        }
        EXPECT_EQ(e.Conta(), conta - 1) << "deleted from the station";

        // Close: the main window is back.
        Clicca(l, "ChiudiButton");
        EXPECT_TRUE(l.isNull());
        EXPECT_TRUE(principale()->isEnabled());
    }
}

} // namespace
