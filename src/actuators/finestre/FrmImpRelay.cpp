/*
 * Edits one relay in a working copy, RelayModifica, so the live record changes only on a save.
 * Mostra refuses an unknown relay, then Apri runs Carica, which copies the record and fills the
 * fields. The three mode buttons decide through MostraSecondi whether the seconds are shown.
 * ClickRegistra checks the seconds, collects the fields, copies the result over the live record
 * and returns to the list, which RiattivaLista enables and reloads.
 */
#include "actuators/finestre/FrmImpRelay.h"

#include "core/finestre/Controlli.h"

#include "actuators/DatabaseRelay.h"
#include "actuators/PannelloIcone.h"
#include "actuators/finestre/FinestraAttuatori.h"
#include "actuators/finestre/FrmLRelay.h"
#include "commands/finestre/SchedaAutomatici.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace actuators {

FrmImpRelay::FrmImpRelay(int card, int relay)
    : FrmImpAttuatore({"FrmImpRelay", "PanelRelays", "RegistraRelayButton", "ChiudiRelayButton"}),
      card_(card), relay_(relay) {
    frmLed_ = new QGroupBox(this);
    frmLed_->setObjectName(QStringLiteral("FrmLed"));
    auto* modi = new QVBoxLayout(frmLed_);
    for (int i = 0; i < 3; ++i) {
        led_[i] = new QRadioButton(frmLed_);
        led_[i]->setObjectName(QStringLiteral("Led(%1)").arg(i));
        modi->addWidget(led_[i]);
        // Each button reports its change, so the seconds follow both the one switched on and the
        // one switched off.
        connect(led_[i], &QRadioButton::toggled, this, &FrmImpRelay::MostraSecondi);
    }
    labelSecondi_ = new QLabel(frmLed_);
    labelSecondi_->setObjectName(QStringLiteral("LabelSecondi"));
    secondi_ = new QLineEdit(frmLed_);
    secondi_->setObjectName(QStringLiteral("Secondi"));
    core::CampoNumerico(secondi_, 5); // a letter is shown refused, and the save refuses it
    auto* riga = new QHBoxLayout;
    riga->addWidget(labelSecondi_);
    riga->addWidget(secondi_);
    riga->addStretch();
    modi->addLayout(riga);
    rigaMessaggio_ = core::NuovaRigaMessaggio(frmLed_);
    modi->addWidget(rigaMessaggio_);
    LayoutImpostazioni()->addWidget(frmLed_);
    LayoutImpostazioni()->addStretch();
    resize(600, 460);
}

FrmImpRelay::~FrmImpRelay() {
    // Closed by Esc or its frame: the list is usable again.
    RiattivaLista(false);
}

FrmImpRelay* FrmImpRelay::Mostra(int card, int relay) {
    // Tested before Sostituisci, so a bad pair leaves the present window alone.
    if (!RelayDi(card, relay)) return nullptr;
    FrmImpRelay* f = Sostituisci(card, relay);
    f->Apri();
    return f;
}

void FrmImpRelay::Carica() {
    frmLed_->setTitle(Testo(433));
    for (int i = 0; i < 3; ++i)
        led_[i]->setText(Testo(434 + i));
    labelSecondi_->setText(Testo(437));
    Didascalie(575);

    RelayModifica = GetRelay(card_, relay_);
    Intestazione(QLatin1Char(' ') + EtichettaRelay(card_, relay_) + QLatin1Char(' ') +
                 RelayModifica.Descrizione);
    Descrizione()->setText(RelayModifica.Descrizione.left(30));
    Abilitato()->setChecked(RelayModifica.abilitato);
    // Timed wins over blinking; fixed means neither.
    led_[RelayModifica.TLed ? 2 : RelayModifica.BLed ? 1 : 0]->setChecked(true);
    secondi_->setText(QString::number(RelayModifica.SLed));
    DisAuto()->setChecked(RelayModifica.DisAuto);
    // Needed even after the setChecked above: toggled is not emitted when a button already had
    // that state, and the seconds would then keep their old visibility.
    MostraSecondi();
    Automatici()->InitGridAutomatico(RelayModifica.Automatici, RelayModifica.NumAutomatici);
}

void FrmImpRelay::MostraSecondi() {
    const bool temporizzato = led_[2]->isChecked();
    secondi_->setVisible(temporizzato);
    labelSecondi_->setVisible(temporizzato);
}

void FrmImpRelay::ClickRegistra() {
    // Seconds that are not a number are refused: the relay keeps what it had.
    const auto secondi = LeggiSecondi(secondi_->text());
    // Only the timed mode insists on valid seconds. In the other two the field is hidden, and the
    // operator could not see what was refused.
    if (led_[2]->isChecked() && !secondi) {
        QApplication::beep();
        // The seconds are on tab 0; from the triggers tab the refusal would be out of sight.
        SSTab1()->setCurrentIndex(0);
        core::RifiutaCampo(secondi_, rigaMessaggio_, Testo(core::TestoNumeroDaA).arg(1).arg(99999));
        return;
    }
    RelayModifica.Descrizione = Descrizione()->text();
    RelayModifica.abilitato = Abilitato()->isChecked();
    // The radio buttons exclude each other, so a record that held both TLed and BLed, shown as
    // timed, is saved with TLed alone.
    RelayModifica.FLed = led_[0]->isChecked();
    RelayModifica.BLed = led_[1]->isChecked();
    RelayModifica.TLed = led_[2]->isChecked();
    // In fixed or blinking mode an unreadable field does not stop the save; SLed then keeps its
    // former value.
    if (secondi) RelayModifica.SLed = *secondi;
    RelayModifica.DisAuto = DisAuto()->isChecked();
    Automatici()->SalvaListaAutomatico(RelayModifica.Automatici, RelayModifica.NumAutomatici);
    // Looked up afresh, so nothing is copied or stored if the relay is no longer there.
    if (RecordRelay* r = RelayDi(card_, relay_)) {
        CopyRelay(*r, RelayModifica);
        RegRelay(card_, relay_);
    }
    TornaAllaLista();
}

void FrmImpRelay::RiattivaLista(bool ricarica) {
    if (FrmLRelay* lista = FrmLRelay::Istanza()) {
        lista->setEnabled(true);
        if (ricarica) lista->LoadLR();
    }
}

} // namespace actuators
