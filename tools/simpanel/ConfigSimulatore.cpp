/*
 * Reads the simulator's settings from the command line and from panel files. LeggiOpzioni walks
 * the arguments and has each panel text parsed by LeggiPannello, directly or line by line through
 * LeggiFileConfig; checks that span several options or panels come after the walk. These three
 * stop at the first fault and return false with one message in errore. LeggiPannello and
 * LeggiOpzioni work on local objects and write to out only when they succeed.
 */
#include "ConfigSimulatore.h"

#include "Simulatore.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace simpanel {
namespace {
// Blank lines and comment lines count towards this limit too.
constexpr int kMaxRigheConfig = 1000;

// "1-3,5" -> 1, 2, 3, 5 within lo..hi.
bool LeggiElenco(const QString& s, int lo, int hi, QList<int>* out) {
    QList<int> v;
    for (const QString& parte : s.split(QLatin1Char(','))) {
        const QStringList estremi = parte.split(QLatin1Char('-'));
        // A minus sign always splits, so "-3" and "3-" leave an empty part that toInt refuses.
        if (estremi.size() > 2) return false;
        bool ok1 = false, ok2 = false;
        const int a = estremi[0].toInt(&ok1);
        const int b = estremi.size() == 2 ? estremi[1].toInt(&ok2) : a;
        // Both ends are checked before the range is expanded, so a huge range is refused without
        // running the loop.
        if (!ok1 || (estremi.size() == 2 && !ok2) || a > b || a < lo || b > hi) return false;
        for (int x = a; x <= b; ++x)
            if (!v.contains(x)) v.append(x);
    }
    // Items may come in any order and overlap: "5,1-3,2" gives 1, 2, 3, 5.
    std::sort(v.begin(), v.end());
    *out = v;
    return !v.isEmpty();
}

// On failure out is left as it was, so a default in it survives.
bool Intero(const QString& s, int lo, int hi, int* out) {
    bool ok = false;
    const int v = s.toInt(&ok);
    if (!ok || v < lo || v > hi) return false;
    *out = v;
    return true;
}
} // namespace

// Keys may come in any order, so the loop checks only single values and whatever depends on two
// keys waits until its end. When a key is repeated the last value counts, except for the area
// lists, which add up.
bool LeggiPannello(const QString& spec, ConfigPannello* out, QString* errore) {
    static const QRegularExpression separatori(QStringLiteral("[\\s;]+"));
    ConfigPannello c;
    bool haSlot = false, haCodice = false;
    QMap<int, QList<int>> zonePerArea;
    for (const QString& voce : spec.split(separatori, Qt::SkipEmptyParts)) {
        const qsizetype uguale = voce.indexOf(QLatin1Char('='));
        // Covers both a missing "=" (-1) and an empty key (0).
        if (uguale <= 0) {
            *errore = QStringLiteral("\"%1\" is not key=value").arg(voce);
            return false;
        }
        const QString chiave = voce.left(uguale).toLower();
        const QString valore = voce.mid(uguale + 1);
        if (chiave == QLatin1String("slot")) {
            if (!Intero(valore, 1, MaxSlot, &c.Slot)) {
                *errore = QStringLiteral("slot takes 1..%1").arg(MaxSlot);
                return false;
            }
            haSlot = true;
        } else if (chiave == QLatin1String("areas")) {
            if (!LeggiElenco(valore, 1, MaxAree, &c.Aree)) {
                *errore = QStringLiteral("areas takes a list of 1..%1 such as 1-3,5").arg(MaxAree);
                return false;
            }
        } else if (chiave == QLatin1String("zones")) {
            if (!Intero(valore, 1, 999, &c.Zone)) {
                *errore = QStringLiteral("zones takes 1..999");
                return false;
            }
        } else if (chiave == QLatin1String("digits")) {
            if (!Intero(valore, 2, 3, &c.Cifre)) {
                *errore = QStringLiteral("digits takes 2 or 3");
                return false;
            }
        } else if (chiave == QLatin1String("code")) {
            static const QRegularExpression cifre(QStringLiteral("^[0-9]{1,4}$"));
            if (!cifre.match(valore).hasMatch()) {
                *errore = QStringLiteral("code takes 1 to 4 digits");
                return false;
            }
            // Short codes are filled with zeros on the left: "12" is stored as 0, 0, 1, 2. The
            // bytes are the digit values 0..9, not characters, as in the frames LeggiTrama reads.
            const QString quattro = valore.rightJustified(4, QLatin1Char('0'));
            for (int i = 0; i < 4; ++i)
                c.Codice[static_cast<size_t>(i)] = static_cast<quint8>(quattro[i].digitValue());
            haCodice = true;
        } else if (chiave.startsWith(QLatin1String("area")) && chiave.size() == 5 && chiave[4].isDigit()) {
            // A single digit is enough, since areas end at MaxAree; area0 and area9 are refused by
            // the range test below.
            const int area = chiave[4].digitValue();
            QList<int> zone;
            if (area < 1 || area > MaxAree || !LeggiElenco(valore, 1, 999, &zone)) {
                *errore = QStringLiteral("%1 takes a list of zones such as 9-16").arg(chiave);
                return false;
            }
            zonePerArea[area].append(zone);
        } else {
            *errore = QStringLiteral("unknown key \"%1\"").arg(chiave);
            return false;
        }
    }
    if (!haSlot || !haCodice) {
        *errore = QStringLiteral("a panel needs slot= and code=");
        return false;
    }
    // This waits for the end of the loop because digits= may come after zones=. With two digits
    // the highest zone is 99.
    const int massimo = c.Cifre == 2 ? 99 : 999;
    if (c.Zone > massimo) {
        *errore = QStringLiteral("zones above %1 need digits=3").arg(massimo);
        return false;
    }
    // Only here are areas= and zones= final, so the area lists can be checked against them. With
    // "areas=1-2 zones=16 area2=9-16" zones 9..16 are mapped to area 2, while 1..8 get no entry in
    // AreaDiZona; zones without an entry are those the help text gives to the first area.
    for (auto it = zonePerArea.cbegin(); it != zonePerArea.cend(); ++it) {
        if (!c.Aree.contains(it.key())) {
            *errore = QStringLiteral("area%1: area %1 is not in use").arg(it.key());
            return false;
        }
        for (int z : it.value()) {
            if (z > c.Zone) {
                *errore = QStringLiteral("area%1: zone %2 outside 1..%3").arg(it.key()).arg(z).arg(c.Zone);
                return false;
            }
            if (c.AreaDiZona.contains(z)) {
                *errore = QStringLiteral("zone %1 given to two areas").arg(z);
                return false;
            }
            c.AreaDiZona.insert(z, it.key());
        }
    }
    *out = c;
    return true;
}

// Appends to out, so several files and single panels add up in the order given. After an error out
// may already hold the panels of the earlier lines; LeggiOpzioni passes its local list, so they go
// no further.
bool LeggiFileConfig(const QString& path, QList<ConfigPannello>* out, QString* errore) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *errore = QStringLiteral("%1: %2").arg(path, f.errorString());
        return false;
    }
    int numero = 0;
    while (!f.atEnd()) {
        // The counter includes skipped lines, so the number in an error message is the line's real
        // place in the file.
        if (++numero > kMaxRigheConfig) {
            *errore = QStringLiteral("%1: more than %2 lines").arg(path).arg(kMaxRigheConfig);
            return false;
        }
        const QString riga = QString::fromUtf8(f.readLine()).trimmed();
        // "#" marks a comment only at the start of a line; further on it is read as part of the
        // panel text.
        if (riga.isEmpty() || riga.startsWith(QLatin1Char('#'))) continue;
        ConfigPannello c;
        QString perche;
        if (!LeggiPannello(riga, &c, &perche)) {
            *errore = QStringLiteral("%1:%2: %3").arg(path).arg(numero).arg(perche);
            return false;
        }
        out->append(c);
    }
    return true;
}

// Repeated options are accepted: panels are collected, and for the others the last value counts.
bool LeggiOpzioni(const QStringList& a, OpzioniSimulatore* out, QString* errore) {
    OpzioniSimulatore o;
    for (int i = 0; i < a.size(); ++i) {
        const QString& opz = a[i];
        // Moves i onto the value, so the loop's own step then goes past it. Whatever follows the
        // option is taken as its value, even a text that starts with "--".
        const auto valore = [&](QString* v) {
            if (i + 1 >= a.size()) {
                *errore = QStringLiteral("%1 needs a value").arg(opz);
                return false;
            }
            *v = a[++i];
            return true;
        };
        QString v;
        if (opz == QLatin1String("--help") || opz == QLatin1String("-h")) {
            o.Aiuto = true;
        } else if (opz == QLatin1String("--verbose")) {
            o.Verbose = true;
        } else if (opz == QLatin1String("--hex")) {
            o.ModoFraming = Framing::Esadecimale;
        } else if (opz == QLatin1String("--device")) {
            if (!valore(&o.Dispositivo)) return false;
        } else if (opz == QLatin1String("--pty-link")) {
            if (!valore(&o.PtyLink)) return false;
        } else if (opz == QLatin1String("--settings")) {
            if (!valore(&o.Impostazioni)) return false;
        } else if (opz == QLatin1String("--control-port")) {
            if (!valore(&v)) return false;
            if (!Intero(v, 0, 65535, &o.PortaControllo)) {
                *errore = QStringLiteral("--control-port takes 0..65535");
                return false;
            }
        } else if (opz == QLatin1String("--panel")) {
            if (!valore(&v)) return false;
            ConfigPannello c;
            QString perche;
            if (!LeggiPannello(v, &c, &perche)) {
                *errore = QStringLiteral("--panel: ") + perche;
                return false;
            }
            o.Pannelli.append(c);
        } else if (opz == QLatin1String("--config")) {
            // Either call fills errore when it fails, so there is no message to add here.
            if (!valore(&v) || !LeggiFileConfig(v, &o.Pannelli, errore)) return false;
        } else {
            *errore = QStringLiteral("unknown option \"%1\"").arg(opz);
            return false;
        }
    }
    // Help needs neither a line nor a panel, so it skips the checks below. A faulty option
    // anywhere in the arguments still fails first, because the walk goes on after --help.
    if (o.Aiuto) {
        *out = o;
        return true;
    }
    // The two are equal when both options are missing or both are given, and either case is
    // refused.
    if (o.Dispositivo.isEmpty() == o.PtyLink.isEmpty()) {
        *errore = QStringLiteral("give either --device or --pty-link");
        return false;
    }
    if (o.Pannelli.isEmpty()) {
        *errore = QStringLiteral("no panel: give --panel or --config");
        return false;
    }
    // Checked over the whole list, since the same slot may come from a file and from --panel.
    QSet<int> slot;
    for (const ConfigPannello& c : o.Pannelli) {
        if (slot.contains(c.Slot)) {
            *errore = QStringLiteral("two panels on slot %1").arg(c.Slot);
            return false;
        }
        slot.insert(c.Slot);
    }
    *out = o;
    return true;
}

// The instruction grammar comes from Simulatore, so that part of the text is not repeated here;
// the options above it must be kept in step with LeggiOpzioni and LeggiPannello by hand.
QString TestoAiuto() {
    return QStringLiteral(
               "corvel-simpanel: plays up to 31 of the maker's panels on a serial line.\n"
               "\n"
               "Usage: corvel-simpanel (--device PATH | --pty-link PATH) [options] (--panel SPEC | --config "
               "FILE)...\n"
               "  --device PATH        the serial device to answer on (/dev/ttyUSB0, /dev/pts/N, a socat "
               "link)\n"
               "  --pty-link PATH      starts socat with a pseudo-terminal pair; the station opens PATH\n"
               "                       (PATH must not exist yet)\n"
               "  --settings TEXT      line settings, default 9600,n,8,1\n"
               "  --hex                hex-text framing (\"{\" ... \"}\"); byte framing (254 ... 255) "
               "otherwise\n"
               "  --panel SPEC         one panel, e.g. \"slot=3 areas=1-2 zones=16 code=1234 area2=9-16\"\n"
               "                         slot=1..31 (required)  code=1 to 4 digits (required; the frames "
               "must\n"
               "                         carry it)  areas=list of 1..8 (default 1)  zones=count (default 8)\n"
               "                         digits=2|3 zone digits in exclusion frames (default 2)\n"
               "                         area<N>=zones of area N (other zones belong to the first area)\n"
               "                       items are separated by blanks or ';'. A code on the command line "
               "shows\n"
               "                       in the process list: put real codes in a --config file.\n"
               "  --config FILE        one panel SPEC a line; '#' starts a comment line\n"
               "  --control-port N     also take instructions on 127.0.0.1:N (0: a free port, told on "
               "stderr)\n"
               "  --verbose            log the frames received and sent on stderr (access codes masked)\n"
               "  --help               this text\n"
               "\n") +
           Simulatore::Grammatica();
}

} // namespace simpanel
