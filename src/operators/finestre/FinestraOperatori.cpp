/*
 * Gives the operator windows their common setup, placement and return of focus. A constructor
 * passes its window through NuovaFinestraOp; the show function fills it and then calls PresentaOp,
 * which centres it by its current size, so texts and size must be settled before that call.
 */
#include "operators/finestre/FinestraOperatori.h"

#include "core/GlobaliCore.h"
#include "core/VistaPrincipale.h"
#include "core/finestre/Finestre.h"
#include "platform/LanguageTexts.h"

#include <QEvent>
#include <QKeyEvent>

namespace operators {

QString TestoOp(int numero) {
    return platform::TestiLingua::Istanza().Testo(numero);
}

void FontLingua(QWidget* w) {
    core::FontLinguaFinestra(w);
}

void CentraSuPrincipaleOp(QWidget* w) {
    const core::RecordGeometria& g = core::GeometriaPrincipale;
    // A main window area of 9600 twips (640 pixels) is the default one: centre on the screen.
    if (g.Width <= 0 || g.Height <= 0 || qRound(g.Width) == 640) {
        core::CentraForm(w);
        return;
    }
    // Half the spare space goes on each side: an area at Left 100 and 1000 wide puts a 640 wide
    // window at 100 + 180 = 280. A window larger than the area gets a negative offset, so the
    // screen check follows.
    w->move(static_cast<int>(g.Left) + (qRound(g.Width) - w->width()) / 2,
            static_cast<int>(g.Top) + (qRound(g.Height) - w->height()) / 2);
    core::TieniSulloSchermo(w);
}

void PresentaOp(QWidget* w) {
    CentraSuPrincipaleOp(w);
    w->show();
    w->raise();
    w->activateWindow();
}

void RiattivaPrincipale() {
    if (core::VistaPrincipale* v = core::vistaPrincipale()) {
        v->AbilitaFinestra(true);
        v->DaiFuoco();
    }
}

QWidget* NuovaFinestraOp(QWidget* w, const char* nome, bool daEliminare) {
    w->setObjectName(QString::fromLatin1(nome));
    if (daEliminare) w->setAttribute(Qt::WA_DeleteOnClose);
    core::EscChiudeFinestra(w);
    return w;
}

} // namespace operators
