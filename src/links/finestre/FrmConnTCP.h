#pragma once
// One board node: its running boards (grid 0) and the others (grid 1); enable, disable and reset
// of the board chosen.
#include "links/finestre/FinestraConnessione.h"

namespace links {

class FrmConnTCP : public FinestraConnessione {
public:
    static FrmConnTCP* Mostra(int nodo);
    static FrmConnTCP* Aperta() { return static_cast<FrmConnTCP*>(istanza_); }

    void LoadGridConnessi() override;
    void ClearGridConnessi() override;
    void RefreshLingua() override;
    void SetBottoni(int griglia, int riga);
    void UpdateBottoni(int griglia);
    int GrigliaScelta() const { return scelta_; }
    GrigliaConnessi* Griglia(int i) const { return griglie_[i == 0 ? 0 : 1]; }
    QPushButton* Reset() const { return reset_; }

private:
    FrmConnTCP();
    int SchedaScelta() const;
    static FinestraConnessione* istanza_;
    int scelta_ = -1; // the grid selected: 0, 1, or none
    GrigliaConnessi* griglie_[2] = {nullptr, nullptr};
    QPushButton* reset_ = nullptr;
};

} // namespace links
