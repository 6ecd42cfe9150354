#pragma once
// The time and date columns of every printed line, in the formats the print layout selects.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

namespace core {

// OpzioneStampa1: 0 "hh:mm:ss", 1 "hh:mm", 2 "hh:mm AM/PM", 3 the system's time format; other: no time.
QString TestoOraStampa(const QTime& ora);
// OpzioneStampa2: 0 "dd/mm/yy", 1 "dd/mm/yyyy", 2 "mm/dd/yy", 3 "mm/dd/yyyy", 4 the system's short
// date format; other: no date.
QString TestoDataStampa(const QDate& data);

// The text in lines of at most `larghezza` characters, broken between words; a word longer than
// the width is broken inside. At least one line (empty for an empty text).
QStringList DividiAParole(const QString& testo, int larghezza);

// One printed or listed row in fixed columns. Line 1 holds the fixed texts and the first words of
// each column; what does not fit its column goes on the lines below, under that column, so a
// narrow column never drops the end of its text (the zone after the event's name, for one).
class RigaAColonne {
public:
    // Text on line 1 that is never wrapped (time, date, separators).
    void Testo(const QString& t) { prima += t; }
    // A column of `larghezza` characters from the current position of line 1.
    void Colonna(const QString& t, int larghezza);
    // A border (a table's "|") on line 1 and at the same place on every line below.
    void Bordo(const QString& t);
    int Posizione() const { return int(prima.size()); }
    // Line 1 padded or cut to `larghezzaRiga`, then the lines of what did not fit, right-trimmed.
    QStringList Righe(int larghezzaRiga) const;

private:
    struct Seguito {
        int posizione;
        QStringList righe;
        bool bordo = false; // righe[0] on every line below
    };
    QString prima;
    QVector<Seguito> seguiti;
};

} // namespace core
