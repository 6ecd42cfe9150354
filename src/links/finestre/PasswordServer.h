#pragma once
// The code and password that admit this station's operator to a Server: one window for the first
// queued access request; a refused entry only beeps, Cancel drops the request and closes the link.
#include "core/finestre/CampiPassword.h"

#include <QWidget>

#include <cstdint>

class QLineEdit;
class QPushButton;

namespace links {

class PasswordServer : public QWidget {
    Q_OBJECT
public:
    ~PasswordServer() override;
    static PasswordServer* Mostra(); // false-like nullptr when no request waits
    static PasswordServer* Aperta();

    bool SetCurrentPasswordServer();
    void RefreshLingua();
    bool Conferma();                            // Enter in the password box; true: accepted, closed
    bool CheckKeyEsatta(bool operatoreTrovato); // the key poll found (or not) the key's operator
    void ClickAnnulla();
    int Nodo() const { return nodo_; }
    int Foglia() const { return foglia_; }
    QLineEdit* Codice() const { return campi_.Codice; }
    QLineEdit* Password() const { return campi_.Password; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    PasswordServer();
    void Chiudi(bool annullata);
    static PasswordServer* istanza_;
    int nodo_ = 0, foglia_ = 0;
    bool chiusa_ = false;
    core::CampiPassword campi_;
    QPushButton* annulla_ = nullptr;
};

} // namespace links
