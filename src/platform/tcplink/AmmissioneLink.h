#pragma once
// Which incoming connections of a server-side link may run their TLS handshake. Until the
// handshake is done nothing tells the link's own peer from a stranger but its address, so:
//   - at most MaxPerIndirizzo handshakes are pending per peer address, and at most MaxTotale
//     from all the addresses other than the configured peer's; the configured peer has its own
//     MaxPerIndirizzo places outside MaxTotale, so a flood from elsewhere never locks it out;
//   - a handshake not done by its deadline is dropped (the caller gives the configured peer's
//     the link's own timeout, a stranger's a short one);
//   - whatever else comes from the peer's address (idle connections of another program of the
//     same machine, say) must not keep the peer out: a connection from there that finds its
//     places taken waits, in order, up to MaxInCodaPeer of them (the link object lets the oldest
//     that has sent nothing give way to a newcomer, and takes first one that has sent its
//     greeting), and a pending handshake from there that is not done PrecedenzaPeer after it began
//     yields its place to the first that waits (the link object makes one in which the other side
//     has not even named its key yield at once to a waiting one that has sent its greeting);
//   - refused and dropped connections are counted per address, and Rapporti gives at most one
//     line per address per PeriodoRapporto: the first at once, then what came after it.
// Time is milliseconds of a monotonic clock, passed in, so the rule runs without sockets.
// IPv4 addresses seen through an IPv6 socket count as the IPv4 address.
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <functional>

namespace platform::tcplink {

class AmmissioneLink {
public:
    static constexpr int MaxPerIndirizzo = 2;
    static constexpr int MaxTotale = 16;
    static constexpr qint64 PeriodoRapporto = 60000;
    static constexpr int MaxIndirizziContati = 64; // further addresses share one count
    static constexpr qint64 PrecedenzaPeer =
        2000; // ms a handshake from the peer's address holds a place others wait for
    static constexpr int MaxInCodaPeer = 16; // connections from the peer's address waiting for a place

    struct Rapporto {
        QHostAddress Indirizzo; // null: the addresses past MaxIndirizziContati
        int Rifiutate = 0;      // refused for want of a place
        int Scadute = 0;        // dropped at their deadline
        bool operator==(const Rapporto&) const = default;
    };

    void ImpostaPeer(const QHostAddress& peer); // null: the link has no address of its peer
    // True when a connection from `da` may start its handshake; a refusal is counted. The
    // caller then starts it with Inizia, or drops it uncounted.
    bool Ammetti(const QHostAddress& da);
    bool DalPeer(const QHostAddress& da) const; // from the configured peer's address
    bool Pieno(const QHostAddress& da) const;   // no place for `da` now (nothing counted)
    void Inizia(const void* id, const QHostAddress& da, qint64 inizio, qint64 scadenza);
    void Concludi(const void* id);             // done or failed: its place is free
    QList<const void*> Scadute(qint64 adesso); // past their deadline: removed and counted
    // For `quante` connections waiting from the peer's address: its pending handshakes begun at
    // least PrecedenzaPeer before `adesso`, oldest first, at most `quante`; removed and counted as
    // dropped.
    QList<const void*> CedonoIlPosto(qint64 adesso, int quante);
    // Of the pending handshakes `ids` (the caller's pick), the oldest `quante`: removed and counted
    // as dropped.
    QList<const void*> Cedono(const QList<const void*>& ids, int quante);
    // The next deadline, or with connections waiting from the peer's address the next time one of
    // its handshakes yields; -1 when none is pending.
    qint64 ProssimaScadenza(int inCodaPeer = 0) const;
    void Svuota();                           // pending handshakes forgotten (the link closes them)
    QList<Rapporto> Rapporti(qint64 adesso); // the counts whose line is due, then reset
    qint64 ProssimoRapporto() const;         // when the next line is due (0: now); -1 when nothing waits
    int InAttesa() const { return static_cast<int>(attese_.size()); }
    qint64 TotaleRifiutate() const { return totaleRifiutate_; }
    qint64 TotaleScadute() const { return totaleScadute_; }

    static QHostAddress Normalizza(const QHostAddress& a);

private:
    struct Attesa {
        const void* Id;
        QHostAddress Da;
        qint64 Inizio;
        qint64 Scadenza;
    };
    struct Conteggio {
        int Rifiutate = 0, Scadute = 0;
        bool Riportato = false;
        qint64 UltimoRapporto = 0;
    };
    Conteggio& ContoDi(const QHostAddress& a);
    // The oldest waiting handshakes that `scelta` picks give way, at most `quante`, counted as dropped.
    QList<const void*> CedonoLePiuVecchie(const std::function<bool(const Attesa&)>& scelta, int quante);

    QHostAddress peer_;
    QList<Attesa> attese_;
    QHash<QHostAddress, Conteggio> conti_;
    qint64 totaleRifiutate_ = 0, totaleScadute_ = 0;
};

} // namespace platform::tcplink
