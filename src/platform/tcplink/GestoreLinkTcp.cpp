/*
 * Holds the settings that all links share and the list of live links, and acts on them together. A
 * LinkTcp enters the list in its constructor and leaves it in its destructor, so the pointers are
 * not owned here. Links read the settings through Parametri at each use, so new values reach
 * existing links too. Closing takes time: Termina starts it and TuttiChiusi tells when it is done.
 */
#include "platform/tcplink/GestoreLinkTcp.h"

#include "platform/ErrorLog.h"
#include "platform/tcplink/LinkTcp.h"
#include "platform/tcplink/MessaggiLink.h"

namespace platform::tcplink {

GestoreLinkTcp& GestoreLinkTcp::Istanza() {
    // Never destroyed: the link objects held by the links' global records are destroyed at the
    // process's exit after any static of this file would be, and each one leaves the list here.
    static GestoreLinkTcp* istanza = new GestoreLinkTcp;
    return *istanza;
}

void GestoreLinkTcp::AvviaLinks(int idWksPer100, int p13, int p9, int p14, int p15, int p16) {
    const ParametriLinkTcp predefiniti;
    parametri_.IdWks = idWksPer100 > 0 ? idWksPer100 / 100 : 0;
    parametri_.RitardoIniziale = p13 > 0 ? p13 : predefiniti.RitardoIniziale;
    parametri_.RitardoMassimo = p9 > 0 ? p9 : predefiniti.RitardoMassimo;
    // With p13 at 20000 and p9 at 0 the longest delay rises from 10000 to 20000; otherwise the
    // second wait would be shorter than the first.
    if (parametri_.RitardoMassimo < parametri_.RitardoIniziale)
        parametri_.RitardoMassimo = parametri_.RitardoIniziale;
    parametri_.TimeoutConnessione = p14 > 0 ? p14 : predefiniti.TimeoutConnessione;
    parametri_.KeepAlive = p15 > 0 ? p15 : predefiniti.KeepAlive;
    // KiB to bytes, widened before multiplying so that a large value does not overflow int.
    parametri_.SogliaOccupato = p16 > 0 ? qint64(p16) * 1024 : predefiniti.SogliaOccupato;
    inChiusura_ = false;
}

void GestoreLinkTcp::Reset() {
    parametri_ = ParametriLinkTcp{};
    inChiusura_ = false;
}

void GestoreLinkTcp::PerifericaModificata(int servId, int codPeriferica, const QString& modifica) {
    const QString testo = ComponiListaCentrali(CodiceLista::Modificata, servId, codPeriferica, modifica);
    // The text is the same for every link, so it is composed and checked once, before anything is
    // sent.
    if (testo.isNull()) {
        ErrorLog::Write(0, 0, 0,
                        QStringLiteral("TCP/IP links: change of station %1 panel %2 does not fit its fields, "
                                       "not sent")
                            .arg(servId)
                            .arg(codPeriferica));
        return;
    }
    for (LinkTcp* l : links_) {
        if (l->LatoLink() == LinkTcp::Lato::Server && l->Connesso()) l->Invia(testo);
    }
}

void GestoreLinkTcp::Termina() {
    inChiusura_ = true;
    // Walks a copy, so a change to links_ meanwhile does not disturb the iteration.
    const QList<LinkTcp*> copia = links_;
    for (LinkTcp* l : copia)
        l->Termina();
}

bool GestoreLinkTcp::TuttiChiusi() const {
    // A server link awaiting the answer to its goodbye keeps its socket and so holds this at
    // false. With no links the result is true.
    for (const LinkTcp* l : links_) {
        if (!l->Chiuso()) return false;
    }
    return true;
}

QString GestoreLinkTcp::TestoDiagnostica() const {
    QString t;
    for (const LinkTcp* l : links_)
        t += l->Diagnostica() + QLatin1Char('\n');
    return t.isEmpty() ? QStringLiteral("no TCP/IP links\n") : t;
}

void GestoreLinkTcp::Registra(LinkTcp* l) {
    // A link listed twice would get each broadcast twice.
    if (!links_.contains(l)) links_.append(l);
}

void GestoreLinkTcp::Rimuovi(LinkTcp* l) {
    links_.removeAll(l);
}

} // namespace platform::tcplink
