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
    int stesso = 0, altri = 0;
    for (const Attesa& x : attese_) {
        if (x.Da == a) ++stesso;
        if (peer_.isNull() || x.Da != peer_) ++altri;
    }
    const bool dalPeer = DalPeer(a);
    if (stesso >= MaxPerIndirizzo || (!dalPeer && altri >= MaxTotale)) {
        ++ContoDi(a).Rifiutate;
        ++totaleRifiutate_;
        return false;
    }
    return true;
}

bool AmmissioneLink::DalPeer(const QHostAddress& da) const {
    return !peer_.isNull() && Normalizza(da) == peer_;
}

void AmmissioneLink::Inizia(const void* id, const QHostAddress& da, qint64 scadenza) {
    attese_.append({id, Normalizza(da), scadenza});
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
    attese_.removeIf([adesso](const Attesa& x) { return x.Scadenza <= adesso; });
    return scadute;
}

qint64 AmmissioneLink::ProssimaScadenza() const {
    qint64 t = -1;
    for (const Attesa& x : attese_)
        if (t < 0 || x.Scadenza < t) t = x.Scadenza;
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
            c = {0, 0, true, adesso};
        } else if (periodoFinito && c.Rifiutate == 0 && c.Scadute == 0) {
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
        const qint64 dovuto = c.Riportato ? c.UltimoRapporto + PeriodoRapporto : 0;
        if (t < 0 || dovuto < t) t = dovuto;
    }
    return t;
}

} // namespace platform::tcplink
