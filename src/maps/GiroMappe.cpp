/*
 * Keeps a rotating queue of maps with alarms and steps the open map window through it. An alarm
 * raises a map's NumAllarmi and queues its entry; a reset lowers the count and drops the entry at
 * zero. Reading an entry and writing it back moves it to the end, and both the tour and the
 * clean-up loops rest on that. The functions here that add or remove entries end in
 * AggiornaLedGiroMappe, which sets light, buttons and timer through the installed view.
 * GiroMappeAttivo records that the tour is wanted, even while the timer is stopped for a moment.
 */
#include "maps/GiroMappe.h"

#include "core/GlobaliCore.h"
#include "events/CodiciEvento.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "maps/ModelloMappe.h"
#include "maps/RicercaMappe.h"
#include "platform/CampiFissi.h"

namespace maps {

namespace {

VistaGiroMappe* vista = nullptr;
bool ledVisibile = false;

// The queued entries, oldest first, without taking them.
QStringList VociCoda() {
    QStringList voci;
    const core::BufferTesti& b = CodaGiroMappe;
    // Testa counts from 1 and Testi from 0: with 100 slots and Testa 99, k = 2 gives (98 + 2) %
    // 100 = slot 0. A zero Dimensione never reaches the modulo.
    for (int k = 0; k < b.Conta && b.Dimensione > 0; ++k)
        voci << b.Testi.value((b.Testa - 1 + k) % b.Dimensione);
    return voci;
}

bool Offribile() {
    return CodaGiroMappe.Conta >= 2 || (CodaGiroMappe.Conta == 1 && ledVisibile);
}

} // namespace

QString TestoVoceGiro(int indice) {
    const RecordMappa* m = Mappa(indice);
    if (!m) return {};
    QString voce;
    if (!platform::ScriviCampo(voce, m->IdWks, 3) || !platform::ScriviCampo(voce, m->IdMappa, 5)) return {};
    return voce;
}

int IndiceVoceGiro(const QString& voce) {
    const auto stazione = platform::LeggiCampo(voce, 0, 3);
    const auto id = platform::LeggiCampo(voce, 3, 5);
    if (voce.size() != 8 || !stazione || !id) return 0;
    for (int m = 1; m <= NumMappe; ++m)
        if (TabMappe[m].IdWks == *stazione && TabMappe[m].IdMappa == *id) return m;
    return 0;
}

void AccodaMappaAllarme(int indice) {
    RecordMappa* m = Mappa(indice);
    if (!m) return;
    ++m->NumAllarmi;
    // A map with alarms that is not queued (its entry was overwritten in a full queue) enters again.
    const QString voce = TestoVoceGiro(indice);
    if (voce.isEmpty() || VociCoda().contains(voce)) return;
    core::ScriviBufferTesti(CodaGiroMappe, voce);
    AggiornaLedGiroMappe();
}

void RipristinaAllarmeMappa(int s, const QString& codice) {
    const int indice = CercaMappaElemento(s, codice);
    RecordMappa* m = Mappa(indice);
    if (!m || m->NumAllarmi <= 0) return;
    if (--m->NumAllarmi > 0) return;
    const QString voce = TestoVoceGiro(indice);
    bool tolta = false;
    // Searches by rotation: from A B C D, removing C puts A and B back behind D and stops, leaving
    // D A B, so the tour goes on after the removed map. Without a match the full turn restores the
    // order.
    for (int n = CodaGiroMappe.Conta; n > 0; --n) {
        const QString v = core::LeggiBufferTesti(CodaGiroMappe);
        if (v == voce) {
            tolta = true;
            break;
        }
        core::ScriviBufferTesti(CodaGiroMappe, v);
    }
    if (tolta) AggiornaLedGiroMappe();
}

void AzzeraAllarmiMappePeriferica(int s) {
    // The length is taken before the loop, as entries are put back while it runs. One full turn
    // keeps the order of the survivors and drops entries whose map is not loaded.
    for (int n = CodaGiroMappe.Conta; n > 0; --n) {
        const QString v = core::LeggiBufferTesti(CodaGiroMappe);
        RecordMappa* m = Mappa(IndiceVoceGiro(v));
        if (!m) continue;
        if (MappaConPeriferica(IndiceVoceGiro(v), s)) m->NumAllarmi = 0;
        if (m->NumAllarmi > 0) core::ScriviBufferTesti(CodaGiroMappe, v);
    }
    AggiornaLedGiroMappe();
}

void PrelevaMappaGiro(RecordSelezione& selezione) {
    if (CodaGiroMappe.Conta <= 0) {
        selezione.IdxMappaGiro = 0;
        return;
    }
    const QString v = core::LeggiBufferTesti(CodaGiroMappe);
    core::ScriviBufferTesti(CodaGiroMappe, v);
    selezione.IdxMappaGiro = IndiceVoceGiro(v);
}

void RicontaGiroMappe() {
    for (int m = 1; m <= NumMappe; ++m)
        TabMappe[m].NumAllarmi = 0;
    // As the rows were counted when they came: the alarm codes shown on maps only.
    events::PerOgniRiga([](const events::RigaListaEventi& r) {
        if (!events::IsCodiceValido(r.Codice) || !events::CodiciEvento[r.Codice].EventoinRicezione) return;
        if (r.Codice > core::NumTipiEvento || core::FiltriEventi.AttivaEv[r.Codice] != 3) return;
        if (RecordMappa* m = Mappa(CercaMappaElemento(r.Key, r.CodiceElemento))) ++m->NumAllarmi;
    });
    QStringList tenute;
    for (int n = CodaGiroMappe.Conta; n > 0; --n) {
        const QString v = core::LeggiBufferTesti(CodaGiroMappe);
        const RecordMappa* m = Mappa(IndiceVoceGiro(v));
        if (m && m->NumAllarmi > 0 && !tenute.contains(v)) tenute << v;
    }
    for (int m = 1; m <= NumMappe; ++m)
        if (const QString v = TestoVoceGiro(m);
            TabMappe[m].NumAllarmi > 0 && !v.isEmpty() && !tenute.contains(v))
            tenute << v;
    for (const QString& v : tenute)
        core::ScriviBufferTesti(CodaGiroMappe, v);
    AggiornaLedGiroMappe();
}

void InstallaVistaGiroMappe(VistaGiroMappe* v) {
    vista = v;
    ledVisibile = false;
}

void AggiornaLedGiroMappe() {
    if (!vista) return;
    if (CodaGiroMappe.Conta <= 0) {
        NascondiLedGiroMappe();
    } else if (CodaGiroMappe.Conta == 1) {
        // With one entry the rotation changes nothing; it only finds the waiting map, and the
        // light goes out if that map is already open.
        PrelevaMappaGiro(SelezioneCorrente);
        if (SelezioneCorrente.IdxMappaGiro == IdxMappaAperta)
            NascondiLedGiroMappe();
        else
            MostraLedGiroMappe();
    } else {
        MostraLedGiroMappe();
    }
}

void MostraLedGiroMappe() {
    if (!vista) return;
    // Set before FermaGiroMappe, whose Offribile reads it: with one waiting map the start button
    // depends on this flag.
    ledVisibile = true;
    vista->MostraLed(true, CodaGiroMappe.Conta);
    // Stopping leaves GiroMappeAttivo set, so a running tour starts again here with a fresh
    // interval.
    FermaGiroMappe();
    if (GiroMappeAttivo && vista->Abilitata()) IniziaGiroMappe();
}

void NascondiLedGiroMappe() {
    if (!vista) return;
    ledVisibile = false;
    vista->MostraLed(false, CodaGiroMappe.Conta);
    FermaGiroMappe();
}

void IniziaGiroMappe() {
    if (!vista) return;
    vista->TimerGiro(IntervalloGiroMappe);
    GiroMappeAttivo = true;
    vista->BottoniGiro(false, Offribile());
}

void FermaGiroMappe() {
    if (!vista) return;
    vista->TimerGiro(0);
    vista->BottoniGiro(Offribile(), false);
}

void MostraNextMappa() {
    if (!vista) return;
    PrelevaMappaGiro(SelezioneCorrente);
    // The open map may be next in turn; since entries are unique, a second take gives another one.
    if (SelezioneCorrente.IdxMappaGiro == IdxMappaAperta && CodaGiroMappe.Conta > 1)
        PrelevaMappaGiro(SelezioneCorrente);
    const int prossima = SelezioneCorrente.IdxMappaGiro;
    if (prossima != IdxMappaAperta && IsIndiceMappa(prossima))
        vista->MostraMappa(prossima);
    else
        AggiornaLedGiroMappe();
}

void ClickAvvioGiroMappe() {
    IniziaGiroMappe();
}

void ClickArrestoGiroMappe() {
    FermaGiroMappe();
    GiroMappeAttivo = false;
}

void ClickLedGiroMappe() {
    FermaGiroMappe();
    // Cleared before the step, or a light refresh in MostraNextMappa could start the timer again.
    GiroMappeAttivo = false;
    MostraNextMappa();
}

void TimerGiroMappeTick() {
    if (CodaGiroMappe.Conta > 0 && GiroMappeAttivo) MostraNextMappa();
}

} // namespace maps
