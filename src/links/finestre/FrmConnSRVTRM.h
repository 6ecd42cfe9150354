#pragma once
// One station connection (a MON, SLV or TER leaf, or the TLV link): its state and panels,
// enable and disable, and a message to the station.
#include "links/finestre/FinestraConnessione.h"

namespace links {

class FrmConnSRVTRM : public FinestraConnessione {
public:
    static FrmConnSRVTRM* Mostra(int nodo, int foglia);
    static FrmConnSRVTRM* Aperta() { return static_cast<FrmConnSRVTRM*>(istanza_); }

    void LoadGridConnessi() override;
    void RefreshLingua() override;
    int Foglia() const { return foglia_; }
    QPushButton* MsgButton() const { return messaggio_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    FrmConnSRVTRM();
    static FinestraConnessione* istanza_;
    int foglia_ = 0;
    QPushButton* messaggio_ = nullptr;
};

} // namespace links
