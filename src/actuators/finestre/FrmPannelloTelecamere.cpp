#include "actuators/finestre/FrmPannelloTelecamere.h"

#include "actuators/GlobaliAttuatori.h"
#include "actuators/Telecamere.h"
#include "actuators/finestre/FinestraAttuatori.h"
#include "actuators/finestre/IconeAttuatori.h"
#include "core/VistaMessaggio.h"
#include "core/finestre/Finestre.h"
#include "operators/GlobaliOperatori.h"
#include "operators/ServiziOperatori.h"
#include "platform/PrimoErrore.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace actuators {

namespace {
constexpr int FinPannelloTelecamere = 20;
constexpr int CategoriaVideo = 6;
constexpr double TwipPerPixel = 15.0;
} // namespace

FrmPannelloTelecamere* FrmPannelloTelecamere::istanza_ = nullptr;

FrmPannelloTelecamere::FrmPannelloTelecamere() : QWidget(nullptr, Qt::Window) {
    operators::NuovaFinestraOp(this, "FrmPannelloTelecamere");
    barra_ = new QWidget(this);
    barra_->setObjectName(QStringLiteral("SSPanel1"));
    corrente_ = new QLabel(barra_);
    corrente_->setObjectName(QStringLiteral("CurrentTelecamere"));
    chiudi_ = new QPushButton(barra_);
    chiudi_->setObjectName(QStringLiteral("ChiudiPannelloButton"));
    auto* b = new QHBoxLayout(barra_);
    b->addWidget(corrente_, 1);
    b->addWidget(chiudi_);
    area_ = new QWidget(this);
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
    connect(chiudi_, &QPushButton::clicked, this, &QWidget::close);
}

FrmPannelloTelecamere::~FrmPannelloTelecamere() {
    if (istanza_ == this) istanza_ = nullptr;
    IconePannelloTelecamere = {RecordIconaPannello{}};
    NumIconePannelloTelecamere = 0;
    operators::serviziOperatori().RiattivaFinestraSotto(FinPannelloTelecamere);
}

FrmPannelloTelecamere* FrmPannelloTelecamere::Istanza() {
    return istanza_;
}

FrmPannelloTelecamere* FrmPannelloTelecamere::Mostra() {
    if (istanza_) {
        istanza_->raise();
        return istanza_;
    }
    istanza_ = new FrmPannelloTelecamere;
    istanza_->Carica();
    core::MostraMassimizzata(istanza_);
    return istanza_;
}

void FrmPannelloTelecamere::Carica() {
    const auto passo = [](auto&& f) {
        platform::PrimoErrore e;
        e.Passo(f);
        if (e) core::MostraMessaggio(QStringLiteral("errore in caricamento Pannello Telecamere"), QString());
    };
    passo([this] {
        setEnabled(true);
        operators::serviziOperatori().PushFinestraAttiva(FinPannelloTelecamere, -1);
    });
    passo([this] {
        setWindowTitle(Testo(611));
        chiudi_->setText(Testo(224));
        operators::FontLingua(this);
        const auto m = MisureDimIcone(0);
        latoIcona_ = int(m->Icona / TwipPerPixel);
    });
    passo([this] {
        const double larghezza = width() * TwipPerPixel, altezza = height() * TwipPerPixel;
        const auto m = MisureDimIcone(0);
        IconePannelloTelecamere = {RecordIconaPannello{}};
        for (int server = 1; server <= NumCamere; ++server) {
            const RecordCamera* c = Camera(server);
            if (!IsCameraLocale(server) && !c->disponibile) continue;
            for (int n = 1; n <= c->NumCanali && n < c->Canali.size(); ++n) {
                if (!c->Canali[n].Abilitato) continue;
                IconePannelloTelecamere.append({server, n, 100, 130});
                const int i = int(IconePannelloTelecamere.size()) - 1;
                SeEsisteCambiaLeftTop(IconePannelloTelecamere, i, larghezza, altezza, 0);
                const RecordIconaPannello& icona = IconePannelloTelecamere[i];
                const bool permessa = operators::GetPermessoVideo(c->idCamera, n, CategoriaVideo);
                auto* img = new QLabel(area_);
                img->setObjectName(QStringLiteral("ImgTelecamere(%1)").arg(i));
                img->setFixedSize(latoIcona_, latoIcona_);
                img->move(int(icona.Left / TwipPerPixel), int(icona.Top / TwipPerPixel));
                img->setPixmap(IconaTelecamera(permessa, latoIcona_));
                img->installEventFilter(this);
                img->show();
                auto* et = new QLabel(EtichettaCanale(server, n), area_);
                et->setObjectName(QStringLiteral("DescrBreveTelecamere(%1)").arg(i));
                et->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
                QFont f = et->font();
                f.setPointSize(m->FontEtichetta);
                et->setFont(f);
                et->setGeometry(int((icona.Left - m->EtichettaSinistra) / TwipPerPixel),
                                int((icona.Top + m->EtichettaSotto) / TwipPerPixel),
                                int(m->LarghezzaEtichetta / TwipPerPixel), et->fontMetrics().height() + 2);
                et->show();
                immagini_.append(img);
                permesse_.append(permessa);
            }
        }
        NumIconePannelloTelecamere = int(IconePannelloTelecamere.size()) - 1;
    });
}

bool FrmPannelloTelecamere::Permessa(int icona) const {
    return permesse_.value(icona, false);
}

void FrmPannelloTelecamere::ClickIcona(int i) {
    if (i < 1 || i > NumIconePannelloTelecamere) return;
    const RecordIconaPannello& icona = IconePannelloTelecamere[i];
    if (const RecordVideoCamera* v = CanaleCamera(icona.Scheda, icona.Numero))
        corrente_->setText(v->Descrizione);
}

void FrmPannelloTelecamere::DoppioClickIcona(int i) {
    if (i < 1 || i > NumIconePannelloTelecamere) return;
    const RecordIconaPannello& icona = IconePannelloTelecamere[i];
    const RecordCamera* c = Camera(icona.Scheda);
    if (!c || !operators::GetPermessoVideo(c->idCamera, icona.Numero, CategoriaVideo)) return;
    if (operators::OperatoreCorrente.SoloConPassword[CategoriaVideo] != 0) {
        // The password window runs command 71 on this channel after the right password.
        ImpostaTelecameraCliccata(icona.Scheda, icona.Numero);
        operators::ChiediPasswordComando(71, -1);
        return;
    }
    ApriCanaleTelecamera(icona.Scheda, icona.Numero, 1);
}

bool FrmPannelloTelecamere::eventFilter(QObject* o, QEvent* e) {
    const int i = int(immagini_.indexOf(qobject_cast<QLabel*>(o)));
    if (i >= 1) {
        if (e->type() == QEvent::MouseButtonPress) {
            ClickIcona(i);
            return true;
        }
        if (e->type() == QEvent::MouseButtonDblClick) {
            DoppioClickIcona(i);
            return true;
        }
        if (e->type() == QEvent::Enter) {
            const RecordIconaPannello& icona = IconePannelloTelecamere[i];
            if (const RecordVideoCamera* v = CanaleCamera(icona.Scheda, icona.Numero)) {
                lbl_->setText(v->Descrizione);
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

bool MostraFrmPannelloTelecamere() {
    return FrmPannelloTelecamere::Mostra() != nullptr;
}

} // namespace actuators
