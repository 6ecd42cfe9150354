#include "core/finestre/Finestre.h"

#include "core/GlobaliCore.h"
#include "core/finestre/FinestreEvento.h"
#include "platform/LanguageTexts.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QVector>
#include <QWidget>

#include <algorithm>

namespace core {
namespace {

// The hourglass while a window moves; the previous pointer comes back at the end of the scope.
class Clessidra {
public:
    Clessidra() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Clessidra() { QApplication::restoreOverrideCursor(); }
    Clessidra(const Clessidra&) = delete;
    Clessidra& operator=(const Clessidra&) = delete;
};

QScreen* SchermoDi(const QWidget* form) {
    return form->screen() ? form->screen() : QGuiApplication::primaryScreen();
}

const char* const ProprietaSfondo = "corvelSfondo";
QPointer<QWidget> banda;                   // the lowest widget of the main window's top band
QVector<QPointer<QWidget>> bandaInferiore; // the main window's bottom panels (link states)

bool SopraLaBanda(const QWidget* form) {
    return !banda || form == banda->window() || form->property(ProprietaSfondo).toBool();
}

// Every window the station shows goes below the band, and all of them again when the band grows
// (a second line of warnings).
class GuardiaBanda : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        // Every event of the program passes here: the kind is looked at first.
        const QEvent::Type tipo = e->type();
        if (tipo != QEvent::Show && tipo != QEvent::Resize && tipo != QEvent::Move) return false;
        if (InBandaInferiore(o)) {
            PonileTutte(); // shown, grown or moved up when the main window is laid out again
            return false;
        }
        if (tipo == QEvent::Move) return false;
        if (o == banda.data()) {
            if (tipo == QEvent::Resize) PonileTutte();
        } else if (auto* w = qobject_cast<QWidget*>(o); w && tipo == QEvent::Show && Collocabile(w)) {
            TieniSulloSchermo(w);
        }
        return false;
    }

private:
    static void PonileTutte() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (Collocabile(w)) TieniSulloSchermo(w);
        SistemaFinestreEvento(); // the event windows' stack in its corner of the new area
    }
    static bool InBandaInferiore(const QObject* o) {
        for (const QPointer<QWidget>& p : bandaInferiore)
            if (p.data() == o) return true;
        return false;
    }
    static bool Collocabile(const QWidget* w) {
        if (!w->isWindow() || !w->isVisible() || w->isMaximized() || SopraLaBanda(w)) return false;
        const Qt::WindowType tipo = w->windowType();
        return tipo == Qt::Window || tipo == Qt::Dialog || tipo == Qt::Tool;
    }
};

// A window's frame is known only once it is shown: a window placed before is placed again then.
class GuardiaSchermo : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow() && !w->isMaximized())
                TieniSulloSchermo(w);
        return false;
    }
};

void SorvegliaSchermo(QWidget* form) {
    static GuardiaSchermo guardia;
    static const char* const Proprieta = "corvelSulloSchermo";
    if (form->property(Proprieta).toBool()) return;
    form->setProperty(Proprieta, true);
    form->installEventFilter(&guardia);
}

} // namespace

void TieniSulloSchermo(QWidget* form) {
    if (!form) return;
    SorvegliaSchermo(form);
    QScreen* schermo = SchermoDi(form);
    if (!schermo) return;
    const QRect area = AreaFinestre(form);
    const QRect cornice = form->frameGeometry();
    const QSize bordo = cornice.size() - form->size(); // the frame's share, 0 before it is shown
    const QSize massima = area.size() - bordo;
    if (form->width() > massima.width() || form->height() > massima.height())
        form->resize(std::min(form->width(), massima.width()), std::min(form->height(), massima.height()));
    const QSize fuori = form->frameGeometry().size();
    const int x =
        std::clamp(cornice.x(), area.left(), std::max(area.left(), area.right() + 1 - fuori.width()));
    const int y =
        std::clamp(cornice.y(), area.top(), std::max(area.top(), area.bottom() + 1 - fuori.height()));
    if (x != cornice.x() || y != cornice.y()) form->move(x, y);
}

void Massimizza(QWidget* form) {
    if (!form) return;
    if (!SopraLaBanda(form)) {
        // Maximised it would cover the band: it fills the area below instead (and is kept inside it
        // when it shows, its frame known).
        form->setWindowState(form->windowState() &
                             ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
        form->setGeometry(AreaFinestre(form));
        if (form->isVisible()) TieniSulloSchermo(form);
        return;
    }
    if (QScreen* schermo = SchermoDi(form)) form->setGeometry(schermo->availableGeometry());
    form->setWindowState((form->windowState() & ~(Qt::WindowMinimized | Qt::WindowFullScreen)) |
                         Qt::WindowMaximized);
}

void MostraMassimizzata(QWidget* form) {
    if (!form) return;
    Massimizza(form);
    form->show();
}

void ImpostaBandaPrincipale(QWidget* b) {
    static GuardiaBanda guardia;
    static bool installata = false;
    banda = b;
    if (!installata && b) {
        qApp->installEventFilter(&guardia);
        installata = true;
    }
}

void ImpostaBandaInferiore(const QVector<QWidget*>& pannelli) {
    bandaInferiore.clear();
    for (QWidget* p : pannelli)
        if (p) bandaInferiore << p;
}

void SfondoSchermo(QWidget* sfondo) {
    if (sfondo) sfondo->setProperty(ProprietaSfondo, true);
}

bool FinestraDiFondo(const QWidget* w) {
    return w && ((banda && w == banda->window()) || w->property(ProprietaSfondo).toBool());
}

QRect AreaFinestre(const QWidget* form) {
    QScreen* schermo = form ? SchermoDi(form) : QGuiApplication::primaryScreen();
    if (!schermo) return {};
    QRect area = schermo->availableGeometry();
    if (!form || SopraLaBanda(form) || !banda->isVisible() || banda->window()->screen() != schermo)
        return area;
    const int sotto = banda->mapToGlobal(QPoint(0, banda->height())).y(); // the first row below the band
    // A band taller than half the screen (a main window not yet laid out) reserves nothing.
    if (sotto > area.top() && sotto < area.top() + area.height() / 2) area.setTop(sotto);
    // Nor the panels of the link states at its foot: the first row above the highest one shown.
    int sopra = area.bottom() + 1;
    for (const QPointer<QWidget>& p : bandaInferiore)
        if (p && p->isVisible() && p->window() == banda->window())
            sopra = std::min(sopra, p->mapToGlobal(QPoint(0, 0)).y());
    if (sopra <= area.bottom() && sopra > area.top() + area.height() / 2) area.setBottom(sopra - 1);
    return area;
}

void CentraForm(QWidget* form) {
    if (!form) return;
    QScreen* schermo = SchermoDi(form);
    if (!schermo) return;
    Clessidra clessidra;
    const QRect area = schermo->geometry();
    const QSize dimensione = form->frameGeometry().size();
    form->move(area.x() + area.width() / 2 - dimensione.width() / 2,
               area.y() + area.height() / 2 - dimensione.height() / 2);
    TieniSulloSchermo(form);
}

void SalvaGeometriaPrincipale(QWidget* principale) {
    if (!principale) return;
    GeometriaPrincipale.Height = static_cast<float>(principale->height());
    GeometriaPrincipale.Width = static_cast<float>(principale->width());
    GeometriaPrincipale.Left = static_cast<float>(principale->x());
    GeometriaPrincipale.Top = static_cast<float>(principale->y());
}

void AdattaFormPrincipale(QWidget* form) {
    if (!form) return;
    const int left = qRound(GeometriaPrincipale.Left);
    const int top = qRound(GeometriaPrincipale.Top);
    if (form->x() == left && form->y() == top) return;
    Clessidra clessidra;
    form->setWindowState(Qt::WindowNoState);
    form->resize(qRound(GeometriaPrincipale.Width), qRound(GeometriaPrincipale.Height));
    form->move(left, top);
    TieniSulloSchermo(form);
}

void FontLinguaFinestra(QWidget* w) {
    const QFont font(platform::TestiLingua::Istanza().Font1());
    w->setFont(font);
    for (QWidget* figlio : w->findChildren<QWidget*>())
        figlio->setFont(font);
}

namespace {
class EscChiude : public QObject {
public:
    explicit EscChiude(QWidget* w) : QObject(w), w_(w) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == w_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            w_->close();
            return true;
        }
        return false;
    }

private:
    QWidget* w_;
};
} // namespace

void EscChiudeFinestra(QWidget* w) {
    w->installEventFilter(new EscChiude(w));
}

} // namespace core
