/*
 * Queues event records and works through them one at a time. NuovoEventoInCoda composes a record,
 * appends it to CodaEventi and calls PescaEvento, which takes the oldest record and runs Elabora
 * under the PescaEventoInCorso flag, so that handling an event never nests inside another. Elabora
 * then drives the reception lists, acknowledgements, sound, message, print queue, display,
 * automatic actions and forwarding to terminals. Most of these effects go through a replaceable
 * ServiziPescaEvento, whose defaults call the real functions.
 */
#include "events/ElaborazioneEventi.h"

#include "commands/AlberoAutomatico.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "events/AttivazioniRegistrate.h"
#include "events/CodiciEvento.h"
#include "events/DescrizioniElementi.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "events/OraeData.h"
#include "events/RecordCodaEventi.h"
#include "events/Ricezione.h"
#include "events/Sirena.h"
#include "events/StatiEvento.h"
#include "links/Links.h"
#include "links/TipiLink.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/TipiPeriferica.h"
#include "platform/PrimoErrore.h"
#include "platform/Printing.h"

namespace events {

namespace {

quint64 recordAccodati = 0; // every record NuovoEventoInCoda has queued

ServiziPescaEvento predefiniti;
ServiziPescaEvento* correnti = &predefiniti;

// The per-event settings of a code. They cover codes 1..125; a higher code marked for the
// settings gets the settings a new station starts with, so it still alerts.
struct Filtro {
    bool Beep = true, Mess = true, Stampa = true, Ripeti = true;
    int Suono = 0;
};

// The setting arrays are indexed directly by code. A code outside their range keeps the defaults:
// all four flags true and sound 0.
Filtro FiltroDi(int codice) {
    Filtro f;
    if (codice >= 1 && codice <= core::NumTipiEvento) {
        const core::RecordFiltriEventi& e = core::FiltriEventi;
        f.Beep = e.BeepEv[codice];
        f.Mess = e.MessEv[codice];
        f.Stampa = e.StampaEv[codice];
        f.Ripeti = e.RipetiSuono[codice];
        f.Suono = e.SuonoEv[codice];
    }
    return f;
}

// The sensor an element address names on the panel asks for acknowledgement.
bool RichiedeAck(const panels::RecordPeriferica& p, const panels::IndirizzoElemento& a) {
    // Works on the decoded indexes of the address, not on its digits. An index outside the
    // configuration, or an address type not listed here, means no acknowledgement is asked.
    switch (a.Tipo) {
    case 2: {
        const int z = a.ZonaLista, e = a.ElementoZona;
        if (z < 1 || z > p.NumZone || z >= p.Zone.size()) return false;
        const panels::RecordZonaElementi& zona = p.Zone[z];
        return e >= 1 && e <= zona.NumElementi && e < zona.Elementi.size() && zona.Elementi[e].RichiestoAck;
    }
    case 7: {
        const int k = a.IndiceSlot, l = a.IndiceLinea, m = a.IndiceModulo, n = a.Punto;
        if (k < 1 || k > p.NumSlot || k >= int(p.Slot.size())) return false;
        // Lines and modules are both numbered 1 and 2; the check must precede the indexing below.
        if (l < 1 || l > 2 || m < 1 || m > 2) return false;
        const panels::RecordModulo& modulo = p.Slot[k].Linee[l].Moduli[m];
        return n >= 1 && n <= modulo.NumSensori && n < modulo.Sensori.size() &&
               modulo.Sensori[n].RichiestoAck;
    }
    case 8: {
        const int k = a.IndiceSlot, n = a.Punto;
        if (k < 1 || k > p.NumSlot || k >= int(p.Slot.size()) || n < 1 || n > 8) return false;
        return p.Slot[k].Sensori[n].RichiestoAck;
    }
    case 9: {
        const int n = a.Punto;
        return n >= 1 && n <= p.NumSensori && n < p.Sensori.size() && p.Sensori[n].RichiestoAck;
    }
    default:
        return false;
    }
}

// Needs a valid code, because it indexes the table directly; Elabora calls it only on its valid
// branch. The text is the time and the description, then the extra description and the element
// where they apply.
void Messaggio(const RecordCodaEventi& r, int key, const QTime& ora, const panels::IndirizzoElemento& a) {
    const QString tempo = TestoOra(ora), descrizione = GetDescrEvento(r.Codice);
    QString extra, elemento;
    // For these two codes Extra holds another event code, whose description is added to the
    // message.
    if (r.Codice == 38 || r.Codice == 122) extra = GetDescrEvento(r.Extra);
    const panels::RecordPeriferica* p = CodiciEvento[r.Codice].EventodiZona ? PerifericaKey(key) : nullptr;
    if (p) elemento = GetDescrEvZona(*p, r.Codice, a);
    // Sized once: a message for every alarm shown.
    QString testo;
    testo.reserve(tempo.size() + descrizione.size() + extra.size() + elemento.size() + 3);
    testo += tempo;
    testo += QLatin1Char(' ');
    testo += descrizione;
    if (r.Codice == 38 || r.Codice == 122) {
        testo += QLatin1Char(' ');
        testo += extra;
    }
    if (p) {
        testo += QLatin1Char(' ');
        testo += elemento;
    }
    // The panel may not be on line; the message is then shown with an empty first label.
    const panelcomm::RecordCentraleOnLine* c = KeyOnLine(key);
    correnti->MostraMessaggio(c ? c->Descrizione : QString(), testo, r.Codice);
}

// Passes the record on unchanged, so the terminals get the same string that was queued here. Only
// a Server or Slave Server with a terminal link does so, and not for a panel whose line type is
// TER.
void Inoltra(const QString& voce, const panelcomm::RecordCentraleOnLine& c) {
    const int ruolo = links::WksLocale.TipoWKS;
    if (c.TipoLinea == links::TipoLink::TER) return;
    if ((ruolo != links::Server && ruolo != links::SlaveServer) || !links::LinkTerminaliPresente) return;
    // a Slave Server's own Server forwards the events of the panels it monitors
    if (ruolo == links::SlaveServer && c.TipoLinea == links::TipoLink::MON) return;
    CodaTerminali.Aggiungi(voce);
}

void Elabora(const QString& voce) {
    RecordCodaEventi r;
    // The record has already left the queue, so an unreadable one is logged and dropped, and
    // cannot block those behind it.
    if (!LeggiRecordCodaEventi(voce, r)) {
        core::LogErrore(0, QStringLiteral("PescaEvento: unreadable record \"%1\"").arg(voce));
        return;
    }
    // Everything below uses the key KeyAttuale gives for the record, not the one stored in it.
    const int key = KeyAttuale(r);
    const bool nuovo = r.Tipo == QLatin1Char('N');
    const bool aggiorna = r.Tipo == QLatin1Char('U');
    const bool valido = IsCodiceValido(r.Codice);
    const RecordCodEvento& e = CodEvento(r.Codice);
    panels::IndirizzoElemento a;
    panelcomm::DecodificaIndirizzoElemento(r.CodiceElemento, a);
    // Without a type or a positive number the record is about the panel as a whole, not one
    // element.
    const bool conElemento = a.Tipo != -1 && a.Numero > 0;
    QTime ora;
    QDate data;
    GetOraeData(r.OraeData, ora, data);

    // Kinds other than "N" take entries out of the lists. Code 0 without an element clears the
    // whole panel, which is how AccodaRipristinoPeriferica's record works; otherwise only the
    // matching event goes.
    if (!nuovo) {
        if (conElemento) {
            if (valido && e.EventoinRicezione && e.EventodiZona)
                RemEventoZonaDaLista(key, r.Codice, a.Codice, aggiorna ? -1 : 0);
        } else if (r.Codice == 0) {
            RemPerifericaDaLista(key);
        } else if (valido && e.EventoinRicezione) {
            RemEventoDaLista(key, r.Codice, aggiorna ? -1 : 0);
        }
        // An update is a removal followed by a new entry with the record's own time, so the order
        // of these two steps matters.
        if (aggiorna && valido && e.EventoinRicezione) AddEventoInLista(r.OraeData, key, r.Codice, a);
    } else if (valido) {
        // Its row and its acknowledgement are stored already: it is listed, nothing is asked again.
        const bool riconosciuta = RipresaCorrente() == Ripresa::Riconosciuta;
        if (e.EventoinRicezione) {
            if (!(e.EventodiZona && conElemento)) AddEventoInLista(r.OraeData, key, r.Codice, a);
            if (r.Codice == 39 && TipoPerifericaKey(key) == 11) RipristinaEventoPeriferica(key, 39);
        }
        // The sensor's own setting decides, so the panel must still be found by its key. The LED
        // is refreshed last, once the record is queued and the wait is marked.
        if (e.EventodiGruppo == 111 && e.EventodiZona && !riconosciuta)
            if (const panels::RecordPeriferica* p = PerifericaKey(key); p && RichiedeAck(*p, a)) {
                CodaAck.Aggiungi(voce);
                SegnaAttesaAck(key, r.Codice, a.Codice);
                correnti->AggiornaLedAck();
            }
        if (e.EventoinFiltro && !riconosciuta) {
            const Filtro f = FiltroDi(r.Codice);
            // A pending login holds back the sound and the message but not the printing.
            const bool login = correnti->AttesaLogin();
            // The sound of slot 0 is the beep itself: GestisciSirena gives it, once.
            if (f.Beep && !login) correnti->GestisciSirena(f.Suono, f.Suono, f.Ripeti);
            if (f.Mess && !login) Messaggio(r, key, ora, a);
            // Readiness is asked now, not when the queue is printed: if the printer is not ready,
            // the event is not queued for it. The printer is queried only when the code's setting
            // asks for a print.
            if (f.Stampa && correnti->StampantePronta()) CodaStampa.Aggiungi(voce);
        }
    }

    // Set before UpdateShowEvento so that the display flags already belong to this event. Any kind
    // but "N" passes 0, which clears all three.
    SetModoVisualizzazione(nuovo ? r.Codice : 0);
    correnti->UpdateShowEvento(key, a, r.Codice);

    const panelcomm::RecordCentraleOnLine* c = KeyOnLine(key);
    // An update repeats a known event, so it starts no automatic action and is not forwarded.
    if (!c || !valido || aggiorna) return;
    // Automatic actions run only on the workstation whose id the panel's entry carries. A new
    // event switches them on, a restore switches them off.
    if (c->ServId == links::WksLocale.IdWKS) {
        correnti->AttivaAutomatico(r.Codice, c->CodPeriferica, c->NumSettore, a, nuovo);
        // New events 13 and 16 also switch off the actions tied to 12, 53 and 54. The object named
        // fine must live until the loop has ended.
        if (nuovo && (r.Codice == 13 || r.Codice == 16)) {
            const commands::FineAllarmeAutomatico fine(key);
            for (int annulla : {12, 53, 54})
                correnti->AttivaAutomatico(annulla, c->CodPeriferica, c->NumSettore, a, false);
        }
    }
    // Looked up again instead of reusing c, because the automatic actions just run may have
    // changed the on-line entries.
    if (const panelcomm::RecordCentraleOnLine* d = KeyOnLine(key); d && e.EventoaiTerminali)
        Inoltra(voce, *d);
}

} // namespace

void ImpostaServiziPescaEvento(ServiziPescaEvento* s) {
    correnti = s ? s : &predefiniti;
}

bool ServiziPescaEvento::AttesaLogin() {
    return core::AttesaLogin;
}

void ServiziPescaEvento::GestisciSirena(int slot, int tipo, bool ripeti) {
    // The events:: prefix is needed here and in the other defaults that share a free function's
    // name: without it the member would call itself without end.
    events::GestisciSirena(slot, tipo, ripeti);
}

void ServiziPescaEvento::MostraMessaggio(const QString& label1, const QString& label2, int codice) {
    MostraMessaggioEvento(label1, label2, codice);
}

bool ServiziPescaEvento::StampantePronta() {
    return platform::Stampa::Istanza().InterrogaCanale(1) != 0;
}

void ServiziPescaEvento::AggiornaLedAck() {
    events::AggiornaLedAck();
}

void ServiziPescaEvento::UpdateShowEvento(int key, const panels::IndirizzoElemento& a, int codice) {
    events::UpdateShowEvento(key, a, codice);
}

void ServiziPescaEvento::AttivaAutomatico(int codice, int codPeriferica, int settore,
                                          const panels::IndirizzoElemento& a, bool attiva) {
    commands::AttivaAutomatico(codice, codPeriferica, settore, a, attiva);
}

// Derives the element address from the panel type, code and zone, then uses the overload below.
// Mind the argument order: here zona comes before extra, there extra comes before the address.
bool NuovoEventoInCoda(const QString& oraData, const QString& tipo, int key, int codice, int zona,
                       int extra) {
    panels::IndirizzoElemento a;
    panelcomm::IndirizzoElementoDaEvento(a, TipoPerifericaKey(key), codice, zona);
    return NuovoEventoInCoda(oraData, tipo, key, codice, extra, a);
}

bool NuovoEventoInCoda(const QString& oraData, const QString& tipo, int key, int codice, int extra,
                       const panels::IndirizzoElemento& a) {
    QTime ora;
    QDate data;
    GetOraeData(oraData, ora, data);
    RecordCodaEventi r;
    // A kind that is not exactly one character becomes a null character instead of being cut to
    // its first letter.
    r.Tipo = tipo.size() == 1 ? tipo[0] : QChar();
    r.Codice = codice;
    r.Key = key;
    r.CodiceElemento = a.Codice;
    r.Extra = extra;
    // The time is parsed and written again, so records hold it in one form whatever text the
    // caller gave.
    r.OraeData = TestoOraeData(data, ora);
    ImpostaIdentita(r, key);
    QString voce;
    // A refused record is neither queued nor counted, and the caller gets false.
    if (!ComponiRecordCodaEventi(r, voce)) {
        core::LogErrore(0, QStringLiteral("NuovoEventoInCoda: refused kind \"%1\" key %2 code %3 extra %4")
                               .arg(tipo)
                               .arg(key)
                               .arg(codice)
                               .arg(extra));
        return false;
    }
    CodaEventi.Aggiungi(voce);
    ++recordAccodati;
    // Handles the oldest record, which need not be the one just added. When called while an event
    // is being handled it returns at once and the new record waits, so true means queued, not
    // processed.
    PescaEvento();
    return true;
}

quint64 RecordAccodati() {
    return recordAccodati;
}

// Takes at most one record per call; a backlog needs further calls.
void PescaEvento() {
    if (PescaEventoInCorso || CodaEventi.Conta() == 0) return;
    PescaEventoInCorso = true;
    platform::PrimoErrore errore;
    // Preleva runs inside the step, so a record whose handling fails is already gone and is not
    // tried again. The flag must be cleared afterwards in every case, or all later calls would
    // return at once.
    errore.Passo([] { Elabora(CodaEventi.Preleva()); });
    PescaEventoInCorso = false;
    errore.Riporta(QStringLiteral("PescaEvento"));
}

void AccodaRipristinoPeriferica(int key) {
    NuovoEventoInCoda(QString(), QStringLiteral("R"), key, 0, 0, 0);
}

void AccodaAggiornamentoZona(const QString& oraData, int key, int codice, int zona) {
    NuovoEventoInCoda(oraData, QStringLiteral("U"), key, codice, zona, 0);
}

// At most one flag ends up true, since all are cleared first. A code outside the settings' range,
// or a setting other than 1 to 3, leaves all three false.
void SetModoVisualizzazione(int codice) {
    VisualizzaRicezione = VisualizzaScheda = VisualizzaMappa = false;
    if (codice < 1 || codice > core::NumTipiEvento) return;
    switch (core::FiltriEventi.AttivaEv[codice]) {
    case 1:
        VisualizzaRicezione = true;
        break;
    case 2:
        VisualizzaScheda = true;
        break;
    case 3:
        VisualizzaMappa = true;
        break;
    default:
        break;
    }
}

} // namespace events
