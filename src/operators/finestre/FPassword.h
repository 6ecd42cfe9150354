#pragma once
// The command password window: holds the pending command (AzioneComando) until the password of
// the operator it belongs to is typed, then runs it. Borderless; Esc or CmdAnnulla cancels.
#include "core/finestre/CampiPassword.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace operators {

class FPassword : public QWidget {
    Q_OBJECT
public:
    ~FPassword() override;
    static FPassword* Istanza(); // nullptr while not shown
    static FPassword* Mostra();  // for the pending AzioneComando
    static void Chiudi();        // closes it as a cancel would

    QGroupBox* Cornice() const { return campi_.Cornice; }
    QLineEdit* Password() const { return campi_.Password; }
    QPushButton* CmdAnnulla() const { return annulla_; }
    void RefreshLingua();

    void InvioPassword(); // Enter in the password box
    void ClickAnnulla();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    FPassword();

    static FPassword* istanza_;
    core::CampiPassword campi_;
    QPushButton* annulla_ = nullptr;
    QLabel* errata_ = nullptr; // shown after a wrong password
    bool finita_ = false;      // matched or cancelled: closing does nothing more
};

} // namespace operators
