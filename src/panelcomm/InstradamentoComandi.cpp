/*
 * Takes a command for a panel key and passes it on in the form its line can carry. Each sender
 * resolves the key through Di, then sends a command text if the link is on the terminal side, or
 * else picks a driver call, a board text or a frame composer by link type. The text builders
 * return an empty string when a field does not fit, which InviaTesto turns into a refusal. Rows
 * are written here only on the local branches, after the outcome is known. The element functions
 * at the end send nothing themselves: they put commands in the events queue.
 */
#include "panelcomm/InstradamentoComandi.h"

#include "core/Utilita.h"
#include "events/CodeComandi.h"
#include "events/RigheEventi.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "links/TipiLink.h"
#include "maps/ServiziMappe.h"
#include "operators/ServiziOperatori.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/ComandiRvx.h"
#include "panelcomm/ServiziRvx.h"
#include "panelcomm/Smistamento.h"
#include "panels/GlobaliPeriferiche.h"
#include "platform/CampiFissi.h"
#include "platform/drivers/DriverFamiglie.h"
#include "platform/drivers/NumerazioneZnt.h"

#include <array>

namespace panelcomm {

namespace {

using links::TipoLink;
using platform::ScriviCampo;

// Common head of the Server texts: letter, two-digit ServId, three-digit device code, so 'C', 4
// and 17 give "C04017". When a field does not fit, ok turns false and the returned text is
// incomplete, so callers must test ok before using it.
QString Testa(QChar lettera, int servId, int codPeriferica, bool& ok) {
    QString t(lettera);
    ok = ScriviCampo(t, servId, 2) && ScriviCampo(t, codPeriferica, 3);
    return t;
}

// Appends the tail that closes a Server text: a single "0", or 13 characters starting with "1"
// when the command is to be recorded. On false the text may already hold part of the tail and must
// be dropped.
bool Coda(QString& t, const CodaTerminale& c) {
    if (!c.Registra) {
        t += QLatin1Char('0');
        return true;
    }
    // leftJustified pads but does not cut, so a longer operator code would push the fields after
    // it out of place.
    if (c.Operatore.size() > 4) return false;
    t += QLatin1Char('1') + c.Operatore.leftJustified(4, QLatin1Char(' '));
    return ScriviCampo(t, c.ServId, 2) && ScriviCampo(t, c.TermId, 2) && ScriviCampo(t, c.Origine, 4);
}

// What a sender needs of a key.
struct Destino {
    // Stays false until Di has found a node in range; the other fields mean nothing before that.
    bool Valido = false;
    // Tipo remains -1 when the key has no usable device record, so comparisons with a panel type
    // then fail.
    int Nodo = 0, Foglia = 0, ServId = 0, CodPeriferica = 0, Settore = 0, Tipo = -1, IdLink = 0;
    links::TipoLink Linea = links::TipoLink::Sconosciuto;
    // Points into panels::ListaPeriferiche and is not owned; it can be null even when Valido is
    // true. Use it only during the call, since a change to the list could leave it dangling.
    const panels::RecordPeriferica* Periferica = nullptr;
    bool TramiteServer() const { return links::IsLatoTerminale(Linea); }
    bool E(links::TipoLink tipo) const { return Linea == tipo; }
};

// Collects the link and device data of a key in one local snapshot. A key that is not valid, or a
// node outside the list, returns with Valido false, which the senders report as "has no line".
Destino Di(int key) {
    Destino d;
    if (!IsKeyValida(key)) return d;
    const RecordCentraleOnLine& k = ListaCentraliOnLine[key];
    d.Nodo = k.NodoLink;
    // Entry 0 of NodiLinks counts as no node, hence the lower bound of 1; the check must come
    // before the list is indexed.
    if (d.Nodo < 1 || d.Nodo >= links::NodiLinks.size()) return d;
    d.Valido = true;
    d.Linea = links::NodiLinks[d.Nodo].Tipo;
    d.Foglia = k.SlotLink;
    d.ServId = k.ServId;
    d.CodPeriferica = k.CodPeriferica;
    d.Settore = k.NumSettore;
    d.IdLink = k.IdLink;
    // A device index out of range does not invalidate the destination: commands can still go out,
    // only without the panel type and slot data.
    if (k.IdxPeriferica >= 1 && k.IdxPeriferica < panels::ListaPeriferiche.size()) {
        d.Periferica = &panels::ListaPeriferiche[k.IdxPeriferica];
        d.Tipo = d.Periferica->tipo;
    }
    return d;
}

// Logs the refusal and hands back the outcome it was given, so a sender can refuse in one return
// statement. The text in perche continues the sentence "command 16 for key 3 ...", so it must
// start with a verb.
EsitoInvio Rifiuta(const char* routine, int key, int comando, const QString& perche, EsitoInvio esito) {
    core::LogErrore(0, QStringLiteral("error %1: command %2 for key %3 %4, not sent")
                           .arg(QLatin1String(routine))
                           .arg(comando)
                           .arg(key)
                           .arg(perche));
    return esito;
}
EsitoInvio SenzaLinea(const char* routine, int key, int comando) {
    return Rifiuta(routine, key, comando, QStringLiteral("has no line"), EsitoInvio::SenzaLinea);
}
// Gives callers the same outcome as a key without a line; only the log text tells the two cases
// apart.
EsitoInvio LineaEstranea(const char* routine, int key, int comando) {
    return Rifiuta(routine, key, comando, QStringLiteral("is not on a line of its family"),
                   EsitoInvio::SenzaLinea);
}

// Operator, ServId and TermId come from the link the key is reached through, not from the
// arguments of the sender. Without registra they keep their defaults, since Coda writes only "0"
// then.
CodaTerminale CodaDi(const Destino& d, bool registra, int origine) {
    CodaTerminale c;
    c.Registra = registra;
    if (!registra) return c;
    c.Operatore = links::GetCodOperatoreLink(d.Nodo, d.Foglia);
    c.ServId = links::GetServIdLink(d.Nodo, d.Foglia);
    c.TermId = links::GetTermIdLink(d.Nodo, d.Foglia);
    c.Origine = origine;
    return c;
}

// A text over the key's link item; refused (logged) when it did not go.
EsitoInvio InviaTesto(const char* routine, int key, int comando, const Destino& d, const QString& testo) {
    // The builders return an empty text when a field overflows, so this test keeps a half-built
    // command off the link.
    if (testo.isEmpty())
        return Rifiuta(routine, key, comando, QStringLiteral("does not fit its text"), EsitoInvio::NonEntra);
    if (!serviziRvx().InviaMessaggioLink(d.Nodo, d.Foglia, testo))
        return Rifiuta(routine, key, comando, QStringLiteral("could not be handed to its link"),
                       EsitoInvio::LinkNonPronto);
    return EsitoInvio::Consegnato;
}

void Registra(int key, int comando, int numero, const QString& operatore, int origine) {
    serviziRvx().RegComandoInviato(key, comando, numero, operatore, origine);
}

// One command of the family: the driver code it becomes and, as letters, where its two values come
// from. The letters let the whole mapping stay a constant table.
struct RigaVds {
    int Comando, Codice;
    char X, Y; // 'p' first, 's' second, '0' zero, '-' minus one
};
// Several commands share a driver code and differ only in their values: 53 and 69 both give 81,
// but 69 always sends -1 as the second value. Command 71 has no row. The array size is explicit,
// so it must grow with each added row.
constexpr std::array<RigaVds, 21> TabellaVds{{
    {51, 1, 's', '0'},   {52, 9, 's', '0'},   {53, 81, 'p', 's'},  {54, 82, '0', '0'},  {55, 99, 'p', '-'},
    {56, 117, 'p', 's'}, {57, 129, 's', '0'}, {58, 136, 's', '0'}, {59, 137, 's', '0'}, {60, 209, 'p', 's'},
    {61, 245, 'p', 's'}, {62, 118, 'p', 's'}, {63, 253, '0', '0'}, {64, 251, 's', '0'}, {65, 64, 'p', 's'},
    {66, 65, 'p', 's'},  {67, 66, 's', '0'},  {68, 209, 'p', '-'}, {69, 81, 'p', '-'},  {70, 64, 'p', '-'},
    {72, 64, '0', '-'},
}};

} // namespace

// ---- texts ------------------------------------------------------------------------------------------

QString TestoComandoC(int servId, int codPeriferica, int area, int comando, int numero,
                      const CodaTerminale& c) {
    // The chain stops at the first field that does not fit, so ok alone decides whether t is
    // returned. The fields before the tail take 12 characters, which makes the text 13 or 25 long.
    bool ok = false;
    QString t = Testa(QLatin1Char('C'), servId, codPeriferica, ok);
    ok = ok && ScriviCampo(t, area, 1) && ScriviCampo(t, comando, 2) && ScriviCampo(t, numero, 3) &&
         Coda(t, c);
    return ok ? t : QString();
}

// The zone goes out undivided in five digits; the split into slot, line, module and point is done
// only on the local branch of InviaComandoTVC.
QString TestoComandoH(int servId, int codPeriferica, int comando, int zona, const CodaTerminale& c) {
    bool ok = false;
    QString t = Testa(QLatin1Char('H'), servId, codPeriferica, ok);
    ok = ok && ScriviCampo(t, comando, 2) && ScriviCampo(t, zona, 5) && Coda(t, c);
    return ok ? t : QString();
}

// Carries both primo and secondo and the separate numero, because the station at the other end
// needs the first two for the driver and numero for the row it writes.
QString TestoComandoA(int servId, int codPeriferica, int comando, int primo, int secondo, int numero,
                      const CodaTerminale& c) {
    bool ok = false;
    QString t = Testa(QLatin1Char('A'), servId, codPeriferica, ok);
    ok = ok && ScriviCampo(t, comando, 2) && ScriviCampo(t, primo, 4) && ScriviCampo(t, secondo, 3) &&
         ScriviCampo(t, numero, 5) && Coda(t, c);
    return ok ? t : QString();
}

// Same layout as the C text except for the area, which takes two digits here instead of one.
QString TestoComandoG(int servId, int codPeriferica, int area, int comando, int numero,
                      const CodaTerminale& c) {
    bool ok = false;
    QString t = Testa(QLatin1Char('G'), servId, codPeriferica, ok);
    ok = ok && ScriviCampo(t, area, 2) && ScriviCampo(t, comando, 2) && ScriviCampo(t, numero, 3) &&
         Coda(t, c);
    return ok ? t : QString();
}

QString TestoComandoF(int servId, int codPeriferica, int comando, const CodaTerminale& c) {
    bool ok = false;
    QString t = Testa(QLatin1Char('F'), servId, codPeriferica, ok);
    ok = ok && ScriviCampo(t, comando, 2) && Coda(t, c);
    return ok ? t : QString();
}

// Has no CodaTerminale: operator and origin are always present, with no flag before them, so the
// text is always 26 characters long.
QString TestoComandoT(int servId, int codPeriferica, int comando, int valore, int uscita, int stato,
                      const QString& operatore, int origine) {
    bool ok = false;
    QString t = Testa(QLatin1Char('T'), servId, codPeriferica, ok);
    // The operator's length is tested before the padding below, which would not shorten a longer
    // code.
    ok = ok && ScriviCampo(t, comando, 3) && ScriviCampo(t, valore, 3) && ScriviCampo(t, uscita, 3) &&
         ScriviCampo(t, stato, 3) && operatore.size() <= 4;
    t += operatore.leftJustified(4, QLatin1Char(' '));
    ok = ok && ScriviCampo(t, origine, 4);
    return ok ? t : QString();
}

QString TestoSchedaTTV(int codPeriferica, int comando, int zona, const QString& codiceSlot) {
    QString t;
    switch (comando) {
    case 12:
    case 13:
        t = comando == 12 ? QStringLiteral("HT") : QStringLiteral("HR");
        return ScriviCampo(t, codPeriferica, 3) ? t : QString();
    case 16:
    case 26:
    case 17:
    case 27:
    case 18: {
        const auto divisa = events::SplitNumeroZona(zona);
        // A zone that cannot be split gives the same empty result as a command without a text; the
        // caller cannot tell them apart.
        if (!divisa) return {};
        const events::ZonaDivisa& z = *divisa;
        t = QStringLiteral("HX(") + codiceSlot;
        if (comando == 18) {
            t += QStringLiteral("6AQ");
        } else {
            // The module letter belongs only to the 7SN and 7SY forms; 6AQ is followed directly by
            // the line and point.
            t += (comando == 16 || comando == 26) ? QStringLiteral("7SN") : QStringLiteral("7SY");
            t += z.Modulo == 2 ? QLatin1Char('M') : z.Modulo == 3 ? QLatin1Char('Z') : QLatin1Char('S');
        }
        if (!ScriviCampo(t, z.Linea, 1) || !ScriviCampo(t, z.Punto, 3)) return {};
        return t + QStringLiteral(")XZ");
    }
    default:
        return {};
    }
}

// The value must already be in line numbering, as ValoreComandoZnt returns it. Command 8 with
// value 17 gives "G08017".
QString TestoSchedaTZN(int comando, int valore) {
    QString t(QLatin1Char('G'));
    return ScriviCampo(t, comando, 2) && ScriviCampo(t, valore, 3) ? t : QString();
}

QString TestoSchedaTVD(int codiceDriver, int x, int y) {
    QString t(QLatin1Char('A'));
    // The board takes -1 ("no element") as its second parameter's empty value.
    if (!ScriviCampo(t, codiceDriver, 3) || !ScriviCampo(t, x, 4)) return {};
    // Any negative y becomes "-01", which keeps the field three characters wide: code 81 with x 4
    // and y -1 gives "A0810004-01".
    if (y < 0) return t + QStringLiteral("-01");
    return ScriviCampo(t, y, 3) ? t : QString();
}

QString TestoSchedaTRF(int comando) {
    QString t(QLatin1Char('F'));
    return ScriviCampo(t, comando, 2) ? t : QString();
}

// Looks the command up in TabellaVds and fills in the values by their letters. Command 53 with
// primo 4 and secondo 12 gives code 81 with 4 and 12; command 72 gives code 64 with 0 and -1,
// whatever the arguments. An unlisted command returns nullopt.
std::optional<ComandoDriverVds> CodiceDriverVds(int comando, int primo, int secondo) {
    auto valore = [&](char c) { return c == 'p' ? primo : c == 's' ? secondo : c == '-' ? -1 : 0; };
    for (const RigaVds& r : TabellaVds) {
        if (r.Comando == comando) return ComandoDriverVds{r.Codice, valore(r.X), valore(r.Y)};
    }
    return std::nullopt;
}

// No command is in both this set and the one of IsComandoZona. The commands of TabellaVds that are
// in neither use secondo alone or no argument at all, so a new row should be weighed against both
// tests.
bool IsComandoUscita(int c) {
    return c == 56 || c == 61 || c == 62 || c == 66;
}

bool IsComandoZona(int c) {
    return c == 53 || c == 55 || c == 60 || c == 65 || c == 68 || c == 69 || c == 70 || c == 72;
}

// ---- Zentar numbering -------------------------------------------------------------------------------

int ZonaZntSuLinea(int tipo, int zona) {
    // Other panel types pass through unchanged, including 0 and negative numbers. For the
    // expansion type the line numbers jump: zone 64 becomes 72, and zone 65 becomes 129.
    if (tipo != platform::drivers::TipoZntEspansione) return zona;
    if (zona >= 1 && zona <= 64) return zona + 8;
    if (zona >= 65) return zona + 64;
    return 0;
}

int ZonaZntDaLinea(int tipo, int numero) {
    if (tipo != platform::drivers::TipoZntEspansione) return numero;
    if (numero >= 9 && numero <= 72) return numero - 8;
    if (numero >= 73 && numero <= 128) return numero;
    if (numero > 128) return numero - 64;
    return 0;
}

int ValoreComandoZnt(int tipo, int comando, int numero, int settore) {
    // Tested before the panel type, so commands 1 to 7 carry the sector on every type and ignore
    // numero.
    if (comando >= 1 && comando <= 7) return settore;
    if (tipo != platform::drivers::TipoZntEspansione) return numero;
    if (comando == 8 || comando == 9) {
        // Zone 0 must be let through before the mapping, which would return 0 for it and so have
        // the command refused as -1.
        if (numero == 0) return 0;
        const int v = ZonaZntSuLinea(tipo, numero);
        return v > 0 ? v : -1;
    }
    // Outputs have no exemption for 0 of their own: any mapped value of 0 or less becomes -1.
    // Commands outside 1 to 11 fall through with numero as given.
    if (comando == 10 || comando == 11) {
        const int v = platform::drivers::UscitaZntSuLinea(tipo, numero);
        return v > 0 ? v : -1;
    }
    return numero;
}

// ---- senders ----------------------------------------------------------------------------------------

namespace {
constexpr int ComandoStato64 = 64; // the maker's command 64, through its own router
}

EsitoInvio InviaComandoCentrale(int key, int comando, int numero, bool registra, const QString& operatore,
                                int origine) {
    const Destino d = Di(key);
    if (!d.Valido) return SenzaLinea("InviaComandoCentrale", key, comando);
    // The Server branch returns before any row is written, since the station owning the line does
    // that; the tail carries what it needs. The operatore argument is not used on this path.
    if (d.TramiteServer())
        return InviaTesto("InviaComandoCentrale", key, comando, d,
                          TestoComandoC(d.ServId, d.CodPeriferica, d.Settore, comando, numero,
                                        CodaDi(d, registra, origine)));
    EsitoInvio esito = EsitoInvio::Consegnato;
    if (d.E(TipoLink::TCP) || d.E(TipoLink::TER)) {
        // Command 64 takes its own route and carries only the key; numero, operator and origin do
        // not go with it, though they still reach the row below.
        esito = comando == ComandoStato64
                    ? InviaComando64(key)
                    : ComponiComandoSchedaTCP(key, comando, numero, registra, operatore, origine);
    } else if (d.E(TipoLink::RVX)) {
        // The frames are handed over once they are on the line's queue.
        esito = comando == ComandoStato64
                    ? InviaComando64(key)
                    : ComponiComandoSeriale(key, comando, numero, registra, operatore, origine);
    } else {
        return LineaEstranea("InviaComandoCentrale", key, comando);
    }
    // Command 6 never gets a row. For the others, a failed or unknown outcome leaves none either,
    // so a row means the command was handed over, not that the panel answered.
    if (comando != 6 && registra && esito == EsitoInvio::Consegnato)
        Registra(key, comando, numero, operatore, origine);
    return esito;
}

EsitoInvio InviaComandoTVC(int key, int comando, int zona, bool registra, const QString& operatore,
                           int origine) {
    const Destino d = Di(key);
    if (!d.Valido) return SenzaLinea("InviaComandoTVC", key, comando);
    if (d.TramiteServer())
        return InviaTesto(
            "InviaComandoTVC", key, comando, d,
            TestoComandoH(d.ServId, d.CodPeriferica, comando, zona, CodaDi(d, registra, origine)));
    // Zone 0 stands for no zone: it is not split but gets a default ZonaDivisa, and the driver
    // then receives an empty type. Other zones must split or the command is refused.
    const auto divisa = zona != 0 ? events::SplitNumeroZona(zona) : events::ZonaDivisa{};
    if (!divisa)
        return Rifiuta("InviaComandoTVC", key, comando, QStringLiteral("has a zone past five digits"),
                       EsitoInvio::NonEntra);
    const events::ZonaDivisa& z = *divisa;
    // A command of no row of the family sends nothing; its row is written all the same.
    EsitoInvio esito = EsitoInvio::Consegnato;
    if (d.E(TipoLink::TVC)) {
        platform::drivers::DriverTvc& drv = platform::drivers::Tvc();
        const QString tipo = zona == 0       ? QString()
                             : z.Modulo == 2 ? QStringLiteral("M")
                             : z.Modulo == 3 ? QStringLiteral("Z")
                                             : QStringLiteral("S");
        // The driver call has no result that is looked at, so esito stays Consegnato for each
        // command listed here.
        switch (comando) {
        case 12:
            drv.Comando12(d.CodPeriferica);
            break;
        case 13:
            drv.Comando13(d.CodPeriferica);
            break;
        case 16:
        case 26:
        case 17:
        case 27:
        case 18: {
            // Same pairing as in TestoSchedaTTV: Q for 18, N for 16 and 26, Y for 17 and 27. A
            // change to one place has to be made in the other as well.
            const QString lettera = comando == 18                      ? QStringLiteral("Q")
                                    : (comando == 16 || comando == 26) ? QStringLiteral("N")
                                                                       : QStringLiteral("Y");
            drv.ComandoZona(d.CodPeriferica, lettera, z.Slot, z.Linea, tipo, z.Punto);
            break;
        }
        default:
            // Nothing is sent and nothing is logged, but this outcome still counts as one to be
            // recorded below.
            esito = EsitoInvio::Sconosciuto;
            break;
        }
    } else if (d.E(TipoLink::TTV)) {
        QString codice;
        // The device pointer and both slot bounds are tested before the index, since the key may
        // have no device record and the slot comes from the zone number.
        if (d.Periferica && z.Slot >= 0 && z.Slot < static_cast<int>(d.Periferica->Slot.size()))
            codice = d.Periferica->Slot[z.Slot].CodEprom;
        const QString t = TestoSchedaTTV(d.CodPeriferica, comando, zona, codice);
        // An empty text is caught here and becomes Sconosciuto, so it never reaches the NonEntra
        // refusal in InviaTesto.
        esito = t.isEmpty() ? EsitoInvio::Sconosciuto : InviaTesto("InviaComandoTVC", key, comando, d, t);
    } else {
        return LineaEstranea("InviaComandoTVC", key, comando);
    }
    const bool registrabile = esito == EsitoInvio::Consegnato || esito == EsitoInvio::Sconosciuto;
    // Command 18, the value request queued by RichiediValoreElemento, leaves no row even with
    // registra set. A text the link did not take leaves none either.
    if (comando != 18 && registra && registrabile) Registra(key, comando, zona, operatore, origine);
    return esito;
}

EsitoInvio InviaComandoVDS(int key, int comando, int numero, int primo, int secondo, bool registra,
                           const QString& operatore, int origine) {
    const Destino d = Di(key);
    if (!d.Valido) return SenzaLinea("InviaComandoVDS", key, comando);
    if (d.TramiteServer())
        return InviaTesto("InviaComandoVDS", key, comando, d,
                          TestoComandoA(d.ServId, d.CodPeriferica, comando, primo, secondo, numero,
                                        CodaDi(d, registra, origine)));
    // On the local branches only primo and secondo reach the panel; numero goes just into the row.
    const auto codice = CodiceDriverVds(comando, primo, secondo);
    EsitoInvio esito = codice ? EsitoInvio::Consegnato : EsitoInvio::Sconosciuto;
    if (d.E(TipoLink::VDS)) {
        if (codice) platform::drivers::Vds().Comando(d.CodPeriferica, codice->Codice, codice->X, codice->Y);
    } else if (d.E(TipoLink::TVD)) {
        // Without a driver code nothing goes out, and esito keeps the Sconosciuto set above, which
        // is still recorded.
        if (codice)
            esito = InviaTesto("InviaComandoVDS", key, comando, d,
                               TestoSchedaTVD(codice->Codice, codice->X, codice->Y));
    } else {
        return LineaEstranea("InviaComandoVDS", key, comando);
    }
    const bool registrabile = esito == EsitoInvio::Consegnato || esito == EsitoInvio::Sconosciuto;
    if (registra && registrabile) Registra(key, comando, numero, operatore, origine);
    return esito;
}

EsitoInvio InviaComandoZNT(int key, int comando, int numero, bool registra, const QString& operatore,
                           int origine) {
    const Destino d = Di(key);
    if (!d.Valido) return SenzaLinea("InviaComandoZNT", key, comando);
    if (d.TramiteServer())
        return InviaTesto("InviaComandoZNT", key, comando, d,
                          TestoComandoG(d.ServId, d.CodPeriferica, d.Settore, comando, numero,
                                        CodaDi(d, registra, origine)));
    // Without a device record Tipo is -1, so zones and outputs go out as numbered in the program.
    const int valore = ValoreComandoZnt(d.Tipo, comando, numero, d.Settore);
    EsitoInvio esito = EsitoInvio::Consegnato;
    // Must come before the line branches: -1 is a marker from ValoreComandoZnt, not a value to put
    // on a line.
    if (valore < 0) {
        esito = Rifiuta("InviaComandoZNT", key, comando, QStringLiteral("names no element on the line"),
                        EsitoInvio::NonEntra);
    } else if (d.E(TipoLink::ZNT)) {
        platform::drivers::Znt().Comando(d.CodPeriferica, comando, valore);
    } else if (d.E(TipoLink::TZN)) {
        esito = InviaTesto("InviaComandoZNT", key, comando, d, TestoSchedaTZN(comando, valore));
    } else {
        esito = LineaEstranea("InviaComandoZNT", key, comando);
    }
    // The row keeps the program's numero, not the mapped valore: on an expansion panel, zone 70
    // for command 8 goes out as 134 but is recorded as 70.
    if (registra && esito == EsitoInvio::Consegnato) Registra(key, comando, numero, operatore, origine);
    return esito;
}

EsitoInvio InviaComandoRadio(int key, int comando, bool registra, const QString& operatore, int origine) {
    const Destino d = Di(key);
    if (!d.Valido) return SenzaLinea("InviaComandoRadio", key, comando);
    if (d.TramiteServer())
        return InviaTesto("InviaComandoRadio", key, comando, d,
                          TestoComandoF(d.ServId, d.CodPeriferica, comando, CodaDi(d, registra, origine)));
    EsitoInvio esito = EsitoInvio::Consegnato;
    if (d.E(TipoLink::RFT)) {
        // IdLink is checked against the list, whose usable entries start at 1, and the driver
        // pointer for null before it is called.
        const bool linea = d.IdLink >= 1 && d.IdLink < links::Links.Seriali.size() &&
                           links::Links.Seriali[d.IdLink].DriverRFT;
        if (linea)
            links::Links.Seriali[d.IdLink].DriverRFT->Comando(d.CodPeriferica);
        else
            esito = Rifiuta("InviaComandoRadio", key, comando,
                            QStringLiteral("has no radio driver on its line"), EsitoInvio::SenzaLinea);
    } else if (d.E(TipoLink::TRF)) {
        esito = InviaTesto("InviaComandoRadio", key, comando, d, TestoSchedaTRF(comando));
    } else {
        esito = LineaEstranea("InviaComandoRadio", key, comando);
    }
    // Radio commands carry no element number, so the row gets 0.
    if (registra && esito == EsitoInvio::Consegnato) Registra(key, comando, 0, operatore, origine);
    return esito;
}

EsitoInvio InviaComandoUscita(int key, int comando, int valore, int uscita, int stato,
                              const QString& operatore, int origine) {
    const Destino d = Di(key);
    if (!d.Valido) return SenzaLinea("InviaComandoUscita", key, comando);
    if (d.TramiteServer())
        return InviaTesto(
            "InviaComandoUscita", key, comando, d,
            TestoComandoT(d.ServId, d.CodPeriferica, comando, valore, uscita, stato, operatore, origine));
    // Returns without logging or writing a row, unlike a line of another kind, which is refused
    // with a log entry.
    if (d.E(TipoLink::TCP)) return EsitoInvio::Sconosciuto; // the interface module takes no output command
    if (!d.E(TipoLink::RVX))
        return Rifiuta("InviaComandoUscita", key, comando, QStringLiteral("is not on an RVX line"),
                       EsitoInvio::SenzaLinea);
    // The frame takes valore and uscita but not stato; stato goes only into the event below and
    // into the Server text.
    const EsitoInvio esito = ComponiUscitaSeriale(key, comando, valore, uscita);
    // Writes a state event instead of a command row, and there is no registra flag: every output
    // command handed over here is recorded.
    if (esito == EsitoInvio::Consegnato)
        events::RegEventoStato(key, comando, uscita, stato, operatore, origine);
    return esito;
}

// ---- element commands ----------------------------------------------------------------------------

namespace {

// Turns the element's code into a number and queues the command. A code that cannot be read is
// logged and dropped, but the caller gets no sign of it and carries on.
void ComandoElemento(int key, int comando, const IndirizzoElemento& a) {
    int tipo = 0, numero = 0;
    if (!LeggiCodiceElemento(a.Codice, tipo, numero)) {
        core::LogErrore(0, QStringLiteral("error ComandoElemento: command %1 for key %2 names no readable "
                                          "element, not queued")
                               .arg(comando)
                               .arg(key));
        return;
    }
    events::NuovoComandoInCoda(key, comando, numero, true, operators::OperatoreCorrente.CodOperatore,
                               links::GetOrigineComando(key));
}

} // namespace

// Command 18 asks the panel for the value. The requested element is set even if its code was
// unreadable and nothing was queued.
void RichiediValoreElemento(int key, const IndirizzoElemento& a) {
    ComandoElemento(key, 18, a);
    SetValoreRichiesto(key, a);
}

// Elements with module digit 2 use 27 instead of 17, just as EscludiElemento uses 26 instead of
// 16; the pairs must stay matched so that an include undoes its exclude.
void IncludiElemento(int key, const IndirizzoElemento& a) {
    ComandoElemento(key, a.CifraModulo == 2 ? 27 : 17, a);
}

void EscludiElemento(int key, const IndirizzoElemento& a) {
    ComandoElemento(key, a.CifraModulo == 2 ? 26 : 16, a);
}

// Type 1 gives command 66, type 2 gives 65, type 4 gives 67. Any other type queues nothing, yet
// the element is still set as the one whose value is requested.
void ResetElemento(int key, const IndirizzoElemento& a) {
    const int comando = a.Tipo == 1 ? 66 : a.Tipo == 2 ? 65 : a.Tipo == 4 ? 67 : 0;
    if (comando != 0) ComandoElemento(key, comando, a);
    SetValoreRichiesto(key, a);
}

std::optional<int> NumeroPuntoSelezionato(int linea, int slot, int punto) {
    // Slot 0 (the panel's own sensors) has no slot digit; a point past 199 would name another.
    if (linea < 0 || linea > 9 || slot < 1 || slot > 9 || punto < 1 || punto == 100 || punto > 199)
        return std::nullopt;
    QString t;
    if (!platform::ScriviCampo(t, linea, 1) || !platform::ScriviCampo(t, slot, 1) ||
        !platform::ScriviCampo(t, punto > 100 ? 1 : 0, 1) || !platform::ScriviCampo(t, punto % 100, 2))
        return std::nullopt;
    return t.toInt();
}

namespace {

// Takes line and slot from the global map selection at the moment of the call; the key only
// addresses the queue entry and the log. True means the command was queued, not that it was sent.
bool ComandoPuntoSelezionato(const char* nome, int key, int comando, int punto) {
    const maps::RecordSelezione& s = maps::SelezioneCorrente;
    const std::optional<int> numero = NumeroPuntoSelezionato(s.Linea, s.Slot, punto);
    if (!numero) {
        core::LogErrore(0, QStringLiteral("error %1: point %2 of line %3 of slot %4 of key %5 has no number, "
                                          "not queued")
                               .arg(QLatin1String(nome))
                               .arg(punto)
                               .arg(s.Linea)
                               .arg(s.Slot)
                               .arg(key));
        return false;
    }
    events::NuovoComandoInCoda(key, comando, *numero, true, operators::OperatoreCorrente.CodOperatore,
                               links::GetOrigineComando(key));
    return true;
}

} // namespace

bool EscludiPuntoSelezionato(int key, int punto) {
    return ComandoPuntoSelezionato("EscludiPuntoSelezionato", key, 16, punto);
}

bool IncludiPuntoSelezionato(int key, int punto) {
    return ComandoPuntoSelezionato("IncludiPuntoSelezionato", key, 17, punto);
}

// Queues an include for every reception row of the key with code 10 or 51, from the last row to
// the first. The rows are held in a local vector, so changes to the service's list during the loop
// do not disturb it.
void IncludiElementiEsclusi(int key) {
    const QVector<RigaRicezione> righe = serviziSmistamento().RigheRicezione();
    for (int i = righe.size() - 1; i >= 0; --i) {
        const RigaRicezione& r = righe[i];
        if (r.Key != key || (r.Codice != 10 && r.Codice != 51)) continue;
        IndirizzoElemento a;
        // A row whose code cannot be decoded is skipped without a log entry. Rows are not compared
        // with each other, so an element listed twice is queued twice.
        if (DecodificaIndirizzoElemento(r.CodiceElemento, a)) IncludiElemento(key, a);
    }
}

} // namespace panelcomm
