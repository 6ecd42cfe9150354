/*
 * Fetches numbered language texts and zero-pads numbers: 7 in three digits gives "007".
 */
#include "panels/TestiPeriferica.h"

#include "platform/LanguageTexts.h"

namespace panels {

QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

QString Cifre(int n, int cifre) {
    return QStringLiteral("%1").arg(n, cifre, 10, QLatin1Char('0'));
}

} // namespace panels
