#include "events/OraeData.h"

#include "core/Utilita.h"
#include "platform/CampiFissi.h"
#include "platform/Clock.h"

namespace events {

namespace {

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
    const auto hh = platform::LeggiCampo(t, 0, 2), mm = platform::LeggiCampo(t, 3, 2),
               ss = platform::LeggiCampo(t, 6, 2);
    const bool separata = t.at(2) == QLatin1Char(':') && t.at(5) == QLatin1Char(':');
    if (const QTime o(hh.value_or(-1), mm.value_or(-1), ss.value_or(-1)); separata && o.isValid())
        ora = o;
    else
        buono = false;
    const auto giorno = platform::LeggiCampo(t, 8, 2), mese = platform::LeggiCampo(t, 10, 2),
               anno = platform::LeggiCampo(t, 12, 4);
    if (giorno && mese && anno) {
        if (const QDate d(*anno, *mese, *giorno); d.isValid())
            data = d;
        else if (const QDate s(*anno, *giorno, *mese); s.isValid())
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
