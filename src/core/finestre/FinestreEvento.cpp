#include "core/finestre/FinestreEvento.h"

#include "core/PosizioneFinestre.h"
#include "core/finestre/Finestre.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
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

} // namespace

void FinestraEvento(QWidget* w, int posto) {
    static SorveglianzaEvento sorveglianza;
    if (!w) return;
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
