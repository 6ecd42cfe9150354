#pragma once
// The lists the macro editor's steps offer: the catalogue commands that can go into a macro at
// this station, the targets of a command, and the elements of a panel or sector for an element
// command. A command is offered only when it has a target, a panel or sector only when it has an
// element the command can address. Only this station's devices and panels are offered.
#include <QString>
#include <QVector>

namespace commands {

struct VoceListaMacro {
    QString Testo;
    int Dato = 0; // what the editor builds the item from (CreaItemMacro)
};

// Sorted by name; the data is the IdComando.
QVector<VoceListaMacro> RigheComandiMacro();
int HaDestinazioniComando(int idComando); // -1 or 0
// Camera server x 100 + channel, card x 1000 + relay, tape device x 100 + command, shell position,
// panel x 100 + sector; in the order of the lists.
QVector<VoceListaMacro> RigheDestinazioniMacro(int idComando);
// -1 when the command addresses no element or the panel and sector have one it can address.
int CheckListaSensoriEmpty(int idxPeriferica, int settore, int idComando);
// The elements, named as everywhere else; the data is the number the element lists show.
QVector<VoceListaMacro> RigheSensoriMacro(int idComando, int idxPeriferica, int settore);

} // namespace commands
