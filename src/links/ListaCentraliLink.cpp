#include "links/ListaCentraliLink.h"

#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/ServiziPeriferiche.h"

#include "core/LogRaro.h"
#include "core/Utilita.h"
#include "links/AccessiLink.h"
#include "links/AvvisiLink.h"
#include "links/Links.h"
#include "links/MessaggioServizio.h"
#include "links/TipiLink.h"
#include "platform/CampiFissi.h"

namespace links {

namespace {

constexpr int ListaAzzera = 91, ListaAggiungi = 92, ListaFine = 93, ListaModificata = 94, ListaTolta = 95;
// The 13 filler digits of a configuration request; the receiver ignores them.
const QString RiempitivoRichiesta = QStringLiteral("0000000000000");

QString Coppia(int nodo, int foglia) {
    return platform::CifreLeggibili(GetServIdLink(nodo, foglia), 2) + QLatin1Char('-') +
           platform::CifreLeggibili(GetTermIdLink(nodo, foglia), 2);
}

// Once a minute per link and cause (what the text is does not count: the peer chose it).
void Rifiuta(int nodo, int foglia, const QString& cosa, const QString& motivo) {
    core::LogRaro(nodo, foglia, QStringLiteral("panel list ") + core::CausaRifiuto(motivo), [&] {
        return QStringLiteral("error CDSListaCentrali: %1 of %2 %3 on node %4 leaf %5 refused: %6")
            .arg(cosa, CodiceTipoLink(TipoNodo(nodo)), Coppia(nodo, foglia))
            .arg(nodo)
            .arg(foglia)
            .arg(motivo);
    });
}

// The panel's number in ListaPeriferiche and the online table: a monitored Server's own, a
// Slave's panels are this station's.
int ServerDellaLista(const RecordConnessione& c, int nodo) {
    return TipoNodo(nodo) == TipoLink::MON ? c.ServId : WksLocale.IdWKS;
}

// A monitored Server over a remote link sends its panels on request; a Slave's panels are this
// station's own, and a shared database is read in place.
bool ConfigurazioneDalServer(int nodo, int foglia) {
    return TipoNodo(nodo) == TipoLink::MON && IsLinkRemoto(nodo, foglia) != 0;
}

bool RichiestaConfigurazione(int nodo, int foglia, int servId, int codPeriferica) {
    const QString t = ComponiMessaggioServizio(201, GetServIdLink(nodo, foglia), GetTermIdLink(nodo, foglia),
                                               servId, codPeriferica, RiempitivoRichiesta);
    if (t.isNull()) {
        core::LogErrore(0, QStringLiteral("error CDSListaCentrali: the request of panel %1 of server %2 does "
                                          "not fit its fields, not sent")
                               .arg(codPeriferica)
                               .arg(servId));
        return false;
    }
    return InviaMessaggioLink(nodo, foglia, t);
}

} // namespace

void CDSListaCentrali(int nodo, int foglia, const QString& testo) {
    const TipoLink tipo = TipoNodo(nodo);
    RecordConnessione* c = ConnessioneLink(nodo, foglia);
    const QString cosa = QStringLiteral("panel list text %1").arg(testo.left(4));
    if (!IsLatoTerminale(tipo) || !c)
        return Rifiuta(nodo, foglia, cosa, QStringLiteral("not a server's link"));
    if (GetConnessoLink(nodo, foglia) == 0 && GetCollegamentoInCorso(nodo, foglia) == 0)
        return Rifiuta(nodo, foglia, cosa, QStringLiteral("no connection is being made"));
    if (const qsizetype errato = platform::FuoriSagoma(testo, u"L99999999*"))
        return Rifiuta(
            nodo, foglia, cosa,
            QStringLiteral("%1 characters, not its layout at position %2").arg(testo.size()).arg(errato));
    const int codice = *platform::LeggiCampo(testo, 1, 3);
    const int servId = *platform::LeggiCampo(testo, 4, 2);
    const int codPeriferica = *platform::LeggiCampo(testo, 6, 3);
    ServiziLinks& s = serviziLinks();
    switch (codice) {
    case ListaAzzera:
        s.ChiudiFinestreAttive();
        AzzeraListaPerifericheLink(nodo, foglia);
        c->ListaAllineata = false;
        // Not rebuilt on the emptied list: the panels of a link found again keep their keys, and
        // with them their listed alarms, until access (142) or the list's end (093) rebuilds the
        // table and ends only the panels no longer listed.
        break;
    case ListaAggiungi:
        AggiungiPerifericaLink(nodo, foglia, codPeriferica, testo.mid(9));
        break;
    case ListaFine:
        CaricaListaCentraliTerminale(*c, nodo, foglia);
        if (GetCollegamentoInCorso(nodo, foglia) != -1) s.ReLoadListaCentraliOnLine();
        break;
    case ListaModificata: {
        const int key = panelcomm::GetKeyCentrale(servId, codPeriferica, 99);
        if (key <= 0 || panelcomm::ListaCentraliOnLine[key].IdxPeriferica <= 0) break;
        if (IsLinkRemoto(nodo, foglia) != 0)
            RichiestaConfigurazione(nodo, foglia, servId, codPeriferica);
        else
            panelcomm::RicaricaPeriferica(nodo, foglia, key, servId, codPeriferica);
        break;
    }
    case ListaTolta:
        break;
    default:
        Rifiuta(nodo, foglia, cosa, QStringLiteral("unknown code"));
        return;
    }
    MostraStatoCollegamento(codice, nodo, foglia);
}

void CaricaListaCentraliTerminale(RecordConnessione& c, int nodo, int foglia) {
    bool allineata = true;
    const int servId = ServerDellaLista(c, nodo);
    for (int i = 1; i <= c.NumPeriferiche && i < c.Periferiche.size(); ++i) {
        RecordPerifericaTerminale& e = c.Periferiche[i];
        e.IdxPeriferica = panels::IndicePeriferica(servId, e.CodPeriferica);
        const int idx = e.IdxPeriferica;
        if (idx > 0 && panels::ListaPeriferiche[idx].UltimaModifica == e.UltimaModifica) continue;
        if (idx > 0 && ConfigurazioneDalServer(nodo, foglia)) {
            allineata = false; // it waits for its configuration (201)
            continue;
        }
        if (idx > 0 && IsLinkRemoto(nodo, foglia) != 0) {
            // A Slave's copy of this station's own panel: this station's configuration stands.
            core::LogErrore(0,
                            QStringLiteral("CaricaListaCentraliTerminale: panel %1 of link %2 is stamped %3 "
                                           "there, %4 here; this station's configuration is kept")
                                .arg(e.CodPeriferica)
                                .arg(Coppia(nodo, foglia), e.UltimaModifica,
                                     panels::ListaPeriferiche[idx].UltimaModifica));
            continue;
        }
        panels::RecordPeriferica p;
        const bool letta =
            panelcomm::serviziSmistamento().LoadPeriferica(nodo, foglia, servId, e.CodPeriferica, p);
        if (!letta && idx <= 0 && ConfigurazioneDalServer(nodo, foglia)) {
            // Not in this station's copy yet: an empty entry that waits for its configuration (201).
            panels::clearperiferica(servId, e.CodPeriferica, p);
            p.PathDB = GetDBPathLink(nodo, foglia);
            panels::UpdateListaTotalePeriferiche(p, true);
            e.IdxPeriferica = p.IndiceLista;
            allineata = false;
            continue;
        }
        if (!letta) {
            core::LogErrore(
                0, QStringLiteral("error CaricaListaCentraliTerminale: panel %1 of server %2 of link "
                                  "%3 not read")
                       .arg(e.CodPeriferica)
                       .arg(servId)
                       .arg(Coppia(nodo, foglia)));
            continue;
        }
        if (idx <= 0) {
            panels::UpdateListaTotalePeriferiche(p, true);
            e.IdxPeriferica = p.IndiceLista;
        } else {
            panels::RecordPeriferica& vecchia = panels::ListaPeriferiche[idx];
            panels::CopyStatoPeriferica(vecchia, p);
            p.IndiceLista = idx;
            panels::CopyPeriferica(p, vecchia);
        }
    }
    c.ListaAllineata = allineata;
}

void RichiediPerifericheModificate(RecordConnessione& c, int nodo, int foglia) {
    const int servId = ServerDellaLista(c, nodo);
    bool richiesta = false;
    for (int i = 1; !richiesta && i <= c.NumPeriferiche && i < c.Periferiche.size(); ++i) {
        RecordPerifericaTerminale& e = c.Periferiche[i];
        e.IdxPeriferica = panels::IndicePeriferica(servId, e.CodPeriferica);
        if (e.IdxPeriferica <= 0 || !ConfigurazioneDalServer(nodo, foglia) ||
            panels::ListaPeriferiche[e.IdxPeriferica].UltimaModifica == e.UltimaModifica)
            continue;
        richiesta = RichiestaConfigurazione(nodo, foglia, servId, e.CodPeriferica);
    }
    c.ListaAllineata = !richiesta;
    if (!richiesta) {
        InviaCodiceServizio(121, nodo, foglia);
        MostraStatoCollegamento(121, nodo, foglia);
    } else {
        MostraStatoCollegamento(ListaModificata, nodo, foglia);
    }
}

void AllineaDopoAccesso(RecordConnessione& c, int nodo, int foglia) {
    if (c.ListaAllineata) {
        InviaCodiceServizio(121, nodo, foglia);
        return;
    }
    // Panels that changed or are missing here come first, then the states: the station is aligned
    // without waiting for a change at the Server.
    // What a Terminal that is new or was away does at its access: news, not a fault.
    core::LogInformazione(
        QStringLiteral("panel list of link %1 not aligned at access: the changed panels are "
                       "asked for before the states")
            .arg(Coppia(nodo, foglia)));
    RichiediPerifericheModificate(c, nodo, foglia);
    if (!c.ListaAllineata) ImpostaAvvisoLink(nodo, foglia, TestoListaNonAllineata(nodo, foglia));
}

void SegnaListaAllineata(RecordConnessione& c) {
    for (int i = 1; i <= c.NumPeriferiche && i < c.Periferiche.size(); ++i)
        c.Periferiche[i].Allineata = -1;
}

void SetTestoPerifericaLink(RecordConnessione& c, int codPeriferica, const QString& modifica) {
    for (int i = 1; i <= c.NumPeriferiche && i < c.Periferiche.size(); ++i)
        if (c.Periferiche[i].CodPeriferica == codPeriferica) c.Periferiche[i].UltimaModifica = modifica;
}

} // namespace links
