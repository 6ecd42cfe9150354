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
QHash<std::pair<int, QString>, Scarti> scarti; // by line and cause: a few entries per line

} // namespace

int DaRiportare(int nodo, QStringView causa) {
    const qint64 adesso = platform::Clock::Monotono();
    const std::pair<int, QString> chiave{nodo, causa.toString()};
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
