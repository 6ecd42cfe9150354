/*
 * Converts between element numbers, seven-character codes and the coordinates in an
 * IndirizzoElemento, and uses those coordinates to look into a panel's lists. The event and
 * command routines choose a kind from the panel type, then IndirizzoElementoDaTipo or
 * IndirizzoLineaAnalogica splits the number and composes the code; DecodificaIndirizzoElemento
 * goes the other way. Two things outlive a call and are shared by all callers: the last code
 * composed and the pointer to the innermost ElementoRicevuto, which overrides the choice for its
 * own event.
 */
#include "panelcomm/Indirizzi.h"

#include "core/Configurazione.h"
#include "events/GlobaliEventi.h"
#include "panelcomm/CentraliOnLine.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/CampiFissi.h"

namespace panelcomm {
namespace {

const QString CodiceNessuno = QStringLiteral("0000000");

// Characters da..da+quante-1 (1-based) of a code already read whole by LeggiCodiceElemento.
int Cifre(const QString& codice, int da, int quante) {
    // Positions here count from 1 and those of LeggiCampo from 0, hence the minus one.
    return platform::LeggiCampo(codice, da - 1, quante).value_or(0);
}

// Sets kind and code together so that they agree. The number must already have passed
// NumeroValido, or the code could come out as "0000000" beside a real kind.
void ImpostaTipo(IndirizzoElemento& a, int tipo, int numeroCodice) {
    a.Tipo = tipo;
    a.Codice = CodiceElemento(tipo, numeroCodice);
}

// Runs before the range checks, so a refused number leaves an empty address with Tipo -1 and not
// the coordinates of an earlier element.
void Inizia(IndirizzoElemento& a, int numero) {
    panelcomm::InitIndirizzoElemento(a);
    a.Numero = numero;
}

bool NumeroValido(int n) {
    return n > 0 && n <= MaxNumeroElemento;
}

int IndiceModuloDaCifra(int cifra) {
    return cifra == 0 || cifra == 1 ? cifra + 1 : 0;
}

// The pointer leads into ListaPeriferiche itself, so use it before that list can change.
const panels::RecordPeriferica* PerifericaDiKey(int key) {
    if (!IsKeyValida(key)) return nullptr;
    const int idx = ListaCentraliOnLine[key].IdxPeriferica;
    if (idx < 1 || idx >= panels::ListaPeriferiche.size()) return nullptr;
    return &panels::ListaPeriferiche[idx];
}

// `conta` is how many entries are in use and the list may be shorter, so both limits are checked.
// Numbering starts at 1.
template <class Lista> int LivelloIn(const Lista& sensori, int numero, int conta) {
    if (numero < 1 || numero > conta || numero >= int(sensori.size())) return 0;
    return sensori[numero].Livello;
}

// Differs from kind 5 in IndirizzoElementoDaTipo: Punto stays 0 and Numero keeps what the caller
// put there, which may be the number before an offset was taken off.
void Modulo5(IndirizzoElemento& a, int zona) {
    a.LineaZona = zona;
    ImpostaTipo(a, 5, zona);
}

} // namespace

QString CodiceElemento(int tipo, int numero) {
    // The last one made: the records of one event name the same element.
    static int ultimoTipo = -1, ultimoNumero = -1;
    static QString ultimo;
    if (tipo == ultimoTipo && numero == ultimoNumero) return ultimo;
    QString t;
    t.reserve(7);
    if (!platform::ScriviCampo(t, tipo, 2) || !platform::ScriviCampo(t, numero, 5)) return CodiceNessuno;
    // Stored only once both fields have fitted, so a refused pair never replaces the last good
    // code.
    ultimoTipo = tipo, ultimoNumero = numero, ultimo = t;
    return t;
}

bool LeggiCodiceElemento(const QString& testo, int& tipo, int& numero) {
    tipo = numero = 0;
    const auto t = platform::LeggiCampo(testo, 0, 2);
    const auto n = platform::LeggiCampo(testo, 2, 5);
    if (!t || !n) return false;
    tipo = *t;
    numero = *n;
    return true;
}

void InitIndirizzoElemento(IndirizzoElemento& a) {
    const int numero = a.Numero;
    a = IndirizzoElemento{};
    a.Numero = numero;
}

void CopiaIndirizzoElemento(IndirizzoElemento& destinazione, const IndirizzoElemento& sorgente) {
    destinazione = sorgente;
}

void IndirizzoLineaAnalogica(IndirizzoElemento& a) {
    if (!NumeroValido(a.Numero)) return;
    const QString cifre = platform::TestoCampo(a.Numero, 5).value_or(QStringLiteral("00000"));
    a.IndiceLinea = Cifre(cifre, 1, 1);
    a.IndiceSlot = Cifre(cifre, 2, 1);
    a.CifraModulo = Cifre(cifre, 3, 1);
    a.Punto = Cifre(cifre, 4, 2);
    if (a.IndiceLinea != 0) {
        a.IndiceModulo = IndiceModuloDaCifra(a.CifraModulo);
        ImpostaTipo(a, 7, a.Numero);
    } else {
        a.IndiceModulo = 0;
        ImpostaTipo(a, 8, a.Numero);
    }
}

// Kinds 1 and 2 split the number at the hundreds: kind 2 with 1234 gives ZonaLista 12,
// ElementoZona 34 and code "0201234". An unlisted kind leaves Tipo at -1 with Numero set.
void IndirizzoElementoDaTipo(IndirizzoElemento& a, int tipo, int n) {
    Inizia(a, n);
    if (!NumeroValido(n)) return;
    switch (tipo) {
    case 1:
        a.Modulo = n / 100;
        a.PuntoModulo = n % 100;
        break;
    case 2:
        a.ZonaLista = n / 100;
        a.ElementoZona = n % 100;
        break;
    case 3:
        a.SlotModulo = n / 100;
        break;
    case 4:
        a.LineaZona = n / 100;
        break;
    case 19:
        // Number 1200 gives 12 here, while the code keeps the full number: "1901200".
        a.ZonaLista = a.Punto = n / 100;
        break;
    case 5:
        a.LineaZona = a.Punto = n;
        break;
    case 9:
        a.Punto = n;
        break;
    case 6:
        a.Ingresso = a.Punto = n;
        break;
    case 17:
        a.Ingresso = n - panels::PrimoSensoreAusiliare;
        a.Punto = n;
        break;
    case 7:
    case 8:
        // The line digit decides between 7 and 8, whichever of the two was asked for. Kind and
        // code are set in there, so the common ending is skipped.
        panelcomm::IndirizzoLineaAnalogica(a);
        return;
    default:
        return;
    }
    ImpostaTipo(a, tipo, n);
}

namespace {
const ElementoRicevuto* elementoRicevuto = nullptr; // the innermost one alive
}

// The living objects form a chain through `precedente`. They must end in the reverse order of
// their creation, as local variables do, or the pointer would go back to the wrong one.
ElementoRicevuto::ElementoRicevuto(int codiceEvento, int numero, const QString& codiceElemento)
    : precedente(elementoRicevuto), codiceEvento(codiceEvento), numero(numero),
      codiceElemento(codiceElemento) {
    elementoRicevuto = this;
}

ElementoRicevuto::~ElementoRicevuto() {
    elementoRicevuto = precedente;
}

// A received element comes first, then the panel type decides. A code that is not a zone event, or
// a number out of range, leaves an empty address holding only Numero.
void IndirizzoElementoDaEvento(IndirizzoElemento& a, int tipoPeriferica, int c, int n) {
    Inizia(a, n);
    if (c < 1 || c > events::MaxCodEvento || c >= events::CodiciEvento.size() ||
        !events::CodiciEvento[c].EventodiZona || !NumeroValido(n))
        return;
    // Code and number must both match, so another event addressed while the object lives still
    // gets its element from the panel type.
    if (const ElementoRicevuto* r = elementoRicevuto; r && r->codiceEvento == c && r->numero == n) {
        // The sender named the element: take it as it came, unless it names none.
        IndirizzoElemento ricevuto;
        if (DecodificaIndirizzoElemento(r->codiceElemento, ricevuto) && ricevuto.Tipo != -1) {
            a = ricevuto;
            // Decoding put the code's own number in Numero, which can differ from the event's:
            // "0500003" reads as 3 although the event may have said 8.
            a.Numero = n;
            return;
        }
    }
    if (panels::IsVendrasol(tipoPeriferica)) {
        int tipo = 2;
        if (core::IsEventoModulo(c)) {
            tipo = 1;
        } else if (core::IsEventoLinea(c)) {
            tipo = 4;
        } else if (core::IsEventoSlot(c)) {
            // A number ending in 00 names a whole zone: 1200 becomes kind 19 and 1234 kind 2. The
            // event code is tested first, so a line event with 1200 remains kind 4.
            tipo = 3;
        } else if (n % 100 == 0) {
            tipo = 19;
        }
        panelcomm::IndirizzoElementoDaTipo(a, tipo, n);
    } else if (panels::IsTarvesco(tipoPeriferica)) {
        panelcomm::IndirizzoLineaAnalogica(a);
    } else if (panels::IsZentar(tipoPeriferica)) {
        // Outputs of this family keep their number as it is; no remote commands are counted ahead
        // of them.
        if (c == 24 || c == 25) {
            Modulo5(a, n);
        } else {
            panelcomm::IndirizzoElementoDaTipo(a, 9, n);
        }
    } else if (c == 27 || c == 28) {
        panelcomm::IndirizzoElementoDaTipo(a, 17, n);
    } else if (c != 24 && c != 25 && c != 26) {
        panelcomm::IndirizzoElementoDaTipo(a, 9, n);
    } else if (n > panels::MaxTelecomandi) {
        // Remote commands and outputs share one numbering. With five remote commands, number 3 is
        // kind 6 ("0600003") and number 8 is output 3, kind 5 ("0500003").
        Modulo5(a, n - panels::MaxTelecomandi);
    } else {
        panelcomm::IndirizzoElementoDaTipo(a, 6, n);
    }
}

// Must give the same kinds as IndirizzoElementoDaEvento, or a command and the event it causes
// would name different elements. Here a whole zone (19) has to be asked for, as it is not derived
// from a number ending in 00.
void IndirizzoElementoDaTipoZona(IndirizzoElemento& a, int tipoPeriferica, int tipoZona, int n) {
    Inizia(a, n);
    if (!NumeroValido(n)) return;
    if (panels::IsVendrasol(tipoPeriferica)) {
        switch (tipoZona) {
        case 1:
        case 3:
        case 4:
        case 19:
            panelcomm::IndirizzoElementoDaTipo(a, tipoZona, n);
            break;
        default:
            panelcomm::IndirizzoElementoDaTipo(a, 2, n);
            break;
        }
    } else if (panels::IsTarvesco(tipoPeriferica)) {
        panelcomm::IndirizzoLineaAnalogica(a);
    } else if (panels::IsZentar(tipoPeriferica)) {
        if (tipoZona == 5) {
            Modulo5(a, n);
        } else {
            panelcomm::IndirizzoElementoDaTipo(a, 9, n);
        }
    } else if (tipoZona != 6) {
        panelcomm::IndirizzoElementoDaTipo(a, 9, n);
    } else if (n > panels::MaxTelecomandi) {
        Modulo5(a, n - panels::MaxTelecomandi);
    } else {
        panelcomm::IndirizzoElementoDaTipo(a, 6, n);
    }
}

bool DecodificaIndirizzoElemento(const QString& testo, IndirizzoElemento& a) {
    a = IndirizzoElemento{};
    int tipo = 0, numero = 0;
    if (!LeggiCodiceElemento(testo, tipo, numero)) return false;
    if (tipo == 0) return true; // "0000000": no element
    // Longer texts are accepted, but only the seven characters are kept as the code.
    const QString codice = testo.left(LunghezzaCodiceElemento);
    a.Tipo = tipo;
    a.Numero = numero;
    a.Codice = codice;
    // The digit groups mirror the divisions made when building: in "0201234" characters 3 to 5 are
    // the hundreds (12) and 6 to 7 the rest (34). A kind not listed keeps Tipo, Numero and Codice
    // with its coordinates at 0.
    switch (tipo) {
    case 1:
        a.Modulo = Cifre(codice, 3, 3);
        a.PuntoModulo = Cifre(codice, 6, 2);
        break;
    case 2:
        a.ZonaLista = Cifre(codice, 3, 3);
        a.ElementoZona = Cifre(codice, 6, 2);
        break;
    case 3:
        a.SlotModulo = Cifre(codice, 3, 3);
        break;
    case 4:
        a.LineaZona = Cifre(codice, 3, 3);
        break;
    case 5:
        a.LineaZona = Cifre(codice, 5, 3);
        break;
    case 6:
        a.Ingresso = a.Punto = Cifre(codice, 5, 3);
        break;
    case 7:
        a.IndiceLinea = Cifre(codice, 3, 1);
        a.IndiceSlot = Cifre(codice, 4, 1);
        a.CifraModulo = Cifre(codice, 5, 1);
        a.IndiceModulo = IndiceModuloDaCifra(a.CifraModulo);
        a.Punto = Cifre(codice, 6, 2);
        break;
    case 8:
        a.IndiceSlot = Cifre(codice, 4, 1);
        a.CifraModulo = Cifre(codice, 5, 1);
        a.Punto = Cifre(codice, 6, 2);
        break;
    case 9:
        a.Punto = Cifre(codice, 5, 3);
        break;
    case 17:
        a.Punto = Cifre(codice, 5, 3);
        a.Ingresso = a.Punto - panels::PrimoSensoreAusiliare;
        break;
    case 19:
        a.ZonaLista = a.Punto = Cifre(codice, 3, 3);
        break;
    default:
        break;
    }
    return true;
}

// A result of 0 can also mean no panel or an address outside its lists, so it does not prove that
// the sensor exists.
int GetAttributoElemento(int key, const IndirizzoElemento& a) {
    const panels::RecordPeriferica* p = PerifericaDiKey(key);
    if (!p) return 0;
    switch (a.Tipo) {
    case 2: {
        if (a.ZonaLista < 1 || a.ZonaLista > p->NumZone || a.ZonaLista >= p->Zone.size()) return 0;
        const panels::RecordZonaElementi& z = p->Zone[a.ZonaLista];
        return LivelloIn(z.Elementi, a.ElementoZona, z.NumElementi);
    }
    case 7: {
        if (a.IndiceSlot < 1 || a.IndiceSlot >= p->Slot.size()) return 0;
        // Stops IndiceModulo 0, which a module digit other than 0 or 1 produces, before it is used
        // as an index.
        if (a.IndiceLinea < 1 || a.IndiceLinea > 2 || a.IndiceModulo < 1 || a.IndiceModulo > 2) return 0;
        const panels::RecordModulo& m = p->Slot[a.IndiceSlot].Linee[a.IndiceLinea].Moduli[a.IndiceModulo];
        return LivelloIn(m.Sensori, a.Punto, m.NumSensori);
    }
    case 8:
        if (a.IndiceSlot < 1 || a.IndiceSlot >= p->Slot.size()) return 0;
        // No sensor count is read for a slot, so the limit is a fixed 8, with the list's own size
        // still checked.
        return LivelloIn(p->Slot[a.IndiceSlot].Sensori, a.Punto, 8);
    case 9:
        return LivelloIn(p->Sensori, a.Punto, p->NumSensori);
    default:
        return 0;
    }
}

int CercaAttuazionePeriferica(int key, int numero) {
    const panels::RecordPeriferica* p = PerifericaDiKey(key);
    if (!p) return 0;
    // Returns the position, not the number, and the first match wins if a number occurs twice.
    for (int i = 1; i <= p->NumAttuazioni && i < p->Attuazioni.size(); ++i)
        if (p->Attuazioni[i].IdAttuazione == numero) return i;
    return 0;
}

// With zones numbered 7 and 12 in positions 1 and 2, looking for 12 gives 2. Position 0 is never
// searched, which leaves 0 free to mean not found.
int CercaZonaPeriferica(int key, int numero) {
    const panels::RecordPeriferica* p = PerifericaDiKey(key);
    if (!p) return 0;
    for (int i = 1; i <= p->NumZone && i < p->Zone.size(); ++i)
        if (p->Zone[i].NumZona == numero) return i;
    return 0;
}

} // namespace panelcomm
