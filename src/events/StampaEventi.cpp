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

QString TestoColonnaEvento(int stato, int codice, int extra, const QString& elemento) {
    QString t;
    if (stato == 2 || stato == 3)
        t = QStringLiteral("PC->");
    else if (stato == 4)
        t = QStringLiteral("AA->");
    t += GetDescrEvento(codice) + QLatin1Char(' ');
    if (codice == 38 || codice == 122) t += GetDescrEvento(extra) + QLatin1Char(' ');
    return t + elemento;
}

} // namespace

QString AdattaColonna(const QString& testo, int larghezza) {
    if (larghezza <= 0) return QString();
    return testo.left(larghezza).leftJustified(larghezza, QLatin1Char(' '));
}

QString GetDescrPer(int servId, int codPeriferica, int settore, int codice, int zona, QString& elemento,
                    QString& descrSettore) {
    elemento.clear();
    descrSettore.clear();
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

void AggiungiColonneCentrale(QString& riga, const QString& periferica, const QString& settore) {
    const QString sep = Separatore();
    if (core::ColonneStampa[0] == 1) {
        const int larghezza = settore.isEmpty() ? core::PosColonneStampa[0] + core::PosColonneStampa[1] + 1
                                                : core::PosColonneStampa[0];
        riga += AdattaColonna(periferica, larghezza) + sep;
    }
    if (core::ColonneStampa[1] == 1 && !settore.isEmpty())
        riga += AdattaColonna(settore, core::PosColonneStampa[1]) + sep;
}

void AggiungiColonnaEvento(QString& riga, int stato, int codice, int extra, const QString& elemento) {
    if (core::ColonneStampa[2] != 1) return;
    riga += AdattaColonna(TestoColonnaEvento(stato, codice, extra, elemento), core::PosColonneStampa[2]);
}

void GetPrintEvento(const QString& voce, QString& riga1, QString& riga2, QString& riga3) {
    riga1.clear();
    riga2.clear();
    riga3.clear();
    RecordCodaEventi r;
    if (!LeggiRecordCodaEventi(voce, r) && voce.size() < LunghezzaRecordCodaEventi) {
        core::LogErrore(0, QStringLiteral("GetPrintEvento: unreadable record \"%1\"").arg(voce));
        return;
    }
    const int stato = platform::LeggiCampo(QStringView(&r.Stato, 1), 0, 1).value_or(-1);
    QTime ora;
    QDate data;
    GetOraeData(r.OraeData, ora, data);
    const QString sep = Separatore();
    riga1 = core::TestoOraStampa(ora) + sep + core::TestoDataStampa(data) + sep;
    const QString prefisso(riga1.size(), QLatin1Char(' '));

    // The sector the record names: the identity it was queued with, else its key's.
    int servId = r.ServId, codPeriferica = r.CodPeriferica, settore = r.NumSettore;
    if (!r.HaIdentita) {
        const panelcomm::RecordCentraleOnLine* c = KeyOnLine(r.Key);
        servId = c ? c->ServId : 0;
        codPeriferica = c ? c->CodPeriferica : 0;
        settore = c ? c->NumSettore : 0;
    }
    panels::IndirizzoElemento a;
    panelcomm::DecodificaIndirizzoElemento(r.CodiceElemento, a);
    QString elemento, descrSettore;
    const QString periferica = GetDescrPer(servId, codPeriferica, settore, r.Codice,
                                           a.Tipo == -1 ? 0 : a.Numero, elemento, descrSettore);
    AggiungiColonneCentrale(riga1, periferica, descrSettore);

    if (core::ColonneStampa[2] == 1) {
        const QString evento = TestoColonnaEvento(stato, r.Codice, r.Extra, elemento);
        if (core::ColonneStampa[4] == 1) {
            const int larghezza = LarghezzaRigaEvento - int(prefisso.size());
            riga2 = prefisso + AdattaColonna(evento, larghezza);
            if (evento.size() > larghezza) riga3 = prefisso + AdattaColonna(evento.mid(larghezza), larghezza);
        } else {
            riga1 += AdattaColonna(evento, core::PosColonneStampa[2]);
        }
    }
    if (core::ColonneStampa[3] == 1) {
        riga1 += sep;
        const QString op = operators::OperatoreCorrente.CodOperatore.trimmed();
        if (!op.isEmpty() && op != QStringLiteral("0000")) riga1 += QLatin1Char(' ') + op;
    }
    riga1 = AdattaColonna(riga1, LarghezzaRigaEvento);
}

void StampaCodaEventi() {
    platform::Stampa& stampa = platform::Stampa::Istanza();
    if (!stampa.ApriCanale(CanaleEventi)) {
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
    while (CodaStampa.Conta() > 0 && !limite.Esaurito()) {
        QString riga1, riga2, riga3;
        GetPrintEvento(CodaStampa.Preleva(), riga1, riga2, riga3);
        if (riga1.isEmpty()) continue;
        stampa.StampaAColonna(CanaleEventi, 0, riga1, true);
        if (!riga2.isEmpty()) {
            stampa.StampaAColonna(CanaleEventi, 0, riga2, true);
            if (!riga3.isEmpty()) stampa.StampaAColonna(CanaleEventi, 0, riga3, true);
        }
    }
    stampa.ChiudiCanale(CanaleEventi);
}

} // namespace events
