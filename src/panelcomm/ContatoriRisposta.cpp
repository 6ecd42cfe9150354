/*
 * Keeps one static table that ties a command code to its counter, reached through a pointer to
 * member, and to the event code that answers it. Lookups by either code scan it and return
 * pointers into it, valid for the whole run. Starting a watch on a key replaces whatever wait was
 * counting there.
 */
#include "panelcomm/ContatoriRisposta.h"

namespace panelcomm {

const std::array<ContatoreRisposta, 5>& MappaContatoriRisposta() {
    static const std::array<ContatoreRisposta, 5> mappa{{{1, &RecordCentraleOnLine::Ripeti1, 20, false},
                                                         {2, &RecordCentraleOnLine::Ripeti2, 4, true},
                                                         {4, &RecordCentraleOnLine::Ripeti4, 6, true},
                                                         {3, &RecordCentraleOnLine::Ripeti3, 5, true},
                                                         {7, &RecordCentraleOnLine::Ripeti7, 7, true}}};
    return mappa;
}

const ContatoreRisposta* ContatoreDelComando(int comando) {
    for (const ContatoreRisposta& c : MappaContatoriRisposta())
        if (c.Comando == comando) return &c;
    return nullptr;
}

const ContatoreRisposta* ContatoreDellEvento(int evento) {
    for (const ContatoreRisposta& c : MappaContatoriRisposta())
        if (c.EventoRisposta == evento) return &c;
    return nullptr;
}

void AzzeraContatoriRisposta(RecordCentraleOnLine& c) {
    for (const ContatoreRisposta& m : MappaContatoriRisposta())
        c.*m.Contatore = 0;
}

bool SorvegliaRispostaComando(int key, int comando) {
    const ContatoreRisposta* m = ContatoreDelComando(comando);
    // Refused before anything is cleared, so a command without an entry, such as 6, leaves a
    // running wait untouched.
    if (!m || !IsKeyValida(key)) return false;
    RecordCentraleOnLine& c = ListaCentraliOnLine[key];
    AzzeraContatoriRisposta(c);
    // Must follow the clearing, which would zero it: command 3 leaves Ripeti3 at 5 and the other
    // four at 0.
    c.*m->Contatore = RinviiRisposta;
    return true;
}

} // namespace panelcomm
