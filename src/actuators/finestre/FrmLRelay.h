#pragma once
// The relay list: every relay of this station's cards; a row opens its settings window.
#include <QWidget>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace actuators {

class FrmLRelay : public QWidget {
    Q_OBJECT
public:
    ~FrmLRelay() override;
    static FrmLRelay* Istanza();
    static FrmLRelay* Mostra();

    void LoadLR();
    void RefreshLingua();
    void ClickApri();
    void ClickChiudi();
    QListWidget* ListaRelays() const { return lista_; }

private:
    FrmLRelay();
    static FrmLRelay* istanza_;
    QGroupBox* cornice_ = nullptr;
    QListWidget* lista_ = nullptr;
    QPushButton *apri_ = nullptr, *chiudi_ = nullptr;
};

} // namespace actuators
