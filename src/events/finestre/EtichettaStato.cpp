/*
 * Shows one shared label beside whichever registered icon the pointer is over. The constructor
 * makes the label and filters the window's events, and Segui tags an icon with its index and
 * filters it too. Both streams meet in eventFilter, which tells window from icon by the object it
 * gets.
 */
#include "events/finestre/EtichettaStato.h"

#include "maps/ServiziMappe.h"

#include <QEvent>
#include <QLabel>

namespace events {

namespace {
const char* const ProprietaIndice = "corvelIndiceStato";
}

// Label and filter are both children of the window, so they are destroyed with it. Mouse tracking
// is needed because Qt otherwise sends moves only while a button is pressed.
EtichettaStato::EtichettaStato(QWidget* finestra) : QObject(finestra), finestra_(finestra) {
    lbl_ = new QLabel(finestra);
    lbl_->setObjectName(QStringLiteral("Lbl"));
    lbl_->setAutoFillBackground(true);
    lbl_->setStyleSheet(QStringLiteral("background: #ffffe1; color: black; border: 1px solid #808080;"
                                       " padding: 1px 3px;"));
    lbl_->setAttribute(Qt::WA_TransparentForMouseEvents); // the pointer on it is still on the icon
    lbl_->hide();
    finestra->setMouseTracking(true);
    finestra->installEventFilter(this);
}

void EtichettaStato::Segui(QLabel* icona, int indice) {
    if (!icona) return;
    icona->setProperty(ProprietaIndice, indice);
    icona->setMouseTracking(true);
    icona->installEventFilter(this);
}

void EtichettaStato::Nascondi() {
    lbl_->hide();
}

bool EtichettaStato::eventFilter(QObject* o, QEvent* e) {
    const QEvent::Type tipo = e->type();
    if (o == finestra_) {
        if (tipo == QEvent::MouseMove || tipo == QEvent::Leave || tipo == QEvent::Hide) lbl_->hide();
        return false;
    }
    // The property is also the mark of a followed icon: an object without it passes through
    // untouched.
    const QVariant indice = o->property(ProprietaIndice);
    if (!indice.isValid()) return false;
    auto* icona = static_cast<QWidget*>(o); // may be in its destructor: a QWidget only
    if (tipo == QEvent::Enter || tipo == QEvent::MouseMove) {
        const QPoint p = icona->mapTo(finestra_, QPoint(0, 0));
        maps::MostraEtichetta(lbl_, indice.toInt(), p.y(), p.x(), icona->width(), maps::ModoIconeStato);
        return tipo == QEvent::MouseMove; // not a move over the window, which hides the label
    }
    if (tipo == QEvent::Leave || tipo == QEvent::Hide) lbl_->hide();
    return false;
}

} // namespace events
