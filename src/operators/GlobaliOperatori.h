#pragma once
// Globals of the operators: the logged-in operator, the operator list and the key reader state.
#include <QString>
#include <QVector>

#include <array>

namespace operators {

constexpr int NumCategorie = 14; // command categories 0..13
constexpr int NumAccessi = 28;   // access rights 0..27

struct RecordOperatore {
    QString CodOperatore;                            // 4 characters; "0000" or empty: nobody
    QString NomeCompleto;                            // surname, a blank and first name
    std::array<int, NumCategorie> Livello{};         // command level per category
    std::array<int, NumCategorie> SoloConPassword{}; // the category asks for the password
    std::array<int, NumAccessi> Accessi{};           // -1 granted, 0 not
    QString Password;
    bool Debug = false;
};

extern RecordOperatore OperatoreCorrente;
extern RecordOperatore OperatorePrecedente;
extern QVector<RecordOperatore> ListaOperatori; // one entry per defined operator
extern int ChiaveCorrente;                      // serial number of the key last seen; 0: none
extern bool OperatoriAperta;                    // the operator settings window is open

void ResetGlobaliOperatori(); // tests: nobody logged in, no operators, no key

} // namespace operators
