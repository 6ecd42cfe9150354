#include "core/finestre/FinestreEvento.h"

#include "core/PosizioneFinestre.h"
#include "core/finestre/Finestre.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace core {
namespace {

struct FinestraInPila {
    int Posto = 0;
    QPointer<QWidget> Finestra;
};

QVector<FinestraInPila>& Pila() {
    static QVector<FinestraInPila> pila;
    return pila;
}

QRect AreaSchermo(QWidget* w) {
    return AreaFinestre(w); // below the main window's band
}

QMargins Cornice(const QWidget* w) {
    const QRect f = w->frameGeometry(), g = w->geometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

class SorveglianzaEvento : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Resize:
            SistemaFinestreEvento();
            break;
        case QEvent::Move: {
            // A window manager puts its title bar on a window after the window showed: the windows
            // above it move up, or one would lie on that title bar.
            auto* w = static_cast<QWidget*>(o);
            const QMargins c = Cornice(w);
            if (c != cornici_.value(w)) {
                cornici_.insert(w, c);
                SistemaFinestreEvento();
            }
            break;
        }
        case QEvent::Destroy:
            cornici_.remove(o);
            break;
        default:
            break;
        }
        return false;
    }

private:
    QHash<const QObject*, QMargins> cornici_; // each window's frame as last placed
};

bool InPila(const QObject* w) {
    for (const FinestraInPila& f : Pila())
        if (f.Finestra == w) return true;
    return false;
}

bool Menu(const QWidget* w) {
    return w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip;
}

bool SempreDavanti(const QWidget* w) {
    return InPila(w) || w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

bool DavantiProgrammato = false;
QVector<QPointer<QWidget>> MostrateOra; // shown since the last round, to go on top
QVector<QPointer<QWidget>> MosseOra;    // shown, raised or activated since the last round
std::function<void(const QVector<QWidget*>&)> DopoGiro;

bool InGiro = false; // the raises of a round start no other round

void PortaDavantiProgrammato() {
    InGiro = true;
    const QVector<QPointer<QWidget>> mostrate = std::exchange(MostrateOra, {});
    for (const QPointer<QWidget>& w : mostrate)
        if (w && w->isVisible()) w->raise();
    QVector<QWidget*> mosse;
    for (const QPointer<QWidget>& w : std::exchange(MosseOra, {}))
        if (w && w->isVisible()) mosse.append(w);
    if (DopoGiro) DopoGiro(mosse);
    // a window the operator must answer first is never left under one that came up since
    if (QWidget* modale = QApplication::activeModalWidget(); modale && !SempreDavanti(modale))
        modale->raise();
    PortaDavantiFinestreEvento();
    if (QWidget* menu = QApplication::activePopupWidget()) menu->raise(); // an open menu stays on top
    InGiro = false;
    DavantiProgrammato = false;
}

// Without a window manager nothing keeps the windows that stay on top (the event windows, the login
// and password windows) above the others: any other window shown, brought forward or activated
// covers them. Each time one is, they are brought forward again once that window has gone on top
// (after the code that showed or raised it has run). Nor does a window shown again come on top: it
// comes back where it was in the stack, under the windows raised meanwhile; it is raised first, as a
// window manager does. Menus and tool tips are left alone: they come and go above everything.
// Nor does a click on a window bring it forward, as a window manager does: the station raises it
// (the main window and the backdrop aside, which would bury every window of the station).
class SorveglianzaAltre : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type tipo = e->type();
        if (tipo == QEvent::MouseButtonPress) {
            if (!o->isWidgetType() || InGiro) return false;
            QWidget* f = static_cast<QWidget*>(o)->window();
            if (f && f->isVisible() && !Menu(f) && !SempreDavanti(f) && !FinestraDiFondo(f)) {
                f->raise();
                f->activateWindow();
            } else if (f && f->isVisible() && FinestraDiFondo(f) && !MosseOra.contains(f)) {
                // A window manager brings the main window forward at a click the station is told
                // nothing else of when the window had the input already: a round puts the windows
                // that stay above it back there.
                MosseOra.append(f);
                if (!DavantiProgrammato) {
                    DavantiProgrammato = true;
                    QTimer::singleShot(0, qApp, PortaDavantiProgrammato);
                }
            }
            return false;
        }
        if (tipo != QEvent::Show && tipo != QEvent::ZOrderChange && tipo != QEvent::WindowActivate)
            return false;
        if (!o->isWidgetType() || InGiro) return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow() || Menu(w) || SempreDavanti(w)) return false;
        if (tipo == QEvent::Show && !w->windowFlags().testFlag(Qt::WindowStaysOnBottomHint) &&
            !MostrateOra.contains(w))
            MostrateOra.append(w); // the backdrop stays at the bottom
        if (!MosseOra.contains(w)) MosseOra.append(w);
        if (DavantiProgrammato) return false;
        DavantiProgrammato = true;
        QTimer::singleShot(0, qApp, PortaDavantiProgrammato);
        return false;
    }
};

void SorvegliaAltre() {
    static SorveglianzaAltre altre;
    qApp->installEventFilter(&altre); // installing it again only moves it first
}

} // namespace

void FinestraEvento(QWidget* w, int posto) {
    static SorveglianzaEvento sorveglianza;
    if (!w) return;
    SorvegliaAltre();
    QVector<FinestraInPila>& pila = Pila();
    pila.erase(std::remove_if(pila.begin(), pila.end(),
                              [w](const FinestraInPila& f) { return !f.Finestra || f.Finestra == w; }),
               pila.end());
    pila.append({posto, w});
    std::stable_sort(pila.begin(), pila.end(),
                     [](const FinestraInPila& a, const FinestraInPila& b) { return a.Posto < b.Posto; });
    w->setFixedWidth(LarghezzaFinestraEvento);
    w->installEventFilter(&sorveglianza);
}

void SistemaFinestreEvento() {
    QVector<QWidget*> finestre;
    QVector<QSize> cornici;
    for (const FinestraInPila& f : Pila())
        if (f.Finestra && f.Finestra->isVisible()) {
            finestre.append(f.Finestra);
            cornici.append(f.Finestra->frameGeometry().size());
        }
    if (finestre.isEmpty()) return;
    const QVector<QPoint> posti = PilaFinestreEvento(AreaSchermo(finestre.first()), cornici);
    for (int i = 0; i < finestre.size(); ++i)
        if (finestre[i]->frameGeometry().topLeft() != posti[i]) finestre[i]->move(posti[i]);
}

void PortaDavantiFinestreEvento() {
    for (const FinestraInPila& f : Pila())
        if (f.Finestra && f.Finestra->isVisible()) f.Finestra->raise();
    // then the windows the operator types in, which the event windows' column leaves free
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !Menu(w) && !InPila(w) && SempreDavanti(w)) w->raise();
}

void ImpostaDopoGiroFinestre(std::function<void(const QVector<QWidget*>&)> dopo) {
    DopoGiro = std::move(dopo);
    if (DopoGiro) SorvegliaAltre();
}

void PiazzaFuoriDaiEventi(QWidget* w) {
    if (!w) return;
    SorvegliaAltre();
    const QRect area = AreaSchermo(w);
    if (area.isEmpty()) return;
    int larghezza = LarghezzaFinestraEvento;
    for (const FinestraInPila& f : Pila())
        if (f.Finestra) larghezza = std::max(larghezza, f.Finestra->frameGeometry().width());
    w->move(PosizioneFuoriColonna(area, ColonnaEventi(area, larghezza), w->frameGeometry().size()));
    TieniSulloSchermo(w);
}

} // namespace core
