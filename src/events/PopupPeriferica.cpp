/*
 * Decides which buttons the panel pop-ups show, and turns a click into commands queued for a
 * panel. The button builders return actions as plain data. EseguiPulsantePopup checks the rights
 * on an action and either runs it through EseguiAzionePopup or parks it until the password window
 * calls EseguiAzionePopupInAttesa. Commands whose delivery can be followed are also noted in a
 * waiting list. ComandoConsegnato and ComandoRifiutato later take them out of it to tell the
 * operator how they ended. The click context, the parked action and the waiting list are globals
 * of this module, with no locking around them.
 */
#include "events/PopupPeriferica.h"

#include "core/VistaMessaggio.h"
#include "events/CodeComandi.h"
#include "events/CodiciEvento.h"
#include "events/DescrizioniElementi.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "events/Ricezione.h"
#include "events/StatiEvento.h"
#include "links/AccessiLink.h"
#include "operators/ServiziOperatori.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/Clock.h"
#include "platform/LanguageTexts.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

namespace events {

int KeyClickDestro = -1;
int PerifericaClickDestro = 0;
panels::IndirizzoElemento ElementoClickDestro;
bool ClickDestroAperta = false;
bool ClickReleAperta = false;
bool ClickSensoreAperta = false;
bool ClickPerifericaAperta = false;
ItemPopup ItemClick;
int MappaSopraClick = 0;
int MappaSottoClick = -1;

namespace {

using panels::IndirizzoElemento;

// Command categories of the rights: element exclusions, inclusions and resets; outputs and
// transmission devices; the catalogued special command of radio receivers.
constexpr int CategoriaElementi = 0;
constexpr int CategoriaUscite = 3;
constexpr int CategoriaSpeciale = 5;
constexpr int AzioneEsclusione = 152;
constexpr int AzioneInclusione = 153;
constexpr int AzioneEsclusioneSlot = 151;

// The action parked while the password window is open. There is a single slot, so a second request
// for a password replaces the first one.
struct InAttesa {
    bool Valido = false;
    int Key = -1;
    IndirizzoElemento Elemento;
    AzionePopup Azione;
    QString Nome;
};
InAttesa inAttesa;

// A pop-up command not yet handed to its line: what the operator is told when it goes out.
struct Atteso {
    // Key, Comando and Numero together identify the entry when the line reports back. The texts
    // are stored ready made, so the later message does not depend on the panel's description at
    // that time.
    int Key = 0;
    int Comando = 0;
    int Numero = 0;
    QString Riga1, Nome;
    qint64 Quando = 0;
};
// Entries are appended as commands are queued, so the first is the oldest. Both the trimming by
// count and the search for a match rely on that order.
QVector<Atteso> attesi;
// A command its line never takes (the line down, the buffer full) is forgotten after this time,
// and the oldest past this count.
constexpr qint64 DurataAttesoMs = 10 * 60 * 1000;
constexpr int MaxAttesi = 64;
// The command number under which a timed exclusion is expected to be reported back. If it differed
// from the number passed to ComandoConsegnato, the entry would not be found, and further toggles
// of that zone would be held back until it expired.
constexpr int CodiceEsclusioneRuvex = 6;
constexpr int EventoEsclusa = 10;

// With the category left at -1 the action needs no right and no password. The password action
// matters only when the category asks for the command password.
AzionePopup Codici(int numero, std::initializer_list<PassoPopup> passi, int categoria = -1,
                   int password = AzionePasswordPopup) {
    AzionePopup a;
    a.Tipo = TipoAzionePopup::Codici;
    a.Numero = numero;
    a.Passi = passi;
    a.Categoria = categoria;
    a.AzionePassword = password;
    return a;
}

AzionePopup Di(TipoAzionePopup tipo, int numero = 0, int categoria = -1, int password = AzionePasswordPopup) {
    AzionePopup a;
    a.Tipo = tipo;
    a.Numero = numero;
    a.Categoria = categoria;
    a.AzionePassword = password;
    return a;
}

// Uses the same pair of codes as the first two buttons of a kind 5 output, 10 and 11 for the
// Zentar family, 31 and 32 for the others. The order matters: the first goes out at once and the
// second is delayed.
AzionePopup Impulso(int tipo, int numero, int categoria) {
    AzionePopup a = Di(TipoAzionePopup::Impulso, numero, categoria);
    const bool zentar = panels::IsZentar(tipo);
    a.Passi = {{zentar ? 10 : 31, true}, {zentar ? 11 : 32, true}};
    return a;
}

// Without an action the button is still visible, and a click on it only closes the window.
PulsantePopup P(int testo, AzionePopup azione = {}, int testo2 = 0) {
    return PulsantePopup{true, testo, testo2, std::move(azione)};
}

bool ConImpulso(int tipo) {
    return panels::IsTipo2(tipo) || panels::IsZentar(tipo);
}

// An unknown event code gives -1, which ItemPopup::Stato reads as a flag that is not set, so
// callers need no check of their own.
int IconaCodice(int codice) {
    return IsCodiceValido(codice) ? CodEvento(codice).IconaEvento : -1;
}

// The default object is created on first use and owned here, while the installed one is only
// borrowed and must outlive its use.
std::unique_ptr<ServiziPopup> predefiniti;
ServiziPopup* installati = nullptr;

QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

// Trims down to 63 entries, one below the limit, so that the entry the caller may append
// afterwards makes at most 64.
void DimenticaVecchi() {
    const qint64 ora = platform::Clock::Now().toMSecsSinceEpoch();
    attesi.erase(std::remove_if(attesi.begin(), attesi.end(),
                                [&](const Atteso& a) { return ora - a.Quando > DurataAttesoMs; }),
                 attesi.end());
    while (attesi.size() >= MaxAttesi)
        attesi.removeFirst();
}

// The pointer refers into the waiting list and is good only until that list is next changed.
const Atteso* CercaAtteso(int key, int comando, int numero) {
    for (const Atteso& a : attesi)
        if (a.Key == key && a.Comando == comando && a.Numero == numero) return &a;
    return nullptr;
}

// The panel's line of the message and the command with its element ("Exclude Zone 3 Store").
QString RigaPeriferica(int key) {
    // The panel's own record comes first. The online list is the fallback, and a key unknown to
    // both gives an empty line.
    if (const panels::RecordPeriferica* p = PerifericaKey(key)) return p->descrizione;
    return panelcomm::IsKeyValida(key) ? panelcomm::ListaCentraliOnLine[key].Descrizione : QString();
}
QString NomeComando(int key, const IndirizzoElemento& a, const QString& nome) {
    const panels::RecordPeriferica* p = PerifericaKey(key);
    const QString elemento = p ? GetDescrZona(*p, a).trimmed() : QString();
    return elemento.isEmpty() ? nome : nome + QLatin1Char(' ') + elemento;
}
void Annuncia(const QString& riga1, const QString& riga2) {
    core::MostraMessaggio(riga1, riga2, -1);
}

// The command of the action whose hand-over to the line completes it; none for the element
// routines of the line families, which queue their own.
std::optional<std::pair<int, int>> ComandoFinale(const AzionePopup& azione) {
    switch (azione.Tipo) {
    case TipoAzionePopup::Codici:
        if (azione.Passi.isEmpty()) return std::nullopt;
        // With several steps the last one completes the command: for codes 69 then 68 the entry
        // waits for 68, and the delivery of 69 matches nothing from this action. The sign is
        // dropped, so a negative code is waited for by its magnitude.
        return std::pair{std::abs(azione.Passi.last().Codice), azione.Numero};
    case TipoAzionePopup::Impulso:
        if (azione.Passi.isEmpty()) return std::nullopt;
        // A pulse counts as sent once its first code goes out, because the second one sits on the
        // delayed queue.
        return std::pair{azione.Passi.first().Codice, azione.Numero};
    case TipoAzionePopup::EsclusioneTemp:
        return std::pair{CodiceEsclusioneRuvex, azione.Numero};
    default:
        return std::nullopt;
    }
}

} // namespace

bool ZonaEsclusa(int key, const IndirizzoElemento& a) {
    // The key is checked first, so the event lookup runs only for a valid one. The event is
    // compared with the element's own number, not the raw one.
    return panelcomm::IsKeyValida(key) && panelcomm::IsEventoZonaUguale(key, EventoEsclusa, NumeroProprio(a));
}

bool ClickDestroListaEventi(int riga) {
    // The row must be selected first, because the key and zone read below come from the reception
    // globals. When the result is false, the context of the previous right click stays as it was.
    ClickListaEventi(riga);
    const RigaListaEventi* r = RigaLista(riga);
    if (!r || ZonaRicezione == 0 || !panelcomm::IsKeyValida(KeyRicezione)) return false;
    KeyClickDestro = KeyRicezione;
    PerifericaClickDestro = panelcomm::ListaCentraliOnLine[KeyRicezione].IdxPeriferica;
    panelcomm::IndirizzoElementoDaEvento(ElementoClickDestro, TipoPerifericaKey(KeyRicezione), r->Codice,
                                         ZonaRicezione);
    return true;
}

// Timed exclusions and the check for an excluded zone both take their number from here. They have
// to agree, or the button shown would not fit the zone that the command toggles.
int NumeroProprio(const IndirizzoElemento& a) {
    switch (a.Tipo) {
    case 3:
        return a.SlotModulo;
    case 4:
    case 5:
        return a.LineaZona;
    case 6:
    case 7:
    case 8:
    case 9:
    case 17:
        return a.Punto;
    case 19:
        return a.ZonaLista;
    default:
        return a.Numero;
    }
}

std::array<PulsantePopup, 4> PulsantiClickDestro(int tipo, const IndirizzoElemento& a, bool esclusa) {
    const int n = a.Numero;
    const int proprio = NumeroProprio(a);
    const int E = CategoriaElementi, U = CategoriaUscite;
    const int esc = AzioneEsclusione, inc = AzioneInclusione;
    // An element this window has no commands for keeps the loaded captions and only closes it.
    std::array<PulsantePopup, 4> b{P(0), P(0), P(0), P(0)};
    // A default button is not visible, so this one fills the places of buttons an element does not
    // have.
    const PulsantePopup nascosto;
    switch (a.Tipo) {
    case 1:
        b = {P(572, Codici(n, {{61, true}}, E, inc)), P(251, Codici(n, {{56, true}}, E, esc)),
             P(356, Codici(n, {{62, true}}, E)), nascosto};
        break;
    case 2:
        b = {P(572, Codici(n, {{60, true}}, E, inc)), P(251, Codici(n, {{53, true}}, E, esc)), nascosto,
             P(596, Di(TipoAzionePopup::Reset, n, E))};
        break;
    case 3:
        b = {P(572, Codici(proprio, {{57, true}}, U, inc)), P(251, Codici(proprio, {{51, true}}, U, esc)),
             nascosto, nascosto};
        break;
    case 4:
        b = {P(572, Codici(proprio, {{59, true}}, U, inc)), P(251, Codici(proprio, {{52, true}}, U, esc)),
             P(628, Codici(proprio, {{58, true}}, U)), nascosto};
        break;
    case 5: {
        const bool zentar = panels::IsZentar(tipo);
        b = {P(256, Codici(n, {{zentar ? 10 : 31, true}}, U)),
             P(257, Codici(n, {{zentar ? 11 : 32, true}}, U)),
             ConImpulso(tipo) ? P(258, Impulso(tipo, n, U)) : nascosto, nascosto};
        break;
    }
    case 6:
        b = {P(256), P(257), nascosto, nascosto};
        break;
    case 7:
        b = {P(572, Codici(n, {{17, true}}, E, inc)), P(251, Codici(n, {{16, true}}, E, esc)), nascosto,
             P(596, Di(TipoAzionePopup::Valore, n))};
        break;
    case 8:
        b = {P(572, Codici(n, {{17, true}}, E, inc)), P(251, Codici(n, {{16, true}}, E, esc)), nascosto,
             nascosto};
        break;
    case 9:
        // The families are tested in this order and the first match wins. Zentar codes take the
        // number one lower, so element 5 is sent as 4. The Ruvex family has one toggling command,
        // so only the button that fits the present state is shown. A type matching no branch keeps
        // the four buttons that only close the window.
        if (panels::IsTarvesco(tipo))
            b = {P(572, Codici(n, {{27, true}}, E, inc)), P(251, Codici(n, {{26, true}}, E, esc)), nascosto,
                 nascosto};
        else if (panels::IsZentar(tipo))
            b = {P(572, Codici(n - 1, {{9, true}}, E, inc)), P(251, Codici(n - 1, {{8, true}}, E, esc)),
                 nascosto, nascosto};
        else if (panels::IsTipo12(tipo))
            b = {P(358, Di(TipoAzionePopup::ComandoPeriferica, 1042, CategoriaSpeciale)), nascosto, nascosto,
                 nascosto};
        else if (panels::IsRuvex(tipo) && esclusa)
            b = {P(572, Di(TipoAzionePopup::EsclusioneTemp, proprio, E, inc)), nascosto, nascosto, nascosto};
        else if (panels::IsRuvex(tipo))
            b = {nascosto, P(251, Di(TipoAzionePopup::EsclusioneTemp, proprio, E, esc)), nascosto, nascosto};
        break;
    case 19:
        b = {P(642, Codici(n, {{55, true}}, E), 356), P(642, Codici(n, {{69, false}, {68, true}}, E), 357),
             P(572, Codici(n, {{68, true}}, E, inc)), P(251, Codici(n, {{69, true}}, E, esc))};
        break;
    default:
        break;
    }
    return b;
}

// Differs from the right-click window in two ways: an element kind without commands gets four
// hidden buttons instead of four closing ones, and the actions carry no category. Most captions
// are 0, which leaves the text the window was loaded with.
std::array<PulsantePopup, 4> PulsantiClickRele(int tipo, const IndirizzoElemento& a) {
    const int n = a.Numero;
    const int proprio = NumeroProprio(a);
    const PulsantePopup nascosto;
    std::array<PulsantePopup, 4> b{};
    switch (a.Tipo) {
    case 1:
        b = {P(356, Codici(n, {{62, true}})), P(357, Codici(n, {{56, false}, {61, true}})),
             P(0, Codici(n, {{56, true}})), P(0, Codici(n, {{61, true}}))};
        break;
    case 2:
        b = {nascosto, P(596, Di(TipoAzionePopup::Reset, n)), P(0, Codici(n, {{53, true}})),
             P(0, Codici(n, {{60, true}}))};
        break;
    case 3:
        b = {nascosto, nascosto, P(0, Codici(proprio, {{51, true}})), P(0, Codici(proprio, {{57, true}}))};
        break;
    case 4:
        b = {P(628, Codici(proprio, {{58, true}})), nascosto, P(0, Codici(proprio, {{52, true}})),
             P(0, Codici(proprio, {{59, true}}))};
        break;
    case 5: {
        const bool zentar = panels::IsZentar(tipo);
        b = {P(0, Codici(proprio, {{zentar ? 10 : 31, true}})),
             P(0, Codici(proprio, {{zentar ? 11 : 32, true}})),
             ConImpulso(tipo) ? P(258, Impulso(tipo, proprio, -1)) : nascosto, nascosto};
        break;
    }
    case 6:
        b = {P(0), P(0), nascosto, nascosto};
        break;
    case 19:
        b = {P(642, Codici(n, {{55, true}})), P(642, Codici(n, {{69, true}, {68, true}}), 357),
             P(0, Codici(n, {{69, true}})), P(0, Codici(n, {{68, true}}))};
        break;
    default:
        break;
    }
    return b;
}

bool PermessoAzione(int key, const AzionePopup& azione) {
    // A negative category means that no right is needed, so the operator's rights are not
    // consulted.
    return azione.Categoria < 0 || operators::VerificaPermessoSettore(key, azione.Categoria);
}

void EseguiAzionePopup(int key, const IndirizzoElemento& a, const AzionePopup& azione, const QString& nome) {
    if (azione.Tipo == TipoAzionePopup::Nessuna) return;
    // Old entries go before the duplicate check below. Otherwise a toggle the line never took
    // would keep blocking new ones on that zone past its ten minutes.
    DimenticaVecchi();
    const auto finale = ComandoFinale(azione);
    const QString riga1 = RigaPeriferica(key);
    const QString comando = NomeComando(key, a, nome);
    // A second toggle of the same zone before the first went out would undo it.
    if (azione.Tipo == TipoAzionePopup::EsclusioneTemp && finale &&
        CercaAtteso(key, finale->first, finale->second)) {
        // A duplicate without a name is dropped silently. In either case nothing is queued and no
        // second entry is made.
        if (!nome.isEmpty()) Annuncia(riga1, Testo(TestoGiaInCoda).arg(comando));
        return;
    }
    const QString op = operators::OperatoreCorrente.CodOperatore;
    const int origine = links::GetOrigineComando(key);
    // Only marked steps carry the operator and the origin. For codes 69 unmarked and 68 marked, 69
    // is queued with an empty operator and origin 0, and 68 with the real ones.
    auto operatore = [&](bool marcato) { return marcato ? op : QString(); };
    auto origineDi = [&](bool marcato) { return marcato ? origine : 0; };
    switch (azione.Tipo) {
    case TipoAzionePopup::Nessuna:
        break;
    case TipoAzionePopup::Codici:
        // The steps are queued in list order, and the waiting entry made below counts on the last
        // one being the final command.
        for (const PassoPopup& p : azione.Passi)
            NuovoComandoInCoda(key, p.Codice, azione.Numero, p.Marcato, operatore(p.Marcato),
                               origineDi(p.Marcato));
        break;
    case TipoAzionePopup::Impulso:
        // The size check protects the two indexed reads; a pulse needs exactly a first and a
        // second code.
        if (azione.Passi.size() == 2)
            AccodaImpulso(key, azione.Passi[0].Codice, azione.Passi[1].Codice, azione.Numero, true, op,
                          origine, IsKeyZentar(key) ? 8000 : 5000);
        break;
    case TipoAzionePopup::Reset:
        // This routine and the ones for value, exclusion and inclusion get the element itself
        // rather than a number. They have no final command, so the operator hears that the command
        // was queued but gets no delivery message from here.
        panelcomm::ResetElemento(key, a);
        break;
    case TipoAzionePopup::Valore:
        panelcomm::RichiediValoreElemento(key, a);
        break;
    case TipoAzionePopup::EsclusioneTemp:
        AccodaEsclusioneTemporizzata(key, azione.Numero, true, op, origine);
        break;
    case TipoAzionePopup::Escludi:
        panelcomm::EscludiElemento(key, a);
        break;
    case TipoAzionePopup::Includi:
        panelcomm::IncludiElemento(key, a);
        break;
    case TipoAzionePopup::ComandoPeriferica:
        operators::serviziOperatori().EseguiComandoPeriferica(azione.Numero, key);
        break;
    }
    // The texts and the time are stored now, and the time starts the ten minutes after which the
    // entry is forgotten.
    if (finale)
        attesi.append(
            {key, finale->first, finale->second, riga1, comando, platform::Clock::Now().toMSecsSinceEpoch()});
    if (nome.isEmpty()) return;
    if (azione.Tipo == TipoAzionePopup::EsclusioneTemp) {
        // Rounds the timer's milliseconds up to whole seconds: 1500 gives 2, while 1000 gives
        // exactly 1.
        const int secondi = (TimerEsclusioni().Interval() + 999) / 1000;
        Annuncia(riga1, Testo(TestoInCodaTra).arg(comando).arg(secondi));
    } else {
        Annuncia(riga1, Testo(TestoInCoda).arg(comando));
    }
}

namespace {

// The oldest waiting entry of this command, taken out of the waiting ones.
std::optional<Atteso> PrendiAtteso(int key, int comando, int numero) {
    // When the same command was queued twice, each report from the line consumes one entry, oldest
    // first.
    const auto it = std::find_if(attesi.begin(), attesi.end(), [&](const Atteso& a) {
        return a.Key == key && a.Comando == comando && a.Numero == numero;
    });
    if (it == attesi.end()) return std::nullopt;
    Atteso a = *it;
    attesi.erase(it);
    return a;
}

} // namespace

// A command that matches no waiting entry passes without a message. This covers commands queued
// elsewhere and the earlier steps of a sequence.
void ComandoConsegnato(int key, int comando, int numero) {
    if (const std::optional<Atteso> a = PrendiAtteso(key, comando, numero); a && !a->Nome.isEmpty())
        Annuncia(a->Riga1, Testo(TestoInviato).arg(a->Nome));
}

int TestoEsitoInvio(panelcomm::EsitoInvio esito) {
    using panelcomm::EsitoInvio;
    // There is no default label, so a compiler that warns about unhandled enumerators will point
    // out a new outcome. The final return covers values outside the enumeration.
    switch (esito) {
    case EsitoInvio::Consegnato:
        return 0;
    case EsitoInvio::CodaPiena:
        return 387;
    case EsitoInvio::NonEntra:
        return 388;
    case EsitoInvio::CodiceAccesso:
        return 389;
    case EsitoInvio::SenzaLinea:
        return 390;
    case EsitoInvio::LinkNonPronto:
        return 398;
    case EsitoInvio::Sconosciuto:
        return 470;
    }
    return 0;
}

// Unlike a delivery, a refusal is told even when no entry is waiting. The message then names the
// command by its code, adding the number only when it is not 0.
void ComandoRifiutato(int key, int comando, int numero, panelcomm::EsitoInvio esito) {
    const QString perche = Testo(TestoEsitoInvio(esito));
    if (const std::optional<Atteso> a = PrendiAtteso(key, comando, numero); a && !a->Nome.isEmpty())
        return Annuncia(a->Riga1, Testo(TestoNonInviato).arg(a->Nome, perche));
    const QString nome =
        numero != 0 ? Testo(TestoComandoNumero).arg(comando).arg(numero) : Testo(TestoComando).arg(comando);
    Annuncia(RigaPeriferica(key), Testo(TestoNonInviato).arg(nome, perche));
}

// True means the window may close, not that the command was queued: an empty action and one still
// waiting for its password also return true. The right is checked before the password, so an
// operator without it is not asked for one.
bool EseguiPulsantePopup(int key, const IndirizzoElemento& a, const AzionePopup& azione,
                         const QString& nome) {
    if (azione.Tipo == TipoAzionePopup::Nessuna) return true;
    if (!PermessoAzione(key, azione)) return false;
    if (azione.Categoria >= 0 && operators::VerificaPermessoPeriferica(key, azione.Categoria)) {
        // The action is parked before the password window is requested, so it is already in place
        // when that window answers.
        inAttesa = InAttesa{true, key, a, azione, nome};
        operators::ChiediPasswordComando(azione.AzionePassword, key);
        return true;
    }
    EseguiAzionePopup(key, a, azione, nome);
    return true;
}

void EseguiAzionePopupInAttesa(int azioneComando) {
    // An answer for a different password action leaves the parked one waiting.
    if (!inAttesa.Valido || inAttesa.Azione.AzionePassword != azioneComando) return;
    // The slot is copied and emptied before the action runs, so one password runs it only once.
    const InAttesa a = inAttesa;
    inAttesa = InAttesa{};
    EseguiAzionePopup(a.Key, a.Elemento, a.Azione, a.Nome);
}

// ---- FrmClickSensore -----------------------------------------------------------------------------

AspettoClickSensore CaricaClickSensore(const ItemPopup& item, int key) {
    // The exclude button alone is visible at the start, and this remains the basis for an item
    // without an online key. Later steps adjust visibility and enabling separately, so a button
    // can end up visible but disabled.
    AspettoClickSensore s;
    s.Visibile = {true, false, false};
    s.Abilitato = {true, true, true};
    const int tipo = TipoPerifericaKey(key);
    // A Ruvex-family zone the panel reports excluded gets the include button in place of the
    // exclude one, under the same rules: both send the command that toggles it.
    const bool ruvex = panels::IsRuvex(tipo);
    // Either source is enough: the state flag on the map item or the event the panel reports for
    // that zone.
    const bool esclusaRuvex =
        ruvex && item.Key >= 1 && (item.Stato(IconaCodice(10)) || ZonaEsclusa(key, item.Indirizzo));
    // The one button that the state of the sensor governs below. Outside the Ruvex family it is
    // the exclude button.
    const int commuta = esclusaRuvex ? PulsanteIncludiSensore : PulsanteEscludiSensore;
    if (esclusaRuvex) s.Visibile[PulsanteEscludiSensore] = false;
    if (item.Key >= 1) {
        // An excluded sensor has its exclude button disabled. For example, an excluded Zentar
        // sensor without event 115 shows exclude disabled and include enabled, provided the
        // operator has the right. Ruvex is left out because its button has already been swapped.
        const bool escluso = !ruvex && item.Stato(IconaCodice(10));
        // While event 115 is active on the item's key, the button stays only for the types that
        // support pulses.
        if (panelcomm::IsEventoAttivoKey(item.Key, 115)) {
            const bool consentita = ConImpulso(tipo);
            s.Visibile[size_t(commuta)] = consentita;
            s.Abilitato[size_t(commuta)] = consentita && !escluso;
        } else {
            s.Visibile[size_t(commuta)] = true;
            s.Abilitato[size_t(commuta)] = !escluso;
        }
        for (size_t i = 0; i < CodiciStatoSensore.size(); ++i)
            s.Stati[i] = item.Stato(IconaCodice(CodiciStatoSensore[i]));
    }
    // The rights of the panel the buttons command.
    if (!operators::VerificaPermessoSettore(key, CategoriaElementi)) {
        s.Abilitato[PulsanteEscludiSensore] = false;
        s.Abilitato[PulsanteIncludiSensore] = false;
    }
    // The family rules change visibility only, so a button disabled above for state or rights
    // stays disabled even when it is made visible here.
    if (panels::IsZentar(tipo)) {
        s.Visibile[PulsanteIncludiSensore] = true;
    } else if (panels::IsTarvesco(tipo)) {
        s.Visibile[PulsanteIncludiSensore] = true;
        s.Visibile[PulsanteEscludiSensore] = true;
        if (item.Indirizzo.Tipo == 7 && item.Indirizzo.CifraModulo == 0) s.Visibile[PulsanteValori] = true;
    } else if (panels::IsVendrasol(tipo)) {
        if (item.Tipo == 2 || item.Tipo == 19) s.Visibile[PulsanteValori] = true;
        if (item.Tipo == 1 || item.Tipo == 3 || item.Tipo == 4) s.Visibile[PulsanteValori] = false;
    }
    return s;
}

// An empty action means that the button only closes the window. Exclusion falls back to the timed
// one for families other than Tarvesco and Zentar, while inclusion has no such fallback. The
// values button requests a reading on Tarvesco panels but resets the element on Vendrasol ones.
AzionePopup AzioneClickSensore(int pulsante, int key, const ItemPopup& item) {
    const int tipo = TipoPerifericaKey(key);
    const int sensore = NumeroProprio(item.Indirizzo);
    const bool tarvesco = panels::IsTarvesco(tipo);
    const bool zentar = panels::IsZentar(tipo);
    const int E = CategoriaElementi;
    switch (pulsante) {
    case PulsanteEscludiSensore:
        if (tarvesco) return Di(TipoAzionePopup::Escludi, 0, E, AzioneEsclusioneSlot);
        // Zentar commands take the sensor number one lower, so sensor 8 is sent as 7.
        if (zentar) return Codici(sensore - 1, {{8, true}}, E, AzioneEsclusione);
        return Di(TipoAzionePopup::EsclusioneTemp, sensore, E, AzioneEsclusione);
    case PulsanteIncludiSensore:
        if (tarvesco) return Di(TipoAzionePopup::Includi, 0, E, AzioneInclusione);
        if (zentar) return Codici(sensore - 1, {{9, true}}, E, AzioneInclusione);
        if (panels::IsRuvex(tipo)) return Di(TipoAzionePopup::EsclusioneTemp, sensore, E, AzioneInclusione);
        return {};
    case PulsanteValori:
        if (tarvesco) return Di(TipoAzionePopup::Valore);
        if (panels::IsVendrasol(tipo)) return Di(TipoAzionePopup::Reset);
        return {};
    default:
        return {};
    }
}

// ---- FrmClickperiferica -------------------------------------------------------------------------

QVector<VoceMappaPopup> LoadListaMappe(int key, const QVector<MappaPopup>& mappe, int mappaAperta) {
    QVector<VoceMappaPopup> voci;
    if (!panelcomm::IsKeyValida(key)) return voci;
    const panelcomm::RecordCentraleOnLine& c = panelcomm::ListaCentraliOnLine[key];
    // For panels with sectors, an item must also match the sector of this key. Otherwise the maps
    // of another sector of the same panel would be listed too.
    const bool settori = panels::HaSettori(TipoPerifericaKey(key));
    for (const MappaPopup& m : mappe) {
        if (!m.Abilitato || m.Indice == mappaAperta) continue;
        // Deleted items and items with no panel index are passed over, and the first match ends
        // the search so that a map is listed once.
        for (const ItemMappaPopup& i : m.Items)
            if (i.Tipo != -1 && i.IdxPeriferica > 0 && i.IdxPeriferica == c.IdxPeriferica &&
                (!settori || i.Settore == c.NumSettore)) {
                voci.append({m.Descrizione, m.Indice});
                break;
            }
    }
    return voci;
}

bool TelecomandiVisibili(int key) {
    // The families without the button are listed here, so a new type shows it until it is added.
    const int tipo = TipoPerifericaKey(key);
    return !(panels::IsTipo12(tipo) || panels::IsVendrasol(tipo) || panels::IsZentar(tipo) ||
             panels::IsTarvesco(tipo));
}

void ClickTelecomandiPeriferica(int key) {
    // The right is checked on the element of the top window, while the telecommand window opens
    // for the key passed in.
    const int top = operators::serviziOperatori().GetElementoFinestra();
    if (operators::VerificaPermessoPeriferica(top, 3))
        operators::ChiediPasswordComando(23, top);
    else
        serviziRicezione().MostraTelecomandi(key);
}

QVector<MappaPopup> ServiziPopup::Mappe() {
    return {};
}
void ServiziPopup::FermaGiroMappe() {}

ServiziPopup& serviziPopup() {
    if (installati) return *installati;
    if (!predefiniti) predefiniti = std::make_unique<ServiziPopup>();
    return *predefiniti;
}

void ImpostaServiziPopup(ServiziPopup* s) {
    installati = s;
}

// The installed services are only detached, not deleted, and the default object is kept for the
// next use.
void ResetPopupPeriferica() {
    KeyClickDestro = -1;
    PerifericaClickDestro = 0;
    ElementoClickDestro = {};
    ClickDestroAperta = ClickReleAperta = ClickSensoreAperta = ClickPerifericaAperta = false;
    ItemClick = {};
    MappaSopraClick = 0;
    MappaSottoClick = -1;
    inAttesa = InAttesa{};
    attesi.clear();
    installati = nullptr;
}

} // namespace events
