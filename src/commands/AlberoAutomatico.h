#pragma once
// The automation tree: every trigger of this station's actuator points in one search tree keyed
// by a 15-character text (event, panel, sector, element; an 8-character short key serves the
// undo of zone codes). An activation of an event runs the bound actions, its restore undoes the
// actions marked for undo unless another trigger of the same point is still active.
#include "panels/IndirizzoElemento.h"
#include "panels/RecordAutomatico.h"

#include <QString>
#include <QVector>

namespace commands {

enum TipoAzioneAutomatico {
    AzioneTape = 1,
    AzioneShell = 2,
    AzioneRelay = 3,
    AzioneUscita = 4,      // panel output
    AzioneTelecomando = 5, // remote command 1..5 of a panel
    AzioneTelecamera = 6,  // camera channel
};

struct NodoAutomatico {
    int TipoAzione = 0;
    int IdxDispositivo = 0; // position in its list (tape, shell, relay card, panel, camera server)
    int NumPunto = 0;       // command, relay, output, telecommand or channel number; 0 a shell command
    int IdxAutomatico = 0;  // the trigger in the point's list
    bool DisAuto = false;   // the point's undo flag at the last rebuild
    QString Chiave;
    int NodoMaggiore = -1;
    int NodoMinore = -1;
    int NodoUguale = -1;
};

extern QVector<NodoAutomatico> AlberoAutomatico; // 1-based, node 1 the root
extern int NumNodiAutomatico;

// The key of an event or trigger. codPeriferica 0 or -1: "000". A non-zone code ends in
// "0000000" whatever the flags; a zone code with `corta` stops after the sector.
QString GetChiaveAutomatico(int codice, int codPeriferica, int settore, const panels::IndirizzoElemento& a,
                            bool tutti, bool corta);

void InserisciNodoAutomatico(int tipoAzione, int idxAutomatico, int idxDispositivo, int numPunto,
                             const QString& chiave, bool disAuto);
// Skips deleted, out-of-range and non-automation codes; a zone trigger with undo for one element
// also gets a short-key node.
void InserisciTriggerAlbero(int tipoAzione, int idxAutomatico, int idxDispositivo, int numPunto,
                            const panels::RecordAutomatico& t, bool disAuto);
// Fills each trigger's panel index: -1 for any panel, else the first panel of this station with
// that code (unchanged when there is none).
void RisolviPerifericheAutomatico(panels::ListaAutomatici& lista, int numero);
// True when a trigger of the list (deleted ones skipped) is active on this station's panels.
bool IsAutomaticoAncoraAttivo(const panels::ListaAutomatici& lista, int numero);

// CaricaAlberoAutomatico (the rebuild): ServiziComandi.h.

// Looks the event up (exact, all elements, any panel, and on a restore of a zone code the short
// key) and runs or undoes the actions. A trigger reached by two keys acts once per call; an
// action that fails is logged and the others still run.
void AttivaAutomatico(int codice, int codPeriferica, int settore, const panels::IndirizzoElemento& a,
                      bool attiva);

// While alive: the undo of codes 12, 53 and 54 that a 13 or 16 on `key` asks for. Those codes are
// still set on that key (the alarm memory), yet they no longer hold a point on.
class FineAllarmeAutomatico {
public:
    explicit FineAllarmeAutomatico(int key);
    ~FineAllarmeAutomatico();
    FineAllarmeAutomatico(const FineAllarmeAutomatico&) = delete;
    FineAllarmeAutomatico& operator=(const FineAllarmeAutomatico&) = delete;

private:
    int precedente_;
};

// What the actions do; tests install their own.
class ServiziAlberoAutomatico {
public:
    virtual ~ServiziAlberoAutomatico() = default;
    virtual bool FinestraPrincipaleAttiva();
    virtual bool InvioComandoTape(int pos, int numero);
    virtual bool EseguiCmdShell(int pos);
    virtual bool AttivaRelay(int card, int relay);
    virtual bool DisattivaRelay(int card, int relay);
    // Output command (10/11 or 31/32) or telecommand (65/68) for the panel's sector-99 key.
    virtual void ComandoUscita(int key, int comando, int uscita);
    virtual void Telecomando(int key, int comando, int numTelecomando);
    // Camera channel of a camera server: open (and preset) or close; panel code from the key.
    virtual void Telecamera(int server, int canale, const panels::RecordAutomatico& t, int codPeriferica,
                            bool attiva);
};
void ImpostaServiziAlberoAutomatico(ServiziAlberoAutomatico* s); // nullptr: the default

void ResetAlberoAutomatico(); // tests: an empty tree, default services

} // namespace commands
