/*
 * Turns the status records of a serial line into raised and restored events.
 * DecodificaEventoSeriale takes one record off the node's buffer, finds its key and fills the
 * global ValoriStato; ElaboraStatoCentrale starts from values its caller has put there. Elabora
 * then compares the status with the key's last one and runs the full set of rules for a change, or
 * a shorter set for a repeat. What must last between records, such as counters, active codes and
 * the first-state flag, is kept in the key's entry of ListaCentraliOnLine. The order of the rules
 * matters, because later ones read events that earlier ones have just changed.
 */
#include "panelcomm/StatoCentrale.h"

#include "core/BufferTesti.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "events/StatiEvento.h"
#include "links/Links.h"
#include "links/TipiLink.h"
#include "panelcomm/BufferLinea.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/FrameRvx.h"
#include "panelcomm/Indirizzi.h"
#include "panelcomm/LineaSeriale.h"
#include "panelcomm/ServiziRvx.h"
#include "panelcomm/Smistamento.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/TipiPeriferica.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <utility>

namespace panelcomm {

// Input of the rules, shared by all keys: it must be filled just before Elabora runs. Elabora
// overwrites four of its values for panels of type 4.
ValoriStatoRvx ValoriStato;
// Counts unchanged records across all keys together, not per key, and runs round from 1 to 50.
int ContaInvariati = 0;

namespace {

using events::AzzeraComandiPendenti;
using events::GetFlagZona;
using events::HaSegnalazioniAttive;
using events::IncContatoreEvento;
using events::IncContatorePeriferica;

constexpr int MaxZonaSensore = 145; // sensors and auxiliary inputs of the panels that are not type 2
constexpr int ValoreGuasto = 151;   // the value that names a trouble rather than a zone

QSet<qint64> flagFuoriScalaSegnalati; // key x 8 + auxiliary input already reported

// The current time is taken only when an event is raised: most records raise nothing.
class Ora {
public:
    Ora() = default;
    // A given text counts as ready even when it is empty, so it is passed on as it is and not
    // replaced by the current time.
    explicit Ora(const QString& fissa) : testo_(fissa), pronta_(true) {}
    // The time is fetched at the first request and then kept, so the events of one record share
    // the same time.
    const QString& Testo() {
        if (!pronta_) {
            testo_ = serviziRvx().OraData();
            pronta_ = true;
        }
        return testo_;
    }

private:
    QString testo_;
    bool pronta_ = false;
};

// The key's record, fetched again after every call into the event core, which may run windows
// and timers of its own.
RecordCentraleOnLine& K(int key) {
    // Makes no check of its own: Elabora has tested the key before the rules run.
    return ListaCentraliOnLine[key];
}

const panels::RecordPeriferica* PerifericaKey(int key) {
    const int idx = ListaCentraliOnLine[key].IdxPeriferica;
    if (idx < 1 || idx >= panels::ListaPeriferiche.size()) return nullptr;
    return &panels::ListaPeriferiche[idx];
}

int TipoKey(int key) {
    const panels::RecordPeriferica* p = PerifericaKey(key);
    return p ? p->tipo : 0;
}

// The key's state for a code, read without copying the table (as IsEventoAttivoKey, inlined:
// the rules ask it dozens of times per record).
bool Attivo(int key, int codice) {
    const QVector<RecordCentraleOnLine>& lista = std::as_const(ListaCentraliOnLine);
    if (key < 1 || key > NumCentraliOnLine || key >= lista.size()) return false;
    const RecordCentraleOnLine& k = lista[key];
    return !k.Cancellata && codice >= 1 && codice < k.StatoEvento.size() && k.StatoEvento[codice];
}

// A number outside the table reads as 0, the same as a parameter that is not set.
int Parametro(int n) {
    return n >= 1 && n <= core::NumParametri ? core::Parametri[n] : 0;
}

// May be null when the key has no usable node, so each caller tests it before touching the line's
// counters or queue.
links::RecordStatoLink* LineaKey(int key) {
    const int nodo = ListaCentraliOnLine[key].NodoLink;
    if (nodo < 1 || nodo >= links::StatoLinks.size()) return nullptr;
    return &links::StatoLinks[nodo];
}

// ---- one run of the rules -------------------------------------------------------------------------

struct Regole {
    Ora& ora;
    int key;
    // Nine entries, with 0 left unused, so that the index equals the flag number.
    std::array<bool, 9> A{}, B{}, C{}; // flags 1..8
    int D = 0;
    int V = 0;

    void Alza(int k, int codice, int zona = 0) { serviziRvx().EventoAllarme(ora.Testo(), k, codice, zona); }
    void Alza(int codice) { Alza(key, codice); }
    // Restoring an event that is not active changes nothing, so the call is left out.
    void Ripristina(int k, int codice) {
        if (Attivo(k, codice)) serviziRvx().EventoRipristino(ora.Testo(), k, codice, 0);
    }
    void Ripristina(int codice) { Ripristina(key, codice); }
    // Makes no test for an active event, unlike Ripristina. The callers look first in the
    // per-input tables, such as StatoEvento27, since the state of a code does not tell which zone
    // raised it.
    void RipristinaZona(int k, int codice, int zona) {
        serviziRvx().EventoRipristino(ora.Testo(), k, codice, zona);
    }
    void AlzaGuardato(int codice, int zona) {
        // Only -1 lets the event through. A zone out of range gives 0, so a record with V equal to
        // 0 raises nothing this way.
        if (IsEventoGiaPresente(ora.Testo(), key, codice, zona) == -1) Alza(key, codice, zona);
    }

    void Comunicazione() {
        links::RecordStatoLink* linea = LineaKey(key);
        if (ValoriStato.AreaStato != AreaRispostaMancata) {
            // Undoes the single error that the first missed answer added. Three misses followed by
            // an answer change ErroriInvio by +1 and then -1; clearing MancateRisposte next keeps
            // further answers from lowering it again.
            if (K(key).MancateRisposte > 0 && linea && linea->ErroriInvio > 0) linea->ErroriInvio -= 1;
            K(key).MancateRisposte = 0;
            Ripristina(21);
            return;
        }
        // While 21 stands, further misses are not counted. The next answered record restores it.
        if (Attivo(key, 21)) return;
        // Lines of type MON and card lines raise 21 at the first missed answer; the others must
        // first collect enough misses in a row.
        if (const links::TipoLink t = K(key).TipoLinea; t != links::TipoLink::MON && !links::IsScheda(t)) {
            if (K(key).MancateRisposte == 0 && linea) linea->ErroriInvio += 1;
            K(key).MancateRisposte += 1;
            // The next answered record will be treated as the first one, which opens the
            // first-state branches of events 10 and 12.
            K(key).PrimoStato = true;
            // With Parametri(4) at 0 the limit is 15, so the fifteenth miss in a row raises 21.
            const int soglia = Parametro(4) != 0 ? Parametro(4) : 15;
            if (K(key).MancateRisposte >= soglia) Alza(21);
        } else {
            Alza(21);
        }
    }

    // A debounce: the event comes after B7 has been seen on more than two records, and the
    // count starts again whenever B7 clears, so a short tamper never leaves the count standing
    // (a count above 0 holds every other rule of the key).
    void Evento17() {
        if (B[7]) {
            // The test comes before the count goes up: the counter stands at 0, 1 and 2 on the
            // first three records, so the third one raises the event.
            if (!Attivo(key, 17) && K(key).Conta17 > 1) Alza(17);
            IncContatorePeriferica(key, 17);
        } else {
            Ripristina(17);
            K(key).Conta17 = 0;
        }
    }

    // The values 2, 3 and 5 of D raise at once, without waiting for the count.
    bool Soglia(int conta) const { return conta >= Parametro(10) || D == 2 || D == 3 || D == 5; }
    void Conta(int& conta) const {
        // Only records with both C3 and C4 set count as confirmation; others leave the counter
        // where it is.
        if (C[4] && C[3]) conta += 1;
    }
    // One arming case: the other counters cleared, then the event's own counter.
    void CasoArmamento(int codice, int RecordCentraleOnLine::*proprio) {
        // With Parametri(10) at 3 and D at 0, three records with C3 and C4 take the counter to 1,
        // 2 and 3, and the third raises the event. The record after that finds the event active
        // and clears the counter.
        if (Attivo(key, codice)) {
            K(key).*proprio = 0;
            return;
        }
        int conta = K(key).*proprio;
        Conta(conta);
        // Stored before the raise, as the event core may change the list while it runs.
        K(key).*proprio = conta;
        if (Soglia(conta)) Alza(codice);
    }
    void Armamento() {
        RecordCentraleOnLine& k = K(key);
        // B8 and then B3 or C8 select the case: 4 and 5 with B8 clear, 6 and 7 with B8 set. B3 is
        // tested first and wins when C8 is set too. Each case clears the counters of the others,
        // so a change of case starts the confirmation anew.
        if (!B[8] && B[3]) {
            k.Conta5 = k.Conta7 = k.Conta6 = k.Conta20 = 0;
            CasoArmamento(4, &RecordCentraleOnLine::Conta4);
        } else if (!B[8] && C[8]) {
            k.Conta7 = k.Conta6 = k.Conta4 = k.Conta20 = 0;
            CasoArmamento(5, &RecordCentraleOnLine::Conta5);
        } else if (B[8] && B[3]) {
            k.Conta5 = k.Conta7 = k.Conta4 = k.Conta20 = 0;
            // Reached only with B3 clear, so this branch takes the records where neither B3 nor C8
            // is set.
            CasoArmamento(6, &RecordCentraleOnLine::Conta6);
        } else if (!(B[8] && C[8])) {
            k.Conta5 = k.Conta7 = k.Conta6 = k.Conta4 = 0;
            if (D == 1) {
                Ripristina(19);
                K(key).Ripeti1 = 0;
                if (Attivo(key, 13)) Ripristina(111);
            }
            if (Attivo(key, 115)) {
                int conta = K(key).Conta20;
                Conta(conta);
                K(key).Conta20 = conta;
                // Leaves early so that Conta20 survives to the next record. With Parametri(10) at
                // 2, the first confirming record returns here with 1, and the second raises 20 and
                // clears the counter. D equal to 1 skips the wait.
                if (conta < Parametro(10) && D != 1) return;
                Alza(20);
            }
            K(key).Conta20 = 0;
        } else {
            k.Conta5 = k.Conta6 = k.Conta4 = k.Conta20 = 0;
            CasoArmamento(7, &RecordCentraleOnLine::Conta7);
        }
    }

    void Evento1() {
        // An active 115 suppresses event 1 even while C5 is set, and restores one that stands.
        if (C[5] && !Attivo(key, 115)) {
            if (!Attivo(key, 1)) serviziRvx().AttivaEventoPeriferica(ora.Testo(), key, 1);
            K(key).Ripeti1 = 0;
        } else {
            Ripristina(1);
        }
    }

    void Evento2() {
        // Reads the state of event 1, so Evento1 must have run before it on the same record.
        if (C[4] && C[3] && D == 0 && !Attivo(key, 115) && !Attivo(key, 1) && !HaSegnalazioniAttive(key)) {
            if (!Attivo(key, 2)) Alza(2);
            // Done on each record that meets the condition, also when event 2 is already active.
            AzzeraComandiPendenti(key);
        } else {
            Ripristina(2);
        }
    }

    void Evento9() {
        // Without a threshold the event follows C7 directly, up and down. With one, it is raised
        // by count, and this rule does not restore it.
        if (links::SogliaStatoSettore == 0) {
            if (C[7])
                AlzaGuardato(9, 1);
            else
                Ripristina(9);
            return;
        }
        if (!C[7]) return;
        IncContatorePeriferica(key, 9);
        const int conta = K(key).Conta9;
        // With a threshold of 5 and the counter starting at 0, the sixth record with C7 raises the
        // event. While it is active the counter runs past 20 before it is cleared. Records with C7
        // clear return earlier and neither count nor reset.
        if (conta > 20 || (links::SogliaStatoSettore < conta && !Attivo(key, 9))) {
            if (!Attivo(key, 9)) AlzaGuardato(9, 1);
            K(key).Conta9 = 0;
        }
    }

    void Evento18() {
        if (links::SogliaStatoSettore == 0) {
            // B4 works the other way round from C7 in event 9: it is the clear flag that raises
            // the event.
            if (B[4])
                Ripristina(18);
            else
                AlzaGuardato(18, 1);
            return;
        }
        if (B[4]) return;
        IncContatorePeriferica(key, 18);
        if (K(key).Conta18 > links::SogliaStatoSettore) {
            if (!Attivo(key, 18)) AlzaGuardato(18, 1);
            K(key).Conta18 = 0;
        }
    }

    void Evento8() {
        if (B[6]) {
            // Raising needs D equal to 1, but restoring depends on B6 alone.
            if (!Attivo(key, 8) && D == 1) Alza(8);
        } else {
            Ripristina(8);
        }
    }

    void Evento10() {
        if (!B[5]) {
            // Three records with B5 clear are needed before the event is restored. An active 20
            // holds the restore back while D is 1 or the key is still in its first state.
            if (Attivo(key, 10) && !(Attivo(key, 20) && (D == 1 || K(key).PrimoStato))) {
                K(key).Conta10 += 1;
                if (K(key).Conta10 < 3) return;
                Ripristina(10);
            }
            return;
        }
        // A record with B5 set breaks the series, so the three records must follow one another.
        K(key).Conta10 = 0;
        // This is the state in which Eventi13e16 raises 13, so no event 10 is raised for it.
        if (!B[1] && D == 1 && Attivo(key, 111) && !Attivo(key, 115) && K(key).EventoZonaAttivo) return;
        if (D == 1) {
            AlzaGuardato(10, V);
            if (K(key).PrimoStato) K(key).Attesa35 = true;
            return;
        }
        // With D other than 1, V is not used as a zone: the event is raised for the key as a
        // whole, and only on the first state.
        if (!K(key).PrimoStato) return;
        K(key).Attesa35 = true;
        links::RecordStatoLink* linea = LineaKey(key);
        // The command goes out at once only when the line has no frames queued. Otherwise, or
        // without a line, Attesa35 stays set.
        if (linea && linea->CodaFrame.Conta == 0) {
            serviziRvx().InviaComando35(key);
            K(key).Attesa35 = false;
        }
        Alza(10);
    }

    void Evento15() {
        // The value 151 is taken here and refused by Evento11, so the two rules never react to the
        // same record.
        if (C[2] && V == ValoreGuasto) {
            if (!Attivo(key, 15)) Alza(15);
        } else {
            Ripristina(15);
        }
    }

    void EventiA() {
        if (A[1]) {
            if (!Attivo(key, 19)) Alza(19);
        } else if (TipoKey(key) == 4) {
            // For other types, 19 is restored in Armamento, when D is 1.
            Ripristina(19);
        }
        if (A[2]) {
            if (!Attivo(key, 22)) Alza(22);
        } else {
            Ripristina(22);
        }
        if (A[3]) {
            if (!Attivo(key, 23)) Alza(23);
        } else {
            Ripristina(23);
        }
    }

    void Evento11() {
        if (C[2] && D == 4 && V != ValoreGuasto) AlzaGuardato(11, V);
    }
    void Evento12() {
        if (B[2] && (K(key).PrimoStato || D == 7)) AlzaGuardato(12, V);
    }
    void Eventi13e16() {
        // The two conditions read 115 in opposite ways: 13 belongs to the state without it, 16 to
        // the state with it.
        if (!B[1] && Attivo(key, 111) && !Attivo(key, 115) && K(key).EventoZonaAttivo) Alza(13);
        if (!B[1] && B[2] && D == 0 && Attivo(key, 115) && K(key).EventoZonaAttivo && !Attivo(key, 16))
            Alza(16);
    }
    void Evento14() {
        if (B[2] && C[6] && C[1] && D == 5) AlzaGuardato(14, V);
    }
    void Evento3() {
        if (!Attivo(key, 111) && !Attivo(key, 115) && !Attivo(key, 21) && !C[5] && D == 0) {
            // If the zone is already listed, IsEventoGiaPresente queues an update of its row
            // instead and no second event is raised.
            AlzaGuardato(3, V);
            // A new alarm restarts the count of rest records kept by BloccoEvento3.
            K(key).Conta3 = 0;
        }
    }

    // With Parametri(23) set a zone rule reacts only to a sensor of the key's own sector.
    bool ZonaDelSettore() {
        if (Parametro(23) == 0) return true;
        const panels::RecordPeriferica* p = PerifericaKey(key);
        // When the sensor cannot be looked up, the answer is true, so a doubtful zone still raises
        // its alarm.
        if (!p || V < 1 || V > p->NumSensori || V >= p->Sensori.size()) return true;
        return p->Sensori[V].Settore == K(key).NumSettore;
    }

    // C3 or C4 set: the panel reports its areas at rest (they are the bits that confirm a
    // steady state for arming and for event 2), so a zone alarm is restored after three such
    // records. Both clear: an alarm may be under way, and the zone rules run.
    template <class F> void BloccoEvento3(F regoleZona) {
        // The zone rules come in as an argument because both runs share this restore logic but let
        // different rules through.
        if (C[3] || C[4]) {
            if (Attivo(key, 3)) {
                IncContatoreEvento(key, 3);
                if (K(key).Conta3 > 2) {
                    K(key).Conta3 = 0;
                    Ripristina(3);
                }
            }
            return;
        }
        if (ZonaDelSettore()) regoleZona();
    }

    // Moves k to the key of the sector that the auxiliary sensor is assigned to. It stays
    // unchanged when the panel has no sectors, the sensor is not configured, or the sector has no
    // key.
    void CambiaKeyAusiliare(int i, int& k) {
        const panels::RecordPeriferica* p = PerifericaKey(k);
        const int sensore = panels::PrimoSensoreAusiliare + i;
        if (!p || !panels::HaSettori(p->tipo) || p->NumSensori < sensore || sensore >= p->Sensori.size())
            return;
        const int altra = GetKeySettore(K(k).IdxPeriferica, p->Sensori[sensore].Settore);
        if (altra != -1) k = altra;
    }

    void Ausiliari() {
        const panels::RecordPeriferica* p = PerifericaKey(key);
        if (!p || !p->IngressiAusiliari) return;
        int k = key;
        for (int i = 1; i <= MaxIngressiKey; ++i) {
            const int zona = panels::PrimoSensoreAusiliare + i;
            const int f = GetFlagZona(i, k);
            // Must come before the branches below, as f is the index into StatoEvento24.
            if (f < 0 || f > MaxIngressiKey) {
                SegnalaFlagFuoriScala(k, i, f);
                continue;
            }
            // Inputs 1 to 5 lie in flags A4 to A8.
            if (A[i + 3]) {
                // An input tied to a remote command reports that command: 24 while the input is
                // set, and 25 once it clears after a 24. The number passed is f, not the zone.
                if (f != 0) {
                    if (!K(k).StatoEvento24[f]) Alza(k, 24, f);
                    continue;
                }
                CambiaKeyAusiliare(i, k);
                const panels::RecordPeriferica* pk = PerifericaKey(k);
                int evento = 28;
                // An input that follows the panel is reported as 28 while 115 is active and as 27
                // otherwise. The opposite event is restored first, so a change of state turns one
                // into the other instead of leaving both.
                if (pk && pk->Ausiliare[i].SegueCentrale) {
                    if (Attivo(k, 115)) {
                        if (K(k).StatoEvento27[i]) RipristinaZona(k, 27, zona);
                        evento = 28;
                    } else {
                        if (K(k).StatoEvento28[i]) RipristinaZona(k, 28, zona);
                        evento = 27;
                    }
                }
                const bool attivo = evento == 28 ? K(k).StatoEvento28[i] : K(k).StatoEvento27[i];
                if (!attivo) Alza(k, evento, zona);
            } else if (f == 0) {
                CambiaKeyAusiliare(i, k);
                // Both codes are checked, since the state of 115 may have changed since the event
                // was raised.
                if (K(k).StatoEvento28[i]) RipristinaZona(k, 28, zona);
                if (K(k).StatoEvento27[i]) RipristinaZona(k, 27, zona);
            } else if (K(k).StatoEvento24[f]) {
                // Restored before 25 is raised, so that the next record with the input clear does
                // not raise 25 again.
                RipristinaZona(k, 24, f);
                Alza(k, 25, f);
            }
        }
    }

    // A remote-command number outside 1..5 on an auxiliary input is a configuration fault:
    // reported once per key and input, and the input is left alone.
    static void SegnalaFlagFuoriScala(int k, int i, int f) {
        // Inputs stay below 8, so each pair gets a number of its own: key 3 with input 2 gives 26.
        const qint64 chiave = static_cast<qint64>(k) * 8 + i;
        if (flagFuoriScalaSegnalati.contains(chiave)) return;
        flagFuoriScalaSegnalati.insert(chiave);
        core::LogErrore(0, QStringLiteral("error ElaboraStatoCentrale: auxiliary input %1 of %2 names "
                                          "remote command %3")
                               .arg(i)
                               .arg(K(k).Descrizione)
                               .arg(f));
    }

    void ZoneVariate() {
        Evento11();
        Evento12();
        Eventi13e16();
        Evento14();
        Evento3();
    }

    void CorsaVariata() {
        Comunicazione();
        // A missed answer carries no usable status, so the other rules stay out until the panel
        // answers again.
        if (K(key).MancateRisposte != 0 || Attivo(key, 21)) return;
        Evento17();
        // While event 17 is being counted or is active, the remaining rules wait.
        if (K(key).Conta17 != 0 || Attivo(key, 17)) return;
        Armamento();
        Evento1();
        Evento2();
        Evento9();
        Evento18();
        Evento8();
        Evento10();
        Evento15();
        EventiA();
        BloccoEvento3([this] { ZoneVariate(); });
        Ausiliari();
        // Cleared only at the end, because events 10 and 12 still read it during the run. A run
        // that stopped earlier leaves it set, so the first-state handling waits for the first
        // complete run.
        K(key).PrimoStato = false;
    }

    void CorsaInvariata() {
        // Starting from 0 this gives 1, 2 and so on up to 50, and then 50 % 50 + 1 is 1 again.
        ContaInvariati = ContaInvariati % 50 + 1;
        Comunicazione();
        if (K(key).MancateRisposte != 0 || Attivo(key, 21)) return;
        // A steady B7 produces identical records, so the debounce has to go on counting here or it
        // would never reach its limit.
        if (K(key).Conta17 > 0 || Attivo(key, 17)) {
            Evento17();
            return;
        }
        // Arming and events 1 and 2 are evaluated again on repeats because their counters need
        // several equal records to fill.
        if (D == 0) {
            Armamento();
            Evento1();
            Evento2();
        }
        Evento9();
        Evento18();
        Evento10();
        BloccoEvento3([this] {
            if (D == 0) Eventi13e16();
            // Evento3 runs on one unchanged record in 50. As the counter is shared, which key gets
            // that turn depends on the traffic of them all.
            if (ContaInvariati == 2) Evento3();
        });
        if (D == 0) Ausiliari();
        K(key).PrimoStato = false;
    }
};

void Bit(int valore, std::array<bool, 9>& flag) {
    // The lowest bit becomes flag 1. A byte of 28 is 16 + 8 + 4 and sets flags 3, 4 and 5.
    for (int i = 1; i <= 8; ++i)
        flag[i] = (valore >> (i - 1)) & 1;
}

void Elabora(Ora& ora, int key) {
    if (!IsKeyValida(key)) return;
    Regole r{ora, key};
    Bit(ValoriStato.StatoA, r.A);
    if (TipoKey(key) == 4) {
        // This type reports no area bytes of its own: it reads as a fixed status at rest.
        ValoriStato.ValoreStato = 0;
        ValoriStato.StatoD = 0;
        // These fixed bytes set B4, and C3, C4 and C5. Event 18 is thus kept off, the confirming
        // flags are present, and event 1 stands unless 115 is active. Only status byte A can then
        // make a record of this type differ from the last.
        ValoriStato.StatoB = 8;
        ValoriStato.StatoC = 28;
        r.A[3] = false;
    }
    Bit(ValoriStato.StatoC, r.C);
    Bit(ValoriStato.StatoB, r.B);
    r.D = ValoriStato.StatoD;
    r.V = ValoriStato.ValoreStato;

    // Limited to four digits so that the text keeps its fixed length: 151 is written as 0151.
    const int v = qBound(0, ValoriStato.ValoreStato, 9999);
    // The order is A, four digits, D, C, B. The area is not part of it, so a change of area alone
    // counts as an unchanged status; Comunicazione reads the area in both runs.
    const QChar c[8] = {Byte(ValoriStato.StatoA),  QChar(u'0' + v / 1000),  QChar(u'0' + v / 100 % 10),
                        QChar(u'0' + v / 10 % 10), QChar(u'0' + v % 10),    Byte(ValoriStato.StatoD),
                        Byte(ValoriStato.StatoC),  Byte(ValoriStato.StatoB)};
    // Compared and kept in place: a panel at rest repeats its status, which makes no new text.
    const auto uguale = [&c](const QString& t) {
        return t.size() == 8 && std::equal(c, c + 8, t.constData());
    };
    if (!uguale(K(key).UltimoStato))
        r.CorsaVariata();
    else
        r.CorsaInvariata();
    // The key is tested again because the event core may have removed it during the run. The
    // status is stored even when the run stopped early, so an identical record takes the shorter
    // run next time.
    if (IsKeyValida(key) && !uguale(K(key).UltimoStato)) K(key).UltimoStato = QString(c, 8);
}

} // namespace

// Takes one record off the buffer, also when that record proves unreadable or is refused, so a bad
// one cannot block those behind it.
bool LeggiStatoSeriale(int nodo, StatoLetto& s) {
    s = StatoLetto{};
    if (nodo < 1 || nodo >= links::StatoLinks.size()) return false;
    core::BufferTesti& buffer = links::StatoLinks[nodo].BufferLinea;
    if (buffer.Conta <= 0) return false;
    // Read where it stands: its slot keeps the room for the line's next record.
    static const QString nessuno;
    const QString* testo = core::PrimoBufferTesti(buffer);
    if (!testo) testo = &nessuno;
    RecordStato r;
    const FramingRvx framing = FramingLinea(nodo);
    const bool letto = LeggiRecordStato(*testo, framing, r);
    // Taken before the record is discarded, because testo points into the buffer slot being
    // released.
    const qsizetype lunghezza = testo->size();
    core::ScartaBufferTesti(buffer);
    if (!letto) {
        core::LogErrore(0, QStringLiteral("error LeggiStatoSeriale: unreadable status record of node %1, %2 "
                                          "characters, dropped")
                               .arg(nodo)
                               .arg(lunghezza));
        return false;
    }
    s.Indirizzo = DecodificaBCD(r.Indirizzo);
    s.StatoA = r.StatoA;
    // Byte framing names the whole panel as area 9; hex-text framing carries the area as it is.
    s.Area = r.Area == 9 && !framing.Esadecimale ? AreaTutte : r.Area;
    s.StatoB = r.StatoB;
    s.StatoC = r.StatoC;
    int valore = ValoreBCD(r.Valore);
    // Values above 145 name no zone and become 0, except 151: 146 turns into 0, while 151 stays.
    if (valore > MaxZonaSensore && valore != ValoreGuasto) valore = 0;
    s.Valore = valore;
    // The upper half of byte D carries hundreds. With a value of 34 and a D byte of 0x25, Codice
    // is 234 and StatoD becomes 5.
    s.Codice = valore + 100 * ((r.StatoD >> 4) & 0xF);
    s.StatoD = r.StatoD & 0xF;
    if (s.Indirizzo < 1 || s.Indirizzo > 64) return false;
    // Zero in both fields can mean a missed answer, which is recognised by its area and kept.
    // Otherwise the record is dropped when B and C are empty too.
    if (s.Valore == 0 && s.StatoD == 0) {
        const bool mancata = s.Area > 200 || s.Area == AreaRispostaMancata;
        if (mancata)
            s.Valore = AreaTutte;
        else if (s.StatoB == 0 && s.StatoC == 0)
            return false;
    }
    return true;
}

int DecodificaEventoSeriale(int nodo) {
    // Cleared first, so a record refused below leaves no earlier value in these four fields.
    ValoriStato.StatoA = 0;
    ValoriStato.AreaStato = 0;
    ValoriStato.StatoD = 0;
    ValoriStato.ValoreStato = 0;
    AzzeraAttivitaLinea(nodo);
    StatoLetto s;
    const bool valido = LeggiStatoSeriale(nodo, s);
    // Runs whether or not the record was readable.
    SetAttivitaLinea(nodo);
    if (!valido) return 0;
    const bool mancata = s.Area > 200 || s.Area == AreaRispostaMancata;
    // A missed answer concerns the whole panel, so the key is looked up with AreaTutte instead of
    // the record's area.
    const int key = GetKeyQRM(nodo, s.Indirizzo, mancata ? AreaTutte : s.Area);
    if (key == -1 || !IsKeyValida(key)) return 0;
    ValoriStato.StatoA = s.StatoA;
    ValoriStato.AreaStato = s.Area;
    ValoriStato.StatoB = s.StatoB;
    ValoriStato.StatoC = s.StatoC;
    ValoriStato.StatoD = s.StatoD;
    // Type 2 panels number zones beyond the plain value, so they get the code with the hundreds:
    // 234 in place of 34.
    ValoriStato.ValoreStato = panels::IsTipo2(TipoKey(key)) ? s.Codice : s.Valore;
    Ora ora;
    Elabora(ora, key);
    // Means the record reached the rules, not that an event was raised.
    return -1;
}

// Enters the rules without reading a line, so ValoriStato must already hold the record.
void ElaboraStatoCentrale(const QString& oraData, int key) {
    Ora ora(oraData);
    Elabora(ora, key);
}

// The zones of a type-2 panel are the value plus the hundreds its status byte D carries, so
// they may lie above the sensors of the other types: they are bounded by the element code only.
int IsEventoGiaPresente(const QString& oraData, int key, int codice, int n) {
    const int massimo =
        panels::IsTipo2(IsKeyValida(key) ? TipoKey(key) : 0) ? MaxNumeroElemento : MaxZonaSensore;
    // Out of range gives the same 0 as an event already listed: in both cases nothing is to be
    // raised.
    if (n < 1 || n > massimo) return 0;
    const QVector<RigaRicezione> righe = serviziRvx().RigheRicezione();
    if (righe.isEmpty()) return -1;
    const QString elemento = CodiceElemento(9, n);
    for (int i = righe.size() - 1; i >= 0; --i) {
        const RigaRicezione& r = righe.at(i);
        if (r.Key != key) continue;
        switch (codice) {
        case 12:
        case 14:
            // A row with code 32 for the same element also counts as present for these two codes.
            if (r.CodiceElemento == elemento && (r.Codice == codice || r.Codice == 32)) return 0;
            break;
        case 3:
            if (r.Codice == 3 && r.CodiceElemento == elemento) {
                serviziRvx().AccodaAggiornamentoZona(oraData, key, 3, n);
                return 0;
            }
            break;
        case 9:
        case 18:
            // Compared by code alone, whatever the element. With a threshold set, the existing row
            // also gets an update queued, with zone 0.
            if (r.Codice == codice) {
                if (links::SogliaStatoSettore != 0)
                    serviziRvx().AccodaAggiornamentoZona(oraData, key, codice, 0);
                return 0;
            }
            break;
        default:
            if (r.Codice == codice && r.CodiceElemento == elemento) return 0;
            break;
        }
    }
    return -1;
}

// Clears only the state kept here; the counters in the keys' records are not touched.
void ResetStatoCentrale() {
    ValoriStato = ValoriStatoRvx{};
    ContaInvariati = 0;
    flagFuoriScalaSegnalati.clear();
}

} // namespace panelcomm
