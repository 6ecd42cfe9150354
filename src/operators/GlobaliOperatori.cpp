#include "operators/GlobaliOperatori.h"

#include "operators/ServiziOperatori.h"

namespace operators {

RecordOperatore OperatoreCorrente;
RecordOperatore OperatorePrecedente;
QVector<RecordOperatore> ListaOperatori;
int ChiaveCorrente = 0;
bool OperatoriAperta = false;

void ResetGlobaliOperatori() {
    InitOperatoreCorrente();
    ListaOperatori.clear();
    ChiaveCorrente = 0;
    OperatoriAperta = false;
}

} // namespace operators
