#include "links/LetturaLink.h"

#include "panelcomm/ServiziLineeCentrali.h"

#include "core/BufferTesti.h"
#include "core/Utilita.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/MessaggioServizio.h"
#include "links/ServiziLinks.h"
#include "links/TipiLink.h"
#include "platform/CampiFissi.h"
#include "platform/ErrorLog.h"
#include "platform/LanguageTexts.h"

namespace links {

namespace {

QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

void Log(const QString& riga) {
    platform::ErrorLog::Write(0, 0, 0, riga);
}

} // namespace

QString GetMessaggioLink(int nodo, int& foglia) {
    const TipoLink tipo = TipoNodo(nodo);
    if (tipo == TipoLink::TLV) {
        foglia = 0;
        OggettoLink* o = Links.Master.Socket.get();
        return o && o->DatiPresenti() > 0 ? o->Leggi() : QString();
    }
    const auto leggi = [&foglia](int i, OggettoLink* o) -> QString {
        if (!o || o->DatiPresenti() <= 0) return {};
        foglia = i;
        return o->Leggi();
    };
    if (const auto lista = ConnessioniDelTipo(Links, tipo)) {
        for (int i = 1; i <= lista.Conta(); ++i)
            if (const RecordConnessione* c = lista.Voce(i))
                if (QString t = leggi(i, c->Socket.get()); !t.isEmpty()) return t;
    } else if (const auto schede = SchedeDelTipo(Links, tipo)) {
        for (int i = 1; i <= schede.Conta(); ++i)
            if (const RecordSchedaETH* s = schede.Voce(i))
                if (QString t = leggi(i, s->Socket.get()); !t.isEmpty()) return t;
    }
    return {};
}

void LeggiLinkTCP(int nodo) {
    if (!NodoValido(nodo)) return;
    core::BufferTesti& buffer = StatoLinks[nodo].BufferLinea;
    // A full buffer (decoding held off by archive work) is not overwritten: the texts wait in
    // the link object, whose peer is slowed down, until the buffer has room again.
    const auto pieno = [&buffer] { return buffer.Dimensione > 0 && buffer.Conta >= buffer.Dimensione; };
    // Texts of a monitored station or of a board carry the leaf they came from, so the
    // decoders accept them only for that leaf's panels; a Terminal's reader takes them raw.
    const bool conFoglia = !IsLatoServer(TipoNodo(nodo));
    ServiziLinks& s = serviziLinks();
    int foglia = 0;
    QString testo = pieno() ? QString() : GetMessaggioLink(nodo, foglia);
    if (testo.isEmpty()) {
        // Texts a drain left when its time budget was spent go on at the next tick.
        if (pieno() || (buffer.Conta > 0 && conFoglia)) s.ElaboraBufferLinea(nodo);
        return;
    }
    while (!testo.isEmpty()) {
        switch (testo.at(0).unicode()) {
        case 'Q':
            ComunicazioneDiServizio(nodo, foglia, testo);
            break;
        case 'L':
        case 'U':
        case 'W':
        case 'X':
        case 'K':
            s.TestoLink(nodo, foglia, testo);
            break;
        default:
            if (const QString t = conFoglia ? panelcomm::EtichettaFoglia(foglia, testo) : testo; !t.isNull())
                core::ScriviBufferTesti(buffer, t);
            else
                platform::ErrorLog::Write(
                    0, 0, 0,
                    QStringLiteral("LeggiLinkTCP: a text of node %1 leaf %2 cannot name its leaf, dropped")
                        .arg(nodo)
                        .arg(foglia));
            break;
        }
        testo = pieno() ? QString() : GetMessaggioLink(nodo, foglia);
    }
    if (IsLatoServer(TipoNodo(nodo)))
        s.LeggiMessaggiTerminale(nodo);
    else
        s.ElaboraBufferLinea(nodo);
}

void ComunicazioneDiServizio(int nodo, int foglia, const QString& testo) {
    // "Q", ServId, TermId, code and the two numbers, then the data. A text that breaks the header
    // is dropped; the log never carries the text, whose data may be an access code.
    if (const qsizetype errato = platform::FuoriSagoma(testo, u"Q999999999999*")) {
        core::LogErrore(0,
                        QStringLiteral("error ComunicazioneDiServizio: a service text of node %1 (%2) leaf "
                                       "%3, %4 characters, does not fit its layout at position %5; dropped")
                            .arg(nodo)
                            .arg(CodiceTipoLink(TipoNodo(nodo)))
                            .arg(foglia)
                            .arg(testo.size())
                            .arg(errato));
        return;
    }
    const CampiMessaggioServizio m = LeggiMessaggioServizio(testo);
    MostraStatoCollegamento(m.Codice, nodo, foglia);
    const QString coppia = QStringLiteral(" %1-%2").arg(platform::CifreLeggibili(m.ServId, 2),
                                                        platform::CifreLeggibili(m.TermId, 2));
    switch (m.Codice) {
    case 401:
        Log(Testo(551) + platform::CifreLeggibili(m.Numero3, 3));
        break;
    case 404:
        Log(Testo(554) + platform::CifreLeggibili(m.Numero3, 3));
        break;
    case 402:
        Log(Testo(552) + QLatin1Char(' ') + platform::CifreLeggibili(m.ServId, 2));
        break;
    case 405:
        Log(Testo(555) + QLatin1Char(' ') + platform::CifreLeggibili(m.ServId, 2));
        break;
    case 403:
        Log(Testo(553) + coppia);
        break;
    case 406:
        Log(Testo(556) + coppia);
        break;
    case 701:
        RiprendiInvioLink(nodo, foglia);
        break;
    case 702:
        SospendiInvioLink(nodo, foglia);
        break;
    default:
        serviziLinks().CodiceServizio(m.Codice, nodo, foglia, testo);
        break;
    }
}

} // namespace links
