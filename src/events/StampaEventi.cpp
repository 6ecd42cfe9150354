/*
 * Turns queued event records into text lines and sends them to the printer. StampaCodaEventi opens
 * the channel, takes entries off CodaStampa and prints what GetPrintEvento builds from them. That
 * routine fills one row from left to right (time and date, panel and sector, event, operator),
 * with ColonneStampa switching the columns after the date and GetDescrPer supplying the texts.
 * When the channel does not open, ErroriStampa carries the number of failures over to the next
 * call.
 */
#include "events/StampaEventi.h"

#include "core/FormatoStampa.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "events/CodiciEvento.h"
#include "events/DescrizioniElementi.h"
#include "events/GlobaliEventi.h"
#include "events/OraeData.h"
#include "events/RecordCodaEventi.h"
#include "events/StatiEvento.h"
#include "operators/ServiziOperatori.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/CampiFissi.h"
#include "platform/LimiteTempo.h"
#include "platform/Printing.h"

#include <QLocale>

namespace events {

namespace {

constexpr int CanaleEventi = 1;

QString Separatore() {
    return core::OpzioneStampa3 != 0 ? core::OpzioneStampa4 : QStringLiteral(" ");
}

} // namespace

QString GetColonnaEvento(int stato, int codice, int extra, const QString& elemento) {
    if (core::ColonneStampa[2] != 1) return {};
    QString t;
    if (stato == 2 || stato == 3)
        t = QStringLiteral("PC->");
    else if (stato == 4)
        t = QStringLiteral("AA->");
    t += GetDescrEvento(codice) + QLatin1Char(' ');
    // For these two codes `extra` is itself an event code: stato 2, codice 38 and extra 1 give
    // "PC->", the description of 38, that of 1 and then the element, parted by blanks.
    if (codice == 38 || codice == 122) t += GetDescrEvento(extra) + QLatin1Char(' ');
    return t + elemento;
}

QString GetDescrPer(int servId, int codPeriferica, int settore, int codice, int zona, QString& elemento,
                    QString& descrSettore) {
    // Both outputs are emptied first, so the early returns below cannot leave a caller with texts
    // of an earlier record.
    elemento.clear();
    descrSettore.clear();
    // An incomplete identity still gives a printable text: servId 0 with codPeriferica 7 becomes
    // "00-007".
    if (servId < 1 || codPeriferica < 1)
        return QStringLiteral("%1-%2")
            .arg(servId, 2, 10, QLatin1Char('0'))
            .arg(codPeriferica, 3, 10, QLatin1Char('0'));
    const int i = panels::IndicePeriferica(servId, codPeriferica);
    if (i < 1 || i >= panels::ListaPeriferiche.size()) return QString();
    const panels::RecordPeriferica& p = panels::ListaPeriferiche[i];
    if (settore >= 1 && settore <= panels::MaxSettori && panels::HaSettori(p.tipo))
        descrSettore = p.Settori[settore].Descrizione;
    panels::IndirizzoElemento a;
    panelcomm::IndirizzoElementoDaEvento(a, p.tipo, codice, zona);
    elemento = GetDescrEvZona(p, codice, a);
    return p.descrizione;
}

void AggiungiColonneCentrale(core::RigaAColonne& riga, const QString& periferica, const QString& settore) {
    const QString sep = Separatore();
    if (core::ColonneStampa[0] == 1) {
        // Without a sector text the panel column also takes the sector's width plus one for the
        // separator, so the event column keeps its place: widths 20 and 15 give 36, the same as 20
        // + 1 + 15 with a one-character separator.
        const int larghezza = settore.isEmpty() ? core::PosColonneStampa[0] + core::PosColonneStampa[1] + 1
                                                : core::PosColonneStampa[0];
        riga.Colonna(periferica, larghezza);
        riga.Testo(sep);
    }
    if (core::ColonneStampa[1] == 1 && !settore.isEmpty()) {
        riga.Colonna(settore, core::PosColonneStampa[1]);
        riga.Testo(sep);
    }
}

void AggiungiColonnaEvento(core::RigaAColonne& riga, QStringList& righeEvento, const QString& evento,
                           int inizio) {
    if (core::ColonneStampa[2] != 1) return;
    if (core::ColonneStampa[4] != 1) {
        riga.Colonna(evento, core::PosColonneStampa[2]);
        return;
    }
    // The event on lines of its own under the time and date, at words.
    const QString prefisso(inizio, QLatin1Char(' '));
    // The indent comes out of the line width: with `inizio` 17 the words are wrapped at 63
    // characters, and prefix and text together stay within 80.
    for (const QString& r : core::DividiAParole(evento, LarghezzaRigaEvento - inizio))
        righeEvento << prefisso + r;
}

QStringList GetPrintEvento(const QString& voce) {
    RecordCodaEventi r;
    // An entry is given up only when it fails to decode and is also too short; a full-length one
    // goes on with the fields as the decoder left them.
    if (!LeggiRecordCodaEventi(voce, r) && voce.size() < LunghezzaRecordCodaEventi) {
        core::LogErrore(0, QStringLiteral("GetPrintEvento: unreadable record \"%1\"").arg(voce));
        return {};
    }
    const int stato = platform::LeggiCampo(QStringView(&r.Stato, 1), 0, 1).value_or(-1);
    QTime ora;
    QDate data;
    GetOraeData(r.OraeData, ora, data);
    const QString sep = Separatore();
    core::RigaAColonne riga;
    riga.Testo(core::TestoOraStampa(ora) + sep + core::TestoDataStampa(data) + sep);
    // Taken after the second separator, so event lines of their own start exactly under the column
    // that follows the date.
    const int inizio = riga.Posizione();

    // The sector the record names: the identity it was queued with, else its key's.
    int servId = r.ServId, codPeriferica = r.CodPeriferica, settore = r.NumSettore;
    if (!r.HaIdentita) {
        const panelcomm::RecordCentraleOnLine* c = KeyOnLine(r.Key);
        // A key that is no longer online leaves three zeros, which GetDescrPer turns into
        // "00-000".
        servId = c ? c->ServId : 0;
        codPeriferica = c ? c->CodPeriferica : 0;
        settore = c ? c->NumSettore : 0;
    }
    panels::IndirizzoElemento a;
    panelcomm::DecodificaIndirizzoElemento(r.CodiceElemento, a);
    QString elemento, descrSettore;
    const QString periferica = GetDescrPer(servId, codPeriferica, settore, r.Codice,
                                           a.Tipo == -1 ? 0 : a.Numero, elemento, descrSettore);
    AggiungiColonneCentrale(riga, periferica, descrSettore);
    QStringList righeEvento;
    AggiungiColonnaEvento(riga, righeEvento, GetColonnaEvento(stato, r.Codice, r.Extra, elemento), inizio);
    if (core::ColonneStampa[3] == 1) {
        riga.Testo(sep);
        const QString op = operators::OperatoreCorrente.CodOperatore.trimmed();
        if (!op.isEmpty() && op != QStringLiteral("0000")) riga.Testo(QLatin1Char(' ') + op);
    }
    return riga.Righe(LarghezzaRigaEvento) + righeEvento;
}

void StampaCodaEventi() {
    platform::Stampa& stampa = platform::Stampa::Istanza();
    if (!stampa.ApriCanale(CanaleEventi)) {
        // Five failures raise the counter from 0 to 5. The sixth finds 5, drops the oldest record,
        // and leaves the counter at 1 after the increment below, so the next drop comes on the
        // eleventh.
        if (ErroriStampa == TentativiStampante) {
            core::LogErrore(0, 22, 0, QString());
            CodaStampa.Preleva();
            ErroriStampa = 0;
        }
        ++ErroriStampa;
        return;
    }
    // A long queue is printed over several Ticks, in order.
    const platform::LimiteTempo limite;
    // The time limit is tested between entries, so the lines of one record are not split over two
    // Ticks.
    while (CodaStampa.Conta() > 0 && !limite.Esaurito()) {
        for (const QString& riga : GetPrintEvento(CodaStampa.Preleva()))
            stampa.StampaAColonna(CanaleEventi, 0, riga, true);
    }
    stampa.ChiudiCanale(CanaleEventi);
}

} // namespace events
