/*
 * Shows a 0 to 100 gauge in a window that stays on top, laid over the bottom edge of the main
 * window. The constructor gives only a provisional size; InitDim takes the real one from
 * GeometriaPrincipale, so call it once that is set and again after it changes.
 */
#include "app/finestre/frmstatus.h"

#include "core/GlobaliCore.h"
#include "core/finestre/Finestre.h"
#include "platform/LanguageTexts.h"

#include <QProgressBar>
#include <QtMath>

namespace app {

using namespace core;

frmstatus* frmstatus::istanza_ = nullptr;

frmstatus::frmstatus(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmstatus"));
    status_ = new QProgressBar(this);
    status_->setObjectName(QStringLiteral("Status"));
    status_->setRange(0, 100);
    status_->setValue(0);
    resize(480, 48);
    status_->setGeometry(8, 8, 464, 24);
    RefreshLingua();
    CentraForm(this);
    istanza_ = this;
}

frmstatus::~frmstatus() {
    // A later instance may have taken the pointer over, and must keep it.
    if (istanza_ == this) istanza_ = nullptr;
}

frmstatus& frmstatus::Istanza() {
    // The constructor itself fills istanza_, so the next call finds this object; no parent deletes
    // it.
    return istanza_ ? *istanza_ : *new frmstatus();
}

void frmstatus::RefreshLingua() {
    setFont(QFont(platform::TestiLingua::Istanza().Font1()));
}

frmstatus::Dimensioni frmstatus::CalcolaInitDim() {
    Dimensioni d;
    const int altezza = qRound(ScalaAltezza(700));
    const int larghezza = qRound(GeometriaPrincipale.Width);
    // over the bottom edge of the main window
    const int top = qRound(GeometriaPrincipale.Top + GeometriaPrincipale.Height) - altezza;
    d.Finestra = QRect(qRound(GeometriaPrincipale.Left), top, larghezza, altezza);
    // If the scaled 500 is 40 pixels, a width of 1000 leaves 960, which InitDim centres at x = 20.
    d.LarghezzaStatus = larghezza - qRound(ScalaLarghezza(500));
    return d;
}

void frmstatus::InitDim() {
    const Dimensioni d = CalcolaInitDim();
    setGeometry(d.Finestra);
    core::TieniSulloSchermo(this); // its frame too
    status_->setGeometry((d.Finestra.width() - d.LarghezzaStatus) / 2, status_->y(), d.LarghezzaStatus,
                         status_->height());
}

} // namespace app
