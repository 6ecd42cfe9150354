/*
 * Takes a received text off a node's line buffer, splits the leaf tag from it, and gives decoders
 * the means to read its fields and to check that the key it names belongs to the sender. Field
 * positions count from 1 and include both ends. An unreadable number reads as 0, the same as a
 * real zero, so a decoder has to match the layout before it trusts a field.
 */
#include "panelcomm/DecodificaComune.h"

#include "core/BufferTesti.h"
#include "core/LogRaro.h"
#include "core/Utilita.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "links/TipiLink.h"
#include "panelcomm/CentraliOnLine.h"
#include "platform/CampiFissi.h"

namespace panelcomm {

// Positions 2 to 4 of "ABCDE" give "BCD"; a field running past the end comes back shortened, so
// callers that need the full width test its size.
QString Campo(const QString& t, int da, int a) {
    if (da < 1 || a < da || da > t.size()) return {};
    return t.mid(da - 1, a - da + 1);
}

int NumeroCampo(const QString& t, int da, int a) {
    if (da < 1 || a < da) return 0;
    return platform::LeggiCampo(t, da - 1, a - da + 1).value_or(0);
}

int EsaCampo(const QString& t, int da) {
    bool ok = false;
    const int v = Campo(t, da, da + 1).toInt(&ok, 16);
    // The size test refuses a lone digit at the end of the text, which toInt would accept.
    return ok && Campo(t, da, da + 1).size() == 2 ? v : 0;
}

bool IsOra16(const QString& t, int da) {
    const QString o = Campo(t, da, da + 15);
    return o.size() == 16 && o.at(2) == QLatin1Char(':') && o.at(5) == QLatin1Char(':');
}

QString OraDaScheda(const QString& dodici, bool sedici) {
    // "093025122024" becomes "09:30:0025122024" here, and "09:3025122024" in the short form below.
    if (sedici)
        return dodici.left(2) + QLatin1Char(':') + dodici.mid(2, 2) + QStringLiteral(":00") + dodici.mid(4);
    return dodici.left(2) + QLatin1Char(':') + dodici.mid(2);
}

QString EtichettaFoglia(int foglia, const QString& testo) {
    QString t(TagFoglia);
    // Builds the tag that PrendiTestoLinea strips; a leaf that ScriviCampo refuses gives an empty
    // string, never a text with a broken tag.
    return platform::ScriviCampo(t, foglia, 2) ? t + testo : QString();
}

TestoRicevuto PrendiTestoLinea(int nodo) {
    TestoRicevuto r;
    if (nodo < 1 || nodo >= links::StatoLinks.size()) return r;
    core::BufferTesti& b = links::StatoLinks[nodo].BufferLinea;
    // Preso stays false here, which lets callers tell an empty buffer from an empty text that was
    // received.
    if (b.Conta <= 0) return r;
    r.Preso = true;
    r.Testo = core::LeggiBufferTesti(b);
    // A tag whose leaf cannot be read stays on the text, which then fits no layout.
    if (r.Testo.startsWith(TagFoglia)) {
        if (const auto foglia = platform::LeggiCampo(r.Testo, 1, 2)) {
            r.Foglia = *foglia;
            r.Testo = r.Testo.mid(3);
        }
    }
    return r;
}

void ScartaTesto(const char* decoder, int nodo, const TestoRicevuto& in, qsizetype posizione) {
    core::LogRaro(nodo, QString::fromLatin1(decoder), [&] {
        const QString tipo = nodo >= 1 && nodo < links::NodiLinks.size()
                                 ? links::CodiceTipoLink(links::NodiLinks[nodo].Tipo)
                                 : QString();
        return QStringLiteral("error %1: a text of node %2 (%3) leaf %4, %5 characters, does not fit its "
                              "layout at position %6; dropped")
            .arg(QLatin1String(decoder))
            .arg(nodo)
            .arg(tipo)
            .arg(in.Foglia)
            .arg(in.Testo.size())
            .arg(posizione);
    });
}

bool KeyDellaFoglia(int key, int nodo, int foglia, const char* decoder) {
    if (!IsKeyValida(key)) return false;
    const RecordCentraleOnLine& k = ListaCentraliOnLine[key];
    // Leaf 0 means none was named, so the node alone decides; leaf 3 also needs SlotLink 3.
    if (k.NodoLink == nodo && (foglia == 0 || k.SlotLink == foglia)) return true;
    core::LogRaro(nodo, u"KeyDellaFoglia", [&] {
        return QStringLiteral(
                   "error %1: a record of node %2 leaf %3 names %4, which it does not serve; dropped")
            .arg(QLatin1String(decoder))
            .arg(nodo)
            .arg(foglia)
            .arg(k.Descrizione);
    });
    return false;
}

int ServIdLocale() {
    return links::WksLocale.IdWKS;
}

} // namespace panelcomm
