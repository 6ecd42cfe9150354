#pragma once
// The boxes the password windows (login, command password, access to a Server) are typed into: the
// frame "FrmImpPassword" holding the operator code box "FrmCodice" (4 characters; left out where
// only a password is asked) above the password box "FrmPassword" (10 characters, hidden as typed).
// What each window does with them, and what it shows beside them, is its own.
class QGroupBox;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace core {

struct CampiPassword {
    QGroupBox* Cornice = nullptr;
    QGroupBox* FrmCodice = nullptr; // nullptr without a code
    QGroupBox* FrmPassword = nullptr;
    QLineEdit* Codice = nullptr; // nullptr without a code
    QLineEdit* Password = nullptr;
    QVBoxLayout* Colonna = nullptr;         // the frame's column, where a window adds under the boxes
    QVBoxLayout* ColonnaPassword = nullptr; // the password box's, under the field
};
CampiPassword CreaCampiPassword(QWidget* finestra, bool conCodice);
// The code and password boxes' titles in the current language (the frame's is the window's).
void TitoliCampiPassword(const CampiPassword& c);
// The placed window shown on top and active, the typing in its first box.
void PresentaCampiPassword(QWidget* finestra, const CampiPassword& c);

} // namespace core
