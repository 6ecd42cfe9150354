#pragma once
// One serial line node: its slots and panels, enable and disable of the line.
#include "links/finestre/FinestraConnessione.h"

namespace links {

class FrmConnSER : public FinestraConnessione {
public:
    static FrmConnSER* Mostra(int nodo);
    static FrmConnSER* Aperta() { return static_cast<FrmConnSER*>(istanza_); }

    void LoadGridConnessi() override;

private:
    FrmConnSER();
    static FinestraConnessione* istanza_;
};

} // namespace links
