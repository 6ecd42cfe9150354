#pragma once
// The settings of one shell command of this station: name, enabled, the command line (a
// program and its arguments), the undo flag and the command's triggers.
#include "actuators/CmdShell.h"
#include "actuators/finestre/FrmImpAttuatore.h"
#include "core/finestre/FinestraUnica.h"

class QGroupBox;
class QLabel;

namespace actuators {

class FrmImpCmdShell : public FrmImpAttuatore, public core::FinestraUnica<FrmImpCmdShell> {
    Q_OBJECT
    friend class core::FinestraUnica<FrmImpCmdShell>;

public:
    ~FrmImpCmdShell() override;
    static FrmImpCmdShell* Mostra(int pos); // 0: a new command

    void ClickRegistra() override;
    QLineEdit* Comando() const { return comando_; }
    QLabel* RigaMessaggio() const { return rigaMessaggio_; }

private:
    explicit FrmImpCmdShell(int pos);
    void Carica() override;
    void RiattivaLista(bool ricarica) override;

    int pos_;
    RecordCmdShell lavoro_;
    QGroupBox* frmComando_ = nullptr;
    QLineEdit* comando_ = nullptr;
    QLabel* rigaMessaggio_ = nullptr;
};

// "Without the panel settings right: nothing was changed"
constexpr int TestoSenzaDirittoCmdShell = 35;

} // namespace actuators
