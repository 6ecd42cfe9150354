#pragma once
// What the panel model answers for an online key (an entry of the online panel table): whether
// its panel has sectors, and the TIDE flags of a sensor that ask for a remote command.
#include <QString>

namespace panels {

// HaSettori of the type of the key's panel; false for a key that names no panel.
bool HaSettoriElemento(int key);

// When flag `posizione` of TIDE text k of that sensor of the online entry's panel is set, queues
// the remote command 65, 88, k, 4 for the entry, with the logged-in operator and the entry's
// command origin.
void VerificaTIDE(int key, int numSensore, int k, int posizione);

// The remote command text "T", the key, a, b, c and d (three digits each), the operator code
// (four characters) and the origin (four digits), on the command queue of the key's line.
// Nothing for a key that names no entry or line; a number that does not fit its digits is
// logged and nothing is queued.
void AccodaTelecomando(int key, int a, int b, int c, int d, const QString& operatore, int origine);

} // namespace panels
