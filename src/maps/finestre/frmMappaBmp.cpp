#include "maps/finestre/frmMappaBmp.h"

#include "platform/finestre/VisoreMappa.h"

#include <QCloseEvent>
#include <QScrollArea>

namespace maps {

namespace {
frmMappaBmp* aperta = nullptr;
}

frmMappaBmp* frmMappaBmp::Aperta() {
    return aperta;
}

frmMappaBmp& frmMappaBmp::Istanza() {
    if (!aperta) aperta = new frmMappaBmp;
    return *aperta;
}

frmMappaBmp::frmMappaBmp() : FinestraMappa("frmMappaBmp", false, 24) {
    area_ = new QScrollArea(Centrale());
    area_->setObjectName(QStringLiteral("AreaMappa"));
    area_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    area_->setFrameShape(QFrame::NoFrame);
    pict_ = new platform::VisoreBitmap;
    area_->setWidget(pict_);
    ImpostaVisore(pict_, area_);
}

// A closed window goes at the next turn of the event loop: the next map opens in a new one.
void frmMappaBmp::closeEvent(QCloseEvent* e) {
    if (aperta == this) aperta = nullptr;
    FinestraMappa::closeEvent(e);
}

frmMappaBmp::~frmMappaBmp() {
    if (aperta == this) aperta = nullptr;
}

bool frmMappaBmp::ApriFile(const QString& file, const QString&) {
    const bool ok = pict_->Apri(file);
    if (!ok) pict_->resize(area_->viewport()->size());
    return ok;
}

// The picture keeps its size and the scroll area centres it across the window.
void frmMappaBmp::InitDim() {}

} // namespace maps
