#pragma once
// The leaves of any other node (cameras, relay cards, tape devices): it only lists them.
#include <QWidget>

class QLabel;
class QPushButton;

namespace links {

class GrigliaConnessi;

class FrmConnGEN : public QWidget {
    Q_OBJECT
public:
    ~FrmConnGEN() override;
    static FrmConnGEN* Mostra(int nodo);
    static FrmConnGEN* Aperta();

    void LoadGridConnessi();
    void ClearGridConnessi();
    void RefreshLingua();
    int Nodo() const { return nodo_; }
    GrigliaConnessi* Griglia() const { return griglia_; }
    QPushButton* Abilita() const { return abilita_; }
    QPushButton* Disabilita() const { return disabilita_; }
    QLabel* Didascalia() const { return didascalia_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    FrmConnGEN();
    static FrmConnGEN* istanza_;
    int nodo_ = 0;
    QLabel *immagine_ = nullptr, *didascalia_ = nullptr;
    GrigliaConnessi* griglia_ = nullptr;
    QPushButton *abilita_ = nullptr, *disabilita_ = nullptr, *chiudi_ = nullptr;
};

} // namespace links
