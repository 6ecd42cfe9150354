#include "panelcomm/DecodificaMonitor.h"

#include "core/LogRaro.h"
#include "events/AttivazioniRegistrate.h"
#include "events/CodiciEvento.h"
#include "events/ListeRicezione.h"
#include "events/OraeData.h"
#include "links/AccessiLink.h"
#include "links/TipiLink.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/DecodificaComune.h"
#include "panelcomm/Indirizzi.h"
#include "panelcomm/Smistamento.h"
#include "panelcomm/StatoCentrale.h"
#include "platform/CampiFissi.h"

namespace panelcomm {

namespace {

// Letter, ServId, CodPeriferica, area.
const QString Testa = QStringLiteral(".9999999");
// Type letter and code.
const QString Evento = QStringLiteral(".999");
const QString Zona = QStringLiteral("999");
const QString Elemento = QStringLiteral("9999999");

const QStringList& Sagome(char lettera) {
    static const QStringList n{Testa + Evento + QStringLiteral("99999"),
                               Testa + Evento + QStringLiteral("99999") + SagomaOra13};
    static const QStringList pd{Testa + Evento + SagomaOra12,        Testa + Evento + SagomaOra13,
                                Testa + Evento + Zona + SagomaOra12, Testa + Evento + Zona + SagomaOra13,
                                Testa + Evento + SagomaOra16,        Testa + Evento + Zona + SagomaOra16};
    static const QStringList stato{Testa + QStringLiteral("99HHHHHHHHHH") + SagomaOra16};
    static const QStringList z{Testa + Evento + Elemento + SagomaOra12,
                               Testa + Evento + Elemento + SagomaOra13,
                               Testa + Evento + Elemento + SagomaOra16};
    static const QStringList v{Testa + Elemento + SagomaOra16 + QLatin1Char('*'),
                               Testa + Elemento + SagomaOra13 + QLatin1Char('*')};
    static const QStringList altra{Testa + QLatin1Char('*')};
    switch (lettera) {
    case 'N':
        return n;
    case 'P':
    case 'D':
        return pd;
    case 'S':
        return stato;
    case 'Z':
        return z;
    case 'V':
        return v;
    default:
        return altra;
    }
}

// P and D: the zone (13-15) and the time by length. At 28 characters a 16-character time from
// position 13 and a zone followed by a 13-character time overlap: the time's ':' tells them apart.
void LeggiPD(const QString& t, RecordMonitor& r) {
    const int n = t.size();
    bool zona = n == 27 || n == 31;
    int ora = n == 24 || n == 27 ? 12 : n == 25 ? 13 : n == 31 ? 16 : 0;
    if (n == 28) {
        zona = !IsOra16(t, 13);
        ora = zona ? 13 : 16;
    }
    r.Zona = zona ? NumeroCampo(t, 13, 15) : 0;
    r.OraData = ora > 0 ? t.right(ora) : QString();
}

int OraPerLunghezza(int n, int l12, int l13, int l16) {
    return n == l12 ? 12 : n == l13 ? 13 : n == l16 ? 16 : 0;
}

constexpr int EventoLinkPerso = 21;

// The reception list holds this activation already, still active: the same sector, element, code
// and time. A sender that comes back (or a Server this station is linked to again) sends its
// current states, each with the time it was raised: those this station holds are no new alarm.
bool AttivazioneTenuta(int key, int codice, const QString& elemento, const QString& ora) {
    if (ora.size() != 16 || !events::IsEventoInLista(key, codice, elemento, true)) return false;
    bool tenuta = false;
    events::PerOgniRiga([&](const events::RigaListaEventi& r) {
        if (!tenuta && !r.Ripristinata && (r.KeyEvento == key || r.Key == key) && r.Codice == codice &&
            r.CodiceElemento == elemento && r.OraeData == ora)
            tenuta = true;
    });
    return tenuta;
}

} // namespace

bool LeggiMessaggioMonitor(const QString& t, RecordMonitor& r, qsizetype* errato) {
    const qsizetype fuori = platform::FuoriSagome(t, Sagome(t.isEmpty() ? '\0' : t.at(0).toLatin1()));
    if (errato) *errato = fuori;
    if (fuori != 0) return false;
    r = RecordMonitor{};
    r.Lettera = t.at(0);
    r.ServId = NumeroCampo(t, 2, 3);
    r.CodPeriferica = NumeroCampo(t, 4, 6);
    r.Area = NumeroCampo(t, 7, 8);
    const char l = r.Lettera.toLatin1();
    if (r.Area > 32 || l == 'N' || l == 'Q' || l == 'U') r.Area = 99;
    r.Tipo = Campo(t, 9, 9);
    r.Codice = NumeroCampo(t, 10, 12);
    switch (l) {
    case 'N':
        r.Zona = NumeroCampo(t, 13, 17);
        if (t.size() == 30) r.OraData = Campo(t, 18, 30);
        break;
    case 'P':
    case 'D':
        LeggiPD(t, r);
        break;
    case 'S': {
        r.Tipo.clear();
        r.Codice = 0;
        r.StatoArea = NumeroCampo(t, 9, 10);
        r.StatoA = EsaCampo(t, 11);
        r.StatoB = EsaCampo(t, 13);
        r.StatoC = EsaCampo(t, 15);
        r.StatoD = EsaCampo(t, 17);
        const int v = EsaCampo(t, 19);
        r.ValoreStato = (v >> 4) * 10 + (v & 0x0F);
        if (r.ValoreStato > 145 && r.ValoreStato != 151) r.ValoreStato = 0;
        r.OraData = t.size() >= 16 ? t.right(16) : QString();
        break;
    }
    case 'Z': {
        r.Elemento = Campo(t, 13, 19);
        int tipo = 0;
        LeggiCodiceElemento(r.Elemento, tipo, r.Zona);
        const int ora = OraPerLunghezza(t.size(), 31, 32, 35);
        r.OraData = ora > 0 ? t.right(ora) : QString();
        break;
    }
    case 'V':
        r.Tipo.clear();
        r.Codice = 0;
        r.Valore = t.mid(8);
        break;
    default:
        break;
    }
    return true;
}

int DecodificaEventoMonitor(int nodo) {
    const TestoRicevuto in = PrendiTestoLinea(nodo);
    if (!in.Preso) return 0;
    return DecodificaTestoMonitor(nodo, in);
}

int DecodificaTestoMonitor(int nodo, const TestoRicevuto& in) {
    RecordMonitor r;
    qsizetype errato = 0;
    if (!LeggiMessaggioMonitor(in.Testo, r, &errato)) {
        ScartaTesto("DecodificaEventoMonitor", nodo, in, errato);
        return 0;
    }
    const char l = r.Lettera.toLatin1();
    if (l != 'N' && l != 'P' && l != 'D' && l != 'S' && l != 'Z' && l != 'V') {
        ScartaTesto("DecodificaEventoMonitor", nodo, in, 1); // a letter no layout has
        return 0;
    }
    const int key = GetKeyCentrale(r.ServId, r.CodPeriferica, r.Area);
    if (key == -1) {
        // A record of a panel sector this station does not hold is dropped, never in silence: a
        // Server that sends a panel this station lacks, or a Slave Server numbered otherwise than
        // its Master (its panels are the Master's own, under the Master's number), shows here.
        const QString pannello = platform::CifreLeggibili(r.ServId, 2) + QLatin1Char('-') +
                                 platform::CifreLeggibili(r.CodPeriferica, 3);
        core::LogRaro(nodo, QStringLiteral("DecodificaEventoMonitor no sector ") + pannello, [&] {
            return QStringLiteral("error DecodificaEventoMonitor: a record of node %1 (%2) leaf %3 names "
                                  "panel %4 sector %5, which this station does not hold; dropped")
                .arg(nodo)
                .arg(links::CodiceTipoLink(links::TipoNodo(nodo)))
                .arg(in.Foglia)
                .arg(pannello)
                .arg(r.Area);
        });
        return 0;
    }
    if (!KeyDellaFoglia(key, nodo, in.Foglia, "DecodificaEventoMonitor")) return 0;
    const QString ora = r.OraData.isEmpty() ? events::GetDataOraCorrente() : r.OraData;
    switch (l) {
    case 'V':
        RiceviValoreAnalogico(key, r.Valore, false);
        return 0;
    case 'S': {
        int valore = r.ValoreStato;
        if (events::IsPerifericaTipo2(key)) {
            valore += 1500;
            for (int bit = 5; bit <= 8; ++bit) {
                if (events::GetBitValore(r.StatoD, bit) == 0) valore -= 100 << (bit - 5);
            }
        }
        ValoriStato.AreaStato = r.StatoArea;
        ValoriStato.StatoA = r.StatoA;
        ValoriStato.StatoB = r.StatoB;
        ValoriStato.StatoC = r.StatoC;
        ValoriStato.StatoD = r.StatoD & 0x0F;
        ValoriStato.ValoreStato = valore;
        ElaboraStatoCentrale(ora, key);
        return -1;
    }
    case 'Z':
        if (r.Tipo == QLatin1String("E") && AttivazioneTenuta(key, r.Codice, r.Elemento, r.OraData)) {
            // Its state stands as it is (acknowledged or waiting): no row, no acknowledgement
            // asked again; only the panel is heard again.
            if (r.Codice != EventoLinkPerso)
                serviziSmistamento().RipristinaEventoPeriferica(key, EventoLinkPerso);
            return -1;
        }
        if (r.Tipo == QLatin1String("E")) {
            // Not in the lists (this station started again since): its row tells whether it is
            // known, and whether its operator acknowledged it. It is active all the same.
            const events::RipresaInCorso ripresa(
                events::CercaAttivazioneRegistrata(key, r.Codice, r.Zona, r.OraData));
            SmistaEvento(ora, key, r.Tipo, r.Codice, r.Zona, r.Elemento);
            return -1;
        }
        SmistaEvento(ora, key, r.Tipo, r.Codice, r.Zona, r.Elemento);
        return -1;
    default:
        SmistaEvento(ora, key, r.Tipo, r.Codice, r.Zona);
        return -1;
    }
}

} // namespace panelcomm
