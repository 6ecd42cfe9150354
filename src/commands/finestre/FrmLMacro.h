#pragma once
// The macro list: this station's macros, a new one, open one's settings, delete one (after the
// confirmation window). While it is open the automation starts no shell command and moves no
// camera.
#include <QWidget>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace commands {

class FrmLMacro : public QWidget {
    Q_OBJECT
public:
    ~FrmLMacro() override;
    static FrmLMacro* Istanza();
    static FrmLMacro* Mostra();

    void LoadLR();
    void RefreshLingua();
    void ClickNuova();
    void ClickApri();
    void ClickCancella();
    void ClickChiudi();
    QListWidget* Lista() const { return lista_; }
    int MacroSelezionata() const; // its position in ListaMacro; 0 none

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    FrmLMacro();
    static FrmLMacro* istanza_;
    QGroupBox* cornice_ = nullptr;
    QListWidget* lista_ = nullptr;
    QPushButton *nuova_ = nullptr, *apri_ = nullptr, *cancella_ = nullptr, *chiudi_ = nullptr;
};

// The confirmation window's action 12: the macro chosen for deletion goes.
void ConfermaCancellazioneMacro();

} // namespace commands
