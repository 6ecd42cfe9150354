#pragma once
// The command queues of the lines. Every command for a panel sector is written as a command
// string into the command buffer of the line that reaches the sector; the command timers take
// the strings and hand each to the sender of the panel's family. A second buffer per line holds
// delayed commands (the "off" half of an output pulse); each delayed entry carries its own due
// time, so pulses of different lengths never cut or stretch one another. Timed exclusions wait
// on CodaEsclusioni and run together when their timer ticks.
#include "events/ServiziEventi.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "platform/CodaStringhe.h"
#include "platform/Timer.h"

#include <QString>
#include <QVector>

#include <functional>
#include <optional>

namespace events {

// One command string, as written and read. Letters: "C" the maker's panels, "H" Tarvesco
// (3, 5, 6), "G" Zentar (7..10), "A" Vendrasol (11), "F" radio receivers (12), "T" outputs of
// the maker's panels.
struct StringaComando {
    QChar Lettera;
    int Key = 0;
    int Comando = 0;
    int Numero = 0;         // C, H, G, A
    int Identificatore = 0; // A: identifier of the zone or actuation list entry
    int NumeroModulo = 0;   // A: number modulo 100
    bool Registra = false;  // the tail carries the operator and the origin ("T": always)
    QString Operatore;      // 4 characters; empty without the flag
    int Origine = 0;
    int Impulsi = 0;        // T: count of pulses
    int NumTelecomando = 0; // T: remote-command number
    int Stato = 0;          // T: status of the event row
};

// The text of the string; empty when a field does not fit its digits or the letter is unknown.
QString ComponiStringaComando(const StringaComando& c);
// The fields of a text; nothing for an unknown letter, a wrong length or a non-digit field.
std::optional<StringaComando> LeggiStringaComando(const QString& testo);
// The letter of the panel type's strings.
QChar LetteraComandoTipo(int tipoPeriferica);

// The same into the delayed buffer, due `ritardoMs` from now; -1: the delay of the command's
// pulse (8000 ms for 10 and 11, 5000 ms for 31 and 32, else due at the next delayed tick).
void NuovoComandoRitardatoInCoda(int key, int comando, int numero, bool registra, const QString& operatore,
                                 int origine, int ritardoMs = -1);

// Command timers: send the oldest command of the node's command buffer; the delayed twin sends
// the oldest entry that is due and keeps the rest in their order.
void PescaComando(int nodo);
void PescaComandoRitardato(int nodo);
// Send the consecutive exclusions ("C", command 6) at the head of the buffer; the first other
// string goes back to the end. Visits at most the strings present on entry.
void PescaEsclusione(int nodo);
void PescaEsclusioneRitardata(int nodo);

// Milliseconds until the earliest delayed entry of any line is due (0: one is due now); -1 when
// no delayed entry waits.
qint64 AttesaProssimoRitardato();

// ---- timed exclusions ------------------------------------------------------------------------
extern platform::CodaStringhe CodaEsclusioni; // "kkkzzz" + "1" + operator + origin, or "0"
platform::Timer& TimerEsclusioni();
void EseguiEsclusioniTemporizzate();

// Five-digit zone number d1..d5 of the Tarvesco family: line d1, slot d2, module d3 (+1 when d1
// and d2 are above 0); the number becomes d3d4d5, or d4d5 when d2 is above 0. Nothing for a
// number that does not fit five digits.
struct ZonaDivisa {
    int Linea = 0, Slot = 0, Modulo = 0, Punto = 0;
};
std::optional<ZonaDivisa> SplitNumeroZona(int numero);

// ---- what the queues call elsewhere ---------------------------------------------------------
// Defaults: the family senders of the panel communication and the exclusion window's selection.
// A sender answers what became of the command: the operator is told it went out only once it was
// handed to its line, and told on screen why when it was refused (PopupPeriferica.h).
class InviiComandi {
public:
    using Esito = panelcomm::EsitoInvio;
    virtual ~InviiComandi() = default;
    virtual Esito Centrale(int key, int comando, int numero, bool registra, const QString& operatore,
                           int origine);
    virtual Esito Tvc(int key, int comando, int zona, bool registra, const QString& operatore, int origine);
    virtual Esito Vds(int key, int comando, int numero, int primo, int secondo, bool registra,
                      const QString& operatore, int origine);
    virtual Esito Znt(int key, int comando, int numero, bool registra, const QString& operatore, int origine);
    virtual Esito Radio(int key, int comando, bool registra, const QString& operatore, int origine);
    virtual Esito Uscita(int key, int comando, int valore, int uscita, int stato, const QString& operatore,
                         int origine);
    // The zones selected in the exclusion window for `key`, in list order; their selection is
    // cleared. None while the window is not open.
    virtual QVector<int> PrendiZoneSelezionate(int key);
};
InviiComandi& inviiComandi();
void ImpostaInviiComandi(InviiComandi* s); // nullptr: the default

void ResetCodeComandi(); // tests: CodaEsclusioni empty, timer stopped

} // namespace events
