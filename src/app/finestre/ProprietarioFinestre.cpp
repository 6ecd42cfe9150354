#include "app/finestre/ProprietarioFinestre.h"

#include "app/Avvio.h"
#include "app/finestre/Bianco.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/FinestreEvento.h"
#include "events/finestre/FrmRicezione.h"
#include "maps/RecordMappe.h"
#include "maps/ServiziMappe.h"
#include "maps/finestre/FinestraMappa.h"
#include "platform/finestre/FrmVisoreTelecamera.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace app {

ProprietarioFinestre::ProprietarioFinestre(QWidget* principale)
    : QObject(principale), principale_(principale) {
    qApp->installEventFilter(this);
    QPointer<ProprietarioFinestre> io(this);
    core::ImpostaDopoGiroFinestre([io](const QVector<QWidget*>& mosse) {
        if (io) io->RialzaTrattenenti(mosse);
    });
}

ProprietarioFinestre::~ProprietarioFinestre() {
    core::ImpostaDopoGiroFinestre(nullptr);
}

bool ProprietarioFinestre::Candidata(const QWidget* w) const {
    if (!w || !w->isWindow() || w == principale_ || w->parentWidget() || qobject_cast<const Bianco*>(w))
        return false;
    const Qt::WindowType tipo = w->windowType();
    if (tipo != Qt::Window && tipo != Qt::Dialog) return false;
    return !(w->windowFlags() & Qt::WindowStaysOnTopHint);
}

namespace {

bool Figlia(const QWidget* w, const QWindow* di) {
    const QWindow* f = w->windowHandle();
    for (int n = 0; f && n < 16; ++n) {
        f = f->transientParent();
        if (f == di) return true;
    }
    return false;
}

} // namespace

void PortaDavantiConLeSue(QWidget* w) {
    if (!w || !w->isVisible()) return;
    w->raise();
    const QWindow* f = w->windowHandle();
    if (!f) return;
    // The windows opened from it (a command window from the reception window) stay above it; a map
    // opened from it is a window of its own, which the operator brings forward himself.
    for (QWidget* x : QApplication::topLevelWidgets())
        if (x != w && x->isVisible() && !qobject_cast<const maps::FinestraMappa*>(x) &&
            !core::FinestraDiFondo(x) && !ProprietarioFinestre::Sorveglia(x) && Figlia(x, f))
            x->raise();
}

bool ProprietarioFinestre::Sorveglia(const QWidget* w) {
    return qobject_cast<const events::FrmRicezione*>(w) ||
           qobject_cast<const platform::FrmVisoreTelecamera*>(w);
}

bool ProprietarioFinestre::SottoSorveglianza(const QWidget* w) const {
    if (w == principale_) return true;
    if (!qobject_cast<const maps::FinestraMappa*>(w)) return false;
    const maps::RecordMappa* m = maps::Mappa(maps::IdxMappaAperta);
    return m && m->Main;
}

// The settings windows, and the dialogs the operator types in (login, password), which stay on top
// by themselves; never an event window, a map nor a window that watches the alarms.
bool ProprietarioFinestre::Trattiene(const QWidget* w) const {
    if (!w || Sotto(w) || Sorveglia(w)) return false;
    if (Candidata(w)) return true;
    return w->isWindow() && !w->parentWidget() && w->windowType() == Qt::Dialog;
}

bool ProprietarioFinestre::Sotto(const QWidget* w) const {
    return w == principale_ || qobject_cast<const maps::FinestraMappa*>(w);
}

QList<QWidget*> ProprietarioFinestre::Trattenenti() const {
    QList<QWidget*> l;
    for (const QPointer<QWidget>& w : trattenenti_)
        if (w && w->isVisible()) l.append(w);
    return l;
}

bool ProprietarioFinestre::DaiInputTrattenenti() {
    const QList<QWidget*> l = Trattenenti();
    QWidget* input = nullptr;
    for (QWidget* w : l) {
        w->raise();
        if (w->isEnabled()) input = w;
    }
    // Once the click that activated the main window has been served, or its activation comes after.
    QPointer<QWidget> p(input);
    if (input)
        QTimer::singleShot(0, input, [p] {
            if (p && p->isVisible()) p->activateWindow();
        });
    return !l.isEmpty();
}

void ProprietarioFinestre::RialzaTrattenenti(const QVector<QWidget*>& mosse) {
    const bool sorveglianza =
        std::any_of(mosse.begin(), mosse.end(), [this](const QWidget* w) { return SottoSorveglianza(w); });
    if (sorveglianza)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && Sorveglia(w)) PortaDavantiConLeSue(w);
    if (!sorveglianza &&
        !std::any_of(mosse.begin(), mosse.end(), [this](const QWidget* w) { return Sotto(w); }))
        return;
    for (QWidget* w : Trattenenti())
        w->raise();
    if (!sorveglianza) return;
    // the window the operator brought forward stays where he brought it
    for (QWidget* w : mosse)
        if (!Sotto(w) && !Sorveglia(w) && !core::FinestraDiFondo(w)) PortaDavantiConLeSue(w);
}

void ProprietarioFinestre::Mostrata(QWidget* w) {
    if (Trattiene(w) && !trattenenti_.contains(w)) {
        if (principale_->isEnabled()) {
            // it holds the main window if the main window loses its input in this same turn
            appenaMostrata_ = w;
            QTimer::singleShot(0, this, [this] { appenaMostrata_ = nullptr; });
        } else if (appenaDisabilitata_ || appenaNascosta_ ||
                   trattenenti_.contains(QApplication::activeWindow())) {
            trattenenti_.append(w);
        }
    }
    if (!Candidata(w)) return;
    QWidget* attiva = QApplication::activeWindow();
    // The windows that watch the alarms come up by themselves: they belong to the main window.
    QPointer<QWidget> da = attiva && attiva != w && attiva->isVisible() && Candidata(attiva) && !Sorveglia(w)
                               ? attiva
                               : principale_;
    // Once the window is on show and has taken the input as it would alone: a window transient for
    // the active one counts as active already, so its own activateWindow() would do nothing.
    QPointer<QWidget> finestra(w);
    QTimer::singleShot(0, w, [this, finestra, da] {
        if (!finestra || !da || !finestra->isVisible()) return;
        QWindow* f = finestra->windowHandle();
        // The window that holds the main window belongs to the main window itself.
        QWidget* padre =
            trattenenti_.contains(finestra) && !trattenenti_.contains(da) ? principale_ : da.data();
        if (f && !f->transientParent() && padre->windowHandle()) f->setTransientParent(padre->windowHandle());
    });
}

// A window that hides leaves the windows transient for it to the window it belonged to, else to
// the main window: a window transient for a hidden one is kept above nothing.
void ProprietarioFinestre::Nascosta(QWidget* w) {
    if (trattenenti_.contains(w)) {
        // A window it opens as it goes holds the main window in its place.
        appenaNascosta_ = true;
        QTimer::singleShot(0, this, [this] {
            appenaNascosta_ = false;
            Liberata();
        });
    }
    QWindow* nascosta = w->windowHandle();
    if (!nascosta || !principale_->isVisible() || !principale_->windowHandle()) return;
    QWindow* sopra = nascosta->transientParent();
    if (!sopra || !sopra->isVisible()) sopra = principale_->windowHandle();
    for (QWidget* x : QApplication::topLevelWidgets()) {
        QWindow* f = x->isVisible() ? x->windowHandle() : nullptr;
        if (f && f != sopra && f->transientParent() == nascosta) f->setTransientParent(sopra);
    }
}

// The last window that held the main window went (its close box too, which runs none of its
// buttons' code) and left it disabled: with no station window left to click, the main window takes
// the input back as the window's own close gives it. A confirmed exit keeps it.
void ProprietarioFinestre::Liberata() {
    if (principale_->isEnabled() || !principale_->isVisible() || !Trattenenti().isEmpty() || ChiusuraInCorso)
        return;
    FinestraPrincipaleAttiva = true;
    principale_->setEnabled(true);
}

void ProprietarioFinestre::AbilitazionePrincipale() {
    if (principale_->isEnabled()) {
        trattenenti_.clear();
        return;
    }
    if (!appenaDisabilitata_) {
        appenaDisabilitata_ = true;
        QTimer::singleShot(0, this, [this] { appenaDisabilitata_ = false; });
    }
    if (appenaMostrata_ && appenaMostrata_->isVisible() && !trattenenti_.contains(appenaMostrata_))
        trattenenti_.append(appenaMostrata_);
}

bool ProprietarioFinestre::eventFilter(QObject* o, QEvent* e) {
    if (!o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    switch (e->type()) {
    case QEvent::Show:
        if (w->isWindow() && principale_->isVisible()) Mostrata(w);
        break;
    case QEvent::Hide:
        if (w->isWindow() && w != principale_) Nascosta(w);
        break;
    case QEvent::MouseButtonPress:
        // A click on the main window it already had the input for: no activation tells of it.
        if (w->window() == principale_ && !principale_->isEnabled()) DaiInputTrattenenti();
        break;
    case QEvent::EnabledChange:
        if (w == principale_) AbilitazionePrincipale();
        break;
    default:
        break;
    }
    return false;
}

} // namespace app
