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
    // The station's standing warnings as one text (core::TestoAvvisi), shown while it is not empty;
    // showing it must not take the focus or close a menu.
    virtual void MostraAvvisi(const QString& /*testo*/) {}
    // The operator, date and time of the top panel (PanelOra).
    virtual void ImpostaTestoOra(const QString& /*testo*/) {}
};
VistaPrincipale* vistaPrincipale(); // nullptr while there is no main window
// Installs the view; a new view is shown the warnings standing now and hears of the error log's
// availability from now on.
void ImpostaVistaPrincipale(VistaPrincipale* v);

// Standing warnings the operator must see until they clear: one text per source.
enum class Avviso {
    RigheEventi,  // event rows held or lost
    LogErrori,    // the error log cannot be written
    Eventi,       // no event is handled
    DbEventi,     // the event database is not open: rows are held until it opens
    Scritture,    // a file or folder the station writes cannot be written
    PasswordLink, // a link password too short: those station links stay closed
    Links,        // the links database is missing: the station runs without links
    StazioniLink, // a station link not opened, or a Server whose panels are still being read
    Linee,        // a panel line whose device cannot be opened
    Chiusura,     // the station is stopping
    Numero        // how many there are
};
void ImpostaAvviso(Avviso quale, const QString& testo); // empty clears it; the view hears of changes
QString TestoAvvisi();                                  // the set ones joined, in the order above
void ResetAvvisi();                                     // tests: none

} // namespace core
