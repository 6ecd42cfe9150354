#include "commands/finestre/FrmLMacro.h"

#include "commands/Macro.h"
#include "commands/ServiziComandi.h"
#include "commands/finestre/FinestreMacro.h"
#include "commands/finestre/FrmImpMacro.h"
#include "core/VistaPrincipale.h"
#include "core/finestre/Finestre.h"
#include "links/ModelloLinks.h"
#include "operators/ServiziOperatori.h"

#include <QCloseEvent>
#include <QListWidget>

namespace commands {

namespace {
QString Testo(int numero) {
    return TestoMacro(numero);
}
} // namespace

namespace {
constexpr int AzioneCancellaMacro = 12;
int daCancellare = 0; // IdMacro waiting for the confirmation
} // namespace

FrmLMacro* FrmLMacro::istanza_ = nullptr;

FrmLMacro::FrmLMacro() : FinestraLista("FrmLMacro", "frmlistaMacro", "ListaMacro", "ApriMacroButton") {}

FrmLMacro::~FrmLMacro() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmLMacro* FrmLMacro::Istanza() {
    return istanza_;
}

FrmLMacro* FrmLMacro::Mostra() {
    if (!istanza_) istanza_ = new FrmLMacro;
    FrmLMacro* f = istanza_;
    f->RefreshLingua();
    operators::serviziOperatori().ImpostaFinestraPrincipaleAttiva(false);
    f->LoadLR();
    core::CentraForm(f);
    f->show();
    f->raise();
    return f;
}

void FrmLMacro::RefreshLingua() {
    Intitola(735);
}

void FrmLMacro::LoadLR() {
    lista_->clear();
    for (int m = 1; m <= NumMacro; ++m) {
        if (ListaMacro[m].IdWks != links::WksLocale.IdWKS) continue;
        auto* voce = new QListWidgetItem(ListaMacro[m].Descrizione, lista_);
        voce->setData(Qt::UserRole, m);
    }
}

void FrmLMacro::ApriImpostazione(int macro) {
    FrmImpMacro::Mostra(macro);
}

void FrmLMacro::ClickCancella() {
    const RecordMacro* m = Macro(MacroSelezionata());
    if (!m) return;
    daCancellare = m->IdMacro;
    operators::serviziOperatori().ChiediConferma(AzioneCancellaMacro, Testo(734),
                                                 lista_->currentItem()->text(), this);
}

void FrmLMacro::ClickChiudi() {
    close();
}

void FrmLMacro::closeEvent(QCloseEvent* e) {
    if (core::VistaPrincipale* v = core::vistaPrincipale()) {
        v->AbilitaFinestra(true);
        v->DaiFuoco();
    }
    operators::serviziOperatori().ImpostaFinestraPrincipaleAttiva(true);
    e->accept();
}

void ConfermaCancellazioneMacro() {
    if (daCancellare > 0) DelMacro(daCancellare);
    daCancellare = 0;
    if (FrmLMacro* f = FrmLMacro::Istanza()) {
        f->LoadLR();
        f->setEnabled(true);
    }
}

bool MostraFrmLMacro() {
    return FrmLMacro::Mostra() != nullptr;
}

} // namespace commands
