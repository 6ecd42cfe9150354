#include "archive/finestre/InstallaFinestreArchivio.h"

#include "archive/ServiziArchivio.h"
#include "archive/finestre/ArchAuto.h"
#include "archive/finestre/FrmArchivio.h"
#include "archive/finestre/FrmListaVA.h"
#include "archive/finestre/FrmVAComandi.h"
#include "archive/finestre/FrmVerbale.h"
#include "archive/finestre/frmVA.h"

#include <QPointer>

namespace archive {

namespace {

class FinestreArchivio : public VistaFinestreArchivio {
public:
    QPointer<QWidget> principale;
    QPointer<frmVA> va;
    QPointer<FrmListaVA> listaVA;
    QPointer<QWidget> archivio, verbale, archAuto;

    // The main window takes the input back when the window goes.
    template <class W> bool Apri(QPointer<QWidget>& p) {
        if (p) {
            p->raise();
            return true;
        }
        auto* w = new W();
        p = w;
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
                MostraFrmVA();
                va->SetCurrentVA(r);
            });
            QObject::connect(listaVA, &FrmListaVA::ApriRichiesta, listaVA, [] {
                auto* w = new FrmVAComandi();
                if (w->Vuota())
                    w->close();
                else
                    w->show();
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

FinestreArchivio finestre;

} // namespace

void InstallaFinestreArchivio(QWidget* principale) {
    finestre.principale = principale;
    ImpostaVistaFinestreArchivio(&finestre);
}

} // namespace archive
