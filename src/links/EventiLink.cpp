/*
 * Records what happens to workstation links and raises communication-lost events for the panels
 * behind them. A link event goes through a fixed order of alert, stored row and printed line, the
 * last two sharing one clock reading. The printed text is built apart as a list of lines. The
 * communication-lost routines go through the link services instead, one with a batch of text
 * records, the other with a single event under a looked-up key.
 */
#include "links/EventiLink.h"

#include "core/FormatoStampa.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "events/ServiziEventi.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/TipiLink.h"
#include "platform/CampiFissi.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Printing.h"

#include <QLocale>

namespace links {

namespace {

// Codes index the event settings from 1, so this check precedes those reads. A code out of range
// skips the alert and the print, but its row can still be written.
bool CodiceValido(int codice) {
    return codice >= 1 && codice <= core::NumTipiEvento;
}

// ---- the print layout's rules for a line (shared with the event lines of the event handling) ----

// The column separator: the configured text, or one blank.
void StampaRiga(QString& riga) {
    riga += core::OpzioneStampa3 != 0 ? core::OpzioneStampa4 : QStringLiteral(" ");
}

// The row of a link event: the terminal side's number in CodPeriferica, the server side's in ServId.
bool ScriviRiga(int nodo, int foglia, int codice, const QDateTime& adesso, const QString& operatore) {
    events::RigaEvento r;
    r.CodPeriferica = GetTermIdLink(nodo, foglia);
    r.ServId = GetServIdLink(nodo, foglia);
    r.NumSettore = 0;
    r.TipoEvento = codice;
    r.NumZona = 0;
    r.OraEvento = adesso.time().toString(QStringLiteral("hh:mm"));
    r.DataEvento = adesso.date();
    // Codes 48 and 49 give 2 on a Server; code 47 there, or 48 on another kind of station, gives
    // 1.
    r.Stato = (codice == EventoTerminaleDisabilitato || codice == EventoTerminaleRiabilitato) &&
                      WksLocale.TipoWKS == Server
                  ? 2
                  : 1;
    r.EvAck = 0;
    r.OperatoreEvento = operatore;
    return events::ScriviRigaEvento(r);
}

} // namespace

void RegEventoLink(int nodo, int foglia, int codice, int forza, const QString& operatore) {
    const bool valido = CodiceValido(codice);
    if (valido && core::FiltriEventi.BeepEv[codice]) {
        platform::dialoghi().Beep();
        events::GestisciSirena(core::FiltriEventi.SuonoEv[codice], core::FiltriEventi.SuonoEv[codice],
                               core::FiltriEventi.RipetiSuono[codice]);
    }
    QDateTime adesso = platform::Clock::Now();
    // An event at 14:05:37 is stored as 14:05 and its time cut to 14:05:00 for the print. If the
    // row fails, or none is due, the print gets the uncut time.
    if (IsLinkRemoto(nodo, foglia) != 0 || forza != 0 || IsLatoServer(TipoNodo(nodo))) {
        // The row holds hours and minutes; the printed line shows what the row holds.
        if (ScriviRiga(nodo, foglia, codice, adesso, operatore))
            adesso.setTime(QTime(adesso.time().hour(), adesso.time().minute()));
        else
            core::LogErrore(
                0,
                QStringLiteral("error RegEventoLink: the row of link event %1 was not stored").arg(codice));
    }
    if (valido && core::FiltriEventi.StampaEv[codice]) {
        platform::Stampa& stampa = platform::Stampa::Istanza();
        // A channel that does not open leaves the event unprinted; the close belongs to a
        // successful open only.
        if (stampa.ApriCanale(1)) {
            for (const QString& riga :
                 GetPrintEventoRete(adesso.time(), adesso.date(), GetServIdLink(nodo, foglia),
                                    GetTermIdLink(nodo, foglia), codice, operatore))
                stampa.StampaAColonna(1, 0, riga, true);
            stampa.ChiudiCanale(1);
        }
    }
}

QStringList GetPrintEventoRete(const QTime& ora, const QDate& data, int servId, int termId, int codice,
                               const QString& operatore) {
    QString sep;
    StampaRiga(sep);
    core::RigaAColonne riga;
    riga.Testo(core::TestoOraStampa(ora) + sep + core::TestoDataStampa(data) + sep);
    if (codice >= EventoTerminaleConnesso && codice <= EventoTerminaleRiabilitato) {
        const QString nome = termId != 0 ? GetDescrTerminale(servId, termId) : GetDescrServer(servId);
        const bool c0 = core::ColonneStampa[0] == 1, c1 = core::ColonneStampa[1] == 1;
        if (c0 || c1) {
            // Columns 0 and 1 both stand for the station name. With both on it takes the two
            // widths plus one, so 12 and 20 give 33.
            const int larghezza = c0 && c1 ? core::PosColonneStampa[0] + core::PosColonneStampa[1] + 1
                                  : c0     ? core::PosColonneStampa[0]
                                           : core::PosColonneStampa[1];
            riga.Colonna(nome, larghezza);
            riga.Testo(sep);
        }
    }
    if (core::ColonneStampa[2] == 1)
        riga.Colonna(events::GetColonnaEvento(1, codice, 0, QString()), core::PosColonneStampa[2]);
    if (core::ColonneStampa[3] == 1 && operatore.compare(QLatin1String("0000"), Qt::CaseInsensitive) != 0)
        riga.Testo(sep + QLatin1Char(' ') + operatore);
    return riga.Righe(LarghezzaRigaStampa);
}

// One letter, two places for the server, three for the panel and 11 fixed characters: server 12
// and panel 345 give N1234599E02100000. The caller tests for the null result to skip that panel
// and go on with the others.
QString MessaggioComunicazionePersa(int servId, int codPeriferica) {
    QString t(QLatin1Char('N'));
    if (!platform::ScriviCampo(t, servId, 2) || !platform::ScriviCampo(t, codPeriferica, 3)) return {};
    return t + QStringLiteral("99E02100000");
}

void PerifericheLinkPerse(int nodo, int connessione) {
    if (!NodoValido(nodo)) return;
    QStringList record;
    if (const RecordConnessione* c = ConnessioneLink(nodo, connessione)) {
        // Panels count from 1, so entry 0 is skipped; the second bound guards against a count
        // larger than the list.
        for (int i = 1; i <= c->NumPeriferiche && i < c->Periferiche.size(); ++i) {
            const int codPeriferica = c->Periferiche[i].CodPeriferica;
            const QString testo = MessaggioComunicazionePersa(c->ServId, codPeriferica);
            if (testo.isNull()) {
                core::LogErrore(0,
                                QStringLiteral("error PerifericheLinkPerse: event 21 of server %1 panel %2 "
                                               "does not fit its record, not raised")
                                    .arg(c->ServId)
                                    .arg(codPeriferica));
                continue;
            }
            record << testo;
        }
    }
    // Reached with an empty list too, when the connection is not found or has no panels.
    serviziLinks().DecodificaEventoMonitor(nodo, connessione, record);
}

void SchedaPersa(int nodo, int foglia) {
    const RecordSchedaETH* s = SchedaLink(nodo, foglia);
    // Without a board record the key is looked up for board 0; a key of -1 raises no event.
    const int key = serviziLinks().GetKeyQRM(nodo, s ? s->IdScheda : 0, 99);
    if (key != -1) serviziLinks().SmistaEvento(events::GetDataOraCorrente(), key, QStringLiteral("E"), 21, 0);
}

} // namespace links
