#pragma once
// The leaves of any other node (cameras, relay cards, tape devices): it only lists them.
#include "links/finestre/FinestraConnessione.h"

namespace links {

class FrmConnGEN : public FinestraConnessione {
public:
    static FrmConnGEN* Mostra(int nodo);
    static FrmConnGEN* Aperta() { return static_cast<FrmConnGEN*>(istanza_); }

    void LoadGridConnessi() override;

private:
    FrmConnGEN();
    static FinestraConnessione* istanza_;
};

} // namespace links
