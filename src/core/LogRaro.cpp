#include "core/LogRaro.h"

#include "platform/Clock.h"

#include <QHash>
#include <utility>

namespace core {

namespace {

struct Scarti {
    qint64 Ultimo = 0; // when its last line was written
    int Taciuti = 0;   // refused since, not logged
};
// By line and connection (-1 for a line of its own), and cause: a few entries per line.
using Chiave = std::pair<std::pair<int, int>, QString>;
QHash<Chiave, Scarti> scarti;

} // namespace

int DaRiportare(int nodo, QStringView causa) {
    return DaRiportare(nodo, -1, causa);
}

QString CausaRifiuto(QStringView motivo) {
    QString c;
    c.reserve(motivo.size());
    for (const QChar ch : motivo)
        if (!ch.isDigit())
            c += ch;
        else if (c.isEmpty() || c.back() != QLatin1Char('#'))
            c += QLatin1Char('#');
    return c;
}

int DaRiportare(int nodo, int foglia, QStringView causa) {
    const qint64 adesso = platform::Clock::Monotono();
    const Chiave chiave{{nodo, foglia}, causa.toString()};
    auto it = scarti.find(chiave);
    if (it != scarti.end() && adesso - it->Ultimo < PeriodoScarti) {
        ++it->Taciuti;
        return -1;
    }
    const int taciuti = it != scarti.end() ? it->Taciuti : 0;
    scarti.insert(chiave, Scarti{adesso, 0});
    return taciuti;
}

QString Taciuti(int n) {
    return n > 0 ? QStringLiteral(" (%1 more since the last line)").arg(n) : QString();
}

void ResetLogRari() {
    scarti.clear();
}

} // namespace core
