#include "events/OraeData.h"

#include "core/Utilita.h"
#include "platform/CampiFissi.h"
#include "platform/Clock.h"

namespace events {

namespace {

int Numero(QStringView t, qsizetype da, int cifre) {
    return platform::LeggiCampo(t, da, cifre).value_or(-1);
}

void DueCifre(QChar* p, int v) {
    p[0] = QLatin1Char(char('0' + v / 10));
    p[1] = QLatin1Char(char('0' + v % 10));
}

// "hh:mm:ss" into the 8 characters at p.
void ScriviOra(QChar* p, const QTime& ora) {
    DueCifre(p, ora.hour());
    p[2] = QLatin1Char(':');
    DueCifre(p + 3, ora.minute());
    p[5] = QLatin1Char(':');
    DueCifre(p + 6, ora.second());
}

void Riporta(const QString& testo) {
    core::LogErrore(0, QStringLiteral("GetOraeData: \"%1\"").arg(testo));
}

} // namespace

// Read in place by length, without building the 16-character form; the clock is asked only for
// a part the text does not give.
void GetOraeData(const QString& testo, QTime& ora, QDate& data) {
    // The last text read whole: one event's stamp is read by each step that handles it.
    static QString ultimoTesto;
    static QTime ultimaOra;
    static QDate ultimaData;
    if (!testo.isEmpty() && testo.size() == ultimoTesto.size() && testo == ultimoTesto) {
        ora = ultimaOra;
        data = ultimaData;
        return;
    }
    int minuti = 0, secondi = -1, giorno = 0; // positions; no seconds: 0
    bool separata = true;
    switch (testo.size()) {
    case 16:
        minuti = 3, secondi = 6, giorno = 8;
        separata = testo.at(2) == QLatin1Char(':') && testo.at(5) == QLatin1Char(':');
        break;
    case 13:
        minuti = 3, giorno = 5;
        separata = testo.at(2) == QLatin1Char(':');
        break;
    case 12:
        minuti = 2, giorno = 4;
        break;
    default:
        platform::Clock::Adesso(data, ora);
        if (!testo.isEmpty()) Riporta(testo);
        return;
    }
    const QTime o(Numero(testo, 0, 2), Numero(testo, minuti, 2), secondi < 0 ? 0 : Numero(testo, secondi, 2));
    const bool oraBuona = separata && o.isValid();
    const int gg = Numero(testo, giorno, 2), mm = Numero(testo, giorno + 2, 2),
              aaaa = Numero(testo, giorno + 4, 4);
    QDate d;
    if (gg >= 0 && mm >= 0 && aaaa >= 0) {
        d = QDate(aaaa, mm, gg);
        if (!d.isValid()) d = QDate(aaaa, gg, mm); // a stamp written in month-day order
    }
    const bool dataBuona = d.isValid();
    if (!oraBuona || !dataBuona) {
        platform::Clock::Adesso(data, ora);
        Riporta(testo);
    }
    if (oraBuona) ora = o;
    if (dataBuona) data = d;
    if (oraBuona && dataBuona) ultimoTesto = testo, ultimaOra = o, ultimaData = d;
}

QDateTime GetOraeData(const QString& testo) {
    QTime ora;
    QDate data;
    GetOraeData(testo, ora, data);
    return QDateTime(data, ora);
}

QString TestoOraeData(const QDate& data, const QTime& ora) {
    int anno = 0, mese = 0, giorno = 0;
    data.getDate(&anno, &mese, &giorno); // once: each of year(), month(), day() works the calendar out
    if (!data.isValid() || !ora.isValid() || anno < 0 || anno > 9999)
        return ora.toString(QStringLiteral("hh:mm:ss")) + data.toString(QStringLiteral("ddMMyyyy"));
    // The last one made: the records of one event, and of one second, share it.
    static QDate ultimaData;
    static int ultimoSecondo = -1;
    static QString ultimo;
    const int secondo = ora.msecsSinceStartOfDay() / 1000;
    if (secondo == ultimoSecondo && data == ultimaData) return ultimo;
    QString t(LunghezzaOraeData, Qt::Uninitialized);
    QChar* p = t.data();
    ScriviOra(p, ora);
    DueCifre(p + 8, giorno);
    DueCifre(p + 10, mese);
    DueCifre(p + 12, anno / 100);
    DueCifre(p + 14, anno % 100);
    ultimaData = data, ultimoSecondo = secondo, ultimo = t;
    return t;
}

QString TestoOraeData(const QDateTime& quando) {
    return TestoOraeData(quando.date(), quando.time());
}

QString TestoOra(const QTime& ora) {
    if (!ora.isValid()) return QString();
    // The last one made: one event's time is written by each step that shows or stores it.
    static int ultimoSecondo = -1;
    static QString ultimo;
    const int secondo = ora.msecsSinceStartOfDay() / 1000;
    if (secondo == ultimoSecondo) return ultimo;
    QString t(8, Qt::Uninitialized);
    QChar* p = t.data();
    ScriviOra(p, ora);
    ultimoSecondo = secondo, ultimo = t;
    return t;
}

QString GetDataOraCorrente() {
    QDate data;
    QTime ora;
    platform::Clock::Adesso(data, ora);
    return TestoOraeData(data, ora);
}

} // namespace events
