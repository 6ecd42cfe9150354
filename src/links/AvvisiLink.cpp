/*
 * Keeps one warning text per station link, keyed by node and leaf, and shows them joined as a
 * single standing warning. ImpostaAvvisoLink changes the map and has Mostra redraw the warning
 * only when a text differs from the one held; ResetAvvisiLink empties both the map and the
 * display. The remaining functions look up or build texts for their callers.
 */
#include "links/AvvisiLink.h"

#include "core/VistaPrincipale.h"
#include "links/AccessiLink.h"
#include "platform/CampiFissi.h"

#include <QStringList>

#include <map>
#include <utility>

namespace links {

namespace {

std::map<std::pair<int, int>, QString> avvisi;

void Mostra() {
    // The whole text is rebuilt from the map, in node then leaf order, whichever link failed
    // first: with texts for (2,1) and (1,3), the one of (1,3) comes first.
    QStringList t;
    for (const auto& [link, testo] : avvisi)
        t << testo;
    core::ImpostaAvviso(core::Avviso::StazioniLink, t.join(QStringLiteral("; ")));
}

QString Coppia(int nodo, int foglia) {
    return platform::CifreLeggibili(GetServIdLink(nodo, foglia), 2) + QLatin1Char('-') +
           platform::CifreLeggibili(GetTermIdLink(nodo, foglia), 2);
}

} // namespace

QString TestoLinkNonAperto(int nodo, int foglia) {
    return QStringLiteral("Server %1: link not opened: ").arg(Coppia(nodo, foglia));
}

QString TestoListaNonAllineata(int nodo, int foglia) {
    return QStringLiteral("Server %1: its panels are being read, their alarms are not shown yet")
        .arg(Coppia(nodo, foglia));
}

void ImpostaAvvisoLink(int nodo, int foglia, const QString& testo) {
    const auto chiave = std::make_pair(nodo, foglia);
    const auto it = avvisi.find(chiave);
    if (testo.isEmpty()) {
        // This link had no text, so the joined warning is already right.
        if (it == avvisi.end()) return;
        avvisi.erase(it);
    } else {
        // A link that fails again for the same cause sets the same text; the display is left alone
        // then.
        if (it != avvisi.end() && it->second == testo) return;
        avvisi[chiave] = testo;
    }
    Mostra();
}

QString AvvisoLink(int nodo, int foglia) {
    const auto it = avvisi.find({nodo, foglia});
    return it == avvisi.end() ? QString() : it->second;
}

void ResetAvvisiLink() {
    avvisi.clear();
    core::ImpostaAvviso(core::Avviso::StazioniLink, QString());
}

QString MotivoApertura(int motivo) {
    switch (motivo) {
    case AperturaChiaveRifiutata:
        return QStringLiteral("the Server does not take this station's link key");
    case AperturaNessunoInAscolto:
        return QStringLiteral("nothing takes the link at the Server's port: this Terminal is not configured "
                              "there, or the Server is not running");
    case AperturaNessunaRisposta:
        return QStringLiteral("no answer from the Server");
    case AperturaConnessioneChiusa:
        return QStringLiteral("the connection was closed at the Server's end before the link was opened: the "
                              "Server is stopping or busy, or something in between closes it");
    default:
        return QStringLiteral("the link failed");
    }
}

} // namespace links
