#include "platform/ErrorLog.h"

#include "platform/Clock.h"

#include <QFile>
#include <QStringList>
#include <QtGlobal>

#include <utility>

namespace platform::ErrorLog {
namespace {
QString g_file;
int g_value = 0;
int g_setting = 0; // the value handed over at start-up with both flags -1
bool g_disponibile = true;
std::function<void(bool)> g_avviso;
// Reports made before the file is known (the start-up reads the data folder from the links
// database): written to it first when it is set. Bounded, so a program that never sets one
// keeps only the first ones.
constexpr int kMaxInAttesa = 1000;
QStringList g_inAttesa;
qint64 g_limite = LimiteFilePredefinito;

bool Apri(QFile& f) {
    return f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

bool Appendi(const QString& line) {
    QFile f(g_file);
    if (!Apri(f)) return false;
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    if (f.size() > 0 && f.size() + bytes.size() > g_limite) {
        // The newest reports are kept: the full file becomes the one before, replacing the older.
        f.close();
        const QString prima = g_file + QStringLiteral(".1");
        QFile::remove(prima);
        QFile::rename(g_file, prima); // when it cannot be moved, the report is appended all the same
        if (!Apri(f)) return false;
    }
    const bool scritto = f.write(bytes) == bytes.size() && f.flush();
    f.close();
    return scritto && f.error() == QFileDevice::NoError;
}

void Disponibilita(bool disponibile) {
    if (disponibile == g_disponibile) return;
    g_disponibile = disponibile;
    if (!disponibile)
        qWarning().noquote() << Etichetta(Gravita::Avviso) << "the error log" << g_file
                             << "cannot be written: reports go to standard error only";
    if (g_avviso) g_avviso(disponibile);
}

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
    Disponibilita(true); // a new file: the next report tells
    if (g_file.isEmpty() || g_inAttesa.isEmpty()) return;
    const QStringList righe = std::exchange(g_inAttesa, {});
    Disponibilita(Appendi(righe.join(QLatin1Char('\n'))));
}

QString File() {
    return g_file;
}

void ImpostaLimiteFile(qint64 byte) {
    g_limite = byte > 0 ? byte : LimiteFilePredefinito;
}

void Reset() {
    g_file.clear();
    g_limite = LimiteFilePredefinito;
    g_inAttesa.clear();
    g_value = 0;
    g_setting = 0;
    g_disponibile = true;
}

bool Disponibile() {
    return g_disponibile;
}

void ImpostaAvvisoDisponibilita(std::function<void(bool)> avviso) {
    g_avviso = std::move(avviso);
}

QString FormatLine(const QDateTime& when, int flag, int code, int number, const QString& text) {
    return when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QLatin1Char('\t') + QString::number(flag) +
           QLatin1Char('\t') + QString::number(code) + QLatin1Char('\t') + QString::number(number) +
           QLatin1Char('\t') + Escape(text);
}

const char* Etichetta(Gravita gravita) {
    switch (gravita) {
    case Gravita::Avviso:
        return "corvel warning:";
    case Gravita::Informazione:
        return "corvel info:";
    case Gravita::Errore:
        break;
    }
    return "corvel error:";
}

void Write(int flag, int code, int number, const QString& text) noexcept {
    Write(Gravita::Errore, flag, code, number, text);
}

void Write(Gravita gravita, int flag, int code, int number, const QString& text) noexcept {
    // The start-up hands a parameter to the writer with both flags -1 and no text:
    // that is a setting of the writer, not a report.
    if (flag == -1 && code == -1 && text.isEmpty()) {
        g_setting = number;
        return;
    }
    try {
        const QString line = FormatLine(Clock::Now(), flag, code, number, text);
        qWarning().noquote() << Etichetta(gravita) << line;
        if (g_file.isEmpty()) {
            if (g_inAttesa.size() < kMaxInAttesa) g_inAttesa << line;
            return;
        }
        // Open and close per report: nothing stays buffered when the program dies.
        Disponibilita(Appendi(line));
    } catch (...) {
        // The log is the last resort for errors; it has nowhere to report its own.
    }
}

} // namespace platform::ErrorLog
