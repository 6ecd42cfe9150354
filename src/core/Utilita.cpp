/*
 * Gathers small helpers for logging, for dates and times typed by the operator, for printed titles
 * and for file names. TestoData and LeggiData both ask OrdineData for the day, month and year
 * order on each call, so a change of QLocale's default takes effect at once. The Is... checks wrap
 * the readers and beep through Rifiuta when they refuse. The file helpers build on PathDati, which
 * must be set first.
 */
#include "core/Utilita.h"

#include "core/GlobaliCore.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ErrorLog.h"
#include "platform/LanguageTexts.h"
#include "platform/Printing.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <array>
#include <optional>

namespace core {

void LogErrore(int flag, int codice, int numero, const QString& testo) noexcept {
    platform::ErrorLog::Write(flag, codice, numero, testo);
}

void LogInformazione(const QString& testo) noexcept {
    platform::ErrorLog::Write(platform::ErrorLog::Gravita::Informazione, 0, 0, 0, testo);
}

namespace {

// The order of day, month and year in the short date format of the locale.
std::array<char, 3> OrdineData() {
    const QString formato = QLocale().dateFormat(QLocale::ShortFormat);
    std::array<char, 3> ordine{};
    int n = 0;
    for (QChar c : formato) {
        const char k = c == QLatin1Char('d')   ? 'd'
                       : c == QLatin1Char('M') ? 'M'
                       : c == QLatin1Char('y') ? 'y'
                                               : 0;
        // A run of the same letter counts once, so dd/MM/yyyy gives d, M, y. A fourth run, or
        // fewer than three, falls back to day, month, year; testing n before the write also keeps
        // the index inside the array.
        if (k && (n == 0 || ordine[n - 1] != k)) {
            if (n == 3) return {'d', 'M', 'y'};
            ordine[n++] = k;
        }
    }
    if (n != 3) return {'d', 'M', 'y'};
    return ordine;
}

} // namespace

QString TestoData(const QDate& data) {
    const QString formato = QLocale().dateFormat(QLocale::ShortFormat);
    // Stays a slash when the format has none of the three separators. The year is written with
    // four digits even where the locale's short format has two.
    QChar separatore = QLatin1Char('/');
    for (QChar c : formato)
        if (c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-')) {
            separatore = c;
            break;
        }
    QStringList parti;
    for (char k : OrdineData())
        parti << (k == 'd'   ? data.toString(QStringLiteral("dd"))
                  : k == 'M' ? data.toString(QStringLiteral("MM"))
                             : data.toString(QStringLiteral("yyyy")));
    return parti.join(separatore);
}

std::optional<QDate> LeggiData(const QString& testo) {
    const QString t = testo.trimmed();
    QStringList parti;
    static const QRegularExpression soloCifre(QStringLiteral("^[0-9]{6}$"));
    static const QRegularExpression treNumeri(
        QStringLiteral("^([0-9]{1,4})[^0-9]([0-9]{1,4})[^0-9]([0-9]{1,4})$"));
    if (soloCifre.match(t).hasMatch()) {
        // Six bare digits are cut into pairs and read in the locale's order: 120324 is 12 March
        // 2024 where the day comes first.
        parti = {t.mid(0, 2), t.mid(2, 2), t.mid(4, 2)};
    } else {
        const auto m = treNumeri.match(t);
        if (!m.hasMatch()) return std::nullopt;
        parti = {m.captured(1), m.captured(2), m.captured(3)};
    }
    const auto ordine = OrdineData();
    int giorno = 0, mese = 0, anno = 0;
    for (int i = 0; i < 3; ++i) {
        const int v = parti[i].toInt();
        if (ordine[i] == 'y') {
            if (parti[i].size() == 3) return std::nullopt;
            // Years of one or two digits turn at 30: 29 becomes 2029 and 30 becomes 1930. Four
            // digits are taken as they are, three are refused.
            anno = parti[i].size() <= 2 ? (v < 30 ? 2000 + v : 1900 + v) : v;
        } else if (parti[i].size() > 2) {
            return std::nullopt;
        } else if (ordine[i] == 'd') {
            giorno = v;
        } else {
            mese = v;
        }
    }
    const QDate d(anno, mese, giorno);
    // Catches what the digit counts let through, such as 31 February or month 13.
    if (!d.isValid()) return std::nullopt;
    return d;
}

namespace {

bool Rifiuta() {
    platform::dialoghi().Beep();
    return false;
}

} // namespace

std::optional<QTime> LeggiOra(const QString& testo) {
    const QString t = testo.trimmed();
    static const QRegularExpression oraMinuti(QStringLiteral("^([0-9]{1,2}):([0-9]{1,2})$"));
    static const QRegularExpression cifre(QStringLiteral("^[0-9]{1,4}$"));
    int ore = -1, minuti = -1;
    if (const auto m = oraMinuti.match(t); m.hasMatch()) {
        ore = m.captured(1).toInt();
        minuti = m.captured(2).toInt();
    } else if (cifre.match(t).hasMatch()) {
        // Padding on the left makes the last two digits the minutes: 930 is 09:30, and 7 is 00:07.
        const QString quattro = t.rightJustified(4, QLatin1Char('0'));
        ore = quattro.left(2).toInt();
        minuti = quattro.right(2).toInt();
    }
    // Text matching neither pattern still has -1 in both values and is refused here too.
    if (ore < 0 || ore > 23 || minuti < 0 || minuti > 59) return std::nullopt;
    return QTime(ore, minuti);
}

bool IsOraValida(const QString& testo) {
    if (!LeggiOra(testo)) return Rifiuta();
    return true;
}

bool IsDataValida(const QString& testo) {
    if (!LeggiData(testo)) return Rifiuta();
    return true;
}

bool IsPeriodoValido(const QString& dal, const QString& al) {
    const auto da = LeggiData(dal);
    const auto a = LeggiData(al);
    // Reads with LeggiData rather than IsDataValida, so two bad dates cause one beep. Equal dates
    // are a valid period of one day.
    if (!da || !a || *da > *a) return Rifiuta();
    return true;
}

bool IsPeriodoValidoBreve(const QString& dal, const QString& al) {
    return IsPeriodoValido(dal, al);
}

QString GetMascheraData() {
    // Today's date serves as the sample, so where the format does not pad, the number of # signs
    // varies with the day.
    QString maschera = QLocale().toString(platform::Clock::Today(), QLocale::ShortFormat);
    for (QChar& c : maschera)
        if (c.isDigit()) c = QLatin1Char('#');
    return maschera;
}

QString GetPathImmagine(const QString& nome) {
    QString file = nome;
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only the last part of the name is kept, whichever slash it used: C:\img\door.ICO becomes
    // icons/door.ICO under PathDati.
    file = file.mid(file.lastIndexOf(QLatin1Char('/')) + 1);
    if (file.size() < 4 || file.contains(QChar(0))) return QString();
    const bool icona = file.right(3).compare(QLatin1String("ico"), Qt::CaseInsensitive) == 0;
    return core::PathDati + (icona ? QStringLiteral("icons/") : QStringLiteral("map/")) + file;
}

void StampaTitolo(int n) {
    auto& stampa = platform::Stampa::Istanza();
    const QString titolo = platform::TestiLingua::Istanza().Testo(n);
    stampa.StampaAColonna(3, 0, QString(), true);
    // Centred on 80 characters: a title of 20 starts at column 30, one longer than 80 at column 0.
    stampa.StampaAColonna(3, qMax(0, (80 - static_cast<int>(titolo.size())) / 2), titolo, true);
    stampa.StampaAColonna(3, 0, QString(), true);
}

QString GetNomeDbPeriferiche(int n) {
    // Numbers outside 1..98 share the database of number 1; 7 gives DBQarn07.mdb.
    if (n < 1 || n > 98) n = 1;
    const QString nome = core::PathDati + QStringLiteral("DBQarn%1.mdb").arg(n, 2, 10, QLatin1Char('0'));
    const QString esistente = platform::dao::ResolveFileName(nome);
    if (QFileInfo(esistente).isFile()) return esistente;
    // Open would fail on a missing file anyway; only the template may bring one into being.
    const QString modello = platform::dao::ResolveFileName(core::PathDati + QStringLiteral("Quorbel.mdb"));
    if (QFileInfo(modello).isFile()) platform::dao::CopyDatabase(modello, nome);
    // Returned even when no template was there or the copy failed, so the caller must be ready for
    // the open to fail.
    return nome;
}

} // namespace core
