#include "commands/finestre/FrmLMacro.h"

#include "commands/Macro.h"
#include "commands/ServiziComandi.h"
#include "commands/finestre/FinestreMacro.h"
#include "commands/finestre/FrmImpMacro.h"
#include "core/VistaPrincipale.h"
#include "core/finestre/Controlli.h"
#include "core/finestre/Finestre.h"
#include "links/ModelloLinks.h"
#include "operators/ServiziOperatori.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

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

FrmLMacro::FrmLMacro() : QWidget(nullptr, Qt::Dialog) {
    setObjectName(QStringLiteral("FrmLMacro"));
    setAttribute(Qt::WA_DeleteOnClose);
    core::EscChiudeFinestra(this);
    const core::ListaConPulsanti e =
        core::CreaListaConPulsanti(this, "frmlistaMacro", "ListaMacro", "ApriMacroButton");
    cornice_ = e.Cornice;
    lista_ = e.Lista;
    nuova_ = e.Nuova;
    apri_ = e.Apri;
    cancella_ = e.Cancella;
    chiudi_ = e.Chiudi;
    connect(nuova_, &QPushButton::clicked, this, &FrmLMacro::ClickNuova);
    connect(apri_, &QPushButton::clicked, this, &FrmLMacro::ClickApri);
    connect(cancella_, &QPushButton::clicked, this, &FrmLMacro::ClickCancella);
    connect(chiudi_, &QPushButton::clicked, this, &FrmLMacro::ClickChiudi);
    connect(lista_, &QListWidget::itemDoubleClicked, this, &FrmLMacro::ClickApri);
}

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
    setWindowTitle(Testo(735));
    cornice_->setTitle(Testo(735));
    nuova_->setText(Testo(164));
    apri_->setText(Testo(163));
    cancella_->setText(Testo(165));
    chiudi_->setText(Testo(161));
    FontLinguaMacro(this);
}

void FrmLMacro::LoadLR() {
    lista_->clear();
    for (int m = 1; m <= NumMacro; ++m) {
        if (ListaMacro[m].IdWks != links::WksLocale.IdWKS) continue;
        auto* voce = new QListWidgetItem(ListaMacro[m].Descrizione, lista_);
        voce->setData(Qt::UserRole, m);
    }
}

int FrmLMacro::MacroSelezionata() const {
    const QListWidgetItem* voce = lista_->currentItem();
    return voce && voce->isSelected() ? voce->data(Qt::UserRole).toInt() : 0;
}

void FrmLMacro::ClickNuova() {
    lista_->clearSelection();
    lista_->setCurrentItem(nullptr);
    setEnabled(false);
    FrmImpMacro::Mostra(0);
}

void FrmLMacro::ClickApri() {
    const int m = MacroSelezionata();
    if (m == 0) {
        QApplication::beep();
        return;
    }
    setEnabled(false);
    FrmImpMacro::Mostra(m);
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
