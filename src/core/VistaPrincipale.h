#pragma once
// The main window as the logic sees it: the window installs itself when it is made, so the link
// runtime and the start-up reach its menus, title and Tick without including a window.
#include <QString>

namespace core {

class VistaPrincipale {
public:
    virtual ~VistaPrincipale() = default;
    // Menu entries and tool bar buttons by their object name ("mnuDebug", "Toolbar1:3").
    virtual void ImpostaVoceVisibile(const QString& nomeVoce, bool visibile) = 0;
    virtual void ImpostaVoceAbilitata(const QString& nomeVoce, bool abilitata) = 0;
    virtual void ImpostaTitolo(const QString& titolo) = 0;
    virtual void AbilitaFinestra(bool abilitata) = 0;
    virtual void DaiFuoco() = 0;
    virtual void SalvaGeometria() = 0;              // SalvaGeometriaPrincipale of this window
    virtual void ImpostaIntervalloTick(int ms) = 0; // the main Tick; 0 stops it
    // Captions of the main window and the reception window in the current language.
    virtual void RefreshVersione() {}
};
VistaPrincipale* vistaPrincipale(); // nullptr while there is no main window
void ImpostaVistaPrincipale(VistaPrincipale* v);


} // namespace core
