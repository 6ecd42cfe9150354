/*
 * Turns one radio receiver text into an event. The decoder takes a text off the node's buffer, has
 * it checked against a fixed layout and split into fields, finds the panel's key, and passes the
 * event on with the current time, as the text carries none.
 */
#include "panelcomm/DecodificaRadio.h"

#include "core/LogRaro.h"
#include "core/Utilita.h"
#include "events/CodiciEvento.h"
#include "events/OraeData.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/DecodificaComune.h"
#include "panelcomm/Smistamento.h"
#include "platform/CampiFissi.h"
#include "platform/LanguageTexts.h"

namespace panelcomm {

// The whole layout is checked before a field is cut, so a rejected text leaves `e` untouched. For
// example "A012xyzE130005ABCDEFGH" gives panel 12, type E, code 130, zone 5 and device ABCDEFGH.
bool LeggiEventoRadio(const QString& t, EventoRadio& e, qsizetype* errato) {
    const qsizetype fuori = platform::FuoriSagoma(t, u".999....999999........");
    if (errato) *errato = fuori;
    if (fuori != 0) return false;
    e = EventoRadio{};
    e.Periferica = NumeroCampo(t, 2, 4);
    e.Tipo = Campo(t, 8, 8);
    e.Codice = NumeroCampo(t, 9, 11);
    e.Zona = NumeroCampo(t, 12, 14);
    e.Dispositivo = Campo(t, 15, 22);
    return true;
}

int DecodificaEventoRadio(int nodo) {
    const TestoRicevuto in = PrendiTestoLinea(nodo);
    if (!in.Preso) return 0;
    EventoRadio e;
    qsizetype errato = 0;
    if (!LeggiEventoRadio(in.Testo, e, &errato)) {
        ScartaTesto("DecodificaEventoRadio", nodo, in, errato);
        return 0;
    }
    const int key = GetKeyCentrale(ServIdLocale(), e.Periferica, 99);
    if (key == -1 || !KeyDellaFoglia(key, nodo, in.Foglia, "DecodificaEventoRadio")) return 0;
    // Must come before the CodEvento look-up below, which takes the code as its argument.
    if (!events::IsCodiceValido(e.Codice)) return 0;
    // A zone event with zone 0 is logged with its device identifier, but is still passed on.
    if (events::CodEvento(e.Codice).EventodiZona && e.Zona == 0)
        core::LogErrore(0, platform::TestiLingua::Istanza().Testo(726) + QLatin1Char(':') + e.Dispositivo);
    SmistaEvento(events::GetDataOraCorrente(), key, e.Tipo, e.Codice, e.Zona);
    return 0;
}

// A radio receiver board's texts raise no event here. Each is taken off the buffer all the same,
// and logged: left there, they would fill it and stop the reading of the board's link for good.
int DecodificaEventoTRF(int nodo) {
    const TestoRicevuto in = PrendiTestoLinea(nodo);
    if (in.Preso)
        core::LogRaro(nodo, u"DecodificaEventoTRF", [&] {
            return QStringLiteral("DecodificaEventoTRF: a text of node %1 leaf %2, %3 characters: "
                                  "radio receiver boards raise no event here; dropped")
                .arg(nodo)
                .arg(in.Foglia)
                .arg(in.Testo.size());
        });
    return 0;
}

} // namespace panelcomm
