/*
 * Keeps the relay cards, switches their outputs through the driver, times and blinks relays, and
 * exchanges commands and states with linked stations. ComandaRelay sends a switch to the driver
 * for an own card, or as a text over the link for another station's. A card must be selected
 * before it is read or written, and IndirizzoSchedaSelezionata remembers the current one to spare
 * repeated selections. State changes on own cards go out to the admitted stations. InitDulvo has
 * to run before timing, blinking and polling work, since it creates the timers.
 */
#include "actuators/SchedeRelay.h"

#include "actuators/DatabaseRelay.h"
#include "actuators/GlobaliAttuatori.h"
#include "core/Utilita.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "links/TipiLink.h"
#include "platform/CampiFissi.h"
#include "platform/ErrorLog.h"
#include "platform/PrimoErrore.h"
#include "platform/Timer.h"
#include "platform/relay/DriverRelay.h"

#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace actuators {

QVector<RecordSchedaRelay> ListaSchedeRelay{RecordSchedaRelay{}};
// ChiaveScheda's key of the card the driver last selected, empty when that is unknown. One value
// serves all card types, so moving between two cards selects again at each move.
QString IndirizzoSchedaSelezionata;

namespace {

struct TimerScheda {
    std::unique_ptr<platform::Timer> Dulvo, Blink, Input;
};
// Indexed by card position with entry 0 unused, but lengthened only in InitDulvo, so it can be
// shorter than the card list; Timers gives null for a card beyond its end.
std::vector<TimerScheda> timerSchede(1);

platform::DriverRelay& Driver() {
    return platform::driverRelay();
}

// What selects and initialises a card in its driver: its type, its card index and its address.
// Two cards that share an address text (or a card index) are still told apart.
QString ChiaveScheda(const RecordSchedaRelay& s, const QString& indirizzo) {
    // Type 1, index 2 and address "0x300" give "1|2|0x300". The address is compared as text, so
    // "768" and "0x300" are different keys although their value is the same; the cost is one more
    // driver call.
    return QStringLiteral("%1|%2|%3").arg(s.Tipo).arg(s.Card_Index).arg(indirizzo.trimmed());
}

// The address's numeric value: decimal, or hexadecimal after "&H" or "0x"; 0 when it has none.
int ValoreIndirizzo(const QString& testo) {
    const QString t = testo.trimmed();
    int base = 10;
    qsizetype da = 0;
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) ||
        t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        da = 2;
    }
    qsizetype a = da;
    const auto cifra = [base](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
               (base == 16 && QStringLiteral("abcdefABCDEF").contains(c));
    };
    // Only the leading digits are converted, because toInt refuses trailing text: "0x300 A" stops
    // at the space and gives 768. A value too large for an int gives 0.
    while (a < t.size() && cifra(t.at(a)))
        ++a;
    bool ok = false;
    const int v = t.mid(da, a - da).toInt(&ok, base);
    return ok ? v : 0;
}

int Scrivi(int tipo, int porta, int byte) {
    switch (tipo) {
    case 1:
        return Driver().W_7124_DO(porta, byte);
    case 2:
        return Driver().W_48DIO_DO(porta, byte);
    case 3:
        return Driver().W_7122_DO(porta, byte);
    default:
        return 0;
    }
}

int NumChip(int tipo) {
    return NumRelayTipo(tipo) / 24;
}

TimerScheda* Timers(int card) {
    return card >= 1 && size_t(card) < timerSchede.size() ? &timerSchede[size_t(card)] : nullptr;
}

void Avvia(platform::Timer* t) {
    // Interval 0 means stopped. A running timer is left as it is because the card's relays share
    // it, and one more relay must not disturb the ticks of the others.
    if (t && t->Interval() == 0) t->SetInterval(1000);
}

void Ferma(platform::Timer* t) {
    if (t) t->SetInterval(0);
}

// A card's driver call failed (not reached) or read or wrote its outputs (reached); the relay node's
// icon follows every change.
void SegnaScheda(int card, bool raggiunta) {
    RecordSchedaRelay* s = SchedaRelay(card);
    if (!s || !IsSchedaLocale(card) || s->NonRaggiungibile == !raggiunta) return;
    s->NonRaggiungibile = !raggiunta;
    for (int nodo = 1; nodo <= links::NumNodiLinks; ++nodo)
        if (links::TipoNodo(nodo) == links::TipoLink::REL) links::UpdateImgRicevitore(nodo);
}

// The result of a call that read or wrote the card.
int Io(int card, int r) {
    SegnaScheda(card, r == 0);
    return r;
}

// The result of a selection or an initialisation: a failure says the card is not reached, a
// success says nothing (a driver may select without speaking to the card).
int Avvio(int card, int r) {
    if (r != 0) SegnaScheda(card, false);
    return r;
}

void Log(const QString& riga) {
    platform::ErrorLog::Write(0, 0, 0, riga);
}

// Every admitted Terminal connection and the admitted master link.
template <class F> void PerOgniStazioneAmmessa(F&& f) {
    const auto ammesso = [](int nodo, int foglia) {
        return links::GetConnessoLink(nodo, foglia) != 0 &&
               links::GetAccessoConsentitoLink(nodo, foglia) != 0;
    };
    for (int nodo = 1; nodo <= links::NumNodiLinks; ++nodo) {
        const links::TipoLink tipo = links::TipoNodo(nodo);
        if (tipo == links::TipoLink::TER) {
            const auto terminali = links::ConnessioniDelTipo(links::Links, tipo);
            for (int foglia = 1; foglia <= terminali.Conta(); ++foglia)
                if (terminali.Voce(foglia) && ammesso(nodo, foglia)) f(nodo, foglia);
        } else if (tipo == links::TipoLink::TLV) {
            if (ammesso(nodo, 1)) f(nodo, 1);
        }
    }
}

} // namespace

int NumRelayTipo(int tipo) {
    switch (tipo) {
    case 1:
        return 24;
    case 2:
        return 48;
    case 3:
        return 144;
    default:
        return 0;
    }
}

QString ModelloScheda(int tipo) {
    switch (tipo) {
    case 1:
        return QStringLiteral("KV-2401");
    case 2:
        return QStringLiteral("KV-4801");
    case 3:
        return QStringLiteral("KV-1441");
    default:
        return {};
    }
}

// Returns null outside 1..NumSchedeRelay and a valid entry otherwise. The pointer goes into the
// list's own storage, so a later call that lengthens the list can invalidate it: fetch it again
// after reaching for a higher card.
RecordSchedaRelay* SchedaRelay(int card) {
    if (card < 1 || card > NumSchedeRelay) return nullptr;
    while (ListaSchedeRelay.size() <= card) {
        // A card the link tree has just added: this station's, of no type yet.
        RecordSchedaRelay s;
        // With this station's number and no link the new entry passes IsSchedaLocale, while its
        // type 0 and its lack of relays make the driver operations return without a call.
        s.IdWks = links::WksLocale.IdWKS;
        ListaSchedeRelay.append(s);
    }
    return &ListaSchedeRelay[card];
}

RecordRelay* RelayDi(int card, int relay) {
    RecordSchedaRelay* s = SchedaRelay(card);
    if (!s || relay < 1 || relay > s->NumRelayScheda || relay >= s->Relays.size()) return nullptr;
    return &s->Relays[relay];
}

// Both tests are needed: the station number must match and the card must not have come over a
// link.
bool IsSchedaLocale(int card) {
    const RecordSchedaRelay* s = SchedaRelay(card);
    return s && s->IdWks == links::WksLocale.IdWKS && s->NodoLink == 0;
}

// ---- addressing ------------------------------------------------------------------------------

int GetChipRelay(int relay) {
    // Chips count from 0 and hold 24 relays: relay 30 gives (30 - 1) / 24 = 1, while relay 24 is
    // still on chip 0.
    return (relay - 1) / 24;
}

namespace {
// The position is 1..24: relay 30 gives 6, and relay 48, whose remainder is 0, gives 24.
int PosizioneNelChip(int relay) {
    const int r = relay % 24;
    return r == 0 ? 24 : r;
}
} // namespace

int GetPortaRelay(int relay) {
    return (PosizioneNelChip(relay) - 1) / 8;
}

// The bit is 0..7, ready to be a shift count. Relay 30 is chip 1, port 0, bit 5; relay 48 is chip
// 1, port 2, bit 7.
int GetBitRelay(int relay) {
    return (PosizioneNelChip(relay) - 1) % 8;
}

// Reverses the three functions above, except that bit runs 1..8 here: chip 1, port 0, bit 6 gives
// 24 + 0 + 6 = 30. A result of GetBitRelay needs 1 added first.
int GetNumRelay(int chip, int porta, int bit) {
    return chip * 24 + porta * 8 + bit;
}

int IdPorta(int chip, int porta) {
    return chip * 256 + porta;
}

// Builds the port's byte from the stored states, not from the card. Relays 1 and 3 on give 1 + 4 =
// 5; a relay the card does not have counts as off.
int GetByteRelay(int card, int chip, int porta) {
    int byte = 0;
    for (int k = 1; k <= 8; ++k)
        if (const RecordRelay* r = RelayDi(card, GetNumRelay(chip, porta, k)); r && r->stato)
            byte += 1 << (k - 1);
    return byte;
}

// Takes a port's byte as the new truth for its eight relays and tells the linked stations about
// those that changed. An unchanged byte sends nothing, which keeps the polling quiet.
void AggiornaStatiRelay(int card, int chip, int porta, int byte) {
    for (int k = 1; k <= 8; ++k) {
        const int n = GetNumRelay(chip, porta, k);
        RecordRelay* r = RelayDi(card, n);
        if (!r) continue;
        const bool acceso = (byte & (1 << (k - 1))) != 0;
        if (acceso == r->stato) continue;
        // Stored before sending, because the message is composed from the stored state.
        r->stato = acceso;
        InviaStatoSchedaReleTerminali(card, n);
    }
}

// ---- driver operations -------------------------------------------------------------------------

int SelezionaSchedaRelay(int card, const QString& indirizzo) {
    const RecordSchedaRelay* s = SchedaRelay(card);
    if (!s) return 0;
    const QString chiave = ChiaveScheda(*s, indirizzo);
    if (chiave == IndirizzoSchedaSelezionata) return 0;
    int r = 0;
    switch (s->Tipo) {
    case 1:
        r = Driver().W_7124_Set_Card(s->Card_Index);
        break;
    case 2:
        r = Driver().W_48DIO_Initial(0, ValoreIndirizzo(indirizzo), s->Irq);
        break;
    case 3:
        r = Driver().W_7122_Initial(0, ValoreIndirizzo(indirizzo), s->Irq);
        break;
    default:
        return 0;
    }
    // A failed selection leaves the driver's selection unknown: the next access selects again.
    IndirizzoSchedaSelezionata = r == 0 ? chiave : QString();
    return Avvio(card, r);
}

// Runs once per key: a later start-up skips the card unless its type, index or address changed. A
// failure leaves AddrInizializzato as it was, so the next call tries again.
int InitDriverSchedaRelay(int card, const QString& indirizzo) {
    RecordSchedaRelay* s = SchedaRelay(card);
    if (!s) return 0;
    const QString chiave = ChiaveScheda(*s, indirizzo);
    if (chiave == s->AddrInizializzato) return 0;
    const int valore = ValoreIndirizzo(indirizzo);
    int r = 0;
    switch (s->Tipo) {
    case 1:
        r = Driver().W_7124_Initial(s->Card_Index, valore, s->Irq);
        break;
    case 2:
        r = Driver().W_48DIO_Initial(0, valore, s->Irq);
        break;
    case 3:
        r = Driver().W_7122_Initial(0, valore, s->Irq);
        break;
    default:
        return 0;
    }
    // The initialisation selects the card in its driver.
    if (r == 0) {
        s->AddrInizializzato = chiave;
        IndirizzoSchedaSelezionata = chiave;
    } else {
        IndirizzoSchedaSelezionata.clear();
        core::LogErrore(r, QStringLiteral("Error loading serial settings"));
    }
    return Avvio(card, r);
}

int AccendiTuttiRelay(int card, const QString& indirizzo) {
    const RecordSchedaRelay* s = SchedaRelay(card);
    if (!s || NumRelayTipo(s->Tipo) == 0) return 0;
    if (const int r = SelezionaSchedaRelay(card, indirizzo)) return r;
    const int chip = s->Tipo == 1 ? 1 : 2;
    for (int c = 0; c < chip; ++c)
        for (int p = 0; p <= 2; ++p)
            if (const int r = Io(card, Scrivi(s->Tipo, IdPorta(c, p), 255))) return r;
    return 0;
}

// A type 3 card takes 6 chips x 3 ports = 18 writes, and the first failure leaves the later ports
// untouched. Stored states are not changed here; ResetSchedaRelay clears them once this returns 0.
int SpegniTuttiRelay(int card, const QString& indirizzo) {
    const RecordSchedaRelay* s = SchedaRelay(card);
    if (!s || NumRelayTipo(s->Tipo) == 0) return 0;
    if (const int r = SelezionaSchedaRelay(card, indirizzo)) return r;
    for (int c = 0; c < NumChip(s->Tipo); ++c)
        for (int p = 0; p <= 2; ++p)
            if (const int r = Io(card, Scrivi(s->Tipo, IdPorta(c, p), 0))) return r;
    return 0;
}

namespace {

// Switches one relay without disturbing the seven that share its port: the port's byte is
// obtained, one bit is changed and the whole byte is written. Turning relay 30 on with byte 5 uses
// the mask 1 << 5 = 32 and writes 37.
int CambiaUscita(int card, const QString& indirizzo, int relay, bool accendi) {
    const RecordSchedaRelay* s = SchedaRelay(card);
    if (!s || !RelayDi(card, relay)) return 0;
    const int chip = GetChipRelay(relay), porta = GetPortaRelay(relay), bit = GetBitRelay(relay);
    if (const int r = SelezionaSchedaRelay(card, indirizzo)) return r;
    const int id = IdPorta(chip, porta);
    int byte = 0;
    switch (s->Tipo) {
    case 1:
        if (const int r = Io(card, Driver().W_7124_Read_Back(id, byte))) return r;
        break;
    case 3:
        if (const int r = Io(card, Driver().W_7122_DI(id, byte))) return r;
        if (const int r = Io(card, Driver().W_7122_DO(id, byte))) return r;
        break;
    default:
        // The card is not read here, so the byte is only as good as the stored states: a stale one
        // would be written to its output along with the wanted change.
        byte = GetByteRelay(card, chip, porta);
        break;
    }
    const int maschera = 1 << bit;
    if (((byte & maschera) != 0) == accendi) return 0;
    byte = accendi ? byte | maschera : byte & ~maschera;
    if (const int r = Io(card, Scrivi(s->Tipo, id, byte))) return r;
    // A KV-2401 card's states come from its read-back poll.
    if (s->Tipo != 1) AggiornaStatiRelay(card, chip, porta, byte);
    return 0;
}

} // namespace

int AccendiUscitaRelay(int card, const QString& indirizzo, int relay) {
    return CambiaUscita(card, indirizzo, relay, true);
}

int SpegniUscitaRelay(int card, const QString& indirizzo, int relay) {
    return CambiaUscita(card, indirizzo, relay, false);
}

// ---- switching ---------------------------------------------------------------------------------

bool AttivaRelay(int card, int relay) {
    if (!IsSchedaLocale(card)) return false;
    RecordRelay* r = RelayDi(card, relay);
    if (!r) return false;
    if (AccendiUscitaRelay(card, SchedaRelay(card)->AddrLed, relay) != 0) return false;
    TimerScheda* t = Timers(card);
    // Timed wins over blinking when both are set. Starting again at 1 also gives a relay that is
    // already counting its full time anew.
    if (r->TLed) {
        r->contatore = 1;
        if (t) Avvia(t->Dulvo.get());
    } else if (r->BLed) {
        r->lampeggio = true;
        if (t) Avvia(t->Blink.get());
    }
    return true;
}

bool DisattivaRelay(int card, int relay) {
    if (!IsSchedaLocale(card)) return false;
    RecordRelay* r = RelayDi(card, relay);
    if (!r) return false;
    // Cleared before the driver call and whatever its result: a blinking relay left marked would
    // be switched on again by a later tick.
    r->contatore = 0;
    r->lampeggio = false;
    return SpegniUscitaRelay(card, SchedaRelay(card)->AddrLed, relay) == 0;
}

void ResetSchedaRelay(int card) {
    RecordSchedaRelay* s = SchedaRelay(card);
    if (!s) return;
    for (int i = 1; i <= s->NumRelayScheda && i < s->Relays.size(); ++i) {
        s->Relays[i].contatore = 0;
        s->Relays[i].lampeggio = false;
    }
    const auto spegniStati = [s] {
        for (int i = 1; i <= s->NumRelayScheda && i < s->Relays.size(); ++i)
            s->Relays[i].stato = false;
    };
    if (IsSchedaLocale(card)) {
        // The outputs are off only when the driver says so.
        if (SpegniTuttiRelay(card, s->AddrLed) == 0) spegniStati();
        return;
    }
    // Another station's card is shown as off at once, before its station has answered. The reset
    // text carries relay 0, as it concerns the whole card.
    spegniStati();
    const QString xr = ComponiMessaggioRelay(QLatin1Char('R'), s->IdWks, s->iddulvo, 0);
    if (xr.isNull() || !links::InviaMessaggioLink(s->NodoLink, s->ItemLink, xr))
        Log(QStringLiteral("ResetSchedaRelay: card %1 of station %2 cannot be asked to reset")
                .arg(s->iddulvo)
                .arg(s->IdWks));
}

bool ComandaRelay(int card, int relay, bool accendi) {
    const RecordSchedaRelay* s = SchedaRelay(card);
    if (!s || !RelayDi(card, relay)) return false;
    if (IsSchedaLocale(card)) return accendi ? AttivaRelay(card, relay) : DisattivaRelay(card, relay);
    const QString x =
        ComponiMessaggioRelay(accendi ? QLatin1Char('A') : QLatin1Char('S'), s->IdWks, s->iddulvo, relay);
    // True means here that the link took the text, not that the relay moved; the stored state
    // changes when an "XU" text arrives from the card's station.
    return !x.isNull() && links::InviaMessaggioLink(s->NodoLink, s->ItemLink, x);
}

// ---- timers ------------------------------------------------------------------------------------

void TimDulvoTick(int card) {
    RecordSchedaRelay* s = SchedaRelay(card);
    TimerScheda* t = Timers(card);
    if (!s || !t) return;
    // One timer serves every timed relay of the card, so it may stop only when none is counting.
    const auto contando = [s] {
        for (int i = 1; i <= s->NumRelayScheda && i < s->Relays.size(); ++i)
            if (s->Relays[i].contatore > 0) return true;
        return false;
    };
    for (int i = 1; i <= s->NumRelayScheda && i < s->Relays.size(); ++i) {
        RecordRelay& r = s->Relays[i];
        // Counting starts at 1, so with SLed 10 the tenth tick makes it 11, which is more than 10,
        // and the relay goes off about ten seconds after it went on.
        if (r.contatore > 0) ++r.contatore;
        if (r.contatore > r.SLed) {
            r.contatore = 0;
            SpegniUscitaRelay(card, s->AddrLed, i);
            if (!contando()) Ferma(t->Dulvo.get());
        }
    }
    if (!contando()) Ferma(t->Dulvo.get());
}

void TimBlinkTick(int card) {
    RecordSchedaRelay* s = SchedaRelay(card);
    TimerScheda* t = Timers(card);
    if (!s || !t) return;
    // One phase for the whole card keeps its blinking relays in step. A relay that starts blinking
    // later joins the phase already running.
    s->FaseLampeggio = !s->FaseLampeggio;
    bool lampeggia = false;
    for (int i = 1; i <= s->NumRelayScheda && i < s->Relays.size(); ++i) {
        if (!s->Relays[i].lampeggio) continue;
        lampeggia = true;
        if (s->FaseLampeggio)
            AccendiUscitaRelay(card, s->AddrLed, i);
        else
            SpegniUscitaRelay(card, s->AddrLed, i);
    }
    if (!lampeggia) Ferma(t->Blink.get());
}

// Polls the card. For type 1 the read-back of ports 0..2 is what updates relays 1..24, and a
// failed read leaves the remaining states as they were. Other types are only selected, which can
// still reveal a failure.
void LeggiStatoSchedaRelay(int card) {
    const RecordSchedaRelay* s = SchedaRelay(card);
    if (!s || SelezionaSchedaRelay(card, s->AddrLed) != 0 || s->Tipo != 1) return;
    for (int p = 0; p <= 2; ++p) {
        int byte = 0;
        if (Io(card, Driver().W_7124_Read_Back(IdPorta(0, p), byte)) != 0) return;
        AggiornaStatiRelay(card, 0, p, byte);
    }
}

platform::Timer* TimDulvo(int card) {
    TimerScheda* t = Timers(card);
    return t ? t->Dulvo.get() : nullptr;
}
platform::Timer* TimBlink(int card) {
    TimerScheda* t = Timers(card);
    return t ? t->Blink.get() : nullptr;
}
platform::Timer* TimInput(int card) {
    TimerScheda* t = Timers(card);
    return t ? t->Input.get() : nullptr;
}

void InitDulvo() {
    int primo = 0;      // the number of the first card's failure
    QStringList schede; // the cards that failed, each with its address and cause
    for (int card = 1; card <= NumSchedeRelay; ++card) {
        RecordSchedaRelay* s = SchedaRelay(card);
        if (!IsSchedaLocale(card)) continue;
        InitDriverSchedaRelay(card, s->AddrLed); // reports its own error
        platform::PrimoErrore scheda(0);
        if (const int r = AccendiTuttiRelay(card, s->AddrLed))
            scheda.Nota(r, platform::CausaErroreRelay(Driver(), r));
        if (const int r = SpegniTuttiRelay(card, s->AddrLed))
            scheda.Nota(r, platform::CausaErroreRelay(Driver(), r));
        // Resizing moves the entries but not the timers they own. The handlers therefore capture
        // the card number and not the reference t, which a later resize would invalidate.
        if (timerSchede.size() <= size_t(card)) timerSchede.resize(size_t(card) + 1);
        TimerScheda& t = timerSchede[size_t(card)];
        // Each card is started once: a second start-up keeps its timers.
        if (!t.Dulvo) {
            scheda.Passo([&] {
                t.Dulvo = std::make_unique<platform::Timer>();
                t.Dulvo->SetHandler([card] { TimDulvoTick(card); });
                t.Blink = std::make_unique<platform::Timer>();
                t.Blink->SetHandler([card] { TimBlinkTick(card); });
                t.Input = std::make_unique<platform::Timer>();
                t.Input->SetHandler([card] { LeggiStatoSchedaRelay(card); });
            });
        }
        if (scheda) {
            if (schede.isEmpty()) primo = scheda.Numero();
            schede << QStringLiteral("card %1 at address %2: %3")
                          .arg(platform::CifreLeggibili(s->iddulvo, 3), s->AddrLed.trimmed(), scheda.Testo());
            // A card that failed is not polled, but its timers are kept, so a later InitDulvo that
            // succeeds can start the poll.
            if (t.Input) t.Input->SetInterval(0);
        } else if (t.Input) {
            t.Input->SetInterval(1000);
        }
    }
    platform::PrimoErrore errore(0);
    if (!schede.isEmpty()) errore.Nota(primo, schede.join(QStringLiteral("; ")));
    errore.RiportaConTesto(QStringLiteral("Error InitDulvo"), QStringLiteral(": "));
}

bool SchedeRelayRaggiungibili() {
    for (int card = 1; card <= NumSchedeRelay && card < ListaSchedeRelay.size(); ++card)
        if (IsSchedaLocale(card) && !ListaSchedeRelay[card].Cancellato &&
            ListaSchedeRelay[card].NonRaggiungibile)
            return false;
    return true;
}

// Clearing destroys the timers with their entries. AttivaRelay still switches afterwards, but
// without timing or blinking until InitDulvo has made new ones.
void ChiudiTimerSchede() {
    timerSchede.clear();
    timerSchede.resize(1);
}

// ---- texts between stations ----------------------------------------------------------------------

QString ComponiMessaggioRelay(QChar operazione, int idWks, int iddulvo, int relay) {
    // The layout is X, the operation, then the station in 2 characters, the card in 3 and the
    // relay in 3. A number that ScriviCampo refuses gives a null string, which callers test before
    // sending.
    QString t = QStringLiteral("X") + operazione;
    if (!platform::ScriviCampo(t, idWks, 2) || !platform::ScriviCampo(t, iddulvo, 3) ||
        !platform::ScriviCampo(t, relay, 3))
        return {};
    return t;
}

QString ComponiStatoRelay(int idWks, int iddulvo, int relay, bool acceso) {
    const QString t = ComponiMessaggioRelay(QLatin1Char('U'), idWks, iddulvo, relay);
    return t.isNull() ? t : t + (acceso ? QLatin1Char('1') : QLatin1Char('0'));
}

namespace {
std::set<std::tuple<int, int, QChar, int, int>> testiRelayIgnorati; // node, leaf, operation, station, card
} // namespace

// Handles "XA" on, "XS" off, "XR" reset and "XU" state. In "XA01005007" the station is read at
// position 2, the card at 4 and the relay at 7: station 1, card 5, relay 7. A state carries one
// more character, 1 for on.
void RiceviMessaggioRelay(int nodo, int foglia, const QString& testo) {
    const auto idWks = platform::LeggiCampo(testo, 2, 2), iddulvo = platform::LeggiCampo(testo, 4, 3),
               relay = platform::LeggiCampo(testo, 7, 3);
    if (testo.size() < 10 || testo.at(0) != QLatin1Char('X') || !idWks || !iddulvo || !relay) {
        Log(QStringLiteral("RiceviMessaggioRelay: a relay text out of its layout, ignored"));
        return;
    }
    const QChar op = testo.at(1);
    const bool stato = op == QLatin1Char('U');
    if (stato && testo.size() != 11) return;
    int card = 0;
    for (int i = 1; i <= NumSchedeRelay && card == 0; ++i) {
        const RecordSchedaRelay* s = SchedaRelay(i);
        if (s->IdWks != *idWks || s->iddulvo != *iddulvo) continue;
        // Commands only for own cards; a state only for a card that peer delivered over this link.
        if (stato ? (!IsSchedaLocale(i) && s->NodoLink == nodo && s->ItemLink == foglia) : IsSchedaLocale(i))
            card = i;
    }
    if (card == 0) {
        // A peer whose cards this station cannot read was logged once for all its states.
        if (stato && SchedeRelayAssenti(nodo, foglia)) return;
        // Once per card and link: every relay change of a card this station does not hold would log.
        if (!testiRelayIgnorati.insert({nodo, foglia, op, *idWks, *iddulvo}).second) return;
        Log(QStringLiteral("RiceviMessaggioRelay: \"X%1\" for card %2 of station %3, which is not %4, "
                           "ignored (so are its "
                           "further texts on this link, unlogged)")
                .arg(op)
                .arg(*iddulvo)
                .arg(*idWks)
                .arg(stato ? QStringLiteral("a card of that peer")
                           : QStringLiteral("one of this station's")));
        return;
    }
    // Handled before the relay lookup, because a reset carries relay 0, which RelayDi rejects.
    if (op == QLatin1Char('R')) {
        ResetSchedaRelay(card);
        return;
    }
    RecordRelay* r = RelayDi(card, *relay);
    if (!r) {
        Log(QStringLiteral("RiceviMessaggioRelay: relay %1 is not on card %2, ignored")
                .arg(*relay)
                .arg(*iddulvo));
        return;
    }
    // Own cards are switched through the driver; a peer's state is only stored and is not passed
    // on to other stations.
    if (op == QLatin1Char('A'))
        AttivaRelay(card, *relay);
    else if (op == QLatin1Char('S'))
        DisattivaRelay(card, *relay);
    else if (stato)
        r->stato = testo.at(10) == QLatin1Char('1');
}

// Works for own cards only. A link that refuses the text is logged, and the remaining stations are
// still tried.
void InviaStatoSchedaReleTerminali(int card, int relay) {
    const RecordSchedaRelay* s = SchedaRelay(card);
    const RecordRelay* r = RelayDi(card, relay);
    if (!s || !r || !IsSchedaLocale(card)) return;
    const QString xu = ComponiStatoRelay(s->IdWks, s->iddulvo, relay, r->stato);
    if (xu.isNull()) return;
    PerOgniStazioneAmmessa([&xu](int nodo, int foglia) {
        if (!links::InviaMessaggioLink(nodo, foglia, xu))
            Log(QStringLiteral("InviaStatoSchedaReleTerminali: %1 not sent to node %2 leaf %3")
                    .arg(xu)
                    .arg(nodo)
                    .arg(foglia));
    });
}

// Gives the states of enabled relays as ready "XU" texts. Since only own cards qualify, any
// station number other than this station's gives an empty list.
QStringList MessaggiRelay(int idWks) {
    QStringList t;
    for (int card = 1; card <= NumSchedeRelay; ++card) {
        const RecordSchedaRelay* s = SchedaRelay(card);
        if (!IsSchedaLocale(card) || s->IdWks != idWks) continue;
        for (int i = 1; i <= s->NumRelayScheda && i < s->Relays.size(); ++i)
            if (s->Relays[i].abilitato)
                if (const QString xu = ComponiStatoRelay(s->IdWks, s->iddulvo, i, s->Relays[i].stato);
                    !xu.isNull())
                    t << xu;
    }
    return t;
}

// The timers go first, so that no tick meets an emptied list. NumSchedeRelay is not touched here;
// ResetGlobaliAttuatori zeroes it beforehand.
void ResetSchedeRelay() {
    ChiudiTimerSchede();
    ListaSchedeRelay = {RecordSchedaRelay{}};
    IndirizzoSchedaSelezionata.clear();
    testiRelayIgnorati.clear();
    AzzeraFileAssenti();
}

} // namespace actuators
