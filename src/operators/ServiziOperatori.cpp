#include "operators/ServiziOperatori.h"

namespace operators {

void InitOperatoreCorrente() {
    InitOperatore(OperatoreCorrente);
    OperatoreCorrente.CodOperatore = QStringLiteral("0000");
    CopiaOperatore(OperatoreCorrente, OperatorePrecedente);
}

void InitOperatore(RecordOperatore& operatore) {
    operatore = RecordOperatore{};
    operatore.Livello.fill(1);
    operatore.Accessi.fill(-1);
}

void CopiaOperatore(const RecordOperatore& sorgente, RecordOperatore& destinazione) {
    destinazione = sorgente;
}

// The operator database comes with the operators subsystem; until then nobody is defined.
void LoadListaOperatori() {
    ListaOperatori.clear();
}

void RefreshLinguaListaOperatori() {}
void ApplicaAccessi() {}
void AggiornaBarraStato() {}
void ControllaChiave() {}

void ChiudiSessioneOperatore() {
    CopiaOperatore(OperatoreCorrente, OperatorePrecedente);
    InitOperatore(OperatoreCorrente);
    OperatoreCorrente.CodOperatore = QStringLiteral("0000");
}

void LogoutOperatore() {}
void StampaOperatore() {}

bool MostraFrmpassw() {
    return false;
}
bool MostraFrmLOperatori() {
    return false;
}
bool MostraFrmElOperatori() {
    return false;
}

} // namespace operators
