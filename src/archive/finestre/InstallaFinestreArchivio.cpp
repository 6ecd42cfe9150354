/*
 * Gives the logic a single view object that opens the archive windows and routes analog value
 * records to them. Weak pointers remember each window, so a second request raises or shows the one
 * already open, and a deleted window reads as null and is built anew. The list window is the hub:
 * its signals open the detail or the command window, and the command window's outcome comes back
 * to the list.
 */
#include "archive/finestre/InstallaFinestreArchivio.h"

#include "archive/ServiziArchivio.h"
#include "archive/finestre/ArchAuto.h"
#include "archive/finestre/FrmArchivio.h"
#include "archive/finestre/FrmListaVA.h"
#include "archive/finestre/FrmVAComandi.h"
#include "archive/finestre/FrmVerbale.h"
#include "archive/finestre/frmVA.h"
#include "platform/LanguageTexts.h"

#include <QLabel>

#include <QPointer>

namespace archive {

namespace {

constexpr int TestoNessunaCentraleVA = 478;

class FinestreArchivio : public VistaFinestreArchivio {
public:
    QPointer<QWidget> principale;
    QPointer<frmVA> va;
    QPointer<FrmListaVA> listaVA;
    QPointer<QWidget> archivio, verbale, archAuto;

    // The main window takes the input back when the window goes.
    template <class W> bool Apri(QPointer<QWidget>& p) {
        // QPointer turns null when Qt deletes the widget, so a non-null pointer means the window
        // still exists and is only raised.
        if (p) {
            p->raise();
            return true;
        }
        auto* w = new W();
        p = w;
        // The window itself is the context object, so the connection ends with it. The main window
        // is held weakly too, hence the check before enabling it.
        QObject::connect(w, &W::Chiuso, w, [this] {
            if (principale) principale->setEnabled(true);
        });
        w->show();
        return true;
    }
    bool MostraFrmVA() override {
        if (!va) va = new frmVA();
        va->show();
        return true;
    }
    bool MostraFrmListaVA() override {
        if (!listaVA) {
            listaVA = new FrmListaVA();
            QObject::connect(listaVA, &FrmListaVA::MostraDettaglio, listaVA, [this](const QString& r) {
                // MostraFrmVA comes first because it creates the detail window if needed; only
                // after it is `va` sure to be non-null.
                MostraFrmVA();
                va->SetCurrentVA(r);
            });
            QObject::connect(listaVA, &FrmListaVA::ApriRichiesta, listaVA, [this] {
                // Its list's window owns it: it stands over the list, never behind the main window.
                auto* w = new FrmVAComandi(listaVA);
                // Clears the outcome left by an earlier request, before this window can write its
                // own.
                listaVA->MostraEsito({});
                QObject::connect(w, &FrmVAComandi::Richiesta, listaVA,
                                 [this](const QString& esito) { listaVA->MostraEsito(esito); });
                if (w->Vuota()) {
                    w->close();
                    listaVA->MostraEsito(platform::TestiLingua::Istanza().Testo(TestoNessunaCentraleVA));
                    return;
                }
                // A single panel is asked as the window opens.
                if (!w->LblEsito->text().isEmpty()) listaVA->MostraEsito(w->LblEsito->text());
                w->show();
                w->raise();
                w->activateWindow();
            });
        }
        listaVA->show();
        listaVA->raise();
        return true;
    }
    bool MostraFrmArchivio() override { return Apri<FrmArchivio>(archivio); }
    bool MostraFrmVerbale() override { return Apri<FrmVerbale>(verbale); }
    bool MostraArchAuto() override { return Apri<ArchAuto>(archAuto); }
    void SetCurrentVA(const QString& valore) override {
        if (va) va->SetCurrentVA(valore);
    }
    void AggiornaListaVA() override {
        if (listaVA) listaVA->Aggiorna();
    }
};

// Static storage keeps the object alive after InstallaFinestreArchivio returns, as the installed
// pointer and the lambdas capturing `this` need.
FinestreArchivio finestre;

} // namespace

void InstallaFinestreArchivio(QWidget* principale) {
    finestre.principale = principale;
    ImpostaVistaFinestreArchivio(&finestre);
}

} // namespace archive
