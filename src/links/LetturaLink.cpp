#include "links/LetturaLink.h"

#include "panelcomm/ServiziLineeCentrali.h"

#include "core/BufferTesti.h"
#include "core/LogRaro.h"
#include "core/Utilita.h"
#include "links/AccessiLink.h"
#include "links/AccessoServer.h"
#include "links/AvvisiLink.h"
#include "links/EventiLink.h"
#include "links/Links.h"
#include "links/ListaCentraliLink.h"
#include "links/MessaggiStazione.h"
#include "links/MessaggioServizio.h"
#include "links/RisorseLinee.h"
#include "links/ServiziLinks.h"
#include "links/TipiLink.h"
#include "platform/CampiFissi.h"
#include "platform/Clock.h"
#include "platform/ErrorLog.h"
#include "platform/LanguageTexts.h"
#include "platform/LimiteTempo.h"

#include <set>

namespace links {

namespace {

QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

void Log(const QString& riga) {
    platform::ErrorLog::Write(0, 0, 0, riga);
}

// Routine news of a link (linked, aligned, the Server's lists changed): information, not an error.
void Notizia(const QString& riga) {
    platform::ErrorLog::Write(platform::ErrorLog::Gravita::Informazione, 0, 0, 0, riga);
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

namespace {

// Why a camera ("W"), relay ("X") or tape ("K") text of this link is not acted on; empty when it
// is. A Server's camera actions and relay states come to its Terminals (MON) or a Slave's to its
// Master (SLV) and name the sending station's own devices; commands for this station's relays and
// tapes come from an admitted peer (TER, TLV), name this station, and need the right 13 of the
// operator the peer gave at its access.
QString MotivoRifiutoDispositivo(int nodo, int foglia, const QString& testo) {
    const TipoLink tipo = TipoNodo(nodo);
    if (!IsStazione(tipo)) return QStringLiteral("not a station link");
    const QChar lettera = testo.at(0);
    const QChar operazione = testo.size() > 1 ? testo.at(1) : QChar();
    const bool stato =
        lettera == QLatin1Char('W') || (lettera == QLatin1Char('X') && operazione == QLatin1Char('U'));
    const QStringView sagoma = lettera == QLatin1Char('K')      ? u"K99999999"
                               : lettera == QLatin1Char('W')    ? u"W.99999999"
                               : operazione == QLatin1Char('U') ? u"XU99999999."
                                                                : u"X.99999999*";
    if (platform::FuoriSagoma(testo, sagoma) != 0) return QStringLiteral("it does not fit its layout");
    const int stazione = *platform::LeggiCampo(testo, lettera == QLatin1Char('K') ? 1 : 2, 2);
    if (stato) {
        if (!IsLatoTerminale(tipo)) return QStringLiteral("not taken on a %1 link").arg(CodiceTipoLink(tipo));
        if (GetConnessoLink(nodo, foglia) == 0 && GetCollegamentoInCorso(nodo, foglia) == 0)
            return QStringLiteral("no connection is being made");
        const RecordConnessione* c = ConnessioneLink(nodo, foglia);
        if (!c || stazione != c->ServId)
            return QStringLiteral("it names station %1, not the peer's").arg(stazione);
        if (lettera == QLatin1Char('W') && operazione != QLatin1Char('S') && operazione != QLatin1Char('H'))
            return QStringLiteral("unknown camera action");
        return {};
    }
    if (!IsLatoServer(tipo)) return QStringLiteral("not taken on a %1 link").arg(CodiceTipoLink(tipo));
    if (GetAccessoConsentitoLink(nodo, foglia) == 0) return QStringLiteral("the peer is not admitted");
    if (stazione != WksLocale.IdWKS) return QStringLiteral("it names station %1, not this one").arg(stazione);
    if (lettera == QLatin1Char('X') && operazione != QLatin1Char('A') && operazione != QLatin1Char('S') &&
        operazione != QLatin1Char('R'))
        return QStringLiteral("unknown relay operation");
    // Relay and tape commands need the right 13 of the operator the peer gave at its access; a
    // station without operators keeps every right.
    const RecordConnessione* c = ConnessioneLink(nodo, foglia);
    if (serviziLinks().OperatoriDefiniti() && (!c || c->Operatore.Accessi[13] != -1))
        return QStringLiteral("the link operator lacks the relay right");
    return {};
}

std::set<std::pair<int, int>> slaveDetti; // node, leaf

// A Slave Server sends its Master what it sends a Terminal: its operator, camera list, relay cards
// and tapes, and their states. Under the number the two share they would stand for the Master's
// own, so the Master takes none of them: that is how the pair works, said once per link as news.
void NonPresoDalloSlave(int nodo, int foglia) {
    if (!slaveDetti.insert({nodo, foglia}).second) return;
    const RecordConnessione* c = ConnessioneLink(nodo, foglia);
    Notizia(
        QStringLiteral("Slave Server %1-%2 (node %3 leaf %4): its operator, cameras, relay cards and tapes "
                       "are not taken here, where they would stand for this station's own")
            .arg(platform::CifreLeggibili(c ? c->ServId : GetServIdLink(nodo, foglia), 2),
                 platform::CifreLeggibili(GetTermIdLink(nodo, foglia), 2))
            .arg(nodo)
            .arg(foglia));
}

// A camera action or relay state of the Slave's own devices, which name this station's number.
bool StatoDelloSlave(int nodo, const QString& testo) {
    if (TipoNodo(nodo) != TipoLink::SLV) return false;
    const bool camera = testo.startsWith(QLatin1Char('W'));
    if (!camera && !testo.startsWith(QLatin1String("XU"))) return false;
    if (platform::FuoriSagoma(testo, camera ? u"W.99999999" : u"XU99999999.") != 0) return false;
    return *platform::LeggiCampo(testo, 2, 2) == WksLocale.IdWKS;
}

} // namespace

void LeggiLinkTCP(int nodo) {
    if (!NodoValido(nodo)) return;
    core::BufferTesti& buffer = StatoLinks[nodo].BufferLinea;
    // A full buffer (decoding held off by archive work) is not overwritten: the texts wait in
    // the link object, whose peer is slowed down, until the buffer has room again.
    const auto pieno = [&buffer] { return buffer.Dimensione > 0 && buffer.Conta >= buffer.Dimensione; };
    // Every text carries the leaf it came from: the decoders accept a monitored station's or a
    // board's texts only for that leaf's panels, the reader of a Terminal's commands only from
    // that Terminal and for its panels.
    ServiziLinks& s = serviziLinks();
    const auto drena = [&] {
        if (IsLatoServer(TipoNodo(nodo)))
            s.LeggiMessaggiTerminale(nodo);
        else
            s.ElaboraBufferLinea(nodo);
    };
    // A tick stopped by its time budget with work left (texts in the link, or a drain that went
    // on until its own budget) asks for a prompt tick of its node, once the event loop has served
    // what waits, not a whole period later. A drain held off (archive work) takes nothing and asks
    // for none, so a held line does not spin.
    const auto drenaERileggi = [&](bool resta) {
        const int prima = buffer.Conta;
        drena();
        if (resta || (buffer.Conta > 0 && buffer.Conta < prima)) RisorseLinee::Istanza().RileggiPresto(nodo);
    };
    const platform::LimiteTempo limite;
    int foglia = 0;
    QString testo = pieno() ? QString() : GetMessaggioLink(nodo, foglia);
    if (testo.isEmpty()) {
        // Texts a drain left (its time budget spent, or held back) go on at the next tick, on
        // every kind: a quiet link must not keep them waiting for its next text.
        if (buffer.Conta > 0) drenaERileggi(false);
        return;
    }
    // A burst larger than the buffer is read and drained by turns for the tick's time budget, so
    // that what follows it is not held for a tick per buffer; texts that never reach the buffer
    // (a board's junk dropped as it is read) count against the same budget.
    const bool scheda = IsScheda(TipoNodo(nodo));
    while (!testo.isEmpty()) {
        char16_t lettera = testo.at(0).unicode();
        if (scheda &&
            (lettera == u'L' || lettera == u'U' || lettera == u'W' || lettera == u'X' || lettera == u'K')) {
            // Only station links carry these; a board's line that starts so is junk.
            core::LogRaro(nodo, u"station text", [&] {
                return QStringLiteral(
                           "LeggiLinkTCP: a text of board node %1 (%2) leaf %3 starting as a station "
                           "link's \"%4\" text dropped")
                    .arg(nodo)
                    .arg(CodiceTipoLink(TipoNodo(nodo)))
                    .arg(foglia)
                    .arg(QChar(lettera));
            });
            lettera = 0;
        }
        switch (lettera) {
        case 0:
            break;
        case 'Q':
            ComunicazioneDiServizio(nodo, foglia, testo);
            break;
        case 'L':
            CDSListaCentrali(nodo, foglia, testo);
            break;
        case 'U':
            s.TestoLink(nodo, foglia, testo);
            break;
        case 'W':
        case 'X':
        case 'K':
            if (StatoDelloSlave(nodo, testo)) {
                NonPresoDalloSlave(nodo, foglia);
            } else if (const QString motivo = MotivoRifiutoDispositivo(nodo, foglia, testo);
                       motivo.isEmpty()) {
                s.TestoLink(nodo, foglia, testo);
            } else {
                // The cause is the letter and the reason, whose only variable part is a number of
                // two digits: a few entries per link.
                const QString lettere = testo.left(testo.startsWith(QLatin1Char('X')) ? 2 : 1);
                core::LogRaro(nodo, QStringLiteral("device %1 %2").arg(testo.at(0)).arg(motivo), [&] {
                    return QStringLiteral("LeggiLinkTCP: a \"%1\" text of %2 %3-%4 refused: %5")
                        .arg(lettere, CodiceTipoLink(TipoNodo(nodo)),
                             platform::CifreLeggibili(GetServIdLink(nodo, foglia), 2),
                             platform::CifreLeggibili(GetTermIdLink(nodo, foglia), 2), motivo);
                });
            }
            break;
        default:
            if (const QString t = panelcomm::EtichettaFoglia(foglia, testo); !t.isNull())
                core::ScriviBufferTesti(buffer, t);
            else
                core::LogRaro(nodo, foglia, u"leaf", [&] {
                    return QStringLiteral(
                               "LeggiLinkTCP: a text of node %1 leaf %2 cannot name its leaf, dropped")
                        .arg(nodo)
                        .arg(foglia);
                });
            break;
        }
        if (pieno() && !limite.Esaurito()) {
            const int prima = buffer.Conta;
            drena();
            if (buffer.Conta >= prima) return; // the drain is held off: the rest waits in the link
        }
        testo = pieno() || limite.Esaurito() ? QString() : GetMessaggioLink(nodo, foglia);
    }
    // A full buffer or a spent budget may leave texts in the link.
    drenaERileggi(pieno() || limite.Esaurito());
}

namespace {

bool Connesso(int nodo, int foglia) {
    return GetConnessoLink(nodo, foglia) != 0;
}

bool InCorsoOConnesso(int nodo, int foglia) {
    return Connesso(nodo, foglia) || GetCollegamentoInCorso(nodo, foglia) != 0;
}

// Why code `codice` is not taken on this link; empty when it is. Each code comes only from the
// side that sends it (or from the link component of the kind that makes it), and what gives a
// peer data or rights only from a peer in the state that allows it.
QString MotivoRifiuto(int codice, int nodo, int foglia) {
    const TipoLink tipo = TipoNodo(nodo);
    const bool server = IsLatoServer(tipo), terminale = IsLatoTerminale(tipo), scheda = IsScheda(tipo);
    const QString lato = QStringLiteral("not taken on a %1 link").arg(CodiceTipoLink(tipo));
    switch (codice) {
    case 104:
    case 108:
    case 111:
    case 113:
    case 114:
    case 118:
    case 119:
    case 141:
    case 146:
    case 148:
        return server ? QString() : lato;
    case 105:
    case 106:
    case 107:
    case 110:
    case 115:
    case 116:
    case 117:
    case 122:
    case 125:
    case 126:
    case 127:
    case 142:
    case 143:
    case 144:
    case 145:
        return terminale ? QString() : lato;
    case 147:
        if (!terminale) return lato;
        return InCorsoOConnesso(nodo, foglia) ? QString() : QStringLiteral("no connection is being made");
    case 109:
    case 112:
        return scheda ? QString() : lato;
    case 121:
        if (!server) return lato;
        return GetAccessoConsentitoLink(nodo, foglia) != 0 ? QString()
                                                           : QStringLiteral("the peer is not admitted");
    case 131:
        // A message shows on the operator's screen: only from a peer this link admitted, or a
        // Server that admitted this station.
        if (!server && !terminale) return lato;
        return GetAccessoConsentitoLink(nodo, foglia) != 0 ? QString()
                                                           : QStringLiteral("the peer is not admitted");
    case 149:
        return server || terminale ? QString() : lato;
    case 401:
    case 402:
    case 403:
    case 404:
    case 405:
    case 406:
    case 701:
    case 702:
        return QString();
    case 407:
        return terminale ? QString() : lato;
    case 601:
    case 602:
        if (!terminale) return lato;
        return InCorsoOConnesso(nodo, foglia) ? QString() : QStringLiteral("no connection is being made");
    default:
        break;
    }
    if (codice >= 200 && codice <= 299) {
        if (server)
            return GetAccessoConsentitoLink(nodo, foglia) != 0 ? QString()
                                                               : QStringLiteral("the peer is not admitted");
        if (terminale)
            return InCorsoOConnesso(nodo, foglia) ? QString() : QStringLiteral("no connection is being made");
        return lato;
    }
    if ((codice >= 300 && codice <= 399) || (codice >= 500 && codice <= 599)) {
        // Operator rights and cameras come only from a Server this station is connecting or
        // connected to.
        if (tipo != TipoLink::MON) return lato;
        return InCorsoOConnesso(nodo, foglia) ? QString() : QStringLiteral("no connection is being made");
    }
    return QStringLiteral("unknown code");
}

// The station numbers a text of this link must carry: the Server's number and the Terminal's
// (on a Slave link the Slave's own number, which the Master's link names). A Master writes its own
// number, which its Slave's link does not hold: there only the second is checked.
bool TestataDelLink(int nodo, int foglia, int servId, int termId) {
    const TipoLink tipo = TipoNodo(nodo);
    if (termId != GetTermIdLink(nodo, foglia)) return false;
    if (tipo == TipoLink::TLV) return true;
    if (tipo == TipoLink::SLV) {
        const RecordConnessione* c = ConnessioneLink(nodo, foglia);
        return c && servId == c->ServId;
    }
    return servId == GetServIdLink(nodo, foglia);
}

// A station message's time and date, then its text: one no station of this program sends longer
// is refused, and one that finds the queue full is dropped, the waiting ones kept (each logged
// once a minute per link, with the count of those between).
void AccodaMessaggioStazione(int nodo, int foglia, const QString& dati) {
    const auto scarta = [&](QStringView causa, const QString& motivo) {
        core::LogRaro(nodo, foglia, causa, [&] {
            return QStringLiteral("ComunicazioneDiServizio: a station message of %1 %2-%3 dropped: %4")
                .arg(CodiceTipoLink(TipoNodo(nodo)), platform::CifreLeggibili(GetServIdLink(nodo, foglia), 2),
                     platform::CifreLeggibili(GetTermIdLink(nodo, foglia), 2), motivo);
        });
    };
    if (dati.size() > LunghezzaOraDataMessaggio + MaxTestoMessaggio)
        return scarta(u"station message length", QStringLiteral("%1 characters, at most %2 are taken")
                                                     .arg(dati.size() - LunghezzaOraDataMessaggio)
                                                     .arg(MaxTestoMessaggio));
    if (MessaggiInAttesa() >= MaxMessaggiInAttesa)
        return scarta(u"station message queue",
                      QStringLiteral("%1 messages wait to be read already").arg(MaxMessaggiInAttesa));
    serviziLinks().AccodaMsgTerminali(platform::CifreLeggibili(nodo, 2) +
                                      platform::CifreLeggibili(foglia, 2) + dati);
}

} // namespace

void AzzeraRifiutiLink() {
    slaveDetti.clear();
    core::ResetLogRari();
}

void ComunicazioneDiServizio(int nodo, int foglia, const QString& testo) {
    // "Q", ServId, TermId, code and the two numbers, then the data. A text that breaks the header
    // is dropped; the log never carries the text, whose data may be an access code.
    const TipoLink tipo = TipoNodo(nodo);
    if (const qsizetype errato = platform::FuoriSagoma(testo, u"Q999999999999*")) {
        core::LogRaro(nodo, u"service layout", [&] {
            return QStringLiteral("error ComunicazioneDiServizio: a service text of node %1 (%2) leaf "
                                  "%3, %4 characters, does not fit its layout at position %5; dropped")
                .arg(nodo)
                .arg(CodiceTipoLink(tipo))
                .arg(foglia)
                .arg(testo.size())
                .arg(errato);
        });
        return;
    }
    const CampiMessaggioServizio m = LeggiMessaggioServizio(testo);
    const auto rifiuta = [&](const QString& motivo) {
        // Once a minute per link and cause: a peer that keeps sending what this link does not take
        // fills no log.
        core::LogRaro(nodo, foglia, QStringLiteral("service ") + core::CausaRifiuto(motivo), [&] {
            return QStringLiteral("error ComunicazioneDiServizio: code %1 of %2-%3 on node %4 (%5) leaf %6 "
                                  "refused: %7")
                .arg(platform::CifreLeggibili(m.Codice, 3), platform::CifreLeggibili(m.ServId, 2),
                     platform::CifreLeggibili(m.TermId, 2))
                .arg(nodo)
                .arg(CodiceTipoLink(tipo))
                .arg(foglia)
                .arg(motivo);
        });
    };
    if (!TestataDelLink(nodo, foglia, m.ServId, m.TermId))
        return rifiuta(QStringLiteral("the link is %1-%2")
                           .arg(platform::CifreLeggibili(GetServIdLink(nodo, foglia), 2),
                                platform::CifreLeggibili(GetTermIdLink(nodo, foglia), 2)));
    if (tipo == TipoLink::SLV &&
        ((m.Codice >= 300 && m.Codice <= 399) || (m.Codice >= 500 && m.Codice <= 599) ||
         ((m.Codice == 601 || m.Codice == 602) && GetServIdLink(nodo, foglia) == WksLocale.IdWKS)))
        return NonPresoDalloSlave(nodo, foglia);
    if (const QString motivo = MotivoRifiuto(m.Codice, nodo, foglia); !motivo.isEmpty())
        return rifiuta(motivo);
    MostraStatoCollegamento(m.Codice, nodo, foglia);
    const QString pari = QLatin1Char(' ') + platform::CifreLeggibili(GetServIdLink(nodo, foglia), 2) +
                         QLatin1Char('-') + platform::CifreLeggibili(GetTermIdLink(nodo, foglia), 2);
    const QString coppia = QStringLiteral(" %1-%2").arg(platform::CifreLeggibili(m.ServId, 2),
                                                        platform::CifreLeggibili(m.TermId, 2));
    ServiziLinks& s = serviziLinks();
    // The link is open (110) or the station admitted (142): what kept it out is over.
    if ((m.Codice == 110 || m.Codice == 142) && IsLatoTerminale(tipo) &&
        AvvisoLink(nodo, foglia).startsWith(TestoLinkNonAperto(nodo, foglia)))
        ImpostaAvvisoLink(nodo, foglia, QString());
    if (m.Codice >= 104 && m.Codice <= 119) {
        if (IsLatoServer(tipo))
            CDSdalTerminale(m.Codice, nodo, foglia);
        else if (IsLatoTerminale(tipo))
            CDSdalServer(m.Codice, nodo, foglia);
        else
            CDSdaSchedino(m.Codice, nodo, foglia, m.Numero3);
        return;
    }
    if (m.Codice >= 141 && m.Codice <= 149)
        return GestisciAccessoServer(m.Codice, nodo, foglia, m.Dati, m.Numero3);
    switch (m.Codice) {
    case 121:
        s.InviaEventiAttiviATerminale(nodo, foglia);
        InviaCodiceServizio(122, nodo, foglia);
        break;
    case 122:
        if (RecordConnessione* c = ConnessioneLink(nodo, foglia)) SegnaListaAllineata(*c);
        if (GetCollegamentoInCorso(nodo, foglia) != 0) {
            Notizia(Testo(543) + pari);
            RegEventoLink(nodo, foglia, EventoServerConnesso, -1, GetCodOperatoreLink(nodo, foglia));
        } else {
            Notizia(Testo(708) + pari);
        }
        SetCollegamentoInCorso(nodo, foglia, 0);
        ImpostaAvvisoLink(nodo, foglia, QString());
        break;
    case 125:
    case 126:
    case 127:
        s.ChiudiFinestreAttive();
        Notizia(Testo(m.Codice == 125 ? 709 : 714) + pari);
        s.CodiceServizio(m.Codice, nodo, foglia, testo); // the lists of maps, shell commands, macros
        break;
    case 131:
        AccodaMessaggioStazione(nodo, foglia, m.Dati);
        break;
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
    case 407: {
        const QString testo = TestoLinkNonAperto(nodo, foglia) + MotivoApertura(m.Numero3);
        Log(testo);
        ImpostaAvvisoLink(nodo, foglia, testo);
        break;
    }
    case 701:
        RiprendiInvioLink(nodo, foglia);
        break;
    case 702:
        SospendiInvioLink(nodo, foglia);
        break;
    default:
        // Configuration items, operator items, cameras, the Server's relay cards and tapes.
        s.CodiceServizio(m.Codice, nodo, foglia, testo);
        break;
    }
}

} // namespace links
