#pragma once
// The drawing map window: the drawing fitted to the frame Frame2, its layout active, the item
// icons (transparent where white) on it.
#include "maps/finestre/FinestraMappa.h"

class QFrame;

namespace platform {
class VisoreDisegno;
}

namespace maps {

class frmMappaDwg : public FinestraMappa {
    Q_OBJECT
public:
    static frmMappaDwg* Aperta();
    static frmMappaDwg& Istanza(); // loaded when not yet
    ~frmMappaDwg() override;
    // The viewer's operations in order: clear, open, no layout active, the named layout, redraw.
    bool LoadLayout(const QString& file, const QString& layout);
    QFrame* Frame2() const { return frame2_; }

protected:
    bool ApriFile(const QString& file, const QString& layout) override;
    void InitDim() override;
    void closeEvent(QCloseEvent* e) override;

private:
    frmMappaDwg();
    QFrame* frame2_ = nullptr;
    platform::VisoreDisegno* pict_ = nullptr;
};

} // namespace maps
