/*
 * Sounds one request at a time, ranked by slot number. GestisciSirena plays the slot's file or
 * falls back to the beep, and SlotSuonoCorrente keeps the rank that a later request must exceed.
 * The player reports the end of a file to FineSirena, which replays it or frees the slot.
 */
#include "events/Sirena.h"

#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "events/GlobaliEventi.h"
#include "platform/Dialogs.h"
#include "platform/Suoni.h"

namespace events {

int SlotSuonoCorrente = -1;

namespace {
bool ripeti_ = false;
const platform::LettoreSuoni* ascoltato_ = nullptr; // the player whose ends we hear

void Ascolta() {
    platform::LettoreSuoni& l = platform::lettoreSuoni();
    // The callback is set once per player object, and again when lettoreSuoni() returns a
    // different one.
    if (&l == ascoltato_) return;
    ascoltato_ = &l;
    l.ImpostaFine([](bool riuscito) { FineSirena(riuscito); });
}

QString FileDelloSlot(int slot) {
    return slot >= 1 && slot <= core::NumSuoni ? core::FileSuono[slot].trimmed() : QString();
}
} // namespace

bool SetSirena(const QString& file, int /*tipoSuono: every kind plays as a wave file*/, bool ripeti) {
    Ascolta();
    ripeti_ = ripeti;
    return platform::lettoreSuoni().Apri(file);
}

void PlaySirena() {
    Ascolta();
    platform::lettoreSuoni().Suona();
}

void StopSirena() {
    Ascolta();
    platform::lettoreSuoni().Ferma();
}

void AzzeraStatoSirena() {
    SlotSuonoCorrente = -1;
    SirenaAttiva = false;
}

void TacitaAllarme() {
    // The slot goes to -1 before the player stops, so an end reported during the stop finds
    // nothing to replay.
    AzzeraStatoSirena();
    StopSirena();
}

void GestisciSirena(int slot, int tipoSuono, bool ripeti) {
    const QString file = FileDelloSlot(slot);
    if (file.isEmpty()) slot = 0;
    // With slot 2 sounding, requests for 2 or 1 are ignored and 3 takes over; a second beep
    // request is ignored too, since 0 >= 0.
    if (SlotSuonoCorrente >= slot) return;
    if (slot > 0) {
        SirenaAttiva = false;
        if (SlotSuonoCorrente > 0) StopSirena();
        const int tipo = tipoSuono >= 1 && tipoSuono <= core::NumSuoni ? core::TipoSuono[tipoSuono] : 0;
        if (SetSirena(file, tipo, ripeti)) {
            PlaySirena();
        } else {
            // An alarm never goes silent because its file cannot be played: it beeps instead.
            core::LogErrore(0, QStringLiteral("GestisciSirena: cannot play %1").arg(file));
            slot = 0;
        }
    }
    if (slot == 0) {
        platform::dialoghi().Beep();
        SirenaAttiva = true;
    }
    SlotSuonoCorrente = slot;
}

void FineSirena(bool riuscito) {
    if (SlotSuonoCorrente <= 0) return; // silenced meanwhile, or the beep
    // A failed playback frees the slot even with the repeat flag set, so a bad file is not retried
    // endlessly.
    if (riuscito && ripeti_)
        PlaySirena();
    else
        AzzeraStatoSirena();
}

void ResetSirena() {
    SlotSuonoCorrente = -1;
    ripeti_ = false;
    ascoltato_ = nullptr;
}

} // namespace events
