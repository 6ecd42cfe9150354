#pragma once
// The shell command list: this station's commands, a new one, delete (after the confirmation
// window), open one's settings.
#include <QWidget>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace actuators {

class FrmLCmdShell : public QWidget {
    Q_OBJECT
public:
    ~FrmLCmdShell() override;
    static FrmLCmdShell* Istanza();
    static FrmLCmdShell* Mostra();

    void LoadLR();
    void ClickNuovo();
    void ClickApri();
    void ClickCancella();
    void ClickChiudi();
    QListWidget* ListaCmdShells() const { return lista_; }
    int PosizioneSelezionata() const; // 0 none

private:
    FrmLCmdShell();
    static FrmLCmdShell* istanza_;
    QGroupBox* cornice_ = nullptr;
    QListWidget* lista_ = nullptr;
    QPushButton *nuovo_ = nullptr, *cancella_ = nullptr, *apri_ = nullptr, *chiudi_ = nullptr;
};

} // namespace actuators
