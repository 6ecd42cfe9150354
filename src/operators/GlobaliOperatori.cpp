/*
 * Defines the shared state of the operators: the records, the directory, the session and key
 * reader state, and the command waiting for its password. ResetGlobaliOperatori puts it back to
 * nobody logged in and nothing pending, and removes the installed services and view.
 */
#include "operators/GlobaliOperatori.h"

#include "operators/ServiziOperatori.h"
#include "operators/TrasferimentoOperatori.h"
#include "operators/VistaOperatori.h"

namespace operators {

RecordOperatore OperatoreCorrente;
RecordOperatore OperatorePrecedente;
RecordOperatore OperatoreInModifica;
RecordOperatore OperatoreRicevuto;
QVector<VoceListaOperatori> ListaOperatori;
QString CodOperatoreScelto;
bool NuovoOperatore = false;
QString CodOperatoreStampa;
int CategoriaAlcune = 0;

std::int32_t ChiaveCorrente = 0;
int ContaAssenzeChiave = 0;
bool SessioneDaChiave = false;
bool LoginAperta = false;
bool OperatoriAperta = false;
int TentativiFalliti = 0;
qint64 LoginBloccatoFinoA = 0;

int AzioneComando = 0;
int NodoPassword = -1;
int FogliaPassword = 0;
int KeyPassword = -1;
bool PasswordComandoOk = false;
std::array<bool, NumCategorie> SelezioneVerifica{};

void ResetGlobaliOperatori() {
    // The list is emptied before InitOperatoreCorrente, which sets the levels of nobody to zero
    // while operators are still listed. That call also resets OperatorePrecedente, so it has no
    // line here.
    ListaOperatori.clear();
    InitOperatoreCorrente();
    InitOperatore(OperatoreInModifica);
    InitOperatore(OperatoreRicevuto);
    ResetTrasferimentoOperatori();
    CodOperatoreScelto.clear();
    NuovoOperatore = false;
    CodOperatoreStampa.clear();
    CategoriaAlcune = 0;
    ChiaveCorrente = 0;
    ContaAssenzeChiave = 0;
    SessioneDaChiave = false;
    LoginAperta = false;
    OperatoriAperta = false;
    TentativiFalliti = 0;
    LoginBloccatoFinoA = 0;
    AzioneComando = 0;
    NodoPassword = -1;
    FogliaPassword = 0;
    KeyPassword = -1;
    PasswordComandoOk = false;
    SelezioneVerifica.fill(false);
    ImpostaServiziOperatori(nullptr);
    ImpostaVistaOperatori(nullptr);
}

} // namespace operators
