#include "archive/FormatoArchivio.h"

#include "core/FormatoStampa.h"
#include "core/GlobaliCore.h"
#include "events/CodiciEvento.h"
#include "events/GlobaliEventi.h"
#include "events/StampaEventi.h"
#include "links/Links.h"

#include <QTime>

namespace archive {

using core::ColonneStampa;
using core::PosColonneStampa;

QString FormattaColonna(const QString& testo, int larghezza) {
    if (larghezza < 0) return {};
    larghezza = qMin(larghezza, LarghezzaRigaArchivio);
    return testo.leftJustified(larghezza, QLatin1Char(' '), true);
}

void StampaRiga(QString& riga) {
    riga += core::OpzioneStampa3 != 0 ? core::OpzioneStampa4 : QStringLiteral(" ");
}

void GetColonnaEvento(const QString& inizio, QString& riga2, QString& riga3, int stato, int codice, int evAck,
                      const QString& elemento, int larghezza) {
    if (ColonneStampa[2] != 1) return;
    QString t;
    if (stato == 2 || stato == 3)
        t = QStringLiteral("PC->");
    else if (stato == 4)
        t = QStringLiteral("AA->");
    t += events::GetDescrEvento(codice) + QLatin1Char(' ');
    if (codice == 38 || codice == 122) t += events::GetDescrEvento(evAck) + QLatin1Char(' ');
    t += elemento;
    const int w = qMax(larghezza, 0);
    riga2 = inizio + FormattaColonna(t, w);
    riga3 = t.size() > w ? inizio + FormattaColonna(t.mid(w), w) : QString();
}

QString NomeOperatore(const QStringList& vociOperatori, const QString& codice) {
    QString nome;
    for (const QString& v : vociOperatori)
        if (v.left(4).compare(codice, Qt::CaseInsensitive) == 0) nome = v.mid(5);
    return nome;
}

namespace {

QString DueCifre(int n) {
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

QTime OraDaTesto(const QString& t) {
    QTime ora = QTime::fromString(t.trimmed(), QStringLiteral("hh:mm:ss"));
    if (!ora.isValid()) ora = QTime::fromString(t.trimmed(), QStringLiteral("hh:mm"));
    return ora;
}

// The name in the panel and sector columns, joined when both are printed.
void AggiungiColonneNome(QString& riga, const QString& nome) {
    const bool p = ColonneStampa[0] == 1, s = ColonneStampa[1] == 1;
    if (!p && !s) return;
    const int w = p && s ? PosColonneStampa[0] + PosColonneStampa[1] + 1
                  : p    ? PosColonneStampa[0]
                         : PosColonneStampa[1];
    riga += FormattaColonna(nome, w);
    StampaRiga(riga);
}

} // namespace

void FormattaRigheArchivio(const RigaArchivio& r, const QStringList& vociOperatori, QString& riga1,
                           QString& riga2, QString& riga3) {
    int ja = 0, jb = 0;
    if (r.Jolly.isValid() && !r.Jolly.isNull()) {
        const QString j = QString::number(r.Jolly.toInt()).rightJustified(4, QLatin1Char('0'));
        ja = j.left(2).toInt();
        jb = j.right(2).toInt();
    }
    riga1 = core::TestoOraStampa(OraDaTesto(r.OraEvento));
    QString lead(riga1.size(), QLatin1Char(' '));
    StampaRiga(lead);
    StampaRiga(riga1);
    riga1 += core::TestoDataStampa(r.DataEvento);
    lead = lead.leftJustified(riga1.size(), QLatin1Char(' '));
    StampaRiga(lead);
    StampaRiga(riga1);
    riga2.clear();
    riga3.clear();

    const QString nomeOperatore = NomeOperatore(vociOperatori, r.OperatoreEvento);
    const int codice = r.TipoEvento;
    if (codice >= 1 && codice <= events::MaxCodEvento && codice < events::CodiciEvento.size()) {
        QString elemento;
        if (events::CodiciEvento[codice].EventodiCentrale) {
            QString settore;
            const QString periferica = events::GetDescrPer(r.ServId, r.CodPeriferica, r.NumSettore, codice,
                                                           r.NumZona, elemento, settore);
            events::AggiungiColonneCentrale(riga1, periferica, settore);
        } else if (codice >= 43 && codice <= 49) {
            AggiungiColonneNome(riga1, r.CodPeriferica != 0
                                           ? links::GetDescrTerminale(r.ServId, r.CodPeriferica)
                                           : links::GetDescrServer(r.ServId));
        } else {
            QString nome = nomeOperatore;
            if (ja != 0) nome = DueCifre(ja) + QLatin1Char('-') + DueCifre(jb) + QLatin1Char(' ') + nome;
            AggiungiColonneNome(riga1, nome);
        }
        if (ColonneStampa[4] == 1) {
            GetColonnaEvento(lead, riga2, riga3, r.Stato, codice, r.EvAck, elemento,
                             LarghezzaRigaArchivio - int(lead.size()));
        } else {
            QString seconda, terza;
            GetColonnaEvento(riga1, seconda, terza, r.Stato, codice, r.EvAck, elemento, PosColonneStampa[2]);
            if (!seconda.isEmpty()) riga1 = seconda;
        }
    }
    if (ColonneStampa[3] == 1) {
        StampaRiga(riga1);
        if (r.OperatoreEvento != QLatin1String("0000")) riga1 += QLatin1Char(' ') + r.OperatoreEvento;
        if (r.Stato == 2 || r.Stato == 3)
            riga1 += QLatin1Char(' ') + DueCifre(ja) + QLatin1Char('-') + DueCifre(jb);
        riga1 += QLatin1Char(' ') + nomeOperatore;
    }
    riga1 = FormattaColonna(riga1, LarghezzaRigaArchivio);
}

} // namespace archive
