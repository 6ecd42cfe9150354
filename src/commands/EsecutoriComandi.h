#pragma once
// The command executors: the common way by which the command windows, the pop-ups, the password
// window, the maps and the macros turn an action code and a target into work. Panel and element
// commands are queued on the sector's line (the command timer sends them later, in queue order);
// relays, tape commands, shell commands and camera commands act at once.
//
// A macro runs its items in order. Before each item runs it is checked against the rights of the
// operator who would command it (the operator of the panel's link for panel and element items,
// the current operator for cameras): an item outside them, or one whose category asks for the
// command password (a macro cannot ask for it), is skipped and logged, and the next item runs.
// Shell items run only from this station's own macros, and a linked station's tape device is
// commanded through its owner ("K").
#include "commands/Macro.h"
#include "panels/IndirizzoElemento.h"

#include <QString>

namespace commands {

void EseguiMacro(int indice); // a position in ListaMacro
// One item of a macro of station idWks; false when it was not run (nothing to do, out of the
// operator's rights, or its action failed).
bool EseguiItemMacro(const RecordItemMacro& item, int idWks);
void EseguiComandoTelecamera(int refComando, int idxCamera, int canale, int parametro);
void EseguiComandoPeriferica(int refComando, int key);
void EseguiComandoElemento(int refComando, int key, const panels::IndirizzoElemento& elemento);

// The command category an operator needs for a panel command (RefComando 1000..1131), or for an
// element command on an element of that kind; -1 when the command has none.
int CategoriaComandoPeriferica(int refComando);
int CategoriaComandoElemento(int tipoElemento);
// The operator may command the item now, without the password: the level and the selected
// entries of the item's category on its panel sector, or the video permission of its channel.
// Relay, tape and shell items need no category. A refusal is logged.
bool AutorizzaItemMacro(const RecordItemMacro& item);

// What the executors do; tests install their own.
class ServiziEsecutori {
public:
    virtual ~ServiziEsecutori() = default;
    virtual void NuovoComandoInCoda(int key, int comando, int numero, bool registra, const QString& operatore,
                                    int origine);
    // A pulse: `acceso` now and `spento` `ritardoMs` later, both with the operator and origin; the
    // delayed-command timer then ticks at the earliest due entry, so no pulse postpones another's off.
    virtual void AccodaImpulso(int key, int acceso, int spento, int numero, const QString& operatore,
                               int origine, int ritardoMs);
    virtual void AccodaEsclusioneTemporizzata(int key, int zona, bool registra, const QString& operatore,
                                              int origine);
    virtual void IncludiElementiEsclusi(int key);
    virtual void ResetElemento(int key, const panels::IndirizzoElemento& a);
    virtual void RichiediValoreElemento(int key, const panels::IndirizzoElemento& a);
    virtual bool ComandaRelay(int card, int relay, bool accendi);
    virtual bool InviaComandoTape(int pos, int numero);
    virtual bool EseguiCmdShell(int pos);
    // Camera server `server` (a position in ListaCamere): open in mode 1, close, preset or play back.
    virtual bool ApriCanale(int server, int canale);
    virtual bool ChiudiCanale(int server, int canale);
    virtual bool Preset(int server, int canale, int valore);
};
void ImpostaServiziEsecutori(ServiziEsecutori* s); // nullptr: the default

} // namespace commands
