/*
 * Keeps the current drawing window behind a file-level pointer: Istanza creates it on first need,
 * and closing or destroying it clears the pointer, so the next request builds another. Opening a
 * drawing fits the viewer to the frame and then loads the file with its layout.
 */
#include "maps/finestre/frmMappaDwg.h"

#include "platform/finestre/VisoreMappa.h"

#include <QCloseEvent>
#include <QFrame>

namespace maps {

namespace {
frmMappaDwg* aperta = nullptr;
}

frmMappaDwg* frmMappaDwg::Aperta() {
    return aperta;
}

frmMappaDwg& frmMappaDwg::Istanza() {
    if (!aperta) aperta = new frmMappaDwg;
    return *aperta;
}

frmMappaDwg::frmMappaDwg() : FinestraMappa("frmMappaDwg", true, 25) {
    frame2_ = new QFrame(Centrale());
    frame2_->setObjectName(QStringLiteral("Frame2"));
    frame2_->setFrameShape(QFrame::StyledPanel);
    pict_ = new platform::VisoreDisegno(frame2_);
    ImpostaVisore(pict_, frame2_);
}

// A closed window goes at the next turn of the event loop: the next map opens in a new one.
void frmMappaDwg::closeEvent(QCloseEvent* e) {
    if (aperta == this) aperta = nullptr;
    FinestraMappa::closeEvent(e);
}

frmMappaDwg::~frmMappaDwg() {
    // A closed window can be destroyed after a newer one has taken the pointer; the test keeps the
    // newer one registered.
    if (aperta == this) aperta = nullptr;
}

bool frmMappaDwg::LoadLayout(const QString& file, const QString& layout) {
    pict_->Pulisci();
    const bool ok = pict_->Apri(file);
    pict_->ImpostaLayoutAttivo(QString());
    if (ok && !layout.trimmed().isEmpty()) pict_->ImpostaLayoutAttivo(layout);
    pict_->Ridisegna();
    return ok;
}

bool frmMappaDwg::ApriFile(const QString& file, const QString& layout) {
    InitDim();
    return LoadLayout(file, layout);
}

void frmMappaDwg::InitDim() {
    if (frame2_ && pict_) pict_->setGeometry(frame2_->contentsRect());
}

} // namespace maps
