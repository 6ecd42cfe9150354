/*
 * Handles the acknowledgement of events one record at a time. SetCurrentAck takes a record from
 * CodaAck and keeps it twice, as the raw text and as decoded fields; the text is what goes back to
 * the queue, the fields are what the window texts, the event row and the report are built from. An
 * empty RecordAckCorrente means that no record is on show, and the functions test it before
 * acting. RegAcknoledge leaves the record current, so the caller must follow it with SetCurrentAck
 * or ChiudiAck. Two monotonic times drive the guard after a change of record and the expiry of the
 * window.
 */
#include "events/Riconoscimento.h"

#include "archive/ServiziArchivio.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "events/CodiciEvento.h"
#include "events/ElaborazioneEventi.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "events/OraeData.h"
#include "events/Ricezione.h"
#include "events/RigheEventi.h"
#include "events/StatiEvento.h"
#include "links/Links.h"
#include "operators/ServiziOperatori.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/RecordPeriferica.h"
#include "platform/Clock.h"
#include "platform/PrimoErrore.h"

#include <QLocale>

namespace events {

QString RecordAckCorrente;
qint64 OraMostrataAck = 0;
bool VerbaleInCorso = false;
// Separate from OraMostrataAck because FineVerbale restarts that one: ending a report renews the
// expiry but must not start the guard again.
qint64 OraCambioAck = 0;

namespace {
// Decoded from RecordAckCorrente; its key may differ from the one in the text, see SetCurrentAck.
RecordCodaEventi recordAck;

QString Azione(const panels::RecordSensore& s, int n) {
    return n == 1 ? s.Azione1 : s.Azione2;
}

void Istruzioni(TestiAck& t, const panels::RecordSensore& s) {
    t.Label3 = Azione(s, 1);
    t.Label4 = Azione(s, 2);
}
} // namespace

// Label1 names the place, Label2 the time, event and element number, Label3 and Label4 the
// element's two instructions. Indexes start at 1 and are tested against both the declared count
// and the container's size, as the two may differ; an element not found leaves the instructions
// empty.
TestiAck ComponiTestiAck(const RecordCodaEventi& r) {
    TestiAck t;
    panels::IndirizzoElemento a;
    panelcomm::DecodificaIndirizzoElemento(r.CodiceElemento, a);
    QTime ora;
    QDate data;
    GetOraeData(r.OraeData, ora, data);
    t.Label2 = ora.toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(' ') +
               QLocale().toString(data, QLocale::ShortFormat) + QLatin1Char(' ') + GetDescrEvento(r.Codice);
    const panels::RecordPeriferica* p = PerifericaKey(r.Key);
    const panelcomm::RecordCentraleOnLine* c = KeyOnLine(r.Key);
    // Without panel data the online table can still supply a name, but no element number is added.
    if (!p) {
        if (c) t.Label1 = c->Descrizione;
        return t;
    }
    switch (a.Tipo) {
    case 2: {
        t.Label1 = p->descrizione;
        const int z = a.ZonaLista, e = a.ElementoZona;
        const bool zona = z >= 1 && z <= p->NumZone && z < p->Zone.size();
        // Shows the zone's own number, not its position: position 3 holding zone 12, element 2,
        // gives " 12-2". A position outside the panel gives " 0-2".
        t.Label2 += QStringLiteral(" %1-%2").arg(zona ? p->Zone[z].NumZona : 0).arg(e);
        if (zona && e >= 1 && e <= p->Zone[z].NumElementi && e < p->Zone[z].Elementi.size())
            Istruzioni(t, p->Zone[z].Elementi[e]);
        break;
    }
    case 9: {
        t.Label1 = c ? c->Descrizione : p->descrizione;
        const int n = a.Punto;
        t.Label2 += QStringLiteral(" %1").arg(n);
        if (n >= 1 && n <= p->NumSensori && n < p->Sensori.size()) Istruzioni(t, p->Sensori[n]);
        break;
    }
    case 8:
    case 7: {
        const int k = a.IndiceSlot, n = a.Punto;
        const bool slot = k >= 1 && k <= p->NumSlot && k < int(p->Slot.size());
        t.Label1 = p->descrizione + QLatin1Char(' ') + (slot ? p->Slot[k].descrizione : QString());
        t.Label2 += QStringLiteral(" %1").arg(n);
        if (!slot) break;
        // Type 8 has its eight sensors directly on the slot; type 7 reaches them through a line
        // and a module, each numbered 1 or 2.
        if (a.Tipo == 8) {
            if (n >= 1 && n <= 8) Istruzioni(t, p->Slot[k].Sensori[n]);
        } else if (a.IndiceLinea >= 1 && a.IndiceLinea <= 2 && a.IndiceModulo >= 1 && a.IndiceModulo <= 2) {
            const panels::RecordModulo& m = p->Slot[k].Linee[a.IndiceLinea].Moduli[a.IndiceModulo];
            if (n >= 1 && n <= m.NumSensori && n < m.Sensori.size()) Istruzioni(t, m.Sensori[n]);
        }
        break;
    }
    default:
        t.Label1 = c ? c->Descrizione : p->descrizione;
        break;
    }
    return t;
}

// A negative icon sends the search to the event's group: icon -1 with a group whose icon is 5
// gives 5. One step is taken, so a group that is negative as well gives -1.
int IconaAck(int codice) {
    if (!IsCodiceValido(codice)) return -1;
    const RecordCodEvento& e = CodiciEvento[codice];
    if (e.IconaEvento >= 0) return e.IconaEvento;
    if (IsCodiceValido(e.EventodiGruppo) && CodiciEvento[e.EventodiGruppo].IconaEvento >= 0)
        return CodiciEvento[e.EventodiGruppo].IconaEvento;
    return -1;
}

// Overwrites the current record without saving it, so an unfinished one must be put back first, as
// CicloAck does. The result is true for an unreadable record too: it is logged and shown with the
// fields that could be read.
bool SetCurrentAck() {
    if (CodaAck.Conta() == 0) return false;
    platform::PrimoErrore errore;
    RecordAckCorrente = CodaAck.Preleva();
    errore.Passo([] {
        recordAck = RecordCodaEventi();
        if (!LeggiRecordCodaEventi(RecordAckCorrente, recordAck))
            core::LogErrore(0,
                            QStringLiteral("SetCurrentAck: unreadable record \"%1\"").arg(RecordAckCorrente));
        const int key = KeyAttuale(recordAck);
        // If the sector moved from key 5 to key 9 after queueing, the fields get 9 while the text
        // keeps 5 and the identity. Put back in the queue, the text can therefore be resolved
        // again later.
        if (key > 0) recordAck.Key = key;
    });
    // Runs after the record has left the queue, since AggiornaLedAck adds the one on show to the
    // count.
    errore.Passo([] { AggiornaLedAck(); });
    OraMostrataAck = platform::Clock::Monotono();
    OraCambioAck = OraMostrataAck;
    errore.Riporta(QStringLiteral("SetCurrentAck"));
    return true;
}

const RecordCodaEventi& RecordAck() {
    return recordAck;
}

void CicloAck() {
    // With nothing else waiting the same record would merely come back and restart both times, so
    // it stays as it is.
    if (RecordAckCorrente.isEmpty() || CodaAck.Conta() == 0) return;
    CodaAck.Aggiungi(RecordAckCorrente);
    SetCurrentAck();
}

// The result tells whether the event row was written; the list entry and the new queue event are
// handled whatever that result is.
bool RegAcknoledge(int codice) {
    if (RecordAckCorrente.isEmpty()) return false;
    platform::PrimoErrore errore;
    const RecordCodaEventi& r = recordAck;
    panels::IndirizzoElemento a;
    panelcomm::DecodificaIndirizzoElemento(r.CodiceElemento, a);
    const int zona = a.Tipo != -1 ? a.Numero : 0;
    const QString adesso = GetDataOraCorrente();
    bool scritta = false;
    errore.Passo([&] {
        RigaEvento riga;
        // The live table comes first, the identity queued with the record second. With neither,
        // the row keeps zeros.
        if (const panelcomm::RecordCentraleOnLine* c = KeyOnLine(r.Key)) {
            riga.CodPeriferica = c->CodPeriferica;
            riga.ServId = c->ServId;
            riga.NumSettore = c->NumSettore;
        } else if (r.HaIdentita) {
            riga.CodPeriferica = r.CodPeriferica;
            riga.ServId = r.ServId;
            riga.NumSettore = r.NumSettore;
        }
        // The row's type is the acknowledging code, and EvAck holds the code being acknowledged.
        riga.TipoEvento = codice;
        riga.EvAck = r.Codice;
        riga.NumZona = zona;
        riga.OraEvento = platform::Clock::Time().toString(QStringLiteral("hh:mm:ss"));
        riga.DataEvento = platform::Clock::Today();
        riga.Stato = 1;
        const QString op = operators::OperatoreCorrente.CodOperatore.trimmed();
        riga.OperatoreEvento = op.isEmpty() ? QStringLiteral("0000") : op;
        scritta = ScriviRigaEvento(riga);
    });
    // The entry waits under the element code as PescaEvento decoded it from the same record.
    errore.Passo([&] { AckEseguito(r.Key, r.Codice, a.Codice); });
    // The acknowledged code travels as the last argument, beside the code of the acknowledgement
    // itself.
    errore.Passo([&] { NuovoEventoInCoda(adesso, QStringLiteral("N"), r.Key, codice, zona, r.Codice); });
    // The entry loses its bold, or goes when it was restored meanwhile: the window shows it now,
    // not at the next panel event.
    errore.Passo(MostraListeCambiate);
    errore.Riporta(QStringLiteral("RegAcknoledge"));
    return scritta;
}

bool AckInGuardia() {
    return !RecordAckCorrente.isEmpty() && platform::Clock::Monotono() - OraCambioAck < GuardiaAckMs;
}

bool AckChiedeLogin() {
    // With no operators defined nobody could log in, and a Terminal does not ask either.
    if (operators::ListaOperatori.isEmpty() || links::WksTerminale) return false;
    const QString op = operators::OperatoreCorrente.CodOperatore.trimmed();
    return op.isEmpty() || op == QLatin1String(operators::CodiceNessuno);
}

bool AckScaduto() {
    const int minuti = core::Parametri[20];
    if (minuti <= 0 || VerbaleInCorso || RecordAckCorrente.isEmpty()) return false;
    // Strictly longer than the limit: 5 minutes is 300000 ms, and the window expires after that.
    // The widening to 64 bits keeps large settings from overflowing. A setting of 0 or less turns
    // expiry off.
    return platform::Clock::Monotono() - OraMostrataAck > qint64(minuti) * 60 * 1000;
}

void InizioVerbale() {
    VerbaleInCorso = true;
}

void FineVerbale() {
    VerbaleInCorso = false;
    // The time spent writing does not count: the operator gets the full limit again.
    OraMostrataAck = platform::Clock::Monotono();
}

bool SalvaVerbaleAck(const QString& testo) {
    // Nothing to save counts as success, so an empty report does not hold the caller up.
    if (testo.trimmed().isEmpty() || RecordAckCorrente.isEmpty()) return true;
    const RecordCodaEventi& r = RecordAck();
    int servId = 0, codPeriferica = 0;
    if (const panelcomm::RecordCentraleOnLine* c = KeyOnLine(r.Key)) {
        servId = c->ServId;
        codPeriferica = c->CodPeriferica;
    } else if (r.HaIdentita) {
        servId = r.ServId;
        codPeriferica = r.CodPeriferica;
    }
    const TestiAck t = ComponiTestiAck(r);
    return archive::SalvaVerbale(servId, codPeriferica, t.Label1, t.Label2, testo,
                                 operators::OperatoreCorrente.CodOperatore);
}

void RinunciaAck() {
    // Must come before ChiudiAck, which clears the text that has to return to the queue.
    if (!RecordAckCorrente.isEmpty()) CodaAck.Aggiungi(RecordAckCorrente);
    ChiudiAck();
}

// Drops the record without queueing it again, which suits one already acknowledged; RinunciaAck is
// the way out for one that is not.
void ChiudiAck() {
    RecordAckCorrente.clear();
    recordAck = RecordCodaEventi();
    VerbaleInCorso = false;
    AckAperta = false;
}

// Unlike ChiudiAck it leaves AckAperta alone, and it also zeroes both times.
void ResetRiconoscimento() {
    RecordAckCorrente.clear();
    recordAck = RecordCodaEventi();
    OraMostrataAck = 0;
    OraCambioAck = 0;
    VerbaleInCorso = false;
}

} // namespace events
