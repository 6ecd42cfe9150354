#pragma once
// The settings of one shell command of this station: name, enabled, the command line (a
// program and its arguments), the undo flag and the command's triggers.
#include "actuators/CmdShell.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace actuators {

class FrmImpCmdShell : public QWidget {
    Q_OBJECT
public:
    ~FrmImpCmdShell() override;
    static FrmImpCmdShell* Istanza();
    static FrmImpCmdShell* Mostra(int pos); // 0: a new command

    void ClickRegistra();
    void ClickChiudi();
    QLineEdit* Descrizione() const { return descrizione_; }
    QLineEdit* Comando() const { return comando_; }
    QCheckBox* Abilitato() const { return abilitato_; }

private:
    explicit FrmImpCmdShell(int pos);
    void Carica();
    void TornaAllaLista();

    static FrmImpCmdShell* istanza_;
    int pos_;
    RecordCmdShell lavoro_;
    QLabel* intestazione_ = nullptr;
    QTabWidget* tab_ = nullptr;
    QGroupBox *cornice_ = nullptr, *frmComando_ = nullptr;
    QLineEdit *descrizione_ = nullptr, *comando_ = nullptr;
    QCheckBox *abilitato_ = nullptr, *disAuto_ = nullptr;
    QTableWidget* griglia_ = nullptr;
    QPushButton *registra_ = nullptr, *chiudi_ = nullptr, *togli_ = nullptr;
};

} // namespace actuators
