/*
 * Edits one tape command through a working copy. Mostra refuses a command that is not there,
 * Carica copies the record into lavoro_ and fills the fields from it, and ClickRegistra moves the
 * fields back into lavoro_ and then over the live record. The list window disables itself before
 * opening this one, so RiattivaLista has to enable it again when this window goes.
 */
#include "actuators/finestre/FrmImpVideoTape.h"

#include "actuators/finestre/FinestraAttuatori.h"
#include "actuators/finestre/FrmLVideoTape.h"
#include "commands/finestre/SchedaAutomatici.h"
#include "core/finestre/CampiImpostazioni.h"
#include "maps/IconeMappe.h"
#include "panels/finestre/FinestraPeriferiche.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace actuators {

FrmImpVideoTape::FrmImpVideoTape(int pos, int numero)
    : FrmImpAttuatore(
          {"FrmImpVideoTape", "PanelVideoTapes", "RegistraVideoTapeButton", "ChiudiVideoTapeButton"}),
      pos_(pos), numero_(numero) {
    frmComando_ = new QGroupBox(this);
    frmComando_->setObjectName(QStringLiteral("FrmComando"));
    comando_ = new QLineEdit(frmComando_);
    comando_->setObjectName(QStringLiteral("Comando"));
    comando_->setMaxLength(100);
    comando2_ = new QLineEdit(frmComando_);
    comando2_->setObjectName(QStringLiteral("Comando2"));
    comando2_->setMaxLength(100);
    auto* lc = new QVBoxLayout(frmComando_);
    lc->addWidget(comando_);
    lc->addWidget(comando2_);
    frmIcona_ = core::CreaCorniceIcona(this, tipoSensore_, imgSens_);
    LayoutImpostazioni()->addWidget(frmComando_);
    LayoutImpostazioni()->addWidget(frmIcona_);
    LayoutImpostazioni()->addStretch();
    resize(600, 460);
    connect(tipoSensore_, &QComboBox::currentIndexChanged, this, &FrmImpVideoTape::MostraTipo);
}

// The virtual call is made here because, inside a destructor, it still runs this class's version.
// It enables the list again without rereading its rows.
FrmImpVideoTape::~FrmImpVideoTape() {
    RiattivaLista(false);
}

// The device arrives by its id and is turned into a position, which the rest of the class works
// with. A null return means there is no such command and no window was made.
FrmImpVideoTape* FrmImpVideoTape::Mostra(int idTape, int numero) {
    const int pos = PosizioneTapeLocale(idTape);
    if (!ComandoTape(pos, numero)) return nullptr;
    FrmImpVideoTape* f = Sostituisci(pos, numero);
    f->Apri();
    return f;
}

void FrmImpVideoTape::Carica() {
    frmComando_->setTitle(Testo(573));
    frmIcona_->setTitle(Testo(430));
    Didascalie(576);

    lavoro_ = GetComandoVideoTape(pos_, numero_);
    // Device 3, command 7 gives " 03-07 " and then the description. The description is filled in
    // last, so a %1 inside it is not taken for a place to fill.
    Intestazione(QStringLiteral(" %1-%2 %3")
                     .arg(Tape(pos_)->idTape, 2, 10, QLatin1Char('0'))
                     .arg(numero_, 2, 10, QLatin1Char('0'))
                     .arg(lavoro_.Descrizione));
    // Only the first 30 characters reach the field, and ClickRegistra stores what the field holds.
    Descrizione()->setText(lavoro_.Descrizione.left(30));
    Abilitato()->setChecked(lavoro_.Abilitato);
    comando_->setText(lavoro_.Comando.trimmed());
    comando2_->setText(lavoro_.Comando2.trimmed());
    DisAuto()->setChecked(lavoro_.DisAuto);
    Automatici()->InitGridAutomatico(lavoro_.Automatici, lavoro_.NumAutomatici);
    panels::RiempiTipiIcona(tipoSensore_, lavoro_.Tipo);
    // Called directly because currentIndexChanged is not emitted when the index stays the same,
    // and the picture must be drawn then too.
    MostraTipo(tipoSensore_->currentIndex());
}

// "Default" shows the command drawing, what a tape command item shows on a map; any other entry
// shows its sensor type's picture.
void FrmImpVideoTape::MostraTipo(int voce) {
    // Entry 0 is "Default" and -1 is no selection. The entries after it are shifted by one, so
    // entry 1 shows type 0.
    if (voce <= 0)
        imgSens_->setPixmap(maps::DisegnoComando(imgSens_->width()));
    else
        panels::MostraImmagineTipo(imgSens_, voce - 1);
}

void FrmImpVideoTape::ClickRegistra() {
    lavoro_.Descrizione = Descrizione()->text();
    lavoro_.Abilitato = Abilitato()->isChecked();
    lavoro_.Comando = comando_->text();
    lavoro_.Comando2 = comando2_->text();
    lavoro_.DisAuto = DisAuto()->isChecked();
    lavoro_.Tipo = qMax(0, tipoSensore_->currentIndex());
    Automatici()->SalvaListaAutomatico(lavoro_.Automatici, lavoro_.NumAutomatici);
    // The record is looked up again because it may have gone while the window was open; nothing is
    // stored then, but the window still returns to the list.
    if (RecordComandoVideoTape* c = ComandoTape(pos_, numero_)) {
        CopyComandoVideoTape(*c, lavoro_);
        RegVideoTape(pos_, numero_);
    }
    TornaAllaLista();
}

// The list may already be closed, in which case there is nothing to enable or reload.
void FrmImpVideoTape::RiattivaLista(bool ricarica) {
    if (FrmLVideoTape* lista = FrmLVideoTape::Istanza()) {
        lista->setEnabled(true);
        if (ricarica) lista->LoadLR();
    }
}

} // namespace actuators
