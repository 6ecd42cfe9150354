/*
 * Builds the common part of an icon panel: a bar with a label and buttons above an area where each
 * icon is a picture with a caption. Icon positions and sizes are in twips and become pixels when
 * the labels are placed. SetDimIcone must run before NuovaIcona, which uses the size it stores.
 * The event filter turns mouse events on a picture into calls with the icon's index in immagini_.
 */
#include "actuators/finestre/FrmPannelloIcone.h"

#include "actuators/finestre/FinestraAttuatori.h"
#include "core/GlobaliCore.h"
#include "core/VistaMessaggio.h"
#include "core/finestre/Finestre.h"
#include "maps/OpzioniMappe.h"
#include "operators/ServiziOperatori.h"
#include "platform/PrimoErrore.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace actuators {

namespace {
// A twip is 1/1440 inch, so 15 per pixel corresponds to 96 pixels per inch.
constexpr double TwipPerPixel = 15.0;
} // namespace

FrmPannelloIcone::FrmPannelloIcone(const char* nome, const char* nomeCorrente, int codiceFinestra)
    : QWidget(nullptr, Qt::Window), codiceFinestra_(codiceFinestra) {
    operators::NuovaFinestraOp(this, nome);
    barra_ = new QWidget(this);
    barra_->setObjectName(QStringLiteral("SSPanel1"));
    corrente_ = new QLabel(barra_);
    corrente_->setObjectName(QString::fromLatin1(nomeCorrente));
    chiudi_ = new QPushButton(barra_);
    chiudi_->setObjectName(QStringLiteral("ChiudiPannelloButton"));
    auto* b = new QHBoxLayout(barra_);
    b->addWidget(corrente_, 1);
    b->addWidget(chiudi_);
    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("AreaIcone"));
    area_->installEventFilter(this);
    // Without tracking, moves arrive only while a button is held, and the description label would
    // not be hidden by plain movement.
    area_->setMouseTracking(true);
    // A child of the area, like the icons, so an icon's coordinates can be used to place it
    // directly.
    lbl_ = new QLabel(area_);
    lbl_->setObjectName(QStringLiteral("Lbl"));
    lbl_->setStyleSheet(QStringLiteral("background: #ffffe0; border: 1px solid black;"));
    lbl_->hide();
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(barra_);
    l->addWidget(area_, 1);
    resize(800, 560);
}

FrmPannelloIcone::~FrmPannelloIcone() {
    operators::serviziOperatori().RiattivaFinestraSotto(codiceFinestra_);
}

QPushButton* FrmPannelloIcone::NuovoPulsante(const char* nome) {
    auto* p = new QPushButton(barra_);
    p->setObjectName(QString::fromLatin1(nome));
    auto* b = static_cast<QHBoxLayout*>(barra_->layout());
    // The count still excludes the new button. With just label and close button it is 2, so the
    // first button goes to index 0 and the next to index 1: new buttons stand before the label in
    // the order they are made.
    b->insertWidget(b->count() - 2, p);
    return p;
}

// Runs one step through PrimoErrore and shows the message if an error was recorded. The caller
// gets no result and goes on either way.
void FrmPannelloIcone::Passo(const QString& messaggio, const std::function<void()>& f) {
    platform::PrimoErrore e;
    e.Passo(f);
    if (e) core::MostraMessaggio(messaggio, QString());
}

void FrmPannelloIcone::SetDimIcone() {
    dimIcone_ = maps::DimIcone;
    const auto m = MisureDimIcone(dimIcone_);
    // If the size has no measures, 480 twips are used, which gives 32 pixels.
    latoIcona_ = int((m ? m->Icona : 480) / TwipPerPixel);
}

// The panel fills the screen below the main window's band: the grid fills the main window's size
// less that band (the screen's before the main window has one), less the bar, whatever size the
// panel has while it loads.
QSizeF FrmPannelloIcone::AreaIcone() const {
    const QRect schermo = core::AreaFinestre(this);
    const QRect tutto = core::AreaFinestre(nullptr);
    QSizeF s(core::GeometriaPrincipale.Width,
             core::GeometriaPrincipale.Height - (schermo.top() - tutto.top()));
    if (s.width() <= 0 || s.height() <= 0) {
        const QScreen* schermo = QGuiApplication::primaryScreen();
        s = schermo ? QSizeF(schermo->availableGeometry().size()) : QSizeF(size());
    }
    // The result is in twips. With a main window 1080 high, a band of 120 and a bar of 40, 920
    // pixels remain, returned as 13800. The size hint serves because the bar may not be laid out
    // yet.
    return {s.width() * TwipPerPixel, (s.height() - barra_->sizeHint().height()) * TwipPerPixel};
}

QLabel* FrmPannelloIcone::NuovaIcona(const RecordIconaPannello& icona, const QString& nome,
                                     const QString& nomeEtichetta, const QPixmap& immagine,
                                     const QString& etichetta) {
    auto* img = new QLabel(area_);
    img->setObjectName(nome);
    img->setFixedSize(latoIcona_, latoIcona_);
    img->move(int(icona.Left / TwipPerPixel), int(icona.Top / TwipPerPixel));
    img->setPixmap(immagine);
    img->installEventFilter(this);
    img->show();
    // The position in this list is the icon's number for the click and description calls, so icons
    // must be added in the order the derived panel counts them.
    immagini_.append(img);
    auto* et = new QLabel(etichetta, area_);
    et->setObjectName(nomeEtichetta);
    et->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    if (const auto m = MisureDimIcone(dimIcone_)) {
        QFont f = et->font();
        f.setPointSize(m->FontEtichetta);
        et->setFont(f);
        // The font is set before this, because the caption's height is taken from its metrics plus
        // 2 pixels.
        et->setGeometry(int((icona.Left - m->EtichettaSinistra) / TwipPerPixel),
                        int((icona.Top + m->EtichettaSotto) / TwipPerPixel),
                        int(m->LarghezzaEtichetta / TwipPerPixel), et->fontMetrics().height() + 2);
        et->show();
    }
    return img;
}

bool FrmPannelloIcone::eventFilter(QObject* o, QEvent* e) {
    const int i = int(immagini_.indexOf(qobject_cast<QLabel*>(o)));
    // Numbers start at 1. An object that is not in the list gives -1, and entry 0 does not react
    // either.
    if (i >= 1) {
        if (e->type() == QEvent::MouseButtonPress) {
            ClickIcona(i);
            return true;
        }
        // Qt sends a press before the double click, so ClickIcona has already run for the same
        // icon.
        if (e->type() == QEvent::MouseButtonDblClick) {
            DoppioClickIcona(i);
            return true;
        }
        if (e->type() == QEvent::Enter) {
            // A null description means no label is shown; an empty one that is not null would
            // still show it.
            if (const QString d = Descrizione(i); !d.isNull()) {
                lbl_->setText(d);
                lbl_->adjustSize();
                lbl_->move(immagini_[i]->x(), immagini_[i]->y() + immagini_[i]->height());
                // Icons added after the label lie above it, so it must be raised to be readable.
                lbl_->raise();
                lbl_->show();
            }
        }
    } else if (o == area_ && e->type() == QEvent::MouseMove) {
        lbl_->hide();
    }
    return QWidget::eventFilter(o, e);
}

} // namespace actuators
