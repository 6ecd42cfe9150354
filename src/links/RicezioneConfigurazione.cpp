/*
 * Moves panel configurations between stations as items numbered 201 to 299: it answers a peer's
 * request for a panel and rebuilds a panel sent by a monitored Server. AggiornaPerifericaDaLink is
 * the way in: 202 opens a transfer, later items fill a separate record through Applica, and 203
 * puts that record in the panel list, stores it and goes on to the next changed panel. Each link
 * has at most one open transfer, which must agree with the panel index kept on the link. An item
 * whose value is refused is logged and leaves the transfer open.
 */
#include "links/RicezioneConfigurazione.h"

#include "archive/ServiziArchivio.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/ServiziPeriferiche.h"

#include "core/LogRaro.h"
#include "core/Utilita.h"
#include "links/AccessiLink.h"
#include "links/DatoDownLoad.h"
#include "links/Links.h"
#include "links/ListaCentraliLink.h"
#include "links/MessaggioServizio.h"
#include "links/TipiLink.h"
#include "platform/CampiFissi.h"
#include "platform/LanguageTexts.h"

#include <map>
#include <utility>

namespace links {

using panels::RecordPeriferica;
using panels::RecordSensore;

namespace {

// These limits bound how far a number read from the link can make a list grow.
constexpr int MaxSensoriPropri = 999; // a sensor number is three digits
constexpr int MaxSensoriModulo = 99;  // a module's element is its sensor number Mod 100
constexpr int MaxZoneLista = 9999;    // a zone position is four digits
constexpr int MaxElementiZona = 99;

struct Trasferimento {
    RecordPeriferica Periferica; // the record being filled; the list entry changes only at 203
};
// Keyed by node and leaf, so several links can receive panels side by side. Erasing an entry
// invalidates the references held into it.
std::map<std::pair<int, int>, Trasferimento> trasferimenti;

QString Didascalia() {
    return platform::TestiLingua::Istanza().Testo(547);
}

// The progress gauge's step for an item applied.
int PassoStato(int codice) {
    // Items not named here are applied all the same; they move the gauge by 0, and Fine brings it
    // to 100.
    switch (codice) {
    case 204:
    case 205:
    case 206:
    case 207:
    case 208:
    case 209:
    case 210:
    case 211:
    case 212:
    case 213:
    case 222:
    case 252:
    case 272:
    case 273:
        return 2;
    case 214:
    case 256:
    case 257:
    case 227:
    case 240:
    case 260:
        return 1;
    default:
        return 0;
    }
}

QString Coppia(int nodo, int foglia) {
    return platform::CifreLeggibili(GetServIdLink(nodo, foglia), 2) + QLatin1Char('-') +
           platform::CifreLeggibili(GetTermIdLink(nodo, foglia), 2);
}

// A refused item's line: the code, the panel the key names and the link, never the value; once a
// minute per link and cause, with the count of those between.
void Rifiuta(int nodo, int foglia, const CampiMessaggioServizio& m, const QString& motivo) {
    core::LogRaro(nodo, foglia, QStringLiteral("panel item ") + core::CausaRifiuto(motivo), [&] {
        return QStringLiteral("AggiornaPerifericaDaLink: item %1 of panel %2-%3 from %4 %5 refused: %6")
            .arg(platform::CifreLeggibili(m.Codice, 3), platform::CifreLeggibili(m.Numero2, 2),
                 platform::CifreLeggibili(m.Numero3, 3), CodiceTipoLink(TipoNodo(nodo)), Coppia(nodo, foglia),
                 motivo);
    });
}

// The index digits at the front of the value, and the rest.
class Indici {
public:
    explicit Indici(const QString& dati) : dati_(dati) {}
    // The next `cifre` digits; nothing when they are missing or not digits.
    std::optional<int> Prendi(int cifre) {
        // The position moves only after a good read, so a failed one leaves Resto() where it was.
        // With "12Nord", Prendi(1) gives 1, then 2, and Resto() is "Nord".
        const std::optional<int> v = platform::LeggiCampo(dati_, da_, cifre);
        if (v) da_ += cifre;
        return v;
    }
    QString Resto() const { return dati_.mid(da_); }

private:
    // A reference, not a copy: the text must outlive this object, so no temporary may be given to
    // it.
    const QString& dati_;
    qsizetype da_ = 0;
};

// A missing value is false too, so a caller may use *v once this has passed.
bool Entro(const std::optional<int>& v, int da, int a) {
    return v && *v >= da && *v <= a;
}

// Index `i` of a list that holds entries 1..size()-1.
template <class L> bool InLista(const std::optional<int>& i, const L& lista) {
    // Entry 0 is unused: a list of size 4 takes 1, 2 and 3, and one of size 1 takes no index.
    return i && *i >= 1 && *i < lista.size();
}

// A 202 is the start of a panel of the monitored Server, and only of that Server's.
QString MotivoInizio(int nodo, int foglia, const CampiMessaggioServizio& m) {
    if (TipoNodo(nodo) != TipoLink::MON) return QStringLiteral("panels come only from a monitored Server");
    if (IsLinkRemoto(nodo, foglia) == 0)
        return QStringLiteral("the link reads the Server's panel database, it is not sent");
    // Numero2 is the number of the Server that owns the panel. It must be the peer of this link
    // and not this station, so a transfer never replaces one of the station's own panels.
    if (m.Numero2 != GetServIdLink(nodo, foglia) || m.Numero2 == WksLocale.IdWKS)
        return QStringLiteral("a Server sends only its own panels");
    if (m.Numero3 < 1) return QStringLiteral("no panel code");
    return {};
}

// Answers a 201. The kind of link, the peer's admission and the peer's panel list are tested in
// turn, and the panel is sent only when all three agree.
void Richiesta(int nodo, int foglia, const CampiMessaggioServizio& m) {
    const TipoLink tipo = TipoNodo(nodo);
    if (tipo != TipoLink::TER && tipo != TipoLink::TLV)
        return Rifiuta(nodo, foglia, m, QStringLiteral("a request is answered only to an admitted station"));
    if (GetAccessoConsentitoLink(nodo, foglia) == 0)
        return Rifiuta(nodo, foglia, m, QStringLiteral("the peer is not admitted"));
    const RecordConnessione* c = ConnessioneLink(nodo, foglia);
    const int indice = panels::IndicePeriferica(m.Numero2, m.Numero3);
    bool inLista = false;
    // Both the code and the list index must match below. An entry whose panel was not found has
    // index 0 and cannot match, since `indice` is above 0 here.
    if (c && m.Numero2 == WksLocale.IdWKS && indice > 0)
        for (int i = 1; i <= c->NumPeriferiche && i < c->Periferiche.size(); ++i)
            if (c->Periferiche[i].CodPeriferica == m.Numero3 && c->Periferiche[i].IdxPeriferica == indice)
                inLista = true;
    if (!inLista) return Rifiuta(nodo, foglia, m, QStringLiteral("the panel is not in the station's list"));
    panels::DownLoadPeriferica(nodo, foglia, panels::ListaPeriferiche[indice]);
}

void Inizio(int nodo, int foglia, const CampiMessaggioServizio& m) {
    // A start refused here changes nothing: a transfer already open on the link goes on.
    if (const QString motivo = MotivoInizio(nodo, foglia, m); !motivo.isEmpty())
        return Rifiuta(nodo, foglia, m, motivo);
    const int indice = panels::IndicePeriferica(m.Numero2, m.Numero3);
    // Set before the index is judged: for an unknown panel it becomes 0, and the items that follow
    // are then refused for want of a transfer.
    SetPerifericaInTrasferimento(nodo, foglia, indice);
    // A new start drops a transfer left unfinished, so its half-filled record never reaches the
    // list.
    trasferimenti.erase({nodo, foglia});
    if (indice == 0) return Rifiuta(nodo, foglia, m, QStringLiteral("the panel is not in the list"));
    Trasferimento& t = trasferimenti[{nodo, foglia}];
    panels::clearperiferica(m.Numero2, m.Numero3, t.Periferica);
    // Ties the record to its list entry: Fine finds the entry through it, and each item has it
    // compared with the index on the link.
    t.Periferica.IndiceLista = indice;
    t.Periferica.PathDB = GetDBPathLink(nodo, foglia);
    archive::MostraStato(Didascalia());
}

// Closes the transfer at 203. The order matters: sector 0 is completed, the list updated, the
// entry stored, its keys realigned, and the transfer cleared before the next panel is asked for.
void Fine(int nodo, int foglia, Trasferimento& t) {
    RecordPeriferica& p = t.Periferica;
    // Sector 0 stands for the whole panel. The sector items take only indexes from 1 up, so its
    // fields are filled here from the panel's own, and it is active only for a type without
    // sectors.
    panels::RecordSettore& s0 = p.Settori[0];
    s0.Descrizione = p.descrizione;
    s0.CodiceUso = p.coduso;
    s0.Attivo = !panels::HaSettori(p.tipo);
    s0.NoteSett = p.note;
    s0.MappaTop = p.MappaTop;
    s0.MappaLeft = p.MappaLeft;
    panels::UpdateListaTotalePeriferiche(p, false);
    // Taken after the update: what is stored, and the stamp given to the connection, come from the
    // list entry and not from the received record.
    RecordPeriferica& voce = panels::ListaPeriferiche[p.IndiceLista];
    const bool salvata = panels::AggPeriferica(voce);
    // A panel not stored keeps the connection's old stamp, so it is asked for again.
    if (salvata) SetDescrizionePerifericaLink(nodo, foglia, voce.CodPeriferica, voce.UltimaModifica);
    if (const int key = panelcomm::GetKeyCentrale(voce.ServId, voce.CodPeriferica, 99); key > 0) {
        panelcomm::AllineaKeyCentrale(voce, key);
        // Its sectors' keys and names changed: the reception window lists them as they now are.
        panelcomm::serviziSmistamento().AggiornaVisteRicarica();
    }
    // The link is freed before the request below, so the next panel finds no transfer in its way.
    SetPerifericaInTrasferimento(nodo, foglia, 0);
    // `t` and `p` refer into the map and must not be used after this line.
    trasferimenti.erase({nodo, foglia});
    archive::AvanzaStato(100);
    archive::NascondiStato();
    // The next panel whose stamp differs, or the current states when none is left.
    if (RecordConnessione* c = ConnessioneLink(nodo, foglia)) RichiediPerifericheModificate(*c, nodo, foglia);
}

// A count that grows a list: within 1..massimo (0 and below grow nothing).
bool Conteggio(const std::optional<int>& n, int massimo) {
    // Only the upper limit is tested, so 0 passes as a valid count; the callers grow a list by it
    // only when it is above 0.
    return n && *n <= massimo;
}

// The longest text the column of a text item holds (a memo as many as Jet's, 65535); 0 for an
// item that carries no text.
int TestoMassimo(int codice) {
    // Zone element items are looked up under the matching sensor code, 20 lower: 260 is asked for
    // as 240.
    switch (codice) {
    case 204: // Periferiche.descrizione, .locazione; Telecoms, Reles, Slot, Linee, Zone, Sensori texts
    case 206:
    case 214:
    case 227:
    case 231:
    case 235:
    case 237:
    case 240:
    case 246:
    case 247:
    case 248:
    case 256:
        return 255;
    case 205: // Periferiche.breve; the stamp in Modifica.mdb
    case 210:
        return 50;
    case 208: // Periferiche.coduso, Slot.CodEprom, Sensori.TIDE1..5
    case 228:
    case 251:
        return 10;
    case 258: // Sensori.NumSeriale
        return 8;
    case 216: // Settori.Descrizione
        return 30;
    case 217: // Settori.CodiceUso
        return 4;
    case 209: // Periferiche.note, Settori.NoteSett
    case 219:
        return 65535;
    default:
        return 0;
    }
}

// A text longer than its column holds is refused whole, not cut: the station keeps what it had,
// and the panel can still be stored.
QString Testo(int codice, const QString& valore, QString& campo) {
    // For example, a 217 with a value of 5 characters is refused, as its column holds 4.
    const int massimo = TestoMassimo(codice);
    if (valore.size() > massimo)
        return QStringLiteral("a text of %1 characters, its column holds %2").arg(valore.size()).arg(massimo);
    campo = valore;
    return {};
}

// The same for a sensor item's value (a map's name and a TIDE text behind their index digit).
QString TestoSensoreLungo(int codice, const QString& valore) {
    if (TestoMassimo(codice) == 0) return {};
    // The index digit is not stored, so it does not count: for 251 a "3" followed by ten
    // characters is 11 long and still fits the limit of 10. `scarto` only receives the copy Testo
    // makes; the answer is what is wanted.
    QString testo = codice == 248 || codice == 251 ? valore.mid(1) : valore, scarto;
    return Testo(codice, testo, scarto);
}

// Applies one item of the panel in transfer; the reason when it is refused.
QString Applica(int codice, const QString& dati, RecordPeriferica& p) {
    // Values are checked before they are written, so a refused one leaves its field as it was; a
    // list already grown for its index stays grown.
    const QString fuori = QStringLiteral("index out of range");
    const QString numero = QStringLiteral("number out of range");
    const QString singolo = QStringLiteral("unreadable position");
    Indici ix(dati);
    const auto intero = [](const QString& v) { return LeggiIntero(v); };
    switch (codice) {
    case 204:
        return Testo(codice, dati, p.descrizione);
    case 205:
        return Testo(codice, dati, p.breve);
    case 206:
        return Testo(codice, dati, p.locazione);
    case 208:
        return Testo(codice, dati, p.coduso);
    case 209:
        return Testo(codice, dati, p.note);
    case 210:
        return Testo(codice, dati, p.UltimaModifica);
    case 207: {
        const auto v = intero(dati);
        if (!Entro(v, 0, panels::NumTipiPeriferica - 1)) return QStringLiteral("no such panel type");
        p.tipo = *v;
        // Set before the record is sized. Items 227 to 238 are checked against NumSlot, so the
        // type has to come before them.
        p.NumSlot = panels::IsTarvesco(p.tipo) ? panels::NumSlotTipo(p.tipo) : 0;
        panels::DimensionaPeriferica(p);
        return {};
    }
    case 211:
    case 212: {
        const auto f = LeggiSingolo(dati);
        if (!f) return singolo;
        (codice == 211 ? p.MappaTop : p.MappaLeft) = *f;
        return {};
    }
    case 213:
    case 222:
    case 253:
    case 254:
    case 255: {
        const auto v = intero(dati);
        if (!v) return numero;
        bool& campo = codice == 213   ? p.Telecomandi
                      : codice == 222 ? p.IngressiAusiliari
                      : codice == 253 ? p.AbilitaReleCentrale1
                      : codice == 254 ? p.AbilitaReleCentrale2
                                      : p.AbilitaReleCentrale;
        // Any number but 0 switches the flag on, -1 as well as 1.
        campo = *v != 0;
        return {};
    }
    case 214: {
        const auto i = ix.Prendi(1);
        if (!Entro(i, 1, panels::MaxTelecomandi)) return fuori;
        return Testo(codice, ix.Resto(), p.ListaTelecomandi[*i].Descrizione);
    }
    case 256:
    case 257: {
        // Three index digits: "005Sirena" gives relay 5 its description, provided the list already
        // holds that entry; these items do not grow it.
        const auto i = ix.Prendi(3);
        if (!InLista(i, p.ListaRele)) return fuori;
        if (codice == 256) return Testo(codice, ix.Resto(), p.ListaRele[*i].Descrizione);
        const auto v = intero(ix.Resto());
        if (!v) return numero;
        p.ListaRele[*i].Abilitato = *v != 0;
        return {};
    }
    case 216:
    case 217:
    case 218:
    case 219:
    case 220:
    case 221: {
        // Two index digits, then the value: for 217, "03AB" is sector 3 and the use code "AB".
        const auto i = ix.Prendi(2);
        if (!Entro(i, 1, panels::MaxSettori)) return fuori;
        panels::RecordSettore& s = p.Settori[*i];
        const QString resto = ix.Resto();
        if (codice == 216) return Testo(codice, resto, s.Descrizione);
        if (codice == 217) return Testo(codice, resto, s.CodiceUso);
        if (codice == 219) return Testo(codice, resto, s.NoteSett);
        if (codice == 218) {
            const auto v = intero(resto);
            if (!v) return numero;
            s.Attivo = *v != 0;
        }
        if (codice == 220 || codice == 221) {
            const auto f = LeggiSingolo(resto);
            if (!f) return singolo;
            (codice == 220 ? s.MappaTop : s.MappaLeft) = *f;
        }
        return {};
    }
    case 223:
    case 224:
    case 225:
    case 226: {
        const auto i = ix.Prendi(1);
        if (!Entro(i, 1, panels::MaxAusiliari)) return fuori;
        const auto v = intero(ix.Resto());
        if (!v) return numero;
        panels::RecordAusiliare& a = p.Ausiliare[*i];
        // Only 226 carries a number, limited by the remote commands with 0 allowed; the other
        // three are flags.
        if (codice == 226) {
            if (!Entro(v, 0, panels::MaxTelecomandi)) return numero;
            a.Numero = *v;
        } else {
            (codice == 223 ? a.Abilitato : codice == 224 ? a.ComeZona : a.SegueCentrale) = *v != 0;
        }
        return {};
    }
    case 252: {
        const auto v = intero(dati);
        if (!Conteggio(v, MaxSensoriPropri)) return numero;
        // Readies the list ahead. The sensor items call NewSensore for their own number as well,
        // so they do not depend on this count having come.
        if (*v > 0) panels::NewSensore(*v, p);
        return {};
    }
    case 272: {
        const auto v = intero(dati);
        if (!Conteggio(v, MaxZoneLista)) return numero;
        if (*v > 0) panels::NewZona(*v, p);
        return {};
    }
    case 273: {
        // Four zone digits, then the count: "001203" readies zone 12 for 3 elements. The zone is
        // made even when the count is 0.
        const auto z = ix.Prendi(4);
        if (!Entro(z, 1, MaxZoneLista)) return fuori;
        const auto v = intero(ix.Resto());
        if (!Conteggio(v, MaxElementiZona)) return numero;
        panels::NewZona(*z, p);
        if (*v > 0) panels::NewElementoZona(*z, *v, p);
        return {};
    }
    default:
        break;
    }
    // The first digit of these items is the slot. In 227 to 230 and 232 the value follows at once,
    // 231 has a channel digit next, and 233 to 238 a line digit.
    if (codice >= 227 && codice <= 238) {
        const auto s = ix.Prendi(1);
        // NumSlot is the declared count and Slot.size() what is really there; the index has to
        // satisfy both.
        if (!Entro(s, 1, p.NumSlot) || *s >= p.Slot.size()) return QStringLiteral("no such slot");
        panels::RecordSlot& slot = p.Slot[*s];
        if (codice <= 230 || codice == 232) {
            const QString resto = ix.Resto();
            if (codice == 227) return Testo(codice, resto, slot.descrizione);
            if (codice == 228) return Testo(codice, resto, slot.CodEprom);
            const auto v = intero(resto);
            if (!v) return numero;
            if (codice == 229) slot.Attivo = *v != 0;
            if (codice == 230) slot.Tipo = *v;
            if (codice == 232) slot.DatoSlot = *v;
            return {};
        }
        if (codice == 231) {
            const auto c = ix.Prendi(1);
            if (!Entro(c, 1, 2)) return fuori;
            // "12Est" is slot 1, channel 2, text "Est".
            return Testo(codice, ix.Resto(), *c == 1 ? slot.Canale1 : slot.Canale2);
        }
        const auto l = ix.Prendi(1);
        if (!Entro(l, 1, 2)) return QStringLiteral("no such line");
        panels::RecordLinea& linea = slot.Linee[*l];
        switch (codice) {
        case 233: {
            const auto v = intero(ix.Resto());
            if (!v) return numero;
            linea.attiva = *v != 0;
            return {};
        }
        case 234:
            linea.DatoLinea = ix.Resto();
            return {};
        case 235:
            return Testo(codice, ix.Resto(), linea.descrizione);
        case 236: {
            const auto v = intero(ix.Resto());
            if (!Entro(v, 0, panels::MaxNumZonaLinea)) return numero;
            linea.NumZone = QString::number(*v);
            // Entry 0 is unused, so n zones need n + 1 entries. The 237 items are checked against
            // this size, so the count has to come before the zone texts.
            if (*v > 0) linea.Zone.resize(*v + 1);
            return {};
        }
        case 237: {
            const auto z = ix.Prendi(2);
            if (!InLista(z, linea.Zone)) return fuori;
            return Testo(codice, ix.Resto(), linea.Zone[*z]);
        }
        case 238: {
            const auto m = ix.Prendi(1);
            if (!Entro(m, 1, 2)) return QStringLiteral("no such module");
            const auto v = intero(ix.Resto());
            if (!Conteggio(v, MaxSensoriModulo)) return numero;
            if (*v > 0) panels::NewSensoreAna(*v, *s, *l, *m, p);
            return {};
        }
        default:
            return {};
        }
    }
    // Zone elements carry the same data as sensors under codes 20 higher: 259 to 271 pair with 239
    // to 251, and 278 with 258.
    const bool sensore = (codice >= 239 && codice <= 251) || codice == 258;
    const bool elemento = (codice >= 259 && codice <= 271) || codice == 278;
    if (sensore) {
        const auto s = ix.Prendi(1), l = ix.Prendi(1), m = ix.Prendi(1), n = ix.Prendi(3);
        if (!s || !l || !m || !n || *n < 1) return QStringLiteral("no sensor address");
        RecordSensore* bersaglio = nullptr;
        if (*s == 0) {
            if (*l != 0 || *m != 0) return QStringLiteral("no such sensor address");
            // Called before the address is taken: the entry must exist, and a list that grows may
            // move its entries and leave an earlier pointer dangling.
            panels::NewSensore(*n, p);
            bersaglio = &p.Sensori[*n];
        } else {
            if (*s > p.NumSlot || *s >= p.Slot.size()) return QStringLiteral("no such slot");
            panels::RecordSlot& slot = p.Slot[*s];
            if (*l == 0) {
                if (*n > 8) return QStringLiteral("a slot has sensors 1..8");
                bersaglio = &slot.Sensori[*n];
            } else {
                if (*l > 2 || *m < 1 || *m > 2) return QStringLiteral("no such line or module");
                if (*n > MaxSensoriModulo) return QStringLiteral("a module has sensors 1..99");
                panels::NewSensoreAna(*n, *s, *l, *m, p);
                bersaglio = &slot.Linee[*l].Moduli[*m].Sensori[*n];
            }
        }
        // Measured here because AggiornaSensoreDaLink stores texts without looking at their
        // length, and its plain false could not tell this cause from a bad number.
        if (const QString lungo = TestoSensoreLungo(codice, ix.Resto()); !lungo.isEmpty()) return lungo;
        return AggiornaSensoreDaLink(codice, ix.Resto(), *bersaglio) ? QString() : numero;
    }
    if (elemento) {
        // Ten address digits: three zeros, three for the element and four for the zone.
        // "0000050012" is element 5 of zone 12.
        const auto zero = ix.Prendi(3), e = ix.Prendi(3), z = ix.Prendi(4);
        if (!zero || *zero != 0 || !Entro(e, 1, MaxElementiZona) || !Entro(z, 1, MaxZoneLista))
            return QStringLiteral("no such element address");
        // Measured before NewElementoZona, so an overlong text adds no element.
        if (const QString lungo = TestoSensoreLungo(codice - 20, ix.Resto()); !lungo.isEmpty()) return lungo;
        panels::NewElementoZona(*z, *e, p);
        return AggiornaSensoreDaLink(codice - 20, ix.Resto(), p.Zone[*z].Elementi[*e]) ? QString() : numero;
    }
    return {}; // 215, 274..277 and the codes that carry nothing
}

} // namespace

// Cuts a received map name down to its base name, with either kind of slash: "C:\mappe\p1.bmp" and
// "C:p1.bmp" both give "p1.bmp", and ".." gives an empty name. Without a slash lastIndexOf gives
// -1, and the + 1 then keeps the name from its first character.
QString NomeMappaRicevuto(const QString& nome) {
    QString base =
        nome.mid(qMax(nome.lastIndexOf(QLatin1Char('/')), nome.lastIndexOf(QLatin1Char('\\'))) + 1);
    if (base.size() >= 2 && base.at(1) == QLatin1Char(':')) base = base.mid(2); // a drive letter
    base = base.trimmed();
    if (base == QLatin1String(".") || base == QLatin1String("..")) return {};
    return base;
}

// Sets one field of a sensor or zone element, under the sensor code or the element code 20 above
// it. False when the code, the index or the number cannot be used, and the record is then
// unchanged. Text lengths are left to the caller.
bool AggiornaSensoreDaLink(int codice, const QString& valore, RecordSensore& s) {
    const int c = codice >= 259 ? codice - 20 : codice;
    if (c >= 248 && c <= 251) {
        // These four codes begin with an index digit, 1..4 for the maps and 1..5 for TIDE: for
        // 249, "2120" puts the left position of map 2 at 120.
        const std::optional<int> k = platform::LeggiCampo(valore, 0, 1);
        if (!Entro(k, 1, c == 251 ? 5 : 4)) return false;
        const QString resto = valore.mid(1);
        if (c == 251) {
            s.TIDE[*k] = resto;
        } else if (c == 248) {
            const QString nome = NomeMappaRicevuto(resto);
            if (nome != resto)
                core::LogErrore(0,
                                QStringLiteral("AggiornaSensoreDaLink: a map file name of sensor %1 named a "
                                               "folder; only its base name is kept")
                                    .arg(s.NumSensore));
            s.Mappe[*k].Mappa = nome;
        } else {
            const std::optional<float> f = LeggiSingolo(resto);
            if (!f) return false;
            (c == 249 ? s.Mappe[*k].MappaLeft : s.Mappe[*k].MappaTop) = *f;
        }
        return true;
    }
    // The plain texts are settled before the value is read as a number, since they need not be
    // one.
    switch (c) {
    case 240:
        s.Descrizione = valore;
        return true;
    case 246:
        s.Azione1 = valore;
        return true;
    case 247:
        s.Azione2 = valore;
        return true;
    case 258:
        s.NumSeriale = valore;
        return true;
    default:
        break;
    }
    const std::optional<int> v = LeggiIntero(valore);
    if (!v) return false;
    switch (c) {
    case 239:
        s.NumSensore = *v;
        return true;
    case 241:
        // -1 is accepted besides the types 0..MaxTipoSensore.
        if (*v < -1 || *v > panels::MaxTipoSensore) return false;
        s.NTipo = *v;
        return true;
    case 242:
        if (*v < 0 || *v > panels::MaxSettori) return false;
        s.Settore = *v;
        return true;
    case 243:
        s.Zona = *v;
        return true;
    case 244:
        s.Livello = *v;
        return true;
    case 245:
        s.RichiestoAck = *v != 0;
        return true;
    default:
        return false;
    }
}

// Each check relies on those before it: layout, link numbers, code range, open transfer, panel,
// and only then the value. The layout has to come first because a field that cannot be read turns
// into 0 and would pass for a real number.
void AggiornaPerifericaDaLink(int nodo, int foglia, const QString& testo) {
    const bool u = testo.startsWith(QLatin1Char('U'));
    if (platform::FuoriSagoma(testo, u ? u"U999999999999*" : u"Q999999999999*") != 0) {
        core::LogRaro(nodo, foglia, u"panel item layout", [&] {
            return QStringLiteral(
                       "AggiornaPerifericaDaLink: a text of %1 %2 does not fit the item layout, dropped")
                .arg(CodiceTipoLink(TipoNodo(nodo)), Coppia(nodo, foglia));
        });
        return;
    }
    const CampiMessaggioServizio m = LeggiMessaggioServizio(testo);
    // A "U" item comes here straight from the link, not through the service reader's checks.
    if (u && (m.ServId != GetServIdLink(nodo, foglia) || m.TermId != GetTermIdLink(nodo, foglia)))
        return Rifiuta(nodo, foglia, m, QStringLiteral("the link is %1").arg(Coppia(nodo, foglia)));
    // Either flag is enough, as items may arrive while the connection is still being made.
    if (u && GetConnessoLink(nodo, foglia) == 0 && GetCollegamentoInCorso(nodo, foglia) == 0)
        return Rifiuta(nodo, foglia, m, QStringLiteral("no connection is being made"));
    // Other codes are no panel items and are passed over without a log line.
    if (m.Codice < 200 || m.Codice > 299 || m.Codice == 200) return;
    // 201 and 202 are handled before the lookup because neither needs an open transfer.
    if (m.Codice == 201) return Richiesta(nodo, foglia, m);
    if (m.Codice == 202) return Inizio(nodo, foglia, m);
    const auto voce = trasferimenti.find({nodo, foglia});
    const int indice = GetPerifericaInTrasferimento(nodo, foglia);
    // The record held here and the index kept on the link must name the same list entry. If the
    // index was changed or cleared in the meantime, the record no longer belongs to what the link
    // is receiving.
    if (voce == trasferimenti.end() || indice <= 0 || voce->second.Periferica.IndiceLista != indice ||
        TipoNodo(nodo) != TipoLink::MON) {
        // A transfer refused at its start sends many items: they count under one line a minute.
        Rifiuta(nodo, foglia, m, QStringLiteral("no panel transfer on this link"));
        // With index 0 the record can match no valid index again, so it takes no more items even
        // if the link's index comes back; a new 202 is needed.
        if (voce != trasferimenti.end()) voce->second.Periferica.IndiceLista = 0;
        return;
    }
    Trasferimento& t = voce->second;
    // An item of another panel is refused on its own; the open transfer goes on.
    if (m.Numero2 != t.Periferica.ServId || m.Numero3 != t.Periferica.CodPeriferica)
        return Rifiuta(nodo, foglia, m,
                       QStringLiteral("the transfer is of panel %1-%2")
                           .arg(platform::CifreLeggibili(t.Periferica.ServId, 2),
                                platform::CifreLeggibili(t.Periferica.CodPeriferica, 3)));
    // Returns at once, as Fine erases the entry that `t` refers to.
    if (m.Codice == 203) return Fine(nodo, foglia, t);
    if (const QString motivo = Applica(m.Codice, m.Dati, t.Periferica); !motivo.isEmpty())
        return Rifiuta(nodo, foglia, m, motivo);
    // 204 carries the panel's description, shown beside the caption once it has been accepted, so
    // the operator sees which panel is coming in.
    if (m.Codice == 204) archive::MostraStato(Didascalia() + QLatin1Char(' ') + m.Dati);
    archive::AvanzaStato(PassoStato(m.Codice));
}

// Forgets the open transfers but not the index kept on the links, so further items are refused
// until a new 202.
void ResetRicezioneConfigurazione() {
    trasferimenti.clear();
}

} // namespace links
