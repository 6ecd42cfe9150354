/*
 * Decodes the event texts of the VDS driver and the TVD board, which differ by the board's time
 * field. Each text holds a number and a sub-number, which are joined into one value as 100 x index
 * + sub-number. For type V that value names the element of an analog reading; for other types it
 * is the zone of the event. The index may be the number itself or the result of a look-up in the
 * panel.
 */
#include "panelcomm/DecodificaVds.h"

#include "core/Configurazione.h"
#include "core/LogRaro.h"
#include "core/Utilita.h"
#include "events/CodiciEvento.h"
#include "events/OraeData.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/DecodificaComune.h"
#include "panelcomm/Indirizzi.h"
#include "panelcomm/Smistamento.h"
#include "platform/CampiFissi.h"

namespace panelcomm {

namespace {

// Zone numbers travel as 16-bit values through the rest of the program.
constexpr int MaxZonaVds = 32767;

// Returns 0 until the text is read and its panel accepted, and -1 from there on, even if the event
// or reading is then dropped.
int Decodifica(int nodo, bool scheda) {
    const char* nome = scheda ? "DecodificaEventoTVD" : "DecodificaEventoVDS";
    const TestoRicevuto in = PrendiTestoLinea(nodo);
    if (!in.Preso) return 0;
    EventoVds e;
    qsizetype errato = 0;
    if (!LeggiEventoVDS(in.Testo, scheda, e, &errato)) {
        ScartaTesto(nome, nodo, in, errato);
        return 0;
    }
    const int key =
        scheda ? GetKeyQRM(nodo, e.Periferica, 99) : GetKeyCentrale(ServIdLocale(), e.Periferica, 99);
    if (key == -1 || !KeyDellaFoglia(key, nodo, in.Foglia, nome)) return 0;
    const QString ora = e.OraData.isEmpty() ? events::GetDataOraCorrente() : e.OraData;
    if (e.Tipo == QLatin1String("V")) {
        // The code selects the kind of element and so how its index is found. With code 4, number
        // 12 and sub-number 3 the element number is 1203; codes other than 1, 2 and 4 keep index
        // 0.
        const int indice = e.Codice == 2   ? CercaZonaPeriferica(key, e.Numero)
                           : e.Codice == 1 ? CercaAttuazionePeriferica(key, e.Numero)
                           : e.Codice == 4 ? e.Numero
                                           : 0;
        const int numero = 100 * indice + e.SottoNumero;
        // Tested before CodiceElemento joins the two: number 9999 with sub-number 999 would give
        // 1000899.
        if (e.Codice > 99 || numero > MaxNumeroElemento) {
            core::LogRaro(nodo, QString::fromLatin1(nome) + QStringLiteral(" element"), [&] {
                return QStringLiteral("error %1: reading of element %2 %3 does not fit an element code; "
                                      "dropped")
                    .arg(QLatin1String(nome))
                    .arg(e.Codice)
                    .arg(numero);
            });
            return -1;
        }
        RiceviValoreAnalogico(key, CodiceElemento(e.Codice, numero) + ora + e.Resto, true);
        return -1;
    }
    if (!events::IsCodiceValido(e.Codice)) return -1;
    int indice = 0;
    int sotto = 0;
    // An event that is not a zone event keeps zone 0. Code 119 looks up the zone whatever the
    // sub-number. Otherwise a sub-number above 0 asks for a look-up, among actuations for a module
    // event and among zones for others; without one the number is the index, except for module
    // events, which keep 0.
    if (events::CodEvento(e.Codice).EventodiZona) {
        sotto = e.SottoNumero;
        if (e.Codice == 119)
            indice = CercaZonaPeriferica(key, e.Numero);
        else if (sotto > 0)
            indice = core::IsEventoModulo(e.Codice) ? CercaAttuazionePeriferica(key, e.Numero)
                                                    : CercaZonaPeriferica(key, e.Numero);
        else if (!core::IsEventoModulo(e.Codice))
            indice = e.Numero;
    }
    // A sub-number of 100 or more would run into the index: 3 and 120 would give 420, the same as
    // 4 and 20.
    if (sotto >= 100) return -1;
    const int zona = 100 * indice + sotto;
    // Index 327 with sub-number 67 gives 32767 and passes; sub-number 68 is dropped.
    if (zona > MaxZonaVds) {
        core::LogRaro(nodo, QString::fromLatin1(nome) + QStringLiteral(" zone"), [&] {
            return QStringLiteral("error %1: zone %2 of event %3 is out of range; dropped")
                .arg(QLatin1String(nome))
                .arg(zona)
                .arg(e.Codice);
        });
        return -1;
    }
    SmistaEvento(ora, key, e.Tipo, e.Codice, zona);
    return -1;
}

} // namespace

// Only type V may carry text after the fixed fields; any other type must end exactly at position
// 15, or 27 with the board's time.
bool LeggiEventoVDS(const QString& t, bool scheda, EventoVds& e, qsizetype* errato) {
    // Letter, panel, type letter, code, number, sub-number; a reading ("V") carries its value after.
    static const QStringList driver{QStringLiteral(".999.9999999999"), QStringLiteral(".999V9999999999*")};
    static const QStringList board{QStringLiteral(".999.9999999999") + SagomaOra12,
                                   QStringLiteral(".999V9999999999") + SagomaOra12 + QLatin1Char('*')};
    const qsizetype fuori = platform::FuoriSagome(t, scheda ? board : driver);
    if (errato) *errato = fuori;
    if (fuori != 0) return false;
    e = EventoVds{};
    e.Periferica = NumeroCampo(t, 2, 4);
    e.Tipo = Campo(t, 5, 5);
    e.Codice = NumeroCampo(t, 6, 8);
    e.Numero = NumeroCampo(t, 9, 12);
    e.SottoNumero = NumeroCampo(t, 13, 15);
    // A lone number may arrive in the sub-number field: "0000" and "007" become number 7 with
    // sub-number 0, while "0012" and "003" stay 12 and 3.
    if (e.Numero == 0) {
        e.Numero = e.SottoNumero;
        e.SottoNumero = 0;
    }
    if (scheda) {
        const QString o = Campo(t, 16, 27);
        e.OraData = o.size() == 12 ? OraDaScheda(o, false) : QString();
        e.Resto = t.mid(27);
    } else {
        e.Resto = t.mid(15);
    }
    return true;
}

int DecodificaEventoVDS(int nodo) {
    return Decodifica(nodo, false);
}

int DecodificaEventoTVD(int nodo) {
    return Decodifica(nodo, true);
}

} // namespace panelcomm
