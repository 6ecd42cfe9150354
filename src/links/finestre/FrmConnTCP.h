#pragma once
// One board node: its running boards (grid 0) and the others (grid 1); enable, disable and reset
// of the board chosen.
#include <QWidget>

class QLabel;
class QPushButton;

namespace links {

class GrigliaConnessi;

class FrmConnTCP : public QWidget {
    Q_OBJECT
public:
    ~FrmConnTCP() override;
    static FrmConnTCP* Mostra(int nodo);
    static FrmConnTCP* Aperta();

    void LoadGridConnessi();
    void ClearGridConnessi();
    void RefreshLingua();
    void SetBottoni(int griglia, int riga);
    void UpdateBottoni(int griglia);
    int Nodo() const { return nodo_; }
    int GrigliaScelta() const { return scelta_; }
    GrigliaConnessi* Griglia(int i) const { return griglie_[i == 0 ? 0 : 1]; }
    QPushButton* Abilita() const { return abilita_; }
    QPushButton* Disabilita() const { return disabilita_; }
    QPushButton* Reset() const { return reset_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    FrmConnTCP();
    int SchedaScelta() const;
    static FrmConnTCP* istanza_;
    int nodo_ = 0;
    int scelta_ = -1; // the grid selected: 0, 1, or none
    QLabel *immagine_ = nullptr, *didascalia_ = nullptr;
    GrigliaConnessi* griglie_[2] = {nullptr, nullptr};
    QPushButton *abilita_ = nullptr, *disabilita_ = nullptr, *reset_ = nullptr, *chiudi_ = nullptr;
};

} // namespace links
