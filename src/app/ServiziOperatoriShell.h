#pragma once
// What the operators need of the shell: the window stack and the main window's active flag.
#include "operators/ServiziOperatori.h"

namespace app {

class ServiziOperatoriShell : public operators::ServiziOperatori {
public:
    void ImpostaFinestraPrincipaleAttiva(bool attiva) override;
    void PushFinestraAttiva(int codice, int contesto) override;
    void RiattivaFinestraSotto(int codice) override;
    int GetElementoFinestra() override;
    void ChiediConferma(int azione, const QString& messaggio, const QString& cosa,
                        QWidget* chiamante) override;
    void CheckKeyServer(std::int32_t serial) override;
    void MostraTelecameraCliccata() override; // 71: the camera channel the panel named
    void AttivaComandiMultipli() override;
    void TerminaMultipli() override;
    void ComandoZonaCliccata(int azione) override; // a pop-up's command, after its password
    void MostraFrmClickRele() override;
    void EseguiCmdShellCliccato() override; // 82: the shell command clicked on a map
};

// Installs the shell's services and the operators' windows; the main window does it when made.
void InstallaOperatoriShell();
void TogliOperatoriShell();

} // namespace app
