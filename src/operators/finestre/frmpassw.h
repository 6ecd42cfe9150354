#pragma once
// The login window: code and password, or a personal key in the reader (ControllaChiave logs its
// owner in and closes this window). No close box and no cancel: it stays until somebody logs in.
#include "core/finestre/CampiPassword.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace operators {

class frmpassw : public QWidget {
    Q_OBJECT
public:
    ~frmpassw() override;
    static frmpassw* Istanza(); // nullptr while not shown
    static frmpassw* Mostra();  // made when missing, centred on the main window, shown modeless
    static void Chiudi();       // after a login

    QLineEdit* Codice() const { return campi_.Codice; }
    QLineEdit* Password() const { return campi_.Password; }
    QLabel* LabelAttesa() const { return attesa_; }
    void RefreshLingua();

    // Handlers, public so tests drive them as the operator would.
    void InvioCodice();   // Enter in Codice
    void InvioPassword(); // Enter in Password: VerificaLogin

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    frmpassw();
    void Centra();

    static frmpassw* istanza_;
    core::CampiPassword campi_;
    QLabel* attesa_ = nullptr;
    bool chiudibile_ = false;
};

} // namespace operators
