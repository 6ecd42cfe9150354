/*
 * Builds and runs the single relay window. Mostra creates it, Carica fills the shared list
 * IconePannelloRelay with one record per enabled relay and lays out an icon for each, and a timer
 * then repaints the icons whose relay has changed. An icon's number is its index in that list,
 * from 1, so clicks, commands and descriptions reach the card and relay through it. The on and off
 * buttons stay hidden until ClickIcona has chosen a relay, and the destructor empties the shared
 * list again.
 */
#include "actuators/finestre/FrmPannelloRelay.h"

#include "actuators/GlobaliAttuatori.h"
#include "actuators/PannelloIcone.h"
#include "actuators/SchedeRelay.h"
#include "actuators/ServiziAttuatori.h"
#include "actuators/finestre/FinestraAttuatori.h"
#include "actuators/finestre/IconeAttuatori.h"
#include "core/Utilita.h"
#include "core/finestre/Finestre.h"
#include "operators/GlobaliOperatori.h"
#include "operators/ServiziOperatori.h"
#include "platform/Timer.h"

#include <QLabel>
#include <QPushButton>

namespace actuators {

namespace {
constexpr int FinPannelloRelay = 10;
} // namespace

FrmPannelloRelay* FrmPannelloRelay::istanza_ = nullptr;

FrmPannelloRelay::FrmPannelloRelay()
    : FrmPannelloIcone("FrmPannelloRelay", "CurrentRelay", FinPannelloRelay) {
    reset_ = NuovoPulsante("ResetButton");
    accendi_ = NuovoPulsante("AccendiButton");
    spegni_ = NuovoPulsante("SpegniButton");
    corrente_->setMinimumWidth(200);
    timerRelay_ = new platform::Timer(this);
    timerRelay_->SetHandler([this] { TimerRelayTick(); });
    connect(reset_, &QPushButton::clicked, this, &FrmPannelloRelay::ClickReset);
    connect(accendi_, &QPushButton::clicked, this, &FrmPannelloRelay::ClickAccendi);
    connect(spegni_, &QPushButton::clicked, this, &FrmPannelloRelay::ClickSpegni);
    connect(chiudi_, &QPushButton::clicked, this, [] { ChiudiPannelloRelay(); });
}

// The list and its count outlive the window, so they go back to the empty state: one blank record
// at index 0, which keeps the numbering from 1, and a count of 0, which makes the range checks of
// the click handlers refuse any icon.
FrmPannelloRelay::~FrmPannelloRelay() {
    if (istanza_ == this) istanza_ = nullptr;
    IconePannelloRelay = {RecordIconaPannello{}};
    NumIconePannelloRelay = 0;
    PannelloRelayAperto = false;
}

FrmPannelloRelay* FrmPannelloRelay::Istanza() {
    return istanza_;
}

FrmPannelloRelay* FrmPannelloRelay::Mostra() {
    // A second call raises the open window and loads nothing again, so one panel at a time owns
    // the shared list.
    if (istanza_) {
        istanza_->raise();
        return istanza_;
    }
    istanza_ = new FrmPannelloRelay;
    istanza_->Carica();
    core::MostraMassimizzata(istanza_);
    return istanza_;
}

void FrmPannelloRelay::ChiudiPannelloRelay() {
    if (istanza_) istanza_->close();
}

void FrmPannelloRelay::Carica() {
    const auto passo = [](const std::function<void()>& f) {
        Passo(QStringLiteral("errore in caricamento Pannello RELAY"), f);
    };
    passo([this] {
        setEnabled(true);
        PannelloRelayAperto = true;
        operators::serviziOperatori().PushFinestraAttiva(FinPannelloRelay, -1);
    });
    passo([this] {
        setWindowTitle(Testo(579));
        reset_->setText(Testo(355));
        accendi_->setText(Testo(356));
        spegni_->setText(Testo(357));
        chiudi_->setText(Testo(224));
        operators::FontLingua(this);
        // Without this right the three buttons stay disabled: ClickIcona shows the on and off
        // buttons but does not enable them.
        const bool diritto = operators::OperatoreCorrente.Accessi[13] != 0;
        for (QPushButton* p : {reset_, accendi_, spegni_})
            p->setEnabled(diritto);
        accendi_->hide();
        spegni_->hide();
    });
    passo([this] { SetDimIcone(); });
    passo([this] {
        const QSizeF area = AreaIcone();
        const double larghezza = area.width(), altezza = area.height();
        IconePannelloRelay = {RecordIconaPannello{}};
        for (int card = 1; card <= NumSchedeRelay; ++card) {
            const RecordSchedaRelay* s = SchedaRelay(card);
            // Relays is read from 1, so the size test stops at the last slot present: with
            // NumRelayScheda 16 and a size of 9, relays 1 to 8 are read.
            for (int n = 1; n <= s->NumRelayScheda && n < s->Relays.size(); ++n) {
                if (!s->Relays[n].abilitato) continue;
                IconePannelloRelay.append({card, n, 100, 130});
                // The blank record takes index 0, so the first enabled relay gets 1 and its labels
                // are named ImgRelay(1) and DescrBreveRelay(1).
                const int i = int(IconePannelloRelay.size()) - 1;
                SeEsisteCambiaLeftTop(IconePannelloRelay, i, larghezza, altezza, dimIcone_);
                NuovaIcona(IconePannelloRelay[i], QStringLiteral("ImgRelay(%1)").arg(i),
                           QStringLiteral("DescrBreveRelay(%1)").arg(i),
                           IconaRelay(s->Relays[n].stato, latoIcona_), EtichettaRelay(card, n));
            }
        }
        // Set after the whole layout, less the blank record: three icons make a list of 4 and a
        // count of 3.
        NumIconePannelloRelay = int(IconePannelloRelay.size()) - 1;
    });
    passo([this] { timerRelay_->SetInterval(1500); });
}

QLabel* FrmPannelloRelay::ImgRelay(int icona) const {
    return immagini_.value(icona);
}

void FrmPannelloRelay::TimerRelayTick() {
    for (int i = 1; i <= NumIconePannelloRelay && i < immagini_.size(); ++i) {
        const RecordIconaPannello& icona = IconePannelloRelay[i];
        const RecordRelay* r = RelayDi(icona.Scheda, icona.Numero);
        const bool acceso = r && r->stato;
        // The null test matters on the first tick. A relay drawn as on by Carica and switched off
        // since gives false for both the unset property and the state, so the comparison alone
        // would leave it red.
        if (immagini_[i]->property("acceso").toBool() != acceso ||
            immagini_[i]->property("acceso").isNull()) {
            immagini_[i]->setPixmap(IconaRelay(acceso, latoIcona_));
            immagini_[i]->setProperty("acceso", acceso);
        }
    }
}

void FrmPannelloRelay::ClickIcona(int i) {
    if (i < 1 || i > NumIconePannelloRelay) return;
    const RecordIconaPannello& icona = IconePannelloRelay[i];
    if (const RecordRelay* r = RelayDi(icona.Scheda, icona.Numero)) corrente_->setText(r->Descrizione);
    IconaRelaySelezionata = i;
    accendi_->show();
    spegni_->show();
}

void FrmPannelloRelay::ClickAccendi() {
    if (IconaRelaySelezionata < 1 || IconaRelaySelezionata > NumIconePannelloRelay) return;
    const RecordIconaPannello& icona = IconePannelloRelay[IconaRelaySelezionata];
    ComandaRelay(icona.Scheda, icona.Numero, true);
    // Shows the new state at once instead of up to 1.5 s later, at the next timer tick.
    TimerRelayTick();
}

void FrmPannelloRelay::ClickSpegni() {
    if (IconaRelaySelezionata < 1 || IconaRelaySelezionata > NumIconePannelloRelay) return;
    const RecordIconaPannello& icona = IconePannelloRelay[IconaRelaySelezionata];
    ComandaRelay(icona.Scheda, icona.Numero, false);
    TimerRelayTick();
}

void FrmPannelloRelay::ClickReset() {
    for (int card = 1; card <= NumSchedeRelay; ++card)
        ResetSchedaRelay(card);
    TimerRelayTick();
}

void FrmPannelloRelay::DoppioClickIcona(int i) {
    // Only moves the selection, no command is sent; ClickAccendi and ClickSpegni test the range
    // when they use it.
    IconaRelaySelezionata = i;
}

QString FrmPannelloRelay::Descrizione(int i) const {
    const RecordIconaPannello& icona = IconePannelloRelay[i];
    const RecordRelay* r = RelayDi(icona.Scheda, icona.Numero);
    // A relay no longer found gives a null text, which means no hover label.
    return r ? r->Descrizione : QString();
}

bool MostraFrmPannelloRelay() {
    return FrmPannelloRelay::Mostra() != nullptr;
}

void ChiudiPannelloRelay() {
    FrmPannelloRelay::ChiudiPannelloRelay();
}

} // namespace actuators
