// The window side of the language module: the language menu, the refresh of the
// main and reception windows, the help page, minimising and restoring together.
#include "app/finestre/LinguaFinestre.h"

#include "maps/ModelloMappe.h"

#include "app/FinestreLinksShell.h"
#include "app/StackFinestre.h"
#include "app/finestre/Bianco.h"
#include "app/finestre/FrmHelp.h"
#include "app/finestre/frmbase.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "events/ListeRicezione.h"
#include "events/finestre/FrmRicezione.h"
#include "events/finestre/frmAck.h"
#include "events/finestre/frmScheda.h"
#include "operators/ServiziOperatori.h"
#include "panels/UsciteCentrale.h"
#include "platform/LanguageTexts.h"
#include "platform/PrimoErrore.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <array>

namespace app {

using namespace core;

namespace {

// One slot for each monitor window, indexed by the number of its FinestraMonitor value, which must
// stay within 0..3. A slot holds a function, not a pointer, so the window is looked up again at
// each use.
std::array<std::function<QWidget*()>, 4> monitor;

QString NomeVoce(int k) {
    // The object name identifies an entry whatever the language, while its text changes: k = 2
    // gives "mnuLingua2".
    return QStringLiteral("mnuLingua%1").arg(k);
}

QAction* VoceLingua(QMenu* menu, int k) {
    for (QAction* a : menu->actions())
        if (a->objectName() == NomeVoce(k)) return a;
    return nullptr;
}

QWidget* Monitor(FinestraMonitor quale) {
    const auto& f = monitor[static_cast<std::size_t>(quale)];
    // nullptr stands both for no registered function and for a function that returns no window, so
    // callers need one test.
    return f ? f() : nullptr;
}

constexpr std::array<FinestraMonitor, 4> TutteMonitor = {FinestraMonitor::Ricezione, FinestraMonitor::Scheda,
                                                         FinestraMonitor::MappaBmp,
                                                         FinestraMonitor::MappaDwg};

} // namespace

void CreaMenuLingue(QMenu* menu) {
    if (!menu) return;
    for (int k = 1; k <= NumVociLingua; ++k) {
        // Entries already present are kept, so calling this again on the same menu neither doubles
        // them nor connects them twice.
        if (VoceLingua(menu, k)) continue;
        QAction* a = menu->addAction(QString());
        a->setObjectName(NomeVoce(k));
        a->setCheckable(true);
        // k is captured by value because the loop variable is gone when the entry is clicked. The
        // action as context ends the connection with it.
        QObject::connect(a, &QAction::triggered, a, [k] { SelezionaLinguaMenu(k); });
    }
    AggiornaMenuLingue(menu);
}

void AggiornaMenuLingue(QMenu* menu) {
    if (!menu) return;
    const auto& testi = platform::TestiLingua::Istanza();
    const QList<int> installate = testi.LingueInstallate();
    for (int k = 1; k <= NumVociLingua; ++k) {
        QAction* a = VoceLingua(menu, k);
        if (!a) continue;
        a->setText(testi.Testo(TestoVoceLingua(k)));
        // Entries of languages that are not installed are hidden, not removed; the list is read
        // again at each call, so they can appear later.
        a->setVisible(installate.contains(k));
        // A click toggles a checkable entry by itself, so the mark is put back on the current
        // language here. setChecked does not emit triggered, so this does not select a language
        // again.
        if (a->isCheckable()) a->setChecked(testi.LinguaCorrente() == k);
    }
}

void AggiornaLingua() {
    platform::PrimoErrore errori(0); // each step goes on after the failure of another
    const QFont font(platform::TestiLingua::Istanza().Font1());
    if (frmbase* principale = frmbase::Istanza()) {
        errori.Passo([&] { principale->setFont(font); });
        errori.Passo([&] { principale->RefreshTesti(); });
        errori.Passo([&] { AggiornaMenuLingue(principale->MenuLingue()); });
    }
    // The rows already listed are made again in the new language, then every window showing them.
    errori.Passo([] { events::RicomponiTestiListaEventi(); });
    errori.Passo([] { maps::CaricaNomiTipiItem(); });            // the map item kinds the picker lists
    errori.Passo([] { panels::TraduciNomiPredefinitiTutti(); }); // outputs still named by default
    // From here on, views and windows are refreshed only if they exist; those that show listed
    // events come after the rows were remade, or they would show the old texts.
    errori.Passo([] {
        if (VistaRicezione* r = vistaRicezione()) r->RefreshLingua();
    });
    errori.Passo([] {
        if (events::FrmRicezione* r = events::FrmRicezione::Aperta()) r->Aggiorna();
    });
    errori.Passo([] {
        if (events::frmAck* a = events::frmAck::Aperta()) {
            a->RefreshLingua();
            a->MostraRecord();
        }
    });
    errori.Passo([] {
        if (events::frmScheda* s = events::frmScheda::Aperta()) {
            s->RefreshLingua();
            s->Aggiorna();
        }
    });
    errori.Passo([] { operators::AggiornaBarraStato(); });
    errori.Passo([] { operators::RefreshLinguaListaOperatori(); });
    errori.Passo([] { FrmHelp::AggiornaLingua(); });
    errori.Passo([] { RefreshLinguaFinestreLinks(); });
    // Comes last, when every step has had its turn.
    errori.Riporta(QStringLiteral("RefreshVersione"));
}

void MostraHelp() {
    // Exceptions are logged here and go no further, since they must not pass through Qt's event
    // loop when a menu entry leads here.
    try {
        FrmHelp::Mostra(FileHelp());
    } catch (...) {
        LogErrore(0, QStringLiteral("mnuhelp"));
    }
}

void RegistraFinestraMonitor(FinestraMonitor quale, std::function<QWidget*()> finestra) {
    // A later registration for the same window replaces the earlier one, and an empty function
    // removes it.
    monitor[static_cast<std::size_t>(quale)] = std::move(finestra);
}

void MinimizzaFinestre() {
    // Minimising and restoring together work only when this parameter is 1; RipristinaFinestre
    // makes the same test.
    if (Parametri[22] != 1) return;
    for (FinestraMonitor quale : TutteMonitor) {
        QWidget* w = Monitor(quale);
        // Only maximised windows are taken; one in normal size stays as it is, and
        // RipristinaFinestre would not touch it either.
        if (w && w->isMaximized()) {
            w->showMinimized();
            // A hidden window keeps its minimised state, and that state is how RipristinaFinestre
            // finds it again.
            w->hide();
        }
    }
    frmbase* principale = frmbase::Istanza();
    Bianco* sfondo = Bianco::Istanza();
    if (!principale) return;
    // Works as a switch on the main window: maximised, it is minimised and the backdrop hidden; in
    // any other state both are shown, the backdrop first so that the main window comes up after
    // it. The monitor windows are not brought back here.
    if (principale->isMaximized()) {
        principale->showMinimized();
        if (sfondo) sfondo->hide();
    } else {
        if (sfondo) sfondo->show();
        principale->showMaximized();
    }
}

void RipristinaFinestre() {
    if (Parametri[22] != 1) return;
    if (frmbase* principale = frmbase::Istanza(); principale && principale->isMinimized())
        principale->showMaximized();
    // Restored after the main window, in the order of TutteMonitor, so they come up after it.
    for (FinestraMonitor quale : TutteMonitor) {
        QWidget* w = Monitor(quale);
        if (w && w->isMinimized()) w->showMaximized();
    }
    // Must follow the restoring, which can move the focus and decides which windows are visible.
    // The stack drops top entries whose window cannot take the focus, so running it while windows
    // are still hidden could lose them.
    RiattivaFinestraTop();
}

void ResetLinguaFinestre() {
    // Forgets the registered functions only; until new ones are registered, minimising and
    // restoring deal with the main window and the backdrop alone.
    monitor = {};
}

} // namespace app
