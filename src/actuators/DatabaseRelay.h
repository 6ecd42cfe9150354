#pragma once
// Relay.MDB: the relay cards (table "Dulvo"), their relays' settings ("Relays") and triggers
// ("Relay"); the start-up of the cards, the working copy of the settings window, the link tree
// text, and the cards another station delivers. Also what the station's device files share.
#include "actuators/SchedeRelay.h"
#include "actuators/ScritturaAttuatori.h"
#include "panels/RecordAutomatico.h"

namespace actuators {

// ---- what this station's device files share (Relay.MDB, VideoTape.MDB, CmdShell.mdb) ----------

// A station linked without a shared folder (a remote link: the data folder found for it is this
// station's own): its device file `nome` is not read there, as it could only be this station's own
// or none; true then, logged once per link and file with `perche` (what is not listed).
bool SenzaCartellaCondivisa(int idWks, int nodo, int foglia, const QString& nome, const QString& perche);
// This station's own device file `nome` of the program folder, copied into the data folder, where a
// station linked through a shared folder reads it (nothing when the two folders are one).
void PubblicaFileStazione(const QString& nome);
// The device file `nome` of station idWks: this station's own in `cartellaPropria`, a linked
// station's in the data folder found for it.
QString PercorsoFileStazione(int idWks, const QString& cartellaPropria, const QString& nome);
// The triggers of a device's points in table `tabella` of `file`, the point named by
// `colonnePunto`: an older table gets its Dati and PerTutteLeZone columns, and a failure is
// reported as "Error LoadAutomatico<tabella>" or "Error SaveAutomatico<tabella>".
panels::TabellaAutomatici TabellaTriggerDispositivo(const QString& file, const QString& tabella,
                                                    const QStringList& colonnePunto);
// The triggers of `sorgente` (their count and a copy of each) into `destinazione`.
template <class R> void CopiaAutomatici(R& destinazione, const R& sorgente) {
    destinazione.NumAutomatici = sorgente.NumAutomatici;
    panels::DimensionaLista(destinazione.Automatici, sorgente.Automatici.size());
    for (qsizetype i = 1; i < sorgente.Automatici.size(); ++i)
        panels::CopiaRecordAutomatico(destinazione.Automatici[i], sorgente.Automatici[i]);
}
// Rewrites `tabella` of this station's own device file `file` with `riga` of each device 1..quanti
// (`voce` gives it) that is this station's own (`propria`) and not deleted, then publishes the
// file `nome` to the linked stations.
template <class Voce, class Propria, class Riga>
void SalvaDispositiviPropri(const QString& file, const QString& nome, const QString& tabella,
                            const QString& testoErrore, int quanti, Voce&& voce, Propria&& propria,
                            Riga&& riga) {
    QVector<ValoriRiga> righe;
    for (int i = 1; i <= quanti; ++i) {
        const auto* v = voce(i);
        if (v->Cancellato || !propria(i)) continue;
        righe.append(riga(*v));
    }
    RiscriviTabella(file, {}, tabella, righe, testoErrore);
    PubblicaFileStazione(nome);
}

// ---- Relay.MDB ------------------------------------------------------------------------------------

bool SchedeRelayAssenti(int nodo, int foglia); // the station on that link has no Relay.MDB here
void AzzeraFileAssenti();                      // forgets which were logged (tests, reset)
QString GetPathRelayDB(int idWks);
void LoadRelays(int idWks, int card);
void LoadAutomaticoRelay(int card);
void SaveAutomaticoRelay(int card, int relay);
void SaveRelay(int card, int relay);
// Rewrites table "Dulvo" with this station's own cards: a card of another station is never
// written, so it cannot become own after a restart.
void ClearRelay(RecordRelay& r, int relay);
void ClearRelaysScheda(int card);
RecordRelay GetRelay(int card, int relay);
// Copies the settings and the triggers; the live fields (stato, contatore, lampeggio) of the
// target stay as they are, so a relay switched while its settings were open keeps its state.
void CopyRelay(RecordRelay& destinazione, const RecordRelay& sorgente);
void RegRelay(int card, int relay);
void AvvioSchedeRelay();
// Drops the cards of station idWks (delivered by a link), keeping the others in order.
void TogliSchedeRelayRemote(int idWks);

} // namespace actuators
