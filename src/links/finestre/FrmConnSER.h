#pragma once
// One serial line node: its slots and panels, enable and disable of the line.
#include <QWidget>

class QLabel;
class QPushButton;

namespace links {

class GrigliaConnessi;

class FrmConnSER : public QWidget {
    Q_OBJECT
public:
    ~FrmConnSER() override;
    static FrmConnSER* Mostra(int nodo);
    static FrmConnSER* Aperta();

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
    FrmConnSER();
    static FrmConnSER* istanza_;
    int nodo_ = 0;
    QLabel *immagine_ = nullptr, *didascalia_ = nullptr;
    GrigliaConnessi* griglia_ = nullptr;
    QPushButton *abilita_ = nullptr, *disabilita_ = nullptr, *chiudi_ = nullptr;
};

} // namespace links
