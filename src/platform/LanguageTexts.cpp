/*
 * Loads numbered texts from the language files and serves them by number. Inizializza goes through
 * the possible files, LeggiFile opens one and LeggiContenuto parses its bytes into a Lingua, which
 * is then stored under the file's number. The getters without a language argument look up
 * corrente_ in that map, so they follow SelezionaLingua at once. Bad lines go to the error log and
 * do not stop the reading.
 */
#include "platform/LanguageTexts.h"

#include "platform/ErrorLog.h"

#include <QFile>

namespace platform {

namespace {

const QString FontPredefinito1 = "Sans Serif";
const QString FontPredefinito2 = "Monospace";

void Segnala(const QString& path, int riga, const QString& cosa) {
    ErrorLog::Write(0, 0, 0, QString("%1 line %2: %3").arg(path).arg(riga).arg(cosa));
}

} // namespace

TestiLingua& TestiLingua::Istanza() {
    static TestiLingua testi;
    return testi;
}

// False means only that the file could not be opened; malformed lines are logged and the result is
// still true.
bool TestiLingua::LeggiFile(const QString& path, int quanti, Lingua& lingua) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ErrorLog::Write(0, 0, 0, path + ": " + f.errorString());
        return false;
    }
    LeggiContenuto(path, f.readAll(), quanti, lingua);
    return true;
}

void TestiLingua::LeggiContenuto(const QString& path, const QByteArray& bytes, int quanti, Lingua& lingua) {
    QString contenuto = QString::fromUtf8(bytes);
    // A byte order mark left in place would hide the '#' or spoil the number at the start of the
    // first line.
    if (contenuto.startsWith(QChar(0xFEFF))) contenuto.remove(0, 1);
    const QStringList righe = contenuto.split('\n');
    for (int i = 0; i < righe.size(); ++i) {
        QString riga = righe[i];
        // Splitting on the line feed leaves the carriage return of a CRLF file at the end of each
        // line.
        if (riga.endsWith('\r')) riga.chop(1);
        const int numeroRiga = i + 1;
        // The "##" comment has to be tested before the single '#', or it would be reported as an
        // unknown header.
        if (riga.trimmed().isEmpty() || riga.startsWith("##")) continue;
        if (riga.startsWith('#')) {
            const int uguale = riga.indexOf('=');
            // For "#nome = Italiano" the equals sign is at 6, so five characters are taken and
            // trimmed to "nome".
            const QString chiave = riga.mid(1, uguale - 1).trimmed().toLower();
            const QString valore = uguale < 0 ? QString() : riga.mid(uguale + 1).trimmed();
            if (uguale < 0 || valore.isEmpty())
                Segnala(path, numeroRiga, "header line without a value");
            else if (chiave == "nome")
                lingua.Nome = valore;
            else if (chiave == "font1")
                lingua.Font1 = valore;
            else if (chiave == "font2")
                lingua.Font2 = valore;
            else if (chiave == "locale")
                lingua.Locale = valore;
            else
                Segnala(path, numeroRiga, "unknown header #" + chiave);
            continue;
        }
        const int tab = riga.indexOf('\t');
        bool ok = false;
        // Without a TAB, ok stays false and the line is refused below; toInt also clears it for
        // text that is not a number.
        const int numero = tab < 0 ? 0 : riga.left(tab).trimmed().toInt(&ok);
        if (!ok || numero < 1) {
            Segnala(path, numeroRiga, "not <number><TAB><text>");
            continue;
        }
        if (quanti > 0 && numero > quanti) {
            Segnala(path, numeroRiga, QString("text number %1 beyond %2").arg(numero).arg(quanti));
            continue;
        }
        if (lingua.Testi.contains(numero))
            Segnala(path, numeroRiga, QString("text number %1 given again; this one is kept").arg(numero));
        // The two characters backslash and n become a real line feed. The text is not trimmed, and
        // only the first TAB separates, so later ones belong to the text.
        lingua.Testi.insert(numero, riga.mid(tab + 1).replace("\\n", "\n"));
    }
}

bool TestiLingua::Inizializza(int quanti, const QString& pathBase) {
    // Clearing first means that a failed load leaves no language, not the earlier ones.
    Reset();
    for (int n = 1; n <= MaxLingue; ++n) {
        const QString path = pathBase + QString("lingua%1.txt").arg(n);
        // Gaps in the numbering are allowed, so a missing file does not end the search.
        if (!QFile::exists(path)) continue;
        Lingua lingua;
        if (LeggiFile(path, quanti, lingua)) lingue_.insert(n, lingua);
    }
    if (lingue_.isEmpty()) {
        ErrorLog::Write(0, 0, 0, "no language file lingua1.txt .. lingua10.txt in " + pathBase);
        return false;
    }
    // QMap keeps its keys sorted: with files 2 and 5 read, language 2 becomes current.
    corrente_ = lingue_.firstKey();
    return true;
}

// The pointer leads into the stored table, so it must not be kept past Reset or another
// Inizializza.
const QString* TestiLingua::Trova(int n) const {
    auto lingua = lingue_.constFind(corrente_);
    if (lingua == lingue_.constEnd()) return nullptr;
    auto testo = lingua->Testi.constFind(n);
    return testo == lingua->Testi.constEnd() ? nullptr : &*testo;
}

QString TestiLingua::Testo(int n) const {
    auto lingua = lingue_.constFind(corrente_);
    if (lingua != lingue_.constEnd()) {
        auto testo = lingua->Testi.constFind(n);
        if (testo != lingua->Testi.constEnd()) return *testo;
    }
    // A missing text shows its number, such as "[42]", so the gap can be seen on screen and
    // traced.
    return QLatin1Char('[') + QString::number(n) + QLatin1Char(']');
}

QString TestiLingua::Font1() const {
    // Before any load corrente_ is 0, which is never a key because files count from 1, so the
    // default font is returned.
    auto lingua = lingue_.constFind(corrente_);
    return lingua == lingue_.constEnd() || lingua->Font1.isEmpty() ? FontPredefinito1 : lingua->Font1;
}

QString TestiLingua::Font2() const {
    auto lingua = lingue_.constFind(corrente_);
    return lingua == lingue_.constEnd() || lingua->Font2.isEmpty() ? FontPredefinito2 : lingua->Font2;
}

QLocale TestiLingua::Locale() const {
    auto lingua = lingue_.constFind(corrente_);
    if (lingua == lingue_.constEnd() || lingua->Locale.isEmpty()) return QLocale::system();
    return QLocale(lingua->Locale);
}

bool TestiLingua::SelezionaLingua(int lingua) {
    if (!lingue_.contains(lingua)) return false;
    corrente_ = lingua;
    return true;
}

int TestiLingua::LinguaCorrente() const {
    return corrente_;
}

QList<int> TestiLingua::LingueInstallate() const {
    return lingue_.keys();
}

QString TestiLingua::TestoLingua(int lingua, int n) const {
    auto it = lingue_.constFind(lingua);
    // Unlike Testo, a missing number gives an empty string here, with no bracketed number.
    return it == lingue_.constEnd() ? QString() : it->Testi.value(n);
}

QString TestiLingua::NomeLingua(int lingua) const {
    auto it = lingue_.constFind(lingua);
    if (it == lingue_.constEnd()) return {};
    // An installed language without a name header is shown by its number, such as "lingua3"; one
    // not installed gives an empty name.
    return it->Nome.isEmpty() ? QString("lingua%1").arg(lingua) : it->Nome;
}

void TestiLingua::Reset() {
    lingue_.clear();
    corrente_ = 0;
}

} // namespace platform
