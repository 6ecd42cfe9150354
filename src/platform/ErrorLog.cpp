#include "platform/ErrorLog.h"

#include "platform/Clock.h"

#include <QFile>
#include <QtGlobal>

namespace platform::ErrorLog {
namespace {
QString g_file;
int g_value = 0;
int g_setting = 0; // the value handed over at start-up with both flags -1

QString Escape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            out += c;
        }
    }
    return out;
}
} // namespace

int Setting() {
    return g_setting;
}

void Init(int value) {
    g_value = value;
}

void SetFile(const QString& path) {
    g_file = path;
}

QString File() {
    return g_file;
}

void Reset() {
    g_file.clear();
    g_value = 0;
    g_setting = 0;
}

QString FormatLine(const QDateTime& when, int flag, int code, int number, const QString& text) {
    return when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QLatin1Char('\t') + QString::number(flag) +
           QLatin1Char('\t') + QString::number(code) + QLatin1Char('\t') + QString::number(number) +
           QLatin1Char('\t') + Escape(text);
}

void Write(int flag, int code, int number, const QString& text) noexcept {
    // The start-up hands a parameter to the writer with both flags -1 and no text:
    // that is a setting of the writer, not a report.
    if (flag == -1 && code == -1 && text.isEmpty()) {
        g_setting = number;
        return;
    }
    try {
        const QString line = FormatLine(Clock::Now(), flag, code, number, text);
        qWarning().noquote() << "corvel error:" << line;
        if (g_file.isEmpty()) return;
        // Open and close per report: nothing stays buffered when the program dies.
        QFile f(g_file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return;
        f.write((line + QLatin1Char('\n')).toUtf8());
        f.flush();
        f.close();
    } catch (...) {
        // The log is the last resort for errors; it has nowhere to report its own.
    }
}

} // namespace platform::ErrorLog
