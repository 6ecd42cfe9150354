#pragma once
// The bitmap map window: the picture at its own size, centred across the window (scrolled when
// larger), the item icons on it.
#include "maps/finestre/FinestraMappa.h"

class QScrollArea;

namespace platform {
class VisoreBitmap;
}

namespace maps {

class frmMappaBmp : public FinestraMappa {
    Q_OBJECT
public:
    static frmMappaBmp* Aperta();
    static frmMappaBmp& Istanza(); // loaded when not yet
    ~frmMappaBmp() override;
    QScrollArea* Area() const { return area_; }

protected:
    bool ApriFile(const QString& file, const QString& layout) override;
    void InitDim() override;
    void closeEvent(QCloseEvent* e) override;

private:
    frmMappaBmp();
    QScrollArea* area_ = nullptr;
    platform::VisoreBitmap* pict_ = nullptr;
};

} // namespace maps
