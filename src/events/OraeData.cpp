#include "events/OraeData.h"

#include "core/Utilita.h"
#include "platform/Clock.h"

namespace events {

namespace {

bool SoloCifre(QStringView t) {
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return !t.isEmpty();
}

// The 16-character form of the three accepted lengths; empty for any other.
QString Normalizza(const QString& t) {
    switch (t.size()) {
    case 16:
        return t;
    case 13:
        return t.left(5) + QStringLiteral(":00") + t.right(8);
    case 12:
        return t.left(2) + QLatin1Char(':') + t.mid(2, 2) + QStringLiteral(":00") + t.right(8);
    default:
        return QString();
    }
}

} // namespace

void GetOraeData(const QString& testo, QTime& ora, QDate& data) {
    const QDateTime adesso = platform::Clock::Now();
    ora = adesso.time();
    data = adesso.date();
    if (testo.isEmpty()) return;
    const QString t = Normalizza(testo);
    if (t.isEmpty()) {
        core::LogErrore(0, QStringLiteral("GetOraeData: \"%1\"").arg(testo));
        return;
    }
    bool buono = true;
    const QStringView v(t);
    const QTime o = QTime::fromString(t.left(8), QStringLiteral("hh:mm:ss"));
    if (o.isValid() && SoloCifre(v.mid(0, 2)) && SoloCifre(v.mid(3, 2)) && SoloCifre(v.mid(6, 2)))
        ora = o;
    else
        buono = false;
    if (SoloCifre(v.mid(8, 8))) {
        const int giorno = v.mid(8, 2).toInt();
        const int mese = v.mid(10, 2).toInt();
        const int anno = v.mid(12, 4).toInt();
        if (const QDate d(anno, mese, giorno); d.isValid())
            data = d;
        else if (const QDate s(anno, giorno, mese); s.isValid())
            data = s; // a stamp written in month-day order
        else
            buono = false;
    } else {
        buono = false;
    }
    if (!buono) core::LogErrore(0, QStringLiteral("GetOraeData: \"%1\"").arg(testo));
}

QDateTime GetOraeData(const QString& testo) {
    QTime ora;
    QDate data;
    GetOraeData(testo, ora, data);
    return QDateTime(data, ora);
}

QString TestoOraeData(const QDateTime& quando) {
    return quando.time().toString(QStringLiteral("hh:mm:ss")) +
           quando.date().toString(QStringLiteral("ddMMyyyy"));
}

QString GetDataOraCorrente() {
    return TestoOraeData(platform::Clock::Now());
}

} // namespace events
