#pragma once
// Services of the operators that the start-up, the main Tick, the menus and the shutdown call.
// The windows of this subsystem come with it: until then their Mostra... routines show nothing
// and return false.
#include "operators/GlobaliOperatori.h"

namespace operators {

void InitOperatoreCorrente(); // current and previous operator: "0000" (nobody)
void InitOperatore(RecordOperatore& operatore);
void CopiaOperatore(const RecordOperatore& sorgente, RecordOperatore& destinazione);
void LoadListaOperatori(); // table "operatori" of "operator.mdb" into ListaOperatori
void RefreshLinguaListaOperatori();
void ApplicaAccessi();          // menus and tool bar of the main window from the rights
void AggiornaBarraStato();      // operator, date and time in the main window's top panel
void ControllaChiave();         // polls the personal key reader
void ChiudiSessioneOperatore(); // logout of the current operator (event row, printed line)
void LogoutOperatore();         // login window, then ChiudiSessioneOperatore
void StampaOperatore();         // data sheet of the operator chosen in the listing

// Windows.
bool MostraFrmpassw();       // login
bool MostraFrmLOperatori();  // operator list
bool MostraFrmElOperatori(); // operator listing

} // namespace operators
