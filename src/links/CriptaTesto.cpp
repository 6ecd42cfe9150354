#include "links/CriptaTesto.h"

namespace links {

namespace {

QChar Trasforma(QChar c) {
    const unsigned v = c.unicode() > 0xFF ? unsigned('?') : c.unicode();
    return QChar(char16_t(((~v << 4) & 0xF0u) | ((v >> 4) ^ 15u)));
}

// Blanks only: a scrambled character may well be a tab or a line end, which must stay.
QString TogliSpazi(const QString& t) {
    qsizetype inizio = 0, fine = t.size();
    while (inizio < fine && t[inizio] == QLatin1Char(' '))
        ++inizio;
    while (fine > inizio && t[fine - 1] == QLatin1Char(' '))
        --fine;
    return t.mid(inizio, fine - inizio);
}

} // namespace

QString CriptaTesto(const QString& testo) {
    const QString t = TogliSpazi(testo);
    QString r;
    r.reserve(t.size() + 1);
    for (QChar c : t)
        r += Trasforma(c);
    r += QChar(u'\0');
    return r;
}

QString DecriptaTesto(const QString& testo) {
    const QString t = TogliSpazi(testo);
    QString r;
    for (qsizetype i = 0; i + 1 < t.size(); ++i)
        r += Trasforma(t[i]);
    return r;
}

} // namespace links
