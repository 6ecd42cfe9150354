#pragma once
// The windows of the links as the logic reaches them: the shell installs one view when the main
// window is made, which opens the panel assignment, connection, message and server access windows
// for the node and leaf the main window chose. Without one, nothing is shown and every call
// answers false.
#include <QString>

namespace links {

class VistaFinestreLinks {
public:
    virtual ~VistaFinestreLinks() = default;
    virtual bool MostraFrmcollega() { return false; }
    virtual bool MostraFrmTerminali() { return false; }
    virtual bool MostraFrmConnSER() { return false; }
    virtual bool MostraFrmConnTCP() { return false; }
    virtual bool MostraFrmConnSRVTRM() { return false; }
    virtual bool MostraFrmConnGEN() { return false; }
    virtual bool MostraFrmMsgTerminali() { return false; }
    virtual bool MostraPasswordServer() { return false; }
    virtual bool FocusPasswordServer() { return false; }
    // The connecting banner FrmConnInCorso.
    virtual void MostraConnInCorso() {}
    virtual void ChiudiConnInCorso() {}
    virtual void TestoConnInCorso(const QString&) {}
    // A node's state changed: an open connection window of that node loads again.
    virtual void AggiornaFinestraNodo(int) {}
    // Panels or devices are about to change: every open command, exclusion and pop-up window, the
    // map windows, the panel data sheet and the relay panel close (ChiudiFinestreAttive).
    virtual void ChiudiFinestreAttive() {}
    // The open station-message window shows its pending-message icon with the count, or hides it.
    virtual void AggiornaLedMsgTerminali() {}
};

VistaFinestreLinks& vistaFinestreLinks();
void ImpostaVistaFinestreLinks(VistaFinestreLinks* v); // does not take ownership; nullptr: none

} // namespace links
