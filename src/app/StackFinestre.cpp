#include "app/StackFinestre.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <vector>

namespace app {

namespace {

// Entries 1..conta of the two parallel arrays live at [0..conta-1]; the capacity only grows.
std::vector<int> StackFinestre;
std::vector<int> StackContesti;
int conta = 0;

std::map<int, FinestraStack> finestre;
std::map<int, int*> contesti;

bool HaFinestra(int codice) {
    return codice != FinSelezioneMappa && codice != FinKeyMultipli;
}

bool Contiene(std::initializer_list<int> codici, int codice) {
    return std::find(codici.begin(), codici.end(), codice) != codici.end();
}

// The window codes of the stack.
bool CodiceNellaTabella(int codice) {
    return Contiene(
        {1, 2, 3, 5, 6, 9, 10, 11, 12, 13, 17, 18, 19, 20, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32},
        codice);
}

// The code whose context variable a window code uses. The map windows and the map selection
// share the selected key of SelezioneCorrente; the multiple-panel window (11) keeps its key in
// KeyMultipli, the context of code 18, so the window and the key agree on one variable.
int CodiceContesto(int codice) {
    if (codice == FinMappaBmp || codice == FinMappaDwg) return FinSelezioneMappa;
    if (codice == FinMultipli) return FinKeyMultipli;
    return codice;
}

int* ContestoDi(int codice) {
    codice = CodiceContesto(codice);
    auto it = contesti.find(codice);
    return it == contesti.end() ? nullptr : it->second;
}

// From entry `dalla` (1-based) downwards: the first key above 0, or the last one read, or -1.
int ElementoDa(int dalla) {
    int valore = -1;
    for (int i = dalla; i >= 1; --i) {
        const int* v = ContestoDi(StackFinestre[i - 1]);
        if (!v) continue;
        valore = *v;
        if (valore > 0) break;
    }
    return valore;
}

void ImpostaElemento(int codice, int valore) {
    if (codice == FinMappaBmp || codice == FinMappaDwg)
        valore = -1; // a map window starts without a selection
    else if (!Contiene({1, 2, 3, 5, 6, 11, 12, 18, 22, 23}, codice))
        return; // windows without a key, and KeyClickDestro, which is read only
    if (int* v = ContestoDi(codice)) *v = valore;
}

void TogliPosizione(int pos) { // 1-based
    for (int i = pos; i < conta; ++i) {
        StackFinestre[i - 1] = StackFinestre[i];
        StackContesti[i - 1] = StackContesti[i];
    }
    StackFinestre[conta - 1] = -1;
    StackContesti[conta - 1] = -1;
    --conta;
}

// Enables and focuses the window of the top entry; false when it cannot take the focus.
bool AttivaTop() {
    const int codice = StackFinestre[conta - 1];
    if (!HaFinestra(codice) || !CodiceNellaTabella(codice)) return true; // nothing to do
    auto it = finestre.find(codice);
    if (it == finestre.end()) return false; // a window that is not there cannot take the focus
    const FinestraStack& f = it->second;
    const bool visibile = f.Visibile ? f.Visibile() : false;
    switch (codice) {
    case FinMappaBmp:
    case FinMappaDwg:
        if (f.Riabilita) f.Riabilita();
        if (visibile && f.DaiFocus) return f.DaiFocus();
        return true;
    case FinScheda:
    case FinRicezione:
        if (f.Abilita) f.Abilita();
        if (visibile && f.DaiFocus) return f.DaiFocus();
        return true;
    default:
        if (!visibile) return false;
        if (f.Abilita) f.Abilita();
        return f.DaiFocus ? f.DaiFocus() : true;
    }
}

} // namespace

void RegistraFinestra(int codice, FinestraStack finestra) {
    finestre[codice] = std::move(finestra);
}

void RegistraContesto(int codice, int* contesto) {
    codice = CodiceContesto(codice);
    if (contesto)
        contesti[codice] = contesto;
    else
        contesti.erase(codice);
}

void TogliFinestra(int codice) {
    finestre.erase(codice);
    if (codice != FinMappaBmp && codice != FinMappaDwg) contesti.erase(codice);
}

void PushFinestraAttiva(int codice, int contesto) {
    if (conta >= static_cast<int>(StackFinestre.size())) {
        StackFinestre.push_back(-1);
        StackContesti.push_back(-1);
    }
    // The key of a window pushed without one comes from the windows below it:
    // reading its own key variable here would pick up what it held last time.
    const int sotto = contesto == -1 ? ElementoDa(conta) : -1;
    StackFinestre[conta] = codice;
    StackContesti[conta] = contesto;
    ++conta;
    if (contesto == -1) {
        StackContesti[conta - 1] = sotto;
        ImpostaElemento(codice, sotto);
    }
}

void PopFinestraAttiva() {
    if (conta < 1) return;
    StackFinestre[conta - 1] = -1;
    StackContesti[conta - 1] = -1;
    --conta;
}

void RiattivaFinestraTop() {
    // Each window that cannot take the focus is dropped and the next one tried;
    // every round removes one entry, so this ends.
    while (conta > 0) {
        if (AttivaTop()) return;
        PopFinestraAttiva();
    }
}

void RiattivaFinestraSotto(int codice) {
    for (int i = conta; i >= 1; --i) {
        if (StackFinestre[i - 1] == codice) {
            TogliPosizione(i);
            break;
        }
    }
    RiattivaFinestraTop();
}

int GetElementoFinestra() {
    return ElementoDa(conta);
}

int GetContestoFinestraTop() {
    return GetElementoFinestra();
}

int GetPosizioneContestoTop() {
    for (int i = conta; i >= 1; --i)
        if (StackContesti[i - 1] > 0) return i;
    return -1;
}

int NumeroFinestreStack() {
    return conta;
}

int CodiceFinestraStack(int posizione) {
    return posizione >= 1 && posizione <= conta ? StackFinestre[posizione - 1] : -1;
}

int ContestoFinestraStack(int posizione) {
    return posizione >= 1 && posizione <= conta ? StackContesti[posizione - 1] : -1;
}

int CapacitaStackFinestre() {
    return static_cast<int>(StackFinestre.size());
}

void ResetStackFinestre() {
    StackFinestre.clear();
    StackContesti.clear();
    conta = 0;
    finestre.clear();
    contesti.clear();
}

} // namespace app
