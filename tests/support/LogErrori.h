#pragma once
// Reading back the error log the tests point platform::ErrorLog at: one report per line, time,
// flag, code, number and text separated by tabs.
#include "events/RigheEventi.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

namespace testsupport {

struct Segnalazione {
    int Numero = 0;
    QString Testo;
};

// The storage writer's lines for this process's log are written first.
inline QList<Segnalazione> LeggiLogErrori(const QString& file) {
    events::AttendiRigheEventi();
    QList<Segnalazione> out;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
    for (const QString& riga : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
        const QStringList campi = riga.split('\t');
        if (campi.size() == 5) out.append({campi[3].toInt(), campi[4]});
    }
    return out;
}

inline QStringList TestiLogErrori(const QString& file) {
    QStringList t;
    for (const Segnalazione& s : LeggiLogErrori(file))
        t << s.Testo;
    return t;
}

} // namespace testsupport
