#include "core/FormatoStampa.h"

#include "core/GlobaliCore.h"

#include <QLocale>

#include <algorithm>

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

QStringList DividiAParole(const QString& testo, int larghezza) {
    QStringList righe;
    if (larghezza < 1) return {testo};
    QString riga;
    for (QString parola : testo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // With width 5, "ab cd efghijk" gives "ab cd", "efghi" and "jk"; the remainder "jk" can
        // still take the next word.
        if (!riga.isEmpty() && riga.size() + 1 + parola.size() <= larghezza) {
            riga += QLatin1Char(' ') + parola;
            continue;
        }
        if (!riga.isEmpty()) righe << riga;
        while (parola.size() > larghezza) {
            righe << parola.left(larghezza);
            parola.remove(0, larghezza);
        }
        riga = parola;
    }
    righe << riga;
    return righe;
}

void RigaAColonne::Colonna(const QString& t, int larghezza) {
    if (larghezza < 1) return;
    QStringList righe = DividiAParole(t, larghezza);
    prima += righe.takeFirst().leftJustified(larghezza, QLatin1Char(' '));
    if (!righe.isEmpty()) seguiti.append({Posizione() - larghezza, righe});
}

void RigaAColonne::Bordo(const QString& t) {
    seguiti.append({Posizione(), {t}, true});
    prima += t;
}

QStringList RigaAColonne::Righe(int larghezzaRiga) const {
    QStringList righe{prima.leftJustified(larghezzaRiga, QLatin1Char(' '), true)};
    for (int n = 0;; ++n) {
        // Borders do not count here: they repeat for as long as some column has text left, and
        // would otherwise keep the loop going for ever.
        const bool seguito = std::any_of(seguiti.begin(), seguiti.end(),
                                         [n](const Seguito& s) { return !s.bordo && n < s.righe.size(); });
        if (!seguito) break;
        QString riga;
        for (const Seguito& s : seguiti) {
            if (!s.bordo && n >= s.righe.size()) continue;
            // leftJustified pads up to the recorded position but does not cut, so text already
            // placed is kept.
            riga = riga.leftJustified(s.posizione, QLatin1Char(' ')) + s.righe[s.bordo ? 0 : n];
        }
        riga.truncate(larghezzaRiga);
        while (riga.endsWith(QLatin1Char(' ')))
            riga.chop(1);
        if (!riga.isEmpty()) righe << riga;
    }
    return righe;
}

} // namespace core
