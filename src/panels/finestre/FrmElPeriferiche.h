#pragma once
// The listing of every panel the station knows, by key or by description; prints the listing or
// the data sheet of the chosen panel.
#include "panels/SchedePeriferiche.h"
#include "panels/finestre/FinestraPeriferiche.h"

class QListWidget;
class QPushButton;

namespace panels {

class FrmElPeriferiche : public FinestraPeriferiche {
    Q_OBJECT
public:
    ~FrmElPeriferiche() override;
    static FrmElPeriferiche* Istanza();
    static FrmElPeriferiche* Mostra(bool alfabetico);
    QListWidget* Chiavi() const { return chiavi_; }
    QListWidget* Descrizioni() const { return descrizioni_; }
    QPushButton* StampaElenco() const { return stampaElenco_; }
    QPushButton* StampaPeriferica() const { return stampaPeriferica_; }
    void ClickStampaElenco();
    void ClickStampaPeriferica();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    explicit FrmElPeriferiche(bool alfabetico);
    static FrmElPeriferiche* istanza_;
    QVector<RigaElencoPeriferiche> righe_;
    QListWidget *chiavi_ = nullptr, *descrizioni_ = nullptr;
    QPushButton *stampaElenco_ = nullptr, *stampaPeriferica_ = nullptr;
};

} // namespace panels
