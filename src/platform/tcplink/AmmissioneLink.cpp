/*
 * Keeps the list of handshakes in progress and decides whether another may begin. An entry comes
 * in through Inizia and leaves through Concludi, Scadute, CedonoLePiuVecchie or Svuota. Ammetti
 * only answers and counts refusals; it reserves nothing, so the limits hold only if Inizia follows
 * before the next Ammetti. Refusals and drops add to per-address counts, which Rapporti hands out
 * and resets, and to running totals, which it leaves alone. All the times passed in must come from
 * the same clock.
 */
#include "platform/tcplink/AmmissioneLink.h"

#include <algorithm>

namespace platform::tcplink {

QHostAddress AmmissioneLink::Normalizza(const QHostAddress& a) {
    bool v4 = false;
    const quint32 n = a.toIPv4Address(&v4);
    return v4 ? QHostAddress(n) : a;
}

void AmmissioneLink::ImpostaPeer(const QHostAddress& peer) {
    peer_ = Normalizza(peer);
}

bool AmmissioneLink::Ammetti(const QHostAddress& da) {
    const QHostAddress a = Normalizza(da);
    if (Pieno(a)) {
        ++ContoDi(a).Rifiutate;
        ++totaleRifiutate_;
        return false;
    }
    return true;
}

bool AmmissioneLink::DalPeer(const QHostAddress& da) const {
    return !peer_.isNull() && Normalizza(da) == peer_;
}

bool AmmissioneLink::Pieno(const QHostAddress& da) const {
    const QHostAddress a = Normalizza(da);
    int stesso = 0, altri = 0;
    for (const Attesa& x : attese_) {
        if (x.Da == a) ++stesso;
        if (peer_.isNull() || x.Da != peer_) ++altri;
    }
    // With 16 strangers pending a further stranger is refused, while the peer still gets in if it
    // has fewer than two. With no peer set, every pending entry counts towards MaxTotale.
    return stesso >= MaxPerIndirizzo || (!DalPeer(a) && altri >= MaxTotale);
}

void AmmissioneLink::Inizia(const void* id, const QHostAddress& da, qint64 inizio, qint64 scadenza) {
    attese_.append({id, Normalizza(da), inizio, scadenza});
}

QList<const void*> AmmissioneLink::CedonoLePiuVecchie(const std::function<bool(const Attesa&)>& scelta,
                                                      int quante) {
    // Works on a copy, so attese_ keeps its own order; entries begun at the same millisecond yield
    // in the order they came in.
    QList<Attesa> candidate;
    for (const Attesa& x : attese_)
        if (scelta(x)) candidate.append(x);
    std::stable_sort(candidate.begin(), candidate.end(),
                     [](const Attesa& x, const Attesa& y) { return x.Inizio < y.Inizio; });
    QList<const void*> cedute;
    for (const Attesa& x : candidate) {
        if (cedute.size() >= quante) break;
        cedute.append(x.Id);
        ++ContoDi(x.Da).Scadute;
        ++totaleScadute_;
    }
    attese_.removeIf([&cedute](const Attesa& x) { return cedute.contains(x.Id); });
    return cedute;
}

QList<const void*> AmmissioneLink::CedonoIlPosto(qint64 adesso, int quante) {
    return CedonoLePiuVecchie(
        [this, adesso](const Attesa& x) {
            // Counts from the start of the handshake, not its deadline. Exactly PrecedenzaPeer is
            // enough, which matches the moment ProssimaScadenza gives, so a timer set by it finds
            // the entry ready.
            return !peer_.isNull() && x.Da == peer_ && adesso - x.Inizio >= PrecedenzaPeer;
        },
        quante);
}

QList<const void*> AmmissioneLink::Cedono(const QList<const void*>& ids, int quante) {
    return CedonoLePiuVecchie([&ids](const Attesa& x) { return ids.contains(x.Id); }, quante);
}

void AmmissioneLink::Concludi(const void* id) {
    attese_.removeIf([id](const Attesa& x) { return x.Id == id; });
}

QList<const void*> AmmissioneLink::Scadute(qint64 adesso) {
    QList<const void*> scadute;
    for (const Attesa& x : attese_) {
        if (x.Scadenza > adesso) continue;
        scadute.append(x.Id);
        ++ContoDi(x.Da).Scadute;
        ++totaleScadute_;
    }
    // Must use the same test as the loop above: an entry reported but left in the list would be
    // counted again on the next call.
    attese_.removeIf([adesso](const Attesa& x) { return x.Scadenza <= adesso; });
    return scadute;
}

qint64 AmmissioneLink::ProssimaScadenza(int inCodaPeer) const {
    qint64 t = -1;
    for (const Attesa& x : attese_) {
        qint64 quando = x.Scadenza;
        // For a peer handshake begun at 1000 with deadline 11000 the answer is 11000, or 3000
        // while others wait for its place.
        if (inCodaPeer > 0 && !peer_.isNull() && x.Da == peer_)
            quando = std::min(quando, x.Inizio + PrecedenzaPeer);
        if (t < 0 || quando < t) t = quando;
    }
    return t;
}

void AmmissioneLink::Svuota() {
    attese_.clear();
}

AmmissioneLink::Conteggio& AmmissioneLink::ContoDi(const QHostAddress& a) {
    // A flood from many addresses must not grow the table without end.
    if (!conti_.contains(a) && conti_.size() >= MaxIndirizziContati) return conti_[QHostAddress()];
    return conti_[a];
}

QList<AmmissioneLink::Rapporto> AmmissioneLink::Rapporti(qint64 adesso) {
    QList<Rapporto> dovuti;
    for (auto it = conti_.begin(); it != conti_.end();) {
        Conteggio& c = it.value();
        const bool periodoFinito = !c.Riportato || adesso - c.UltimoRapporto >= PeriodoRapporto;
        if (periodoFinito && (c.Rifiutate > 0 || c.Scadute > 0)) {
            dovuti.append({it.key(), c.Rifiutate, c.Scadute});
            // The entry stays with its time, so that later counts wait out the period: after a
            // line at 5000, a refusal at 20000 is listed from 65000 on.
            c = {0, 0, true, adesso};
        } else if (periodoFinito && c.Rifiutate == 0 && c.Scadute == 0) {
            // An address quiet for a whole period gives up its entry, making room for another to
            // be counted by itself.
            it = conti_.erase(it);
            continue;
        }
        ++it;
    }
    // Fixed order, so the log reads the same for the same flood.
    std::sort(dovuti.begin(), dovuti.end(), [](const Rapporto& x, const Rapporto& y) {
        if (x.Indirizzo.isNull() != y.Indirizzo.isNull()) return y.Indirizzo.isNull();
        return x.Indirizzo.toString() < y.Indirizzo.toString();
    });
    return dovuti;
}

qint64 AmmissioneLink::ProssimoRapporto() const {
    qint64 t = -1;
    for (const Conteggio& c : conti_) {
        if (c.Rifiutate == 0 && c.Scadute == 0) continue;
        // A first line is due at once, hence 0, which also beats any later time in the minimum.
        const qint64 dovuto = c.Riportato ? c.UltimoRapporto + PeriodoRapporto : 0;
        if (t < 0 || dovuto < t) t = dovuto;
    }
    return t;
}

} // namespace platform::tcplink
