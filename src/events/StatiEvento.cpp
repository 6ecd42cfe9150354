/*
 * Keeps the event states of the online keys and turns their changes into queued records, icons,
 * reception-list entries and group states. Changes arrive at three levels: panel, sector and zone.
 * A zone activation sets the code's flag itself, while the reset of its last active element goes
 * on to the panel-level reset. Activating a code also resets the codes opposed to it, and the
 * first or last active member of a group switches the group code. These routines call one another
 * recursively, so they rely on flags being set or cleared before the calls that may lead back. The
 * flags live in the online table, the active elements in a map here.
 */
#include "events/StatiEvento.h"

#include "core/Utilita.h"
#include "events/CodiciEvento.h"
#include "events/ElaborazioneEventi.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "links/TipiLink.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/TipiPeriferica.h"

#include <QHash>
#include <QSet>

#include <initializer_list>

namespace events {

namespace {

using panelcomm::RecordCentraleOnLine;

// The elements on which a zone code is active, per key and code. The reception list cannot
// tell this for codes it does not list, and a panel-level state must outlive the restore of one
// zone while others are still active.
QHash<quint64, QSet<int>> elementiAttivi;

// The key fills the high 32 bits and the code the low 32, so two pairs cannot collide. The
// unsigned casts keep a negative value from spreading its sign over the other half.
quint64 KeyCodice(int key, int codice) {
    return (quint64(quint32(key)) << 32) | quint32(codice);
}

// Grows the flag list on demand to hold at least MaxCodEvento + 1 entries, so a write to a new
// key's entry stays in range. Use the reference at once: a later resize can invalidate it.
bool& Stato(RecordCentraleOnLine& c, int codice) {
    if (c.StatoEvento.size() <= codice) c.StatoEvento.resize(qMax(MaxCodEvento, codice) + 1);
    return c.StatoEvento[codice];
}

// Reads without growing: a code beyond the list counts as inactive.
bool Attivo(const RecordCentraleOnLine& c, int codice) {
    return codice >= 0 && codice < c.StatoEvento.size() && c.StatoEvento[codice];
}

// The key of an operation: a live entry, else reported and refused.
RecordCentraleOnLine* KeyAccettata(int key, const char* routine) {
    RecordCentraleOnLine* c = KeyOnLine(key);
    if (!c)
        core::LogErrore(
            0, QStringLiteral("%1: key %2 is not in the online table").arg(QLatin1String(routine)).arg(key));
    return c;
}

// The lists may name codes that are not set, since RipristinaEventoPeriferica returns early for an
// inactive one and queues nothing.
void Ripristina(int key, std::initializer_list<int> codici) {
    for (int c : codici)
        RipristinaEventoPeriferica(key, c);
}

bool IsLineaRvx(const RecordCentraleOnLine& c) {
    return c.TipoLinea == links::TipoLink::RVX;
}

int Tipo(int key) {
    return TipoPerifericaKey(key);
}

// The group code of `codice` when it names one in range.
int Gruppo(int codice) {
    // The code's own entry is read unchecked, so `codice` must already be valid. The result 0 can
    // stand for "no group" because valid codes start at 1.
    const int g = CodiciEvento[codice].EventodiGruppo;
    return IsCodiceValido(g) ? g : 0;
}

// Looks for an active member besides `escluso`; passing 0 leaves no member out. The group code
// itself is skipped, so a group that names itself as its group does not keep itself active.
bool AltroMembroAttivo(const RecordCentraleOnLine& c, int gruppo, int escluso) {
    for (int k = 1; k <= MaxCodEvento; ++k)
        if (k != escluso && k != gruppo && CodiciEvento[k].EventodiGruppo == gruppo && Attivo(c, k))
            return true;
    return false;
}

void RipristinaMembriGruppo(int key, int gruppo) {
    if (!IsCodiceValido(gruppo) || !CodiciEvento[gruppo].GruppodiEventi) return;
    for (int k = 1; k <= MaxCodEvento; ++k) {
        if (k == gruppo || CodiciEvento[k].EventodiGruppo != gruppo) continue;
        // these follow the panel's status bits and are reset only by their own rules
        if (k == 9 || k == 18 || k == 19 || k == 22 || k == 23 || k == 28) continue;
        RipristinaEventoPeriferica(key, k);
    }
}

// Codes that an activation on the key ends.
void RipristinaEventiOpposti(int key, int codice) {
    RecordCentraleOnLine* c = KeyOnLine(key);
    if (!c) return;
    // The answer to a watched command ends its re-sends.
    if (const panelcomm::ContatoreRisposta* r = panelcomm::ContatoreDellEvento(codice)) c->*r->Contatore = 0;
    const int tipo = Tipo(key);
    switch (codice) {
    case 1:
        Ripristina(key, {2, 115, 11, 55, 56, 111, 3, 58, 57});
        break;
    case 2:
        Ripristina(key, {1});
        if (IsLineaRvx(*c)) Ripristina(key, {113, 111});
        break;
    // Codes 4, 5, 6 and 7 replace one another: activating 5 while 7 is active resets 7.
    case 4:
        Ripristina(key, {5, 7, 6});
        break;
    case 5:
        Ripristina(key, {4, 7, 6});
        break;
    case 6:
        Ripristina(key, {5, 7, 4});
        break;
    case 7:
        Ripristina(key, {5, 4, 6});
        break;
    case 13:
    case 16:
        // Ends the mark that AttivaEventoZona sets for codes with AttesaTacitazione and that
        // HaSegnalazioniAttive reads.
        c->EventoZonaAttivo = false;
        break;
    case 17:
        if (!Attivo(*c, 42)) AddPerifericaSeIcona(6, key);
        if (tipo != 11) Ripristina(key, {1, 21, 3, 58, 57, 2, 115, 20, 18, 9, 113, 111, 10, 8});
        break;
    case 20:
        Ripristina(key, {115});
        break;
    // What 39 ends depends on the panel type: types 11 and 12 have lists of their own, and among
    // the others code 10 is left active on Tarvesco panels.
    case 39:
        if (tipo == 11)
            Ripristina(key, {111, 113, 114, 116, 18, 9});
        else if (tipo == 12)
            Ripristina(key, {9, 22, 123, 124, 18, 125, 12});
        else {
            Ripristina(key, {13, 16, 12, 11, 40, 18, 14, 9});
            if (!panels::IsTarvesco(tipo)) Ripristina(key, {10});
        }
        break;
    case 115:
        Ripristina(key, {1, 3, 57, 20, 58});
        break;
    default:
        // On type 12 an activation without a case of its own ends 39. Code 39 has its own case
        // above, so it does not reset itself here.
        if (tipo == 12 && Attivo(*c, 39)) Ripristina(key, {39});
        break;
    }
}

// What a reset of the code does before its state changes.
void RipristinaEventiCollegati(int key, int codice) {
    RecordCentraleOnLine* c = KeyOnLine(key);
    if (!c) return;
    switch (codice) {
    case 14:
        Ripristina(key, {13, 16});
        break;
    // Members go first, because RipristinaEventoPeriferica refuses to clear a group that still has
    // an active member.
    case 111:
        RipristinaMembriGruppo(key, 111);
        Ripristina(key, {13, 16});
        break;
    case 112:
    case 113:
    case 114:
    case 115:
    case 116:
    case 117:
    case 118:
        RipristinaMembriGruppo(key, codice);
        break;
    case 9:
        // IncContatoreEvento counts up from here again; the cases for 17, 18 and 10 restart their
        // counters in the same way.
        c->Conta9 = 0;
        break;
    case 17:
        c->Conta17 = 0;
        break;
    case 18:
        c->Conta18 = 0;
        break;
    case 10:
        c->Attesa35 = false;
        c->Conta10 = 0;
        break;
    default:
        break;
    }
}

// The sector keys of the key's panel, 1..the sectors of its type, that exist.
template <class F> void PerOgniSettore(int key, F&& f) {
    const RecordCentraleOnLine* c = KeyOnLine(key);
    const panels::RecordPeriferica* p = PerifericaKey(key);
    if (!c || !p || !panels::HaSettori(p->tipo)) return;
    const int idx = c->IdxPeriferica;
    for (int s = 1; s <= panels::NumSettoriTipo(p->tipo); ++s) {
        // Sectors without an online key give no positive key and are skipped.
        const int k = panelcomm::GetKeySettore(idx, s);
        if (k > 0) f(k);
    }
}

void AttivaEventoTuttiSettori(const QString& oraData, int key, int codice) {
    PerOgniSettore(key, [&](int k) { AttivaEventoSettore(oraData, k, codice); });
}

void RipristinaEventoTuttiSettori(int key, int codice) {
    PerOgniSettore(key, [&](int k) { RipristinaEventoSettore(k, codice); });
}

// Index 1..5 of an element flag.
void ImpostaFlag(std::array<bool, panelcomm::MaxIngressiKey + 1>& flag, int indice, bool valore) {
    // Other indices are dropped, so callers can pass a computed one unchecked: zona 146 with code
    // 28 gives 6 and changes nothing.
    if (indice >= 1 && indice <= panelcomm::MaxIngressiKey) flag[indice] = valore;
}

// An activation on one zone ends the opposed codes on that same zone: code 10 on zone 4 resets 50,
// 3 and 57 there and leaves zone 5 alone. The opposite direction goes through the reset routine,
// which activates nothing, so 10 and 50 cannot call each other endlessly.
void AggiornaFlagZonaInAttivazione(int key, int codice, int zona) {
    switch (codice) {
    case 52:
        RipristinaEventoZona(key, 51, zona);
        break;
    case 50:
        RipristinaEventoZona(key, 10, zona);
        break;
    case 10:
        RipristinaEventoZona(key, 50, zona);
        RipristinaEventoZona(key, 3, zona);
        RipristinaEventoZona(key, 57, zona);
        break;
    default:
        break;
    }
    RecordCentraleOnLine* c = KeyOnLine(key);
    if (!c) return;
    // For codes 28 and 27 zones 141..145 map to flags 1..5, so zona 143 sets flag 3; code 24 below
    // uses the zone number as the index directly.
    if (codice == 28) ImpostaFlag(c->StatoEvento28, zona - 140, true);
    if (codice == 27) ImpostaFlag(c->StatoEvento27, zona - 140, true);
    if (codice == 24 && IsLineaRvx(*c)) ImpostaFlag(c->StatoEvento24, zona, true);
}

void AggiornaFlagZonaInRipristino(int key, int codice, int zona) {
    RecordCentraleOnLine* c = KeyOnLine(key);
    if (!c) return;
    if (codice == 28) ImpostaFlag(c->StatoEvento28, zona - 140, false);
    if (codice == 27) ImpostaFlag(c->StatoEvento27, zona - 140, false);
    if (codice == 24 && IsLineaRvx(*c)) ImpostaFlag(c->StatoEvento24, zona, false);
}

// Activation and reset both build the address here, so a reset looks for the same element code
// that the activation put in the list.
panels::IndirizzoElemento IndirizzoZona(int key, int codice, int zona) {
    panels::IndirizzoElemento a;
    panelcomm::IndirizzoElementoDaEvento(a, Tipo(key), codice, zona);
    return a;
}

} // namespace

panelcomm::RecordCentraleOnLine* KeyOnLine(int key) {
    return panelcomm::IsKeyValida(key) ? &panelcomm::ListaCentraliOnLine[key] : nullptr;
}

panels::RecordPeriferica* PerifericaKey(int key) {
    const RecordCentraleOnLine* c = KeyOnLine(key);
    if (!c) return nullptr;
    const int i = c->IdxPeriferica;
    // The index must be at least 1 and lie within both the panel count and the list's real size;
    // otherwise the key counts as having no panel.
    return i >= 1 && i <= panels::NumPeriferiche && i < panels::ListaPeriferiche.size()
               ? &panels::ListaPeriferiche[i]
               : nullptr;
}

bool IsEventoAttivo(int key, int codice) {
    const RecordCentraleOnLine* c = KeyOnLine(key);
    return c && Attivo(*c, codice);
}

void AttivaEventoPeriferica(const QString& oraData, int key, int codice) {
    if (!IsCodiceValido(codice)) return;
    RecordCentraleOnLine* c = KeyAccettata(key, "AttivaEventoPeriferica");
    // A code already active ends the call, so a repeated activation queues no second record.
    if (!c || Attivo(*c, codice)) return;
    // Set before the sectors, opposites and group are handled: a call that leads back to this code
    // on this key finds it active and returns.
    Stato(*c, codice) = true;
    const RecordCodEvento& e = CodiciEvento[codice];
    if (e.EventoTuttiSettori) AttivaEventoTuttiSettori(oraData, key, codice);
    // The opposites are reset before this code's own record is queued: activating 1 while 2 is
    // active queues the "R" of 2 first, then the "N" of 1.
    RipristinaEventiOpposti(key, codice);
    if (e.IconaRicezione >= 0) AddPerifericaSeIcona(e.IconaRicezione, key);
    NuovoEventoInCoda(oraData, QStringLiteral("N"), key, codice, 0, 0);
    if (const int g = Gruppo(codice); g && !IsEventoAttivo(key, g)) AttivaEventoPeriferica(oraData, key, g);
}

void RipristinaEventoPeriferica(int key, int codice) {
    if (!IsCodiceValido(codice)) return;
    RecordCentraleOnLine* c = KeyAccettata(key, "RipristinaEventoPeriferica");
    if (!c || !Attivo(*c, codice)) return;
    RipristinaEventiCollegati(key, codice);
    // The dependent resets may have come back here through a group and reset it already.
    if (!IsEventoAttivo(key, codice)) return;
    const RecordCodEvento& e = CodiciEvento[codice];
    // A group stays active while any member is. RipristinaMembriGruppo leaves out codes such as 9,
    // so if 9 belongs to the group and is active, the group's reset ends here.
    if (e.GruppodiEventi && AltroMembroAttivo(*KeyOnLine(key), codice, 0)) return;
    Stato(*KeyOnLine(key), codice) = false;
    elementiAttivi.remove(KeyCodice(key, codice));
    NuovoEventoInCoda(QString(), QStringLiteral("R"), key, codice, 0, 0);
    if (e.EventoTuttiSettori) RipristinaEventoTuttiSettori(key, codice);
    if (e.IconaRicezione >= 0) RemPerifericaSeIcona(e.IconaRicezione, key);
    // This code's flag is already false, so the group goes once no other member is active. The key
    // is looked up again because the calls above may have changed the table.
    if (const int g = Gruppo(codice); g && KeyOnLine(key) && !AltroMembroAttivo(*KeyOnLine(key), g, codice))
        RipristinaEventoPeriferica(key, g);
}

// The sector level sets the flag, ends the opposites and raises the group, but queues no record
// for the code itself; the group, handled by the panel-level routine, does get one.
void AttivaEventoSettore(const QString& oraData, int key, int codice) {
    if (!IsCodiceValido(codice)) return;
    RecordCentraleOnLine* c = KeyAccettata(key, "AttivaEventoSettore");
    if (!c || Attivo(*c, codice)) return;
    Stato(*c, codice) = true;
    RipristinaEventiOpposti(key, codice);
    if (const int g = Gruppo(codice); g && !IsEventoAttivo(key, g)) AttivaEventoPeriferica(oraData, key, g);
}

void RipristinaEventoSettore(int key, int codice) {
    if (!IsCodiceValido(codice)) return;
    RecordCentraleOnLine* c = KeyAccettata(key, "RipristinaEventoSettore");
    if (!c || !Attivo(*c, codice)) return;
    Stato(*c, codice) = false;
    elementiAttivi.remove(KeyCodice(key, codice));
    // The flag is cleared before the linked resets here, so a group reset that leads back to this
    // code finds it inactive.
    RipristinaEventiCollegati(key, codice);
    const RecordCodEvento& e = CodiciEvento[codice];
    if (e.IconaRicezione >= 0) RemPerifericaSeIcona(e.IconaRicezione, key);
    if (const int g = Gruppo(codice); g && KeyOnLine(key) && !AltroMembroAttivo(*KeyOnLine(key), g, codice))
        RipristinaEventoPeriferica(key, g);
}

void AttivaEventoZona(const QString& oraData, int key, int codice, int zona) {
    if (!IsCodiceValido(codice)) return;
    RecordCentraleOnLine* c = KeyAccettata(key, "AttivaEventoZona");
    if (!c) return;
    const RecordCodEvento& e = CodiciEvento[codice];
    // Icon and waiting mark belong to the code's first active element. Further zones skip this
    // block but, unlike a repeated panel activation, still go on to their own record below.
    if (!Attivo(*c, codice)) {
        // a new activation: elements remembered from before (a reset key) no longer count
        elementiAttivi.remove(KeyCodice(key, codice));
        if (e.IconaRicezione >= 0) AddPerifericaSeIcona(e.IconaRicezione, key);
        if (e.AttesaTacitazione) c->EventoZonaAttivo = true;
    }
    Stato(*c, codice) = true;
    elementiAttivi[KeyCodice(key, codice)].insert(zona);
    AggiornaFlagZonaInAttivazione(key, codice, zona);
    const panels::IndirizzoElemento a = IndirizzoZona(key, codice, zona);
    // "U" marks an element already in the reception list, "N" one that is not. For a code with
    // EventoinRicezione, zone 5 first gives "N" and an entry; a repeat while it is still listed
    // gives "U".
    if (IsEventoInLista(key, codice, a.Codice, true)) {
        NuovoEventoInCoda(oraData, QStringLiteral("U"), key, codice, 0, a);
    } else {
        if (e.EventoinRicezione) AddEventoInLista(oraData, key, codice, a);
        NuovoEventoInCoda(oraData, QStringLiteral("N"), key, codice, 0, a);
    }
    if (const int g = Gruppo(codice); g && !IsEventoAttivo(key, g)) AttivaEventoPeriferica(oraData, key, g);
}

void RipristinaEventoZona(int key, int codice, int zona) {
    if (!IsCodiceValido(codice)) return;
    if (!KeyAccettata(key, "RipristinaEventoZona")) return;
    const panels::IndirizzoElemento a = IndirizzoZona(key, codice, zona);
    // Queued without testing whether the code is active. When this was the last element of an
    // active code, the panel-level reset below queues a second "R" that names no element.
    NuovoEventoInCoda(QString(), QStringLiteral("R"), key, codice, 0, a);
    AggiornaFlagZonaInRipristino(key, codice, zona);
    if (CodiciEvento[codice].EventoinRicezione) RemEventoZonaDaLista(key, codice, a.Codice, 0);
    // With zones 3 and 7 active, the reset of 3 leaves 7 in the set and the code stays active; the
    // reset of 7 empties it. The list is asked as well, since it may hold another element that the
    // set does not know.
    bool altri = false;
    if (auto it = elementiAttivi.find(KeyCodice(key, codice)); it != elementiAttivi.end()) {
        it->remove(zona);
        altri = !it->isEmpty();
    }
    if (!altri && !IsEventoInLista(key, codice, a.Codice, false)) RipristinaEventoPeriferica(key, codice);
}

void IncContatoreEvento(int key, int codice) {
    RecordCentraleOnLine* c = KeyOnLine(key);
    if (!c) return;
    switch (codice) {
    case 18:
        ++c->Conta18;
        break;
    case 9:
        ++c->Conta9;
        break;
    case 3:
        ++c->Conta3;
        break;
    case 17:
        ++c->Conta17;
        break;
    default:
        break;
    }
}

void IncContatorePeriferica(int key, int codice) {
    const panels::RecordPeriferica* p = PerifericaKey(key);
    if (!p) return;
    // On a panel with sectors the count goes to the existing sector keys rather than to `key` as
    // such; a panel without sectors counts on the key itself.
    if (!panels::HaSettori(p->tipo))
        IncContatoreEvento(key, codice);
    else
        PerOgniSettore(key, [&](int k) { IncContatoreEvento(k, codice); });
}

bool HaSegnalazioniAttive(int key) {
    const RecordCentraleOnLine* c = KeyOnLine(key);
    if (!c) return false;
    // One positive counter is enough, as is code 13 or a zone event still marked in
    // EventoZonaAttivo.
    return c->Conta5 > 0 || c->Conta7 > 0 || c->Conta6 > 0 || c->Conta4 > 0 || c->Conta20 > 0 ||
           Attivo(*c, 13) || c->EventoZonaAttivo;
}

void AzzeraComandiPendenti(int key) {
    RecordCentraleOnLine* c = KeyOnLine(key);
    if (!c) return;
    panelcomm::AzzeraContatoriRisposta(*c);
}

int GetFlagZona(int ingresso, int key) {
    const panels::RecordPeriferica* p = PerifericaKey(key);
    if (!p || ingresso < 1 || ingresso > panels::MaxAusiliari) return 0;
    const panels::RecordAusiliare& a = p->Ausiliare[ingresso];
    // 0 covers a missing panel, an input out of range and a disabled input alike, so callers
    // cannot tell them apart.
    return a.Abilitato ? a.Numero : 0;
}

void ResetStatiEvento() {
    // Forgets the remembered elements only; the flags in the online table stay as they are.
    elementiAttivi.clear();
}

} // namespace events
