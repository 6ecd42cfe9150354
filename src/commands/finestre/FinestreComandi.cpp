/*
 * Connects the command logic to its windows: a view object forwards the logic's requests to the
 * window classes, and free functions let the shell open, refresh, close and delete them. The
 * windows are looked up through their static accessors at the moment of use, so one that does not
 * exist is skipped. InstallaFinestreComandi has to run before the logic can reach a window through
 * this view.
 */
#include "commands/finestre/FinestreComandi.h"

#include "commands/ComandiManuali.h"
#include "commands/GlobaliComandi.h"
#include "commands/Multipli.h"
#include "commands/finestre/FrmComandi.h"
#include "commands/finestre/FrmEsclusione.h"
#include "commands/finestre/FrmImpRele.h"
#include "commands/finestre/FrmLRele.h"
#include "commands/finestre/FrmMultipli.h"
#include "commands/finestre/FrmPEsclusione.h"
#include "commands/finestre/FrmRelecomandi.h"
#include "commands/finestre/FrmTelecomandi.h"

namespace commands {

namespace {

class VistaFinestreComandi : public VistaComandi {
public:
    void MostraEsclusione(bool includi) override { FrmEsclusione::Mostra(includi); }
    void MostraPEsclusione(bool includi) override { FrmPEsclusione::Mostra(includi); }
    void MostraRelecomandi(int tipo) override { FrmRelecomandi::Apri(tipo); }
    void NascondiComandi() override {
        if (FrmComandi* f = FrmComandi::Aperta()) f->Nascondi();
    }
    void AggiornaComandi() override {
        if (FrmComandi* f = FrmComandi::Aperta()) f->SetBottoniComandi();
    }
};

VistaFinestreComandi& Vista() {
    // A static local lives until the program ends, so the installed pointer stays valid and its
    // address can identify this view at removal.
    static VistaFinestreComandi v;
    return v;
}

} // namespace

void InstallaFinestreComandi() {
    ImpostaVistaComandi(&Vista());
}

void TogliFinestreComandi() {
    // A different view set in the meantime is left in place. This comes before the deletes, so
    // logic run by a destructor no longer gets this view.
    if (vistaComandi() == &Vista()) ImpostaVistaComandi(nullptr);
    delete FrmEsclusione::Aperta();
    delete FrmPEsclusione::Aperta();
    delete FrmTelecomandi::Aperta();
    delete FrmComandi::Aperta();
}

void MostraFrmComandi(int key) {
    FrmComandi::Istanza().CaricaComandi(key);
}

void MostraFrmTelecomandi(int key) {
    FrmTelecomandi::Mostra(key);
}

void AggiornaFrmComandi(int key) {
    FrmComandi* f = FrmComandi::Aperta();
    // The window object stays loaded while hidden, so its existence alone does not mean that it is
    // in use.
    if (f && ComandiAperta && key == KeyComandi) f->SetBottoniComandi();
}

void MostraFinestraUscite(int finestra, QWidget* chiamante) {
    switch (finestra) {
    case 0:
        FrmLRele::Mostra(chiamante);
        break;
    case 1:
        FrmLTelecom::Mostra(chiamante);
        break;
    case 2:
        FrmImpRele::Mostra(chiamante, 0);
        break;
    default:
        break;
    }
}

void ChiudiFinestreComandi() {
    if (FrmEsclusione* f = FrmEsclusione::Aperta()) f->close();
    if (FrmPEsclusione* f = FrmPEsclusione::Aperta()) f->close();
    if (FrmTelecomandi* f = FrmTelecomandi::Aperta()) f->close();
    if (FrmRelecomandi* f = FrmRelecomandi::Istanza()) f->close();
    if (MultipliAperta) TerminaMultipli();
    // ComandiAperta is tested because a hidden window still exists, and ChiudiComandiAttiva would
    // run LasciaComandi for it again.
    if (FrmComandi* f = FrmComandi::Aperta(); f && ComandiAperta) f->ChiudiComandiAttiva();
}

} // namespace commands
