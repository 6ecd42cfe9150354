#include "core/FormatoStampa.h"

#include "core/GlobaliCore.h"

#include <QLocale>

namespace core {

QString TestoOraStampa(const QTime& ora) {
    switch (OpzioneStampa1) {
    case 0:
        return ora.toString(QStringLiteral("hh:mm:ss"));
    case 1:
        return ora.toString(QStringLiteral("hh:mm"));
    case 2:
        return QLocale::c().toString(ora, QStringLiteral("hh:mm AP"));
    case 3:
        return QLocale().toString(ora, QLocale::ShortFormat);
    default:
        return {};
    }
}

QString TestoDataStampa(const QDate& data) {
    switch (OpzioneStampa2) {
    case 0:
        return data.toString(QStringLiteral("dd/MM/yy"));
    case 1:
        return data.toString(QStringLiteral("dd/MM/yyyy"));
    case 2:
        return data.toString(QStringLiteral("MM/dd/yy"));
    case 3:
        return data.toString(QStringLiteral("MM/dd/yyyy"));
    case 4:
        return QLocale().toString(data, QLocale::ShortFormat);
    default:
        return {};
    }
}

} // namespace core
