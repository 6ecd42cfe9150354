#include "core/finestre/FinestreEvento.h"

#include "core/PosizioneFinestre.h"
#include "core/finestre/Finestre.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <algorithm>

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

class SorveglianzaEvento : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Resize:
            SistemaFinestreEvento();
            break;
        default:
            break;
        }
        return false;
    }
};

bool InPila(const QObject* w) {
    for (const FinestraInPila& f : Pila())
        if (f.Finestra == w) return true;
    return false;
}

bool DavantiProgrammato = false;

void PortaDavantiProgrammato() {
    DavantiProgrammato = false;
    PortaDavantiFinestreEvento();
}

// Without a window manager nothing keeps a window that stays on top above the others: any other
// window shown, brought forward or activated covers the event windows. Each time one is, they are
// brought forward again once the window has gone on top (after the code that showed or raised it
// has run). Menus and tool tips are left alone: they come and go above everything.
class SorveglianzaAltre : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type tipo = e->type();
        if (tipo != QEvent::Show && tipo != QEvent::ZOrderChange && tipo != QEvent::WindowActivate)
            return false;
        if (!o->isWidgetType() || DavantiProgrammato) return false;
        const auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip || InPila(w))
            return false;
        DavantiProgrammato = true;
        QTimer::singleShot(0, qApp, PortaDavantiProgrammato);
        return false;
    }
};

} // namespace

void FinestraEvento(QWidget* w, int posto) {
    static SorveglianzaEvento sorveglianza;
    static SorveglianzaAltre altre;
    if (!w) return;
    qApp->installEventFilter(&altre); // once: installing it again only moves it first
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
}

void PiazzaFuoriDaiEventi(QWidget* w) {
    if (!w) return;
    const QRect area = AreaSchermo(w);
    if (area.isEmpty()) return;
    int larghezza = LarghezzaFinestraEvento;
    for (const FinestraInPila& f : Pila())
        if (f.Finestra) larghezza = std::max(larghezza, f.Finestra->frameGeometry().width());
    w->move(PosizioneFuoriColonna(area, ColonnaEventi(area, larghezza), w->frameGeometry().size()));
    TieniSulloSchermo(w);
}

} // namespace core
