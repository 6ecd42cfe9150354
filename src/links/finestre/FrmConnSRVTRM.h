#pragma once
// One station connection (a MON, SLV or TER leaf, or the TLV link): its state and panels,
// enable and disable, and a message to the station.
#include <QWidget>

class QLabel;
class QPushButton;

namespace links {

class GrigliaConnessi;

class FrmConnSRVTRM : public QWidget {
    Q_OBJECT
public:
    ~FrmConnSRVTRM() override;
    static FrmConnSRVTRM* Mostra(int nodo, int foglia);
    static FrmConnSRVTRM* Aperta();

    void LoadGridConnessi();
    void ClearGridConnessi();
    void RefreshLingua();
    int Nodo() const { return nodo_; }
    int Foglia() const { return foglia_; }
    QPushButton* MsgButton() const { return messaggio_; }
    GrigliaConnessi* Griglia() const { return griglia_; }
    QPushButton* Abilita() const { return abilita_; }
    QPushButton* Disabilita() const { return disabilita_; }
    QLabel* Didascalia() const { return didascalia_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    FrmConnSRVTRM();
    static FrmConnSRVTRM* istanza_;
    int nodo_ = 0, foglia_ = 0;
    QLabel *immagine_ = nullptr, *didascalia_ = nullptr;
    GrigliaConnessi* griglia_ = nullptr;
    QPushButton *abilita_ = nullptr, *disabilita_ = nullptr, *messaggio_ = nullptr, *chiudi_ = nullptr;
};

} // namespace links
