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

namespace {

// What a row says of its origin and its operator, before any column is laid out.
struct OrigineRiga {
    bool Evento = false;   // the code is in the table: the row has origin and event columns
    bool Centrale = false; // a panel's event: panel and sector; else a name in their columns
    QString Periferica, Settore, Nome, Elemento;
    QString TestoEvento; // the event column's text
    QString Operatore;   // the operator column's text (code, the acknowledgement's halves, name)
};

OrigineRiga LeggiOrigine(const RigaArchivio& r, const QStringList& vociOperatori) {
    int ja = 0, jb = 0;
    if (r.Jolly.isValid() && !r.Jolly.isNull()) {
        const QString j = QString::number(r.Jolly.toInt()).rightJustified(4, QLatin1Char('0'));
        ja = j.left(2).toInt();
        jb = j.right(2).toInt();
    }
    OrigineRiga o;
    const QString nomeOperatore = NomeOperatore(vociOperatori, r.OperatoreEvento);
    const int codice = r.TipoEvento;
    if (codice >= 1 && codice <= events::MaxCodEvento && codice < events::CodiciEvento.size()) {
        o.Evento = true;
        if (events::CodiciEvento[codice].EventodiCentrale) {
            o.Centrale = true;
            o.Periferica = events::GetDescrPer(r.ServId, r.CodPeriferica, r.NumSettore, codice, r.NumZona,
                                               o.Elemento, o.Settore);
        } else if (codice >= 43 && codice <= 49) {
            o.Nome = r.CodPeriferica != 0 ? links::GetDescrTerminale(r.ServId, r.CodPeriferica)
                                          : links::GetDescrServer(r.ServId);
        } else {
            o.Nome = nomeOperatore;
            if (ja != 0) o.Nome = DueCifre(ja) + QLatin1Char('-') + DueCifre(jb) + QLatin1Char(' ') + o.Nome;
        }
        o.TestoEvento = events::GetColonnaEvento(r.Stato, codice, r.EvAck, o.Elemento);
    }
    if (ColonneStampa[3] == 1) {
        QString op;
        if (r.OperatoreEvento != QLatin1String("0000")) op = r.OperatoreEvento;
        if (r.Stato == 2 || r.Stato == 3)
            op += QLatin1Char(' ') + DueCifre(ja) + QLatin1Char('-') + DueCifre(jb);
        o.Operatore = (op + QLatin1Char(' ') + nomeOperatore).trimmed();
    }
    return o;
}

} // namespace

QStringList FormattaRigheArchivio(const RigaArchivio& r, const QStringList& vociOperatori) {
    const QString sep = Separatore();
    core::RigaAColonne riga;
    riga.Testo(core::TestoOraStampa(OraDaTesto(r.OraEvento)) + sep + core::TestoDataStampa(r.DataEvento) +
               sep);
    const int inizio = riga.Posizione();

    QStringList righeEvento;
    const OrigineRiga o = LeggiOrigine(r, vociOperatori);
    if (o.Evento) {
        if (o.Centrale)
            events::AggiungiColonneCentrale(riga, o.Periferica, o.Settore);
        else
            AggiungiColonneNome(riga, o.Nome);
        events::AggiungiColonnaEvento(riga, righeEvento, o.TestoEvento, inizio);
    }
    if (ColonneStampa[3] == 1) {
        // The code, the acknowledgement's halves and the name in what is left of the line.
        riga.Testo(sep);
        if (!o.Operatore.isEmpty()) {
            riga.Testo(QStringLiteral(" "));
            riga.Colonna(o.Operatore,
                         qMax(LarghezzaRigaArchivio - riga.Posizione(), LarghezzaMinimaOperatore));
        }
    }
    return riga.Righe(LarghezzaRigaArchivio) + righeEvento;
}

QVector<ColonnaArchivio> ColonneElencoArchivio() {
    QVector<ColonnaArchivio> c = {ColonnaArchivio::Ora, ColonnaArchivio::Data};
    if (ColonneStampa[0] == 1) c << ColonnaArchivio::Periferica;
    if (ColonneStampa[1] == 1) c << ColonnaArchivio::Settore;
    if (ColonneStampa[2] == 1) c << ColonnaArchivio::Evento;
    if (ColonneStampa[3] == 1) c << ColonnaArchivio::Operatore;
    return c;
}

QStringList CelleRigaArchivio(const RigaArchivio& r, const QStringList& vociOperatori) {
    const OrigineRiga o = LeggiOrigine(r, vociOperatori);
    QString periferica = o.Periferica, settore = o.Settore;
    if (o.Evento && !o.Centrale) {
        // A name takes the panel's column, or the sector's when only that one is listed.
        if (ColonneStampa[0] == 1)
            periferica = o.Nome;
        else
            settore = o.Nome;
    }
    QStringList celle;
    for (const ColonnaArchivio c : ColonneElencoArchivio()) {
        switch (c) {
        case ColonnaArchivio::Ora:
            celle << core::TestoOraStampa(OraDaTesto(r.OraEvento));
            break;
        case ColonnaArchivio::Data:
            celle << core::TestoDataStampa(r.DataEvento);
            break;
        case ColonnaArchivio::Periferica:
            celle << periferica;
            break;
        case ColonnaArchivio::Settore:
            celle << settore;
            break;
        case ColonnaArchivio::Evento:
            celle << o.TestoEvento.trimmed();
            break;
        case ColonnaArchivio::Operatore:
            celle << o.Operatore;
            break;
        }
    }
    return celle;
}

QVector<int> LarghezzeColonne(const QVector<int>& minime, const QVector<int>& intere, int disponibile,
                              int elastica) {
    const int n = int(minime.size());
    QVector<int> w(n);
    int sommaMinime = 0, sommaIntere = 0;
    for (int i = 0; i < n; ++i) {
        w[i] = qMax(minime[i], intere[i]);
        sommaMinime += minime[i];
        sommaIntere += w[i];
    }
    if (n == 0) return w;
    if (sommaIntere <= disponibile) {
        // Every text on one line: what is left goes to the stretching column.
        const int k = elastica >= 0 && elastica < n ? elastica : n - 1;
        w[k] += disponibile - sommaIntere;
        return w;
    }
    if (sommaMinime >= disponibile) return QVector<int>(minime); // no word broken: the list scrolls
    // The widest columns give first: every column is held to one cap, never below its longest
    // word, the highest cap that fits; short texts stay on one line.
    const QVector<int> intereOra = w;
    auto somma = [&](int cap) {
        int t = 0;
        for (int i = 0; i < n; ++i)
            t += qMax(minime[i], qMin(intereOra[i], cap));
        return t;
    };
    int basso = 0, alto = disponibile;
    while (basso < alto) {
        const int cap = (basso + alto + 1) / 2;
        if (somma(cap) <= disponibile)
            basso = cap;
        else
            alto = cap - 1;
    }
    for (int i = 0; i < n; ++i)
        w[i] = qMax(minime[i], qMin(intereOra[i], basso));
    // What the cap leaves over goes to the columns still cut, one pixel each in turn.
    int resto = disponibile - somma(basso);
    for (int i = 0; resto > 0; i = (i + 1) % n) {
        bool taglia = false;
        for (int k = 0; k < n; ++k)
            taglia = taglia || w[k] < intereOra[k];
        if (!taglia) break;
        if (w[i] < intereOra[i]) {
            ++w[i];
            --resto;
        }
    }
    return w;
}

} // namespace archive
