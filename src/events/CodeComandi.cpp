/*
 * Encodes panel commands as fixed-width strings, holds them in two text queues on each line node,
 * immediate and delayed, and hands them to the sender that their first letter selects. On the way
 * in, Accoda builds the command with Componi and Scrivi stores the text of ComponiStringaComando;
 * on the way out, the Pesca functions decode it with LeggiStringaComando and pass it to Invia.
 * Timed exclusions wait in one shared queue until a single timer moves them to the immediate
 * queues. Composing and reading repeat the same column positions, so a width changed in one must
 * change in the other.
 */
#include "events/CodeComandi.h"

#include "commands/Esclusioni.h"
#include "core/BufferTesti.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "events/PopupPeriferica.h"
#include "links/Links.h"
#include "links/RisorseLinee.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/CampiFissi.h"
#include "platform/Clock.h"

#include <memory>

namespace events {

// A record is key (3), zone (3) and the tail Coda writes; AccodaEsclusioneTemporizzata adds them
// and EseguiEsclusioniTemporizzate empties the queue.
platform::CodaStringhe CodaEsclusioni;

namespace {

using links::NodoValido;
using platform::ScriviCampo;

constexpr int Comando6 = 6;
constexpr int LunghezzaScadenza = 13; // milliseconds since the epoch, leading a delayed entry
// An entry due in 15 ms already counts as due, one due in 25 ms does not, so a tick that comes
// slightly early still finds its entry.
constexpr qint64 TolleranzaScadenzaMs = 20;
constexpr int EsclusioniPredefinitoMs = 10000;

// ---- fixed-width fields (platform/CampiFissi) ---------------------------------------------------

// Positions are 1-based, as the layouts give them.
std::optional<int> Numero(const QString& t, int da, int a) {
    // Turns an inclusive 1-based range into an offset and a length: columns 5 to 6 become offset
    // 4, length 2.
    if (da < 1 || a < da) return std::nullopt;
    return platform::LeggiCampo(t, da - 1, a - da + 1);
}

bool Coda(QString& out, const StringaComando& c) {
    if (!c.Registra) {
        out += QLatin1Char('0');
        return true;
    }
    // A longer operator refuses the whole command instead of being cut; a shorter one is padded so
    // that the origin keeps its column. On failure out may hold half a tail, and the callers
    // discard it.
    if (c.Operatore.size() > 4) return false;
    out += QLatin1Char('1') + c.Operatore.leftJustified(4, QLatin1Char(' '));
    return ScriviCampo(out, c.Origine, 4);
}

// The tail from position `da`: "0", or "1" + operator (4) + origin (4); it ends the text.
bool LeggiCoda(const QString& t, int da, StringaComando& c) {
    if (t.size() == da && t.at(da - 1) == QLatin1Char('0')) return true;
    // The length must match exactly, so extra characters make the text unreadable. The operator
    // keeps its padding: "AB" comes back followed by two spaces.
    if (t.size() != da + 8 || t.at(da - 1) != QLatin1Char('1')) return false;
    const auto origine = Numero(t, da + 5, da + 8);
    if (!origine) return false;
    c.Registra = true;
    c.Operatore = t.mid(da, 4);
    c.Origine = *origine;
    return true;
}

// -1 stands for no panel; index 0 of ListaPeriferiche counts as none, so usable ones start at 1.
int TipoKey(int key) {
    if (key < 0 || key >= panelcomm::ListaCentraliOnLine.size()) return -1;
    const int idx = panelcomm::ListaCentraliOnLine[key].IdxPeriferica;
    if (idx < 1 || idx >= panels::ListaPeriferiche.size()) return -1;
    return panels::ListaPeriferiche[idx].tipo;
}

// The line node of a key; 0 when the key or its node cannot be read.
int NodoKey(int key) {
    if (!panelcomm::IsKeyValida(key)) return 0;
    const int nodo = panelcomm::ListaCentraliOnLine[key].NodoLink;
    return NodoValido(nodo) ? nodo : 0;
}

core::BufferTesti& Buffer(int nodo, bool ritardati) {
    return ritardati ? links::StatoLinks[nodo].CodaComandiRitardati : links::StatoLinks[nodo].CodaComandi;
}

// The identifier of list entry `n` of the panel (Vendrasol "A" strings).
int IdentificatoreLista(int key, int comando, int n) {
    const int idx = panelcomm::ListaCentraliOnLine[key].IdxPeriferica;
    if (idx < 1 || idx >= panels::ListaPeriferiche.size() || n < 1) return 0;
    const panels::RecordPeriferica& p = panels::ListaPeriferiche[idx];
    // Entries count from 1, and n is held against both the declared count and the real size of the
    // list. No match gives 0, which Componi still writes as the identifier.
    if (panelcomm::IsComandoUscita(comando) && n <= p.NumAttuazioni && n < p.Attuazioni.size())
        return p.Attuazioni[n].IdAttuazione;
    if (panelcomm::IsComandoZona(comando) && n <= p.NumZone && n < p.Zone.size()) return p.Zone[n].NumZona;
    return 0;
}

// Null when the time does not fit its digits.
QString TestoScadenza(qint64 ms) {
    return platform::TestoCampo(ms, LunghezzaScadenza).value_or(QString());
}

// A delayed entry: its due time and its string. An entry without a readable due time is due now.
struct Ritardato {
    qint64 Scadenza = 0;
    QString Testo;
};
Ritardato LeggiRitardato(const QString& t) {
    const auto ms = platform::LeggiCampo64(t, 0, LunghezzaScadenza);
    if (t.size() <= LunghezzaScadenza || !ms) return {0, t};
    return {*ms, t.mid(LunghezzaScadenza)};
}
bool Scaduto(qint64 scadenza) {
    return scadenza - platform::Clock::Now().toMSecsSinceEpoch() <= TolleranzaScadenzaMs;
}

// Consulted only for a negative delay: command 10 queued with -1 falls due after 8000 ms, a code
// outside these four at once.
int RitardoImpulso(int comando) {
    if (comando == 10 || comando == 11) return 8000;
    if (comando == 31 || comando == 32) return 5000;
    return 0;
}

// Last step of queueing into a line node: a command that has no node, or whose fields overflow
// their columns, is logged and dropped, never shortened. The caller gets no result, so the log is
// the only trace.
void Scrivi(int key, const StringaComando& c, bool ritardati, int ritardoMs, const char* routine) {
    const int nodo = NodoKey(key);
    const QString testo = ComponiStringaComando(c);
    if (nodo == 0 || testo.isEmpty()) {
        core::LogErrore(0,
                        QStringLiteral("error %1: command %2 number %3 for key %4 %5, not queued")
                            .arg(QLatin1String(routine))
                            .arg(c.Comando)
                            .arg(c.Numero)
                            .arg(key)
                            .arg(nodo == 0 ? QStringLiteral("has no line") : QStringLiteral("does not fit")));
        return;
    }
    if (!ritardati) {
        core::ScriviBufferTesti(Buffer(nodo, false), testo);
        return;
    }
    // Zero is a real delay and means due at once; only a negative value asks for the default of
    // the command code.
    const int ritardo = ritardoMs >= 0 ? ritardoMs : RitardoImpulso(c.Comando);
    const QString scadenza = TestoScadenza(platform::Clock::Now().toMSecsSinceEpoch() + ritardo);
    if (scadenza.isNull()) {
        core::LogErrore(
            0, QStringLiteral("error %1: command %2 number %3 for key %4: its due time does not fit, "
                              "not queued")
                   .arg(QLatin1String(routine))
                   .arg(c.Comando)
                   .arg(c.Numero)
                   .arg(key));
        return;
    }
    core::ScriviBufferTesti(Buffer(nodo, true), scadenza + testo);
}

StringaComando Componi(int key, int comando, int numero, bool registra, const QString& operatore,
                       int origine) {
    StringaComando c;
    c.Lettera = LetteraComandoTipo(TipoKey(key));
    c.Key = key;
    c.Comando = comando;
    c.Numero = numero;
    c.Registra = registra;
    c.Operatore = registra ? operatore : QString();
    c.Origine = registra ? origine : 0;
    if (c.Lettera == QLatin1Char('A')) {
        // The number packs a list entry and a module: 1203 gives module 3 and entry 12, whose
        // identifier is looked up in the panel's lists. The whole 1203 stays in Numero as well.
        c.NumeroModulo = numero % 100;
        c.Identificatore = IdentificatoreLista(key, comando, numero / 100);
    }
    return c;
}

// Only command 6 may become several strings. The sign of comando is a switch: -6 skips that
// expansion and queues a single string of command 6, which EseguiEsclusioniTemporizzate relies on.
// An exception is logged and stops here; strings queued before it stay queued.
void Accoda(bool ritardati, int key, int comando, int numero, bool registra, const QString& operatore,
            int origine, int ritardoMs) {
    const char* routine = ritardati ? "NuovoComandoRitardatoInCoda" : "NuovoComandoInCoda";
    auto scrivi = [&](int n, bool r, const QString& op, int o) {
        Scrivi(key, Componi(key, Comando6, n, r, op, o), ritardati, ritardoMs, routine);
    };
    try {
        if (comando == Comando6 && panelcomm::IsKeyValida(key)) {
            // Number 0 stands for the zones selected for this key: the 0 string goes first, then
            // one for each zone, all unregistered. If the selection returns 4 and 9, the queue
            // receives 0, 4, 9; if it is empty, just 0.
            if (numero == 0) {
                scrivi(0, false, QString(), 0);
                for (int zona : inviiComandi().PrendiZoneSelezionate(key))
                    scrivi(zona, false, QString(), 0);
                return;
            }
            // Panels with sectors also get a 0 string first; it is unregistered, so operator and
            // origin travel once, with the number itself. Other panels fall through to a single
            // string.
            if (panels::HaSettori(TipoKey(key))) {
                scrivi(0, false, QString(), 0);
                scrivi(numero, true, operatore, origine);
                return;
            }
        }
        const int c = comando < 0 ? -comando : comando;
        Scrivi(key, Componi(key, c, numero, registra, operatore, origine), ritardati, ritardoMs, routine);
    } catch (...) {
        core::LogErrore(0, QStringLiteral("error %1").arg(QLatin1String(routine)));
    }
}

// Hands one string to its family's sender and tells the operator what became of it. True for a
// "C" string of command 6.
bool Invia(const StringaComando& c) {
    InviiComandi& s = inviiComandi();
    InviiComandi::Esito esito = InviiComandi::Esito::Consegnato;
    int numero = c.Numero;
    switch (c.Lettera.unicode()) {
    case 'C':
        esito = s.Centrale(c.Key, c.Comando, c.Numero, c.Registra, c.Operatore, c.Origine);
        break;
    case 'H':
        esito = s.Tvc(c.Key, c.Comando, c.Numero, c.Registra, c.Operatore, c.Origine);
        break;
    case 'A':
        esito = s.Vds(c.Key, c.Comando, c.Numero, c.Identificatore, c.NumeroModulo, c.Registra, c.Operatore,
                      c.Origine);
        break;
    case 'G':
        esito = s.Znt(c.Key, c.Comando, c.Numero, c.Registra, c.Operatore, c.Origine);
        break;
    case 'F':
        esito = s.Radio(c.Key, c.Comando, c.Registra, c.Operatore, c.Origine);
        break;
    case 'T':
        esito = s.Uscita(c.Key, c.Comando, c.Impulsi, c.NumTelecomando, c.Stato, c.Operatore, c.Origine);
        // A "T" string keeps its number in NumTelecomando, so a refusal must report that field.
        numero = c.NumTelecomando;
        break;
    default:
        return false;
    }
    if (esito != InviiComandi::Esito::Consegnato)
        ComandoRifiutato(c.Key, c.Comando, numero, esito);
    else if (c.Lettera != QLatin1Char('T'))
        ComandoConsegnato(c.Key, c.Comando, c.Numero);
    // Tells the draining functions whether to go on with the exclusions queued behind this one; it
    // does not depend on whether the send succeeded.
    return c.Lettera == QLatin1Char('C') && c.Comando == Comando6;
}

// Meant for entries already taken out of a queue: an unreadable one is logged by its length and
// not put back.
std::optional<StringaComando> Leggi(const QString& testo, const char* routine) {
    auto c = LeggiStringaComando(testo);
    if (!c)
        core::LogErrore(0, QStringLiteral("error %1: unreadable command string of %2 characters dropped")
                               .arg(QLatin1String(routine))
                               .arg(testo.size()));
    return c;
}

bool IsEsclusione(const StringaComando& c) {
    return c.Lettera == QLatin1Char('C') && c.Comando == Comando6;
}

// After a delayed send: the delayed timer next ticks when the earliest remaining entry is due.
void RiarmaRitardati() {
    // With no entry left the interval stays as it was. An overdue entry gives a wait of 0, raised
    // below to 1 ms.
    const qint64 attesa = AttesaProssimoRitardato();
    if (attesa < 0) return;
    links::RisorseLinee::Istanza().AttivaComandiRitardati().SetInterval(
        static_cast<int>(qMax<qint64>(1, attesa)));
}

// The default senders are owned here and built at first use; installati is borrowed and takes
// precedence while it is set.
std::unique_ptr<InviiComandi> predefiniti;
InviiComandi* installati = nullptr;

} // namespace

// ---- the string --------------------------------------------------------------------------------

QChar LetteraComandoTipo(int tipo) {
    if (panels::IsTarvesco(tipo)) return QLatin1Char('H');
    if (panels::IsZentar(tipo)) return QLatin1Char('G');
    if (panels::IsVendrasol(tipo)) return QLatin1Char('A');
    if (panels::IsTipo12(tipo)) return QLatin1Char('F');
    return QLatin1Char('C');
}

QString ComponiStringaComando(const StringaComando& c) {
    QString t(c.Lettera);
    // After the first field that does not fit, ok stays false and the result is a null string, so
    // no half-built text gets out.
    bool ok = ScriviCampo(t, c.Key, 3);
    switch (c.Lettera.unicode()) {
    case 'C':
    case 'G':
        // Nine characters precede the tail: letter 1, key 3, command 2, number 3. The tail
        // therefore starts at column 10, the position LeggiStringaComando gives to LeggiCoda.
        ok = ok && ScriviCampo(t, c.Comando, 2) && ScriviCampo(t, c.Numero, 3) && Coda(t, c);
        break;
    case 'H':
        ok = ok && ScriviCampo(t, c.Comando, 2) && ScriviCampo(t, c.Numero, 5) && Coda(t, c);
        break;
    case 'A':
        ok = ok && ScriviCampo(t, c.Comando, 2) && ScriviCampo(t, c.Identificatore, 4) &&
             ScriviCampo(t, c.NumeroModulo, 3) && ScriviCampo(t, c.Numero, 5) && Coda(t, c);
        break;
    case 'F':
        ok = ok && ScriviCampo(t, c.Comando, 2) && Coda(t, c);
        break;
    case 'T':
        // This layout has no tail flag: operator and origin are written in any case, which makes 1
        // + 3 + 4 x 3 + 4 + 4 = 24 characters. leftJustified does not cut a longer text, hence the
        // length test on the operator.
        ok = ok && ScriviCampo(t, c.Comando, 3) && ScriviCampo(t, c.Impulsi, 3) &&
             ScriviCampo(t, c.NumTelecomando, 3) && ScriviCampo(t, c.Stato, 3) && c.Operatore.size() <= 4;
        t += c.Operatore.leftJustified(4, QLatin1Char(' '));
        ok = ok && ScriviCampo(t, c.Origine, 4);
        break;
    default:
        ok = false;
    }
    return ok ? t : QString();
}

std::optional<StringaComando> LeggiStringaComando(const QString& t) {
    if (t.isEmpty()) return std::nullopt;
    StringaComando c;
    c.Lettera = t.at(0);
    const auto key = Numero(t, 2, 4);
    if (!key) return std::nullopt;
    c.Key = *key;
    auto campo = [&](int& dove, int da, int a) {
        const auto v = Numero(t, da, a);
        if (v) dove = *v;
        return v.has_value();
    };
    bool ok = false;
    switch (c.Lettera.unicode()) {
    case 'C':
    case 'G':
        ok = campo(c.Comando, 5, 6) && campo(c.Numero, 7, 9) && LeggiCoda(t, 10, c);
        break;
    case 'H':
        ok = campo(c.Comando, 5, 6) && campo(c.Numero, 7, 11) && LeggiCoda(t, 12, c);
        break;
    case 'A':
        ok = campo(c.Comando, 5, 6) && campo(c.Identificatore, 7, 10) && campo(c.NumeroModulo, 11, 13) &&
             campo(c.Numero, 14, 18) && LeggiCoda(t, 19, c);
        break;
    case 'F':
        ok = campo(c.Comando, 5, 6) && LeggiCoda(t, 7, c);
        break;
    case 'T':
        // With no tail to check where the text ends, the size test does it.
        ok = t.size() == 24 && campo(c.Comando, 5, 7) && campo(c.Impulsi, 8, 10) &&
             campo(c.NumTelecomando, 11, 13) && campo(c.Stato, 14, 16) && campo(c.Origine, 21, 24);
        c.Operatore = t.mid(16, 4);
        c.Registra = true;
        break;
    default:
        break;
    }
    if (!ok) return std::nullopt;
    return c;
}

// ---- queueing ------------------------------------------------------------------------------------

void NuovoComandoInCoda(int key, int comando, int numero, bool registra, const QString& operatore,
                        int origine) {
    Accoda(false, key, comando, numero, registra, operatore, origine, 0);
}

void NuovoComandoRitardatoInCoda(int key, int comando, int numero, bool registra, const QString& operatore,
                                 int origine, int ritardoMs) {
    Accoda(true, key, comando, numero, registra, operatore, origine, ritardoMs);
}

// Queues acceso now and spento for later. With spento 31 and a negative ritardoMs, the second
// falls due 5000 ms from now. RiarmaRitardati must come last, as it reads the queue to find the
// earliest due time.
void AccodaImpulso(int key, int acceso, int spento, int numero, bool registra, const QString& operatore,
                   int origine, int ritardoMs) {
    NuovoComandoInCoda(key, acceso, numero, registra, operatore, origine);
    NuovoComandoRitardatoInCoda(key, spento, numero, registra, operatore, origine, ritardoMs);
    RiarmaRitardati();
}

void AccodaTelecomando(int key, int comando, int impulsi, int numTelecomando, int stato,
                       const QString& operatore, int origine) {
    StringaComando c;
    c.Lettera = QLatin1Char('T');
    c.Key = key;
    c.Comando = comando;
    c.Impulsi = impulsi;
    c.NumTelecomando = numTelecomando;
    c.Stato = stato;
    c.Registra = true;
    c.Operatore = operatore;
    c.Origine = origine;
    Scrivi(key, c, false, 0, "AccodaTelecomando");
}

// ---- draining ------------------------------------------------------------------------------------

void PescaComando(int nodo) {
    // Takes one command per call; when it is an exclusion, the exclusions right behind it go out
    // in the same call.
    try {
        if (!NodoValido(nodo)) return;
        core::BufferTesti& b = Buffer(nodo, false);
        if (b.Conta <= 0) return;
        const auto c = Leggi(core::LeggiBufferTesti(b), "PescaComando");
        if (c && Invia(*c)) PescaEsclusione(nodo);
    } catch (...) {
        core::LogErrore(0, QStringLiteral("error PescaComando"));
    }
}

void PescaComandoRitardato(int nodo) {
    try {
        if (!NodoValido(nodo)) return;
        core::BufferTesti& b = Buffer(nodo, true);
        // One pass over the entries present: the first due one is taken, the others go back in
        // their order.
        std::optional<QString> preso;
        // The count is fixed at the start, so entries written back during the pass are not read
        // twice. Once one is taken the rest are only rotated: of two due entries, the second is
        // still queued after the pass.
        for (int n = b.Conta; n > 0 && b.Conta > 0; --n) {
            const QString t = core::LeggiBufferTesti(b);
            if (!preso && Scaduto(LeggiRitardato(t).Scadenza))
                preso = LeggiRitardato(t).Testo;
            else
                core::ScriviBufferTesti(b, t);
        }
        if (preso) {
            const auto c = Leggi(*preso, "PescaComando");
            if (c && Invia(*c)) PescaEsclusioneRitardata(nodo);
        }
        // Runs even when nothing was due, so the timer is set to the wait that really remains.
        RiarmaRitardati();
    } catch (...) {
        core::LogErrore(0, QStringLiteral("error PescaComando"));
    }
}

void PescaEsclusione(int nodo) {
    try {
        if (!NodoValido(nodo)) return;
        core::BufferTesti& b = Buffer(nodo, false);
        for (int n = b.Conta; n > 0 && b.Conta > 0; --n) {
            const QString t = core::LeggiBufferTesti(b);
            const auto c = LeggiStringaComando(t);
            // The first entry that is not an exclusion ends the run and returns to the queue. An
            // unreadable one returns too; PescaComando is the one that logs and drops it.
            if (!c || !IsEsclusione(*c)) {
                core::ScriviBufferTesti(b, t);
                return;
            }
            Invia(*c);
        }
    } catch (...) {
        core::LogErrore(0, QStringLiteral("error PescaEsclusione"));
    }
}

void PescaEsclusioneRitardata(int nodo) {
    try {
        if (!NodoValido(nodo)) return;
        core::BufferTesti& b = Buffer(nodo, true);
        for (int n = b.Conta; n > 0 && b.Conta > 0; --n) {
            const QString t = core::LeggiBufferTesti(b);
            const Ritardato r = LeggiRitardato(t);
            const auto c = LeggiStringaComando(r.Testo);
            // An exclusion not yet due ends the run as well. What is written back is t, with its
            // due time, not r.Testo, which has lost it.
            if (!c || !IsEsclusione(*c) || !Scaduto(r.Scadenza)) {
                core::ScriviBufferTesti(b, t);
                return;
            }
            Invia(*c);
        }
    } catch (...) {
        core::LogErrore(0, QStringLiteral("error PescaEsclusioneRitardata"));
    }
}

// Looks through the delayed queues of the line nodes without taking anything out. Gives the
// shortest wait in ms, 0 for an overdue entry and -1 when there is none.
qint64 AttesaProssimoRitardato() {
    const qint64 ora = platform::Clock::Now().toMSecsSinceEpoch();
    qint64 minima = -1;
    for (int nodo = 1; NodoValido(nodo); ++nodo) {
        const core::BufferTesti& b = links::StatoLinks[nodo].CodaComandiRitardati;
        for (int i = 0; i < b.Conta && b.Dimensione > 0; ++i) {
            // Testa is 1-based in a ring: with Dimensione 100 and Testa 99, i = 0, 1, 2 read slots
            // 98, 99, 0. The Dimensione test above prevents a division by zero.
            const int slot = (b.Testa - 1 + i) % b.Dimensione;
            const qint64 attesa = qMax<qint64>(0, LeggiRitardato(b.Testi.value(slot)).Scadenza - ora);
            if (minima < 0 || attesa < minima) minima = attesa;
        }
    }
    return minima;
}

// ---- timed exclusions ------------------------------------------------------------------------------

platform::Timer& TimerEsclusioni() {
    // The handler is attached before the timer is first handed out, so no caller can start it
    // without one.
    static platform::Timer t;
    static bool collegato = false;
    if (!collegato) {
        t.SetHandler(EseguiEsclusioniTemporizzate);
        collegato = true;
    }
    return t;
}

void AccodaEsclusioneTemporizzata(int key, int zona, bool registra, const QString& operatore, int origine) {
    QString t;
    StringaComando coda;
    coda.Registra = registra;
    coda.Operatore = operatore;
    coda.Origine = origine;
    if (!ScriviCampo(t, key, 3) || !ScriviCampo(t, zona, 3) || !Coda(t, coda)) {
        core::LogErrore(0,
                        QStringLiteral("error AccodaEsclusioneTemporizzata: zone %1 of key %2 does not fit, "
                                       "not queued")
                            .arg(zona)
                            .arg(key));
        return;
    }
    CodaEsclusioni.Aggiungi(t);
    // An interval of 0 means idle. Only the record that finds the timer idle starts the wait, and
    // later ones join it: with 10000 ms, a zone added 9 s after the first is moved 1 s later.
    if (TimerEsclusioni().Interval() == 0) {
        const int ms = core::Parametri[11] > 0 ? core::Parametri[11] : EsclusioniPredefinitoMs;
        TimerEsclusioni().SetInterval(ms);
    }
}

void EseguiEsclusioniTemporizzate() {
    int keyPrecedente = -1;
    while (CodaEsclusioni.Conta() > 0) {
        const QString t = CodaEsclusioni.Preleva();
        const auto key = Numero(t, 1, 3);
        const auto zona = Numero(t, 4, 6);
        StringaComando coda;
        if (!key || !zona || !LeggiCoda(t, 7, coda)) {
            core::LogErrore(0,
                            QStringLiteral("error EseguiEsclusioniTemporizzate: unreadable record dropped"));
            continue;
        }
        // A 0 string opens each run of records with the same key: keys 5, 5, 7 give 0 and two
        // zones for 5, then 0 and one zone for 7. A key that returns after another gets a new 0.
        // The negative command keeps Accoda from adding its own 0 or expanding this one into the
        // selected zones.
        if (*key != keyPrecedente) NuovoComandoInCoda(*key, -Comando6, 0, false, QString(), 0);
        keyPrecedente = *key;
        NuovoComandoInCoda(*key, -Comando6, *zona, coda.Registra, coda.Operatore, coda.Origine);
    }
    // Back to idle, so that the next record starts a new wait.
    TimerEsclusioni().SetInterval(0);
}

// Works on five digits: 12345 gives Linea 1, Slot 2, Modulo 3 + 1 = 4 and Punto 45. With Slot 0,
// 10345 gives Modulo 3, not incremented, and Punto 345, so the third digit counts in both. A
// number that does not fit gives nullopt.
std::optional<ZonaDivisa> SplitNumeroZona(int numero) {
    const auto t = platform::TestoCampo(numero, 5);
    if (!t) return std::nullopt;
    auto d = [&](int i) { return *platform::LeggiCampo(*t, i, 1); };
    ZonaDivisa z;
    z.Linea = d(0);
    z.Slot = d(1);
    z.Modulo = d(2) + (z.Linea > 0 && z.Slot > 0 ? 1 : 0);
    z.Punto = z.Slot > 0 ? d(3) * 10 + d(4) : d(2) * 100 + d(3) * 10 + d(4);
    return z;
}

// ---- services ------------------------------------------------------------------------------------

InviiComandi::Esito InviiComandi::Centrale(int key, int comando, int numero, bool registra,
                                           const QString& operatore, int origine) {
    return panelcomm::InviaComandoCentrale(key, comando, numero, registra, operatore, origine);
}
InviiComandi::Esito InviiComandi::Tvc(int key, int comando, int zona, bool registra, const QString& operatore,
                                      int origine) {
    return panelcomm::InviaComandoTVC(key, comando, zona, registra, operatore, origine);
}
InviiComandi::Esito InviiComandi::Vds(int key, int comando, int numero, int primo, int secondo, bool registra,
                                      const QString& operatore, int origine) {
    return panelcomm::InviaComandoVDS(key, comando, numero, primo, secondo, registra, operatore, origine);
}
InviiComandi::Esito InviiComandi::Znt(int key, int comando, int numero, bool registra,
                                      const QString& operatore, int origine) {
    return panelcomm::InviaComandoZNT(key, comando, numero, registra, operatore, origine);
}
InviiComandi::Esito InviiComandi::Radio(int key, int comando, bool registra, const QString& operatore,
                                        int origine) {
    return panelcomm::InviaComandoRadio(key, comando, registra, operatore, origine);
}
InviiComandi::Esito InviiComandi::Uscita(int key, int comando, int valore, int uscita, int stato,
                                         const QString& operatore, int origine) {
    return panelcomm::InviaComandoUscita(key, comando, valore, uscita, stato, operatore, origine);
}
QVector<int> InviiComandi::PrendiZoneSelezionate(int key) {
    return commands::PrendiZoneSelezionate(key);
}

InviiComandi& inviiComandi() {
    if (installati) return *installati;
    if (!predefiniti) predefiniti = std::make_unique<InviiComandi>();
    return *predefiniti;
}

void ImpostaInviiComandi(InviiComandi* s) {
    // The pointer is not owned: the object must live as long as it is installed, and null goes
    // back to the default senders.
    installati = s;
}

void ResetCodeComandi() {
    // Exclusions still waiting are discarded, not sent; the line queues and the installed senders
    // are left as they are.
    CodaEsclusioni.Svuota();
    TimerEsclusioni().SetInterval(0);
}

} // namespace events
