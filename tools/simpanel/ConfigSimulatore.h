#pragma once
// The simulator's command line and panel descriptions.
#include "CodecPannello.h"
#include "PannelloSimulato.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace simpanel {

struct OpzioniSimulatore {
    QString Dispositivo;                                 // --device
    QString PtyLink;                                     // --pty-link
    QString Impostazioni = QStringLiteral("9600,n,8,1"); // --settings
    Framing ModoFraming = Framing::Byte;                 // --hex
    QList<ConfigPannello> Pannelli;                      // --panel, --config
    int PortaControllo = -1;                             // --control-port; 0 picks a free port; -1 none
    bool Verbose = false;
    bool Aiuto = false;
};

// "slot=3 areas=1-2 zones=16 code=1234 digits=2 area2=9-16": blanks or ';' between the items.
bool LeggiPannello(const QString& spec, ConfigPannello* out, QString* errore);
// One panel description a line; blank lines and lines starting with '#' are skipped.
bool LeggiFileConfig(const QString& path, QList<ConfigPannello>* out, QString* errore);
bool LeggiOpzioni(const QStringList& argomenti, OpzioniSimulatore* out, QString* errore); // without argv[0]
QString TestoAiuto();

} // namespace simpanel
