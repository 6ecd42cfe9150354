#pragma once
// What the subsystems below the panel lines may use of them: the online panel table and its keys,
// element addressing, the line buffers and the serial line driver the link runtime starts, the
// command routing the command queues hand over to, the dispatch of decoded panel messages, and
// whether a replayed event is being raised (its row is not stored).
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/Indirizzi.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace panels {
struct RecordPeriferica;
}

namespace panelcomm {

// The line buffers the link runtime fills and drains (BufferLinea.h has the rest).
// Drains the node's BufferLinea one text at a time through the decoder of its kind; a nested
// call returns at once. The drain stops while an archive job or archive page runs (the texts
// wait in the buffer for the next drain) and when a decoder call takes no text out, so a kind
// without a decoder leaves its texts in place instead of spinning.
void ElaboraBufferLinea(int nodo);
// The communication-lost records (17-character N records, event 21) of a serial line the operator
// disabled or of a server link that was lost, decoded at once by the server-record decoder whatever
// the node's kind: neither an archive job or page nor a drain already running holds them. On a server
// link (MON, SLV) what the Server sent before and still waits in the buffer is decoded first, in
// order, so an older restore cannot undo the loss; a line's own texts stay for its decoder. `foglia`
// is the lost connection (0 for a serial line): a record acts only on a key it serves.
void DecodificaLinkPerso(int nodo, int foglia, const QStringList& record);
void AzzeraAttivitaLinea(int nodo); // clears AttivitaLinea
void SetAttivitaLinea(int nodo);    // sets AttivitaLinea, except on an RVX line whose port is closed

// The serial line driver the link runtime starts and stops (LineaSeriale.h has the rest).
// Opens the line's port with the line's port number and settings; false (logged with code 28)
// when it could not be opened. A line that is wanted but cannot be opened raises the
// no-answer event on its panels and is tried again every IntervalloRiapertura ms until it opens
// or is switched off.
bool ApriPortaSeriale(int nodo);
// Closes the port when open and drops DTR; the line is no longer tried again.
void ChiudiPortaSeriale(int nodo);

// The watch over the answers to a command (ContatoriRisposta.h has the rest).
struct ContatoreRisposta {
    int Comando = 0;                                // panel command code
    int RecordCentraleOnLine::*Contatore = nullptr; // re-sends left, in the key's run-time state
    int EventoRisposta = 0;                         // the event code whose activation ends the wait
    bool RinvioSoloSenzaRisposta = false;           // re-sent only while that event is not active
};
// The entry of an answering event code; nullptr when there is none.
const ContatoreRisposta* ContatoreDellEvento(int evento);
// The five counters of a key set to 0.
void AzzeraContatoriRisposta(RecordCentraleOnLine& c);
// After queueing command `comando` on the key: a watched command clears the key's five counters and
// sets its own to RinviiRisposta (true); any other command or a key not in use changes nothing (false).
bool SorvegliaRispostaComando(int key, int comando);

// What the decoders share (DecodificaComune.h has the rest).
// Field of 1-based positions da..a: beyond the end it is cut (possibly empty).
QString Campo(const QString& t, int da, int a);
// The text as a reader of `foglia` puts it into the node's buffer; a null text when the leaf does
// not fit its two digits.
QString EtichettaFoglia(int foglia, const QString& testo);
struct TestoRicevuto {
    bool Preso = false; // false: the buffer was empty
    int Foglia = 0;     // 0: no leaf named
    QString Testo;
};
// Takes the oldest text off the node's BufferLinea and splits off its leaf tag.
TestoRicevuto PrendiTestoLinea(int nodo);

// The command routing the command queues hand over to (InstradamentoComandi.h has the rest).
// What became of a command its sender was given: handed to its line (on the line's frame queue,
// to the family's driver, or taken by the link to the board or the Server), or why it was not.
// A refusal is also logged by the routine that refused it.
enum class EsitoInvio {
    Consegnato,
    CodaPiena,     // the line's frame queue has no room for all of the command's frames
    NonEntra,      // a value does not fit the command's frame or text
    CodiceAccesso, // the sector has no access code of four digits the panel takes
    SenzaLinea,    // no line of the panel's family reaches it, or its line has no driver
    LinkNonPronto, // the link to the board or the Server did not take the text
    Sconosciuto,   // the panel's line has no such command: nothing to send
};
EsitoInvio InviaComandoCentrale(int key, int comando, int numero, bool registra, const QString& operatore,
                                int origine);
EsitoInvio InviaComandoTVC(int key, int comando, int zona, bool registra, const QString& operatore,
                           int origine);
EsitoInvio InviaComandoVDS(int key, int comando, int numero, int primo, int secondo, bool registra,
                           const QString& operatore, int origine);
EsitoInvio InviaComandoZNT(int key, int comando, int numero, bool registra, const QString& operatore,
                           int origine);
EsitoInvio InviaComandoRadio(int key, int comando, bool registra, const QString& operatore, int origine);
EsitoInvio InviaComandoUscita(int key, int comando, int valore, int uscita, int stato,
                              const QString& operatore, int origine);
void RichiediValoreElemento(int key, const IndirizzoElemento& a); // 18, then the value is awaited
void IncludiElemento(int key, const IndirizzoElemento& a);        // 27 on module digit 2, else 17
void EscludiElemento(int key, const IndirizzoElemento& a);        // 26 on module digit 2, else 16
void ResetElemento(int key, const IndirizzoElemento& a); // 66 kind 1, 65 kind 2, 67 kind 4; value awaited
// The inclusion of every element of the key the reception window lists as excluded (10 or 51).
void IncludiElementiEsclusi(int key);
// Vendrasol: 56, 61, 62, 66 address an actuation; 53, 55, 60, 65, 68, 69, 70, 72 a zone.
bool IsComandoUscita(int comando);
bool IsComandoZona(int comando);

// The dispatch of decoded panel messages (Smistamento.h has the rest).
// `codiceElemento`, when given, is the element the sender named (a "Z" record): the event's
// address is that element, not the one derived from the zone number.
void SmistaEvento(const QString& oraData, int key, const QString& tipo, int codice, int zona,
                  const QString& codiceElemento = QString());
bool IsEventoZonaUguale(int key, int codice, int zona);
// Reads the panel again from its server's panel database and aligns its keys. The panel in
// memory is replaced only when the read found it; otherwise it and its keys stay as they are.
void RicaricaPeriferica(int nodo, int item, int key, int servId, int codPeriferica);

// Services of the event core and of other subsystems the dispatch uses. Defaults call the real
// routines where they exist; tests install a recording one.
struct RigaRicezione { // one row of the reception window's active-event list
    int Key = -1;
    int Codice = 0;
    QString CodiceElemento;
};

class ServiziSmistamento {
public:
    virtual ~ServiziSmistamento() = default;
    virtual void AttivaEventoZona(const QString& oraData, int key, int codice, int zona);
    virtual void AttivaEventoPeriferica(const QString& oraData, int key, int codice);
    virtual void RipristinaEventoZona(int key, int codice, int zona);
    virtual void RipristinaEventoPeriferica(int key, int codice);
    virtual void RegEventoRicevuto(const QString& oraData, int key, int codice, int zona);
    virtual void AggiungiVA(const QString& testo);                              // analog value list
    virtual void InviaValoreAnalogicoTerminali(int key, const QString& record); // "V" to Terminals
    virtual QVector<RigaRicezione> RigheRicezione(); // active entries, oldest first (not restored ones)
    // Reads one panel from the panel database of the link's server; false when not found or
    // the read failed.
    virtual bool LoadPeriferica(int nodo, int item, int servId, int codPeriferica,
                                panels::RecordPeriferica& periferica);
    virtual void AggiornaVisteRicarica(); // reception list and icons, map list, map and macro items
};
ServiziSmistamento& serviziSmistamento();
void ImpostaServiziSmistamento(ServiziSmistamento* s); // nullptr: the default

// The replay of recorded events (Simulazione.h has the rest).
bool EventoSimulatoInCorso(); // true only inside the raise of a replayed event

} // namespace panelcomm
