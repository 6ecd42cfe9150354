// The macro list and the map list of the demo station, opened from the main window's menu as the
// operator opens them: their buttons and a double click reach each window's own work (New opens an
// empty setup, Open the chosen entry's or a beep without one, Delete asks the confirmation window
// and deletes only after Continue), and Close gives the main window back.
#include "app/finestre/Bianco.h"
#include "app/finestre/FrmConferma.h"
#include "app/finestre/frmbase.h"
#include "commands/Macro.h"
#include "commands/finestre/FrmImpMacro.h"
#include "commands/finestre/FrmLMacro.h"
#include "links/ModelloLinks.h"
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

namespace {

void Clicca(QWidget* finestra, const char* nome) {
    auto* b = finestra->findChild<QAbstractButton*>(QString::fromLatin1(nome));
    ASSERT_NE(b, nullptr) << nome;
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << nome;
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
}

void DoppioClic(QListWidget* l, int riga) {
    l->setCurrentRow(riga);
    const QRect r = l->visualItemRect(l->item(riga));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
}

QStringList Voci(const QListWidget* l) {
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

class ListeMacroMappe : public testsupport::StazioneDemo {
protected:
    void SetUp() override {
        StazioneDemo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Accedi();
    }
    void Menu(const char* voce) {
        QAction* a = principale()->Voce(QString::fromLatin1(voce));
        ASSERT_NE(a, nullptr) << voce;
        ASSERT_TRUE(a->isVisible() && a->isEnabled()) << voce;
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

TEST_F(ListeMacroMappe, TheMacroListsButtonsOpenTheSetupAndDeleteOnlyAfterContinue) {
    NuovaMacro("Ronda serale");
    Menu("MacroMnu");
    commands::FrmLMacro* l = commands::FrmLMacro::Istanza();
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->isVisible());
    EXPECT_FALSE(principale()->isEnabled()) << "the main window waits";
    EXPECT_EQ(l->windowTitle(), "Macro");
    EXPECT_EQ(l->findChild<QGroupBox*>("frmlistaMacro")->title(), "Macro");
    const QStringList prima = Voci(l->Lista());
    ASSERT_TRUE(prima.contains("Ronda serale"));
    const int ronda = prima.indexOf("Ronda serale");

    // Open without a chosen macro opens nothing.
    l->Lista()->setCurrentItem(nullptr);
    Clicca(l, "ApriMacroButton");
    EXPECT_EQ(commands::FrmImpMacro::Istanza(), nullptr);
    EXPECT_TRUE(l->isEnabled());

    // New: an empty setup over the waiting list; its close gives the list back.
    Clicca(l, "NuovaButton");
    ASSERT_NE(commands::FrmImpMacro::Istanza(), nullptr);
    EXPECT_FALSE(l->isEnabled());
    Clicca(commands::FrmImpMacro::Istanza(), "ChiudiMacroButton");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(commands::FrmImpMacro::Istanza(), nullptr);
    EXPECT_TRUE(l->isEnabled());

    // A double click opens the chosen macro's setup.
    DoppioClic(l->Lista(), ronda);
    commands::FrmImpMacro* f = commands::FrmImpMacro::Istanza();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Descrizione()->text(), "Ronda serale");
    Clicca(f, "ChiudiMacroButton");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Delete asks first; Cancel keeps the macro, Continue deletes it.
    const int macro = commands::NumMacro;
    l->Lista()->setCurrentRow(ronda);
    Clicca(l, "CancellaButton");
    ASSERT_NE(app::FrmConferma::Istanza(), nullptr);
    EXPECT_EQ(app::FrmConferma::Istanza()->LabelCosa()->text(), "Ronda serale");
    app::FrmConferma::Istanza()->ClickAnnulla();
    QApplication::processEvents();
    EXPECT_EQ(Voci(l->Lista()), prima);
    l->Lista()->setCurrentRow(ronda);
    Clicca(l, "CancellaButton");
    ASSERT_NE(app::FrmConferma::Istanza(), nullptr);
    app::FrmConferma::Istanza()->ClickContinua();
    QApplication::processEvents();
    QStringList dopo = prima;
    dopo.removeAt(ronda);
    EXPECT_EQ(Voci(l->Lista()), dopo);
    EXPECT_TRUE(l->isEnabled());
    commands::LoadListaTotaleMacro(); // as read again from the station's Macro.mdb
    ASSERT_EQ(commands::NumMacro, macro - 1) << "deleted from the station's macros";
    for (int m = 1; m <= commands::NumMacro; ++m)
        EXPECT_NE(commands::ListaMacro[m].Descrizione, "Ronda serale");

    // Close: the main window is back.
    QPointer<commands::FrmLMacro> aperta(l);
    Clicca(l, "ChiudiButton");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(aperta.isNull());
    EXPECT_TRUE(principale()->isEnabled());
}

TEST_F(ListeMacroMappe, TheMapListsButtonsOpenTheSetupAndDeleteOnlyAfterContinue) {
    Menu("mnuMappe");
    maps::FrmLMappe* l = maps::FrmLMappe::Istanza();
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->isVisible());
    EXPECT_FALSE(principale()->isEnabled()) << "the main window waits";
    EXPECT_EQ(l->windowTitle(), "Mappe");
    EXPECT_EQ(l->findChild<QGroupBox*>("frmlistaMappe")->title(), "Mappe");
    const QStringList prima = Voci(l->ListaMappe());
    ASSERT_FALSE(prima.isEmpty()) << "the demo's maps";

    // Open without a chosen map opens nothing.
    Clicca(l, "ApriMappaButton");
    EXPECT_EQ(maps::FrmImpMappa::Aperta(), nullptr);
    EXPECT_TRUE(l->isEnabled());

    // New: an empty setup over the waiting list; its close gives the list back.
    Clicca(l, "NuovaButton");
    ASSERT_NE(maps::FrmImpMappa::Aperta(), nullptr);
    EXPECT_FALSE(l->isEnabled());
    Clicca(maps::FrmImpMappa::Aperta(), "ChiudiMappaButton");
    EXPECT_EQ(maps::FrmImpMappa::Aperta(), nullptr);
    EXPECT_TRUE(l->isEnabled());
    EXPECT_EQ(Voci(l->ListaMappe()), prima) << "nothing stored";

    // A double click opens the chosen map's setup.
    DoppioClic(l->ListaMappe(), 0);
    maps::FrmImpMappa* f = maps::FrmImpMappa::Aperta();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Descrizione()->text(), prima.first());
    Clicca(f, "ChiudiMappaButton");

    // Delete asks first; Continue deletes the map.
    const int mappe = maps::NumMappe;
    l->ListaMappe()->setCurrentRow(0);
    Clicca(l, "CancellaButton");
    ASSERT_NE(app::FrmConferma::Istanza(), nullptr);
    EXPECT_EQ(app::FrmConferma::Istanza()->LabelCosa()->text(), prima.first());
    app::FrmConferma::Istanza()->ClickContinua();
    QApplication::processEvents();
    EXPECT_EQ(Voci(l->ListaMappe()), prima.mid(1));
    EXPECT_EQ(maps::NumMappe, mappe - 1);
    EXPECT_TRUE(l->isEnabled());

    // Close: the main window is back.
    QPointer<maps::FrmLMappe> aperta(l);
    Clicca(l, "ChiudiButton");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(aperta.isNull());
    EXPECT_TRUE(principale()->isEnabled());
}

} // namespace
