#pragma once
// The link windows as the shell opens them: for the node and leaf the main window chose
// (NodoCorrente, FogliaCorrente), the connecting banner over the serial-lines panel, and the
// server access window's key check. The main window installs it when made.
#include "links/VistaFinestreLinks.h"

namespace app {

class FinestreLinksShell : public links::VistaFinestreLinks {
public:
    bool MostraFrmcollega() override;
    bool MostraFrmTerminali() override;
    bool MostraFrmConnSER() override;
    bool MostraFrmConnTCP() override;
    bool MostraFrmConnSRVTRM() override;
    bool MostraFrmConnGEN() override;
    bool MostraFrmMsgTerminali() override;
    bool MostraPasswordServer() override;
    bool FocusPasswordServer() override;
    void MostraConnInCorso() override;
    void ChiudiConnInCorso() override;
    void TestoConnInCorso(const QString& testo) override;
    void AggiornaFinestraNodo(int nodo) override;
    void ChiudiFinestreAttive() override;
    void AggiornaLedMsgTerminali() override;
};

void InstallaFinestreLinks();
void TogliFinestreLinks(); // every link window closes
// The key poll found key `serial` while the server access window waits: its operator is looked up
// in the Server's operator database and, when found, the window closes as after a right password.
void CheckKeyServer(int serial);
// The language changed: the link windows that stay open take its captions.
void RefreshLinguaFinestreLinks();

} // namespace app
