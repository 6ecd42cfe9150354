#pragma once
// The shared object of the link component: the settings every link object uses, the panel
// change broadcast, and the shutdown of all links.
//
// AvviaLinks(IdWKS x 100, Parametri 13, 9, 14, 15, 16); a value of 0 or less gives the default:
//   IdWKS x 100  this station's number x 100; its number heads the status texts of board links
//   13           first reconnection delay, ms (1000); it doubles on each failed attempt ...
//   9            ... up to this longest delay, ms (10000: a peer back is linked again within
//                about ten seconds, however long it was away)
//   14           connection and TLS handshake timeout, ms (10000); also the longest wait, at
//                shutdown, for a Terminal to confirm the end of its connection
//   15           keep-alive period of station links, ms (5000)
//   16           unsent data, KiB, above which the peer counts as busy (code 702) (512)
#include <QList>
#include <QString>

namespace platform::tcplink {

class LinkTcp;

struct ParametriLinkTcp {
    int IdWks = 0;
    int RitardoIniziale = 1000;
    int RitardoMassimo = 10000;
    int TimeoutConnessione = 10000;
    int KeepAlive = 5000;
    qint64 SogliaOccupato = 512 * 1024;
};

class GestoreLinkTcp {
public:
    static GestoreLinkTcp& Istanza();

    void AvviaLinks(int idWksPer100, int p13, int p9, int p14, int p15, int p16);
    void Reset(); // tests: the default settings, not closing (the links alive stay registered)
    // "L" 094 to every server-side link (TER) whose connection is up.
    void PerifericaModificata(int servId, int codPeriferica, const QString& modifica);
    void Termina();           // every link starts closing
    bool TuttiChiusi() const; // every link has let go of its sockets
    void MostraDiagnostica(); // a window listing the links (FrmDiagnostica)
    QString TestoDiagnostica() const;

    const ParametriLinkTcp& Parametri() const { return parametri_; }
    QList<LinkTcp*> Links() const { return links_; }

private:
    friend class LinkTcp;
    void Registra(LinkTcp* l);
    void Rimuovi(LinkTcp* l);

    ParametriLinkTcp parametri_;
    QList<LinkTcp*> links_;
    bool inChiusura_ = false;
};

} // namespace platform::tcplink
