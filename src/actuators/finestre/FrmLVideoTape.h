#pragma once
// The tape command list: every command of this station's tape devices; a row opens its settings.
#include <QWidget>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace actuators {

class FrmLVideoTape : public QWidget {
    Q_OBJECT
public:
    ~FrmLVideoTape() override;
    static FrmLVideoTape* Istanza();
    static FrmLVideoTape* Mostra();

    void LoadLR();
    void RefreshLingua();
    void ClickApri();
    void ClickChiudi();
    QListWidget* ListaVideoTapes() const { return lista_; }

private:
    FrmLVideoTape();
    static FrmLVideoTape* istanza_;
    QGroupBox* cornice_ = nullptr;
    QListWidget* lista_ = nullptr;
    QPushButton *apri_ = nullptr, *chiudi_ = nullptr;
};

} // namespace actuators
