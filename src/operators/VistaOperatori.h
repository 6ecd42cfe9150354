#pragma once
// The windows of the operators as the logic sees them: the window library installs a view at
// start-up, so the session and the rights reach the login and password windows without
// including them. Without a view nothing is shown and the Mostra... routines return false.
#include <QString>

namespace operators {

class VistaOperatori {
public:
    virtual ~VistaOperatori() = default;
    virtual bool MostraLogin() = 0; // frmpassw, modeless
    virtual void ChiudiLogin() = 0;
    virtual bool MostraPassword() = 0; // FPassword, for the pending AzioneComando
    virtual void ChiudiPassword() = 0;
    virtual void Beep() = 0;
    virtual bool MostraLOperatori() { return false; } // FrmLOperatori
    virtual bool MostraElOperatori(bool /*alfabetico*/) { return false; }
    virtual void RefreshLinguaLOperatori() {} // the list window's captions in the new language
};

VistaOperatori* vistaOperatori();
void ImpostaVistaOperatori(VistaOperatori* v); // does not take ownership; nullptr: no windows

} // namespace operators
