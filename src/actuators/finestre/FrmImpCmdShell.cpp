/*
 * Edits one shell command in a working copy, lavoro_, and writes it back only on a save. Mostra
 * opens the window for a stored position or for 0, a new command; Carica fills lavoro_ and the
 * fields from it. ClickRegistra checks the operator's right, reads the fields back into lavoro_,
 * copies that over the stored record and returns to the list.
 */
#include "actuators/finestre/FrmImpCmdShell.h"

#include "actuators/finestre/FinestraAttuatori.h"
#include "actuators/finestre/FrmLCmdShell.h"
#include "commands/finestre/SchedaAutomatici.h"
#include "core/finestre/Controlli.h"
#include "operators/ServiziOperatori.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace actuators {

FrmImpCmdShell::FrmImpCmdShell(int pos)
    : FrmImpAttuatore({"FrmImpCmdShell", "PanelCmdShells", "RegistraCmdShellButton", "ChiudiCmdShellButton"}),
      pos_(pos) {
    frmComando_ = new QGroupBox(this);
    frmComando_->setObjectName(QStringLiteral("FrmComando"));
    comando_ = new QLineEdit(frmComando_);
    comando_->setObjectName(QStringLiteral("Comando"));
    comando_->setMaxLength(200);
    (new QVBoxLayout(frmComando_))->addWidget(comando_);
    LayoutImpostazioni()->addWidget(frmComando_);
    LayoutImpostazioni()->addStretch();
    rigaMessaggio_ = core::NuovaRigaMessaggio(this);
    LayoutImpostazioni()->addWidget(rigaMessaggio_);
    resize(600, 420);
}

FrmImpCmdShell::~FrmImpCmdShell() {
    // Runs however the window came to be destroyed, so the list does not stay disabled; it is not
    // reloaded here.
    RiattivaLista(false);
}

FrmImpCmdShell* FrmImpCmdShell::Mostra(int pos) {
    // Position 0 passes without a lookup, since a new command has no record yet.
    if (pos != 0 && !CmdShell(pos)) return nullptr;
    FrmImpCmdShell* f = Sostituisci(pos);
    f->Apri();
    return f;
}

void FrmImpCmdShell::Carica() {
    frmComando_->setTitle(Testo(573));
    Didascalie(712);
    if (pos_ == 0) {
        // A new command lives only in lavoro_ until it is saved, so closing the window adds
        // nothing to the list. With id 7 its first description is the text followed by 0007.
        const int id = NuovoIdShell();
        ClearCmdShell(lavoro_, id);
        lavoro_.Descrizione = Testo(712) + QStringLiteral(" %1").arg(id, 4, 10, QLatin1Char('0'));
    } else {
        lavoro_ = GetCmdShell(pos_);
    }
    Intestazione(
        QStringLiteral(" %1 %2").arg(lavoro_.IdShell, 4, 10, QLatin1Char('0')).arg(lavoro_.Descrizione));
    Descrizione()->setText(lavoro_.Descrizione.left(30));
    Abilitato()->setChecked(lavoro_.Abilitato);
    comando_->setText(lavoro_.Comando);
    DisAuto()->setChecked(lavoro_.DisAuto);
    Automatici()->InitGridAutomatico(lavoro_.Automatici, lavoro_.NumAutomatici);
}

void FrmImpCmdShell::ClickRegistra() {
    // The window sets which programs the station starts: the operator who stores must hold the
    // right now, whoever opened it (a shift may have changed meanwhile).
    if (!operators::HaDirittoAccesso(operators::DirittoImpostaPeriferiche)) {
        SSTab1()->setCurrentIndex(0);
        rigaMessaggio_->setText(Testo(TestoSenzaDirittoCmdShell));
        return;
    }
    // Only a save that passed the right check adds the record. Keeping the position it returns
    // makes the lookup below find the new record.
    if (pos_ == 0) pos_ = AggiungiCmdShell(lavoro_.IdShell);
    lavoro_.Descrizione = Descrizione()->text();
    lavoro_.Abilitato = Abilitato()->isChecked();
    lavoro_.Comando = comando_->text();
    lavoro_.DisAuto = DisAuto()->isChecked();
    Automatici()->SalvaListaAutomatico(lavoro_.Automatici, lavoro_.NumAutomatici);
    // The record is looked up again at save time; when the position has none, nothing is written
    // or notified.
    if (RecordCmdShell* r = CmdShell(pos_)) {
        CopyCmdShell(*r, lavoro_);
        RegCmdShell(pos_);
        NotificaCmdShellModificati();
    }
    TornaAllaLista();
}

void FrmImpCmdShell::RiattivaLista(bool ricarica) {
    if (FrmLCmdShell* lista = FrmLCmdShell::Istanza()) {
        lista->setEnabled(true);
        if (ricarica) lista->LoadLR();
    }
}

} // namespace actuators
