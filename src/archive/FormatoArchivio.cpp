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

QString Separatore() {
    QString s;
    StampaRiga(s);
    return s;
}

// The name in the panel and sector columns, joined when both are printed.
void AggiungiColonneNome(core::RigaAColonne& riga, const QString& nome) {
    const bool p = ColonneStampa[0] == 1, s = ColonneStampa[1] == 1;
    if (!p && !s) return;
    const int w = p && s ? PosColonneStampa[0] + PosColonneStampa[1] + 1
                  : p    ? PosColonneStampa[0]
                         : PosColonneStampa[1];
    riga.Colonna(nome, w);
    riga.Testo(Separatore());
}

} // namespace

QStringList FormattaRigheArchivio(const RigaArchivio& r, const QStringList& vociOperatori) {
    int ja = 0, jb = 0;
    if (r.Jolly.isValid() && !r.Jolly.isNull()) {
        const QString j = QString::number(r.Jolly.toInt()).rightJustified(4, QLatin1Char('0'));
        ja = j.left(2).toInt();
        jb = j.right(2).toInt();
    }
    const QString sep = Separatore();
    core::RigaAColonne riga;
    riga.Testo(core::TestoOraStampa(OraDaTesto(r.OraEvento)) + sep + core::TestoDataStampa(r.DataEvento) +
               sep);
    const int inizio = riga.Posizione();

    QStringList righeEvento;
    const QString nomeOperatore = NomeOperatore(vociOperatori, r.OperatoreEvento);
    const int codice = r.TipoEvento;
    if (codice >= 1 && codice <= events::MaxCodEvento && codice < events::CodiciEvento.size()) {
        QString elemento;
        if (events::CodiciEvento[codice].EventodiCentrale) {
            QString settore;
            const QString periferica = events::GetDescrPer(r.ServId, r.CodPeriferica, r.NumSettore, codice,
                                                           r.NumZona, elemento, settore);
            events::AggiungiColonneCentrale(riga, periferica, settore);
        } else if (codice >= 43 && codice <= 49) {
            AggiungiColonneNome(riga, r.CodPeriferica != 0
                                          ? links::GetDescrTerminale(r.ServId, r.CodPeriferica)
                                          : links::GetDescrServer(r.ServId));
        } else {
            QString nome = nomeOperatore;
            if (ja != 0) nome = DueCifre(ja) + QLatin1Char('-') + DueCifre(jb) + QLatin1Char(' ') + nome;
            AggiungiColonneNome(riga, nome);
        }
        events::AggiungiColonnaEvento(riga, righeEvento,
                                      events::GetColonnaEvento(r.Stato, codice, r.EvAck, elemento), inizio);
    }
    if (ColonneStampa[3] == 1) {
        // The code, the acknowledgement's halves and the name in what is left of the line.
        riga.Testo(sep);
        QString op;
        if (r.OperatoreEvento != QLatin1String("0000")) op = r.OperatoreEvento;
        if (r.Stato == 2 || r.Stato == 3)
            op += QLatin1Char(' ') + DueCifre(ja) + QLatin1Char('-') + DueCifre(jb);
        op = (op + QLatin1Char(' ') + nomeOperatore).trimmed();
        if (!op.isEmpty()) {
            riga.Testo(QStringLiteral(" "));
            riga.Colonna(op, qMax(LarghezzaRigaArchivio - riga.Posizione(), LarghezzaMinimaOperatore));
        }
    }
    return riga.Righe(LarghezzaRigaArchivio) + righeEvento;
}

} // namespace archive
