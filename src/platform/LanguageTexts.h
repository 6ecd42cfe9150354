#pragma once
// The language texts component: every caption and message of the program by
// number, in one of up to ten languages read from pathBase + "lingua<N>.txt".
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QString>

namespace platform {

class TestiLingua {
public:
    static constexpr int MaxLingue = 10;

    static TestiLingua& Istanza();

    // `quanti` is the size of each language's text table (the program passes 800):
    // numbers 1..quanti are read, others are reported and skipped; 0 or less: no limit.
    // Reads the files lingua1.txt .. lingua10.txt that exist; the lowest one read becomes
    // the current language. False when none could be read.
    bool Inizializza(int quanti, const QString& pathBase);
    QString Testo(int n) const;        // of the current language; a number without text shows as "[n]"
    const QString* Trova(int n) const; // the text n of the current language, nullptr when it has none
    QString Font1() const;             // of the current language; "Sans Serif" when the file names none
    QString Font2() const;             // "Monospace" when the file names none
    // Dates and numbers of the current language: the file's "#locale=" (it_IT, en_GB ...); the
    // system's when the file names none or before any language is read.
    QLocale Locale() const;
    bool SelezionaLingua(int lingua); // false, and the current one stays, when not installed
    int LinguaCorrente() const;       // 0 before any language is read
    QList<int> LingueInstallate() const;
    QString NomeLingua(int lingua) const;
    // Text n of an installed language; empty when that language has none.
    QString TestoLingua(int lingua, int n) const;

    void Reset(); // tests: no language
    // Reads one file's texts; malformed lines are logged and skipped. Exposed for tests.
    struct Lingua {
        QString Nome, Font1, Font2, Locale;
        QHash<int, QString> Testi;
    };
    static bool LeggiFile(const QString& path, int quanti, Lingua& lingua);
    // The same for the bytes of a file already read (UTF-8, a BOM allowed); `path` only names
    // the file in the reports.
    static void LeggiContenuto(const QString& path, const QByteArray& bytes, int quanti, Lingua& lingua);

private:
    QMap<int, Lingua> lingue_;
    int corrente_ = 0;
};

} // namespace platform
