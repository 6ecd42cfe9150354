#pragma once
// The camera channel list: every channel of this station's camera servers; a row opens its settings.
#include <QWidget>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace actuators {

class FrmLVideoCamera : public QWidget {
    Q_OBJECT
public:
    ~FrmLVideoCamera() override;
    static FrmLVideoCamera* Istanza();
    static FrmLVideoCamera* Mostra();

    void LoadLR();
    void RefreshLingua();
    void ClickApri();
    void ClickChiudi();
    QListWidget* ListaVideoCameras() const { return lista_; }

private:
    FrmLVideoCamera();
    static FrmLVideoCamera* istanza_;
    QGroupBox* cornice_ = nullptr;
    QListWidget* lista_ = nullptr;
    QPushButton *apri_ = nullptr, *chiudi_ = nullptr;
};

} // namespace actuators
