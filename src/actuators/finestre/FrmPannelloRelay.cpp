#include "actuators/finestre/FrmPannelloRelay.h"

#include "actuators/PannelloIcone.h"
#include "actuators/ServiziAttuatori.h"
#include "actuators/finestre/FinestraAttuatori.h"
#include "actuators/finestre/IconeAttuatori.h"
#include "core/Utilita.h"
#include "core/VistaMessaggio.h"
#include "core/finestre/Finestre.h"
#include "operators/GlobaliOperatori.h"
#include "operators/ServiziOperatori.h"
#include "platform/PrimoErrore.h"
#include "platform/Timer.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace actuators {

namespace {
constexpr int FinPannelloRelay = 10;
constexpr double TwipPerPixel = 15.0;
} // namespace

FrmPannelloRelay* FrmPannelloRelay::istanza_ = nullptr;

FrmPannelloRelay::FrmPannelloRelay() : QWidget(nullptr, Qt::Window) {
    operators::NuovaFinestraOp(this, "FrmPannelloRelay");
    barra_ = new QWidget(this);
    barra_->setObjectName(QStringLiteral("SSPanel1"));
    reset_ = new QPushButton(barra_);
    reset_->setObjectName(QStringLiteral("ResetButton"));
    accendi_ = new QPushButton(barra_);
    accendi_->setObjectName(QStringLiteral("AccendiButton"));
    spegni_ = new QPushButton(barra_);
    spegni_->setObjectName(QStringLiteral("SpegniButton"));
    chiudi_ = new QPushButton(barra_);
    chiudi_->setObjectName(QStringLiteral("ChiudiPannelloButton"));
    corrente_ = new QLabel(barra_);
    corrente_->setObjectName(QStringLiteral("CurrentRelay"));
    corrente_->setMinimumWidth(200);
    auto* b = new QHBoxLayout(barra_);
    b->addWidget(reset_);
    b->addWidget(accendi_);
    b->addWidget(spegni_);
    b->addWidget(corrente_, 1);
    b->addWidget(chiudi_);
    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("AreaIcone"));
    area_->installEventFilter(this);
    area_->setMouseTracking(true);
    lbl_ = new QLabel(area_);
    lbl_->setObjectName(QStringLiteral("Lbl"));
    lbl_->setStyleSheet(QStringLiteral("background: #ffffe0; border: 1px solid black;"));
    lbl_->hide();
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(barra_);
    l->addWidget(area_, 1);
    resize(800, 560);
    timerRelay_ = new platform::Timer(this);
    timerRelay_->SetHandler([this] { TimerRelayTick(); });
    connect(reset_, &QPushButton::clicked, this, &FrmPannelloRelay::ClickReset);
    connect(accendi_, &QPushButton::clicked, this, &FrmPannelloRelay::ClickAccendi);
    connect(spegni_, &QPushButton::clicked, this, &FrmPannelloRelay::ClickSpegni);
    connect(chiudi_, &QPushButton::clicked, this, [] { ChiudiPannelloRelay(); });
}

FrmPannelloRelay::~FrmPannelloRelay() {
    if (istanza_ == this) istanza_ = nullptr;
    IconePannelloRelay = {RecordIconaPannello{}};
    NumIconePannelloRelay = 0;
    PannelloRelayAperto = false;
    operators::serviziOperatori().RiattivaFinestraSotto(FinPannelloRelay);
}

FrmPannelloRelay* FrmPannelloRelay::Istanza() {
    return istanza_;
}

FrmPannelloRelay* FrmPannelloRelay::Mostra() {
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
    // Each step goes on after an error, which the message window shows.
    const auto passo = [](auto&& f) {
        platform::PrimoErrore e;
        e.Passo(f);
        if (e) core::MostraMessaggio(QStringLiteral("errore in caricamento Pannello RELAY"), QString());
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
        const bool diritto = operators::OperatoreCorrente.Accessi[13] != 0;
        for (QPushButton* p : {reset_, accendi_, spegni_})
            p->setEnabled(diritto);
        accendi_->hide();
        spegni_->hide();
    });
    passo([this] { SetDimIcone(); });
    passo([this] {
        // The grid is laid out on the panel's own area, which stands for the main window's.
        const QSize schermo = size();
        const double larghezza = schermo.width() * TwipPerPixel, altezza = schermo.height() * TwipPerPixel;
        IconePannelloRelay = {RecordIconaPannello{}};
        for (int card = 1; card <= NumSchedeRelay; ++card) {
            const RecordSchedaRelay* s = SchedaRelay(card);
            for (int n = 1; n <= s->NumRelayScheda && n < s->Relays.size(); ++n) {
                if (!s->Relays[n].abilitato) continue;
                IconePannelloRelay.append({card, n, 100, 130});
                const int i = int(IconePannelloRelay.size()) - 1;
                SeEsisteCambiaLeftTop(IconePannelloRelay, i, larghezza, altezza, dimIcone_);
                auto* img = new QLabel(area_);
                img->setObjectName(QStringLiteral("ImgRelay(%1)").arg(i));
                img->setFixedSize(latoIcona_, latoIcona_);
                img->move(int(IconePannelloRelay[i].Left / TwipPerPixel),
                          int(IconePannelloRelay[i].Top / TwipPerPixel));
                img->setPixmap(IconaRelay(s->Relays[n].stato, latoIcona_));
                img->installEventFilter(this);
                img->show();
                auto* et = new QLabel(EtichettaRelay(card, n), area_);
                et->setObjectName(QStringLiteral("DescrBreveRelay(%1)").arg(i));
                et->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
                immagini_.append(img);
                etichette_.append(et);
                AggiustaDescrBreveRelay(i);
            }
        }
        NumIconePannelloRelay = int(IconePannelloRelay.size()) - 1;
    });
    passo([this] { timerRelay_->SetInterval(1500); });
}

void FrmPannelloRelay::SetDimIcone() {
    const auto m = MisureDimIcone(dimIcone_);
    latoIcona_ = int((m ? m->Icona : 480) / TwipPerPixel);
}

void FrmPannelloRelay::AggiustaDescrBreveRelay(int i) {
    const auto m = MisureDimIcone(dimIcone_);
    QLabel* et = etichette_.value(i);
    if (!m || !et) return;
    QFont f = et->font();
    f.setPointSize(m->FontEtichetta);
    et->setFont(f);
    const RecordIconaPannello& icona = IconePannelloRelay[i];
    et->setGeometry(int((icona.Left - m->EtichettaSinistra) / TwipPerPixel),
                    int((icona.Top + m->EtichettaSotto) / TwipPerPixel),
                    int(m->LarghezzaEtichetta / TwipPerPixel), et->fontMetrics().height() + 2);
    et->show();
}

QLabel* FrmPannelloRelay::ImgRelay(int icona) const {
    return immagini_.value(icona);
}

void FrmPannelloRelay::TimerRelayTick() {
    for (int i = 1; i <= NumIconePannelloRelay && i < immagini_.size(); ++i) {
        const RecordIconaPannello& icona = IconePannelloRelay[i];
        const RecordRelay* r = RelayDi(icona.Scheda, icona.Numero);
        const bool acceso = r && r->stato;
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

bool FrmPannelloRelay::eventFilter(QObject* o, QEvent* e) {
    const int i = int(immagini_.indexOf(qobject_cast<QLabel*>(o)));
    if (i >= 1) {
        if (e->type() == QEvent::MouseButtonPress) {
            ClickIcona(i);
            return true;
        }
        if (e->type() == QEvent::MouseButtonDblClick) {
            IconaRelaySelezionata = i;
            return true;
        }
        if (e->type() == QEvent::Enter) {
            const RecordIconaPannello& icona = IconePannelloRelay[i];
            if (const RecordRelay* r = RelayDi(icona.Scheda, icona.Numero)) {
                lbl_->setText(r->Descrizione);
                lbl_->adjustSize();
                lbl_->move(immagini_[i]->x(), immagini_[i]->y() + immagini_[i]->height());
                lbl_->raise();
                lbl_->show();
            }
        }
    } else if (o == area_ && e->type() == QEvent::MouseMove) {
        lbl_->hide();
    }
    return QWidget::eventFilter(o, e);
}

bool MostraFrmPannelloRelay() {
    return FrmPannelloRelay::Mostra() != nullptr;
}

void ChiudiPannelloRelay() {
    FrmPannelloRelay::ChiudiPannelloRelay();
}

} // namespace actuators
