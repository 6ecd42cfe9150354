/*
 * Turns one text waiting on a node's line into an event and hands it to the routing. Driver and
 * board texts share one body, and a flag picks the layout, the way the key is found and whether
 * the text brings its own time. Control runs through a chain of gates: read the text, find the key
 * of the panel and area, convert the zone number, move to the zone's own key, check outputs, then
 * SmistaEvento. The result is 0 when no text was taken or it could not be read, and -1 for a text
 * that was read, whether it was routed or dropped.
 */
#include "panelcomm/DecodificaZnt.h"

#include "core/LogRaro.h"
#include "core/Utilita.h"
#include "events/CodiciEvento.h"
#include "events/DbEventi.h"
#include "events/OraeData.h"
#include "links/Links.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/DecodificaComune.h"
#include "panelcomm/InstradamentoComandi.h"
#include "panelcomm/ServiziRvx.h"
#include "panelcomm/Smistamento.h"
#include "panels/GlobaliPeriferiche.h"
#include "platform/CampiFissi.h"
#include "platform/drivers/NumerazioneZnt.h"

namespace panelcomm {

namespace {

// Null stands both for a key that is not valid and for one without a panel in the list. Index 0 is
// refused too, so callers must test the result.
const panels::RecordPeriferica* PerifericaKey(int key) {
    if (!IsKeyValida(key)) return nullptr;
    const int idx = ListaCentraliOnLine[key].IdxPeriferica;
    if (idx < 1 || idx >= panels::ListaPeriferiche.size()) return nullptr;
    return &panels::ListaPeriferiche[idx];
}

// The line's number of a type-9 panel in the program's numbering; false (logged) when it names
// no zone or output.
bool SpostaZona(int nodo, const panels::RecordPeriferica& p, int codice, int& zona, const char* decoder) {
    // Number 0 names no zone and passes unchanged, as do the numbers of other panel types.
    if (p.tipo != platform::drivers::TipoZntEspansione || zona == 0) return true;
    // Codes 24 and 25 carry an output number and the others a zone number; the two have separate
    // conversions, so the code must be known before the number is read.
    const int n = codice == 24 || codice == 25 ? platform::drivers::UscitaZntDaLinea(p.tipo, zona)
                                               : ZonaZntDaLinea(p.tipo, zona);
    if (n > 0) {
        zona = n;
        return true;
    }
    core::LogRaro(nodo, QString::fromLatin1(decoder) + QStringLiteral(" zone"), [&] {
        return QStringLiteral("error %1: event %2 names number %3, which %4 does not have; dropped")
            .arg(QLatin1String(decoder))
            .arg(codice)
            .arg(zona)
            .arg(p.descrizione);
    });
    return false;
}

int Decodifica(int nodo, bool scheda) {
    const char* nome = scheda ? "DecodificaEventoTZN" : "DecodificaEventoZNT";
    const TestoRicevuto in = PrendiTestoLinea(nodo);
    if (!in.Preso) return 0;
    EventoZnt e;
    qsizetype errato = 0;
    if (!LeggiEventoZNT(in.Testo, scheda, e, &errato)) {
        ScartaTesto(nome, nodo, in, errato);
        return 0;
    }
    // Codes outside the table name no event (the table indexes by them).
    if (!events::IsCodiceValido(e.Codice) || (!scheda && e.Codice > events::MaxTipoEvento)) return -1;
    int key = -1;
    int codPeriferica = e.Periferica;
    if (scheda) {
        // A board text names a board address, not a panel code. The code is taken from the key
        // found, because the zone lookup further down searches by panel code.
        key = GetKeyQRM(nodo, e.Periferica, e.Area);
        if (key == -1) return -1;
        codPeriferica = ListaCentraliOnLine[key].CodPeriferica;
    } else {
        if (e.Codice == 21) {
            // The line reports its panel link lost ("E"): marked not started, which its icon and
            // the link window show; back: started again. Its driver stays open and the line tick
            // reads it on, so the report of the return is heard.
            if (nodo < links::StatoLinks.size())
                links::StatoLinks[nodo].Avviato = e.Tipo != QLatin1String("E");
            serviziRvx().UpdateImgRicevitore(nodo);
        }
        key = GetKeyCentrale(ServIdLocale(), e.Periferica, e.Area);
    }
    if (const panels::RecordPeriferica* p = PerifericaKey(key)) {
        // The zone is converted in place, and this has to come first: the zone lookup, the output
        // check and SmistaEvento all read the converted number.
        if (!SpostaZona(nodo, *p, e.Codice, e.Zona, nome)) return -1;
    }
    const events::RecordCodEvento& c = events::CodEvento(e.Codice);
    // A driver text moves to the zone's key only when its area is 99, a board text whatever its
    // area. When no zone key is found the key of the area stays.
    if ((scheda ? key != -1 : e.Area == 99) && c.EventodiZona && !c.EventoTuttiSettori) {
        const int k = GetKeyZona(ServIdLocale(), codPeriferica, e.Zona);
        if (k != -1) key = k;
    }
    // Only type "E" of an output is held to the enable flags. It uses the panel of the final key
    // and needs both the panel's flag and the output's own; output 0 or one beyond the list counts
    // as not enabled.
    const bool uscita = e.Tipo == QLatin1String("E") && (e.Codice == 24 || e.Codice == 25);
    if (uscita && key != -1) {
        const panels::RecordPeriferica* p = PerifericaKey(key);
        const bool abilitata = p && p->AbilitaReleCentrale && e.Zona >= 1 && e.Zona < p->ListaRele.size() &&
                               p->ListaRele[e.Zona].Abilitato;
        if (!abilitata) key = -1;
    }
    if (key == -1 || !KeyDellaFoglia(key, nodo, in.Foglia, nome)) return -1;
    if (e.Tipo == QLatin1String("E") && e.Codice == 50 && !IsEventoZonaUguale(key, 10, e.Zona)) return -1;
    SmistaEvento(e.OraData.isEmpty() ? events::GetDataOraCorrente() : e.OraData, key, e.Tipo, e.Codice,
                 e.Zona);
    return -1;
}

} // namespace

// For example "A001E02401005" gives Periferica 1, Tipo "E", Codice 24, Area 1 and Zona 5. In the
// pattern a 9 stands for a digit and a dot for a free character.
bool LeggiEventoZNT(const QString& t, bool scheda, EventoZnt& e, qsizetype* errato) {
    static const QString driver = QStringLiteral(".999.99999999");
    static const QString board = driver + SagomaOra12;
    const qsizetype fuori = platform::FuoriSagoma(t, scheda ? board : driver);
    if (errato) *errato = fuori;
    if (fuori != 0) return false;
    // Reset only after the text has passed, so a refused text leaves the caller's record as it
    // was.
    e = EventoZnt{};
    e.Periferica = NumeroCampo(t, 2, 4);
    e.Tipo = Campo(t, 5, 5);
    e.Codice = NumeroCampo(t, 6, 8);
    e.Area = NumeroCampo(t, 9, 10);
    e.Zona = NumeroCampo(t, 11, 13);
    if (scheda) {
        const QString o = Campo(t, 14, 25);
        e.OraData = o.size() == 12 ? OraDaScheda(o, false) : QString();
    }
    return true;
}

int DecodificaEventoZNT(int nodo) {
    return Decodifica(nodo, false);
}

int DecodificaEventoTZN(int nodo) {
    return Decodifica(nodo, true);
}

} // namespace panelcomm
