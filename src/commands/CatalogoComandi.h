#pragma once
// The command catalogue: every command an operator can give from the command windows, the pop-ups
// and the macros, with the kind of target it needs and the action code the executors act on. It is
// read once at start-up from "codcmd.mdb" (table "comandi", in the data folder), which the station
// never writes; the default content is made with the station folder (SchemaCatalogoComandi).
#include "platform/dao/Schema.h"

#include <QVector>

namespace commands {

// Kinds of target (TipoComando).
enum TipoComandoCatalogo {
    ComandoTelecamera = 1,
    ComandoRelay = 2,
    ComandoTape = 3,
    ComandoShell = 4,
    ComandoPeriferica = 5,
    ComandoElemento = 6,
};

struct RecordComando {
    int IdComando = 0;
    int NumLang = 0;
    int TipoComando = 0;
    int TipoZona = 0; // element commands: the element kind the command addresses
    int ComandoinArchivio = 0;
    int ComandoinMacro = 0;
    int Tarvesco = 0;
    int Vendrasol = 0;
    int Zentar = 0;
    int Morla = 0; // panel types 0, 1, 2, 4
    int RF = 0;    // panel type 12
    int Ruvex = 0; // panel types 0, 1, 2, 4 when the station has an RVX line
    int RefComando = 0;
};

// Entries 1..MaxIdComando by IdComando; an index the table has no row for holds zeros (kind 0).
extern QVector<RecordComando> CatalogoComandi;
extern int MaxIdComando;

void LoadComandi();
// The entry of a command, or nullptr outside 1..MaxIdComando.
const RecordComando* ComandoCatalogo(int idComando);
// The command applies to the panel (an index in panels::ListaPeriferiche): -1 or 0.
int IsComandoPerPeriferica(int idxPeriferica, int idComando);
// The command can be given at this station (a Terminal: every one): -1 or 0.
int IsComandoInstallato(int idComando);

// codcmd.mdb as delivered.
platform::dao::Schema SchemaCatalogoComandi();

void ResetCatalogoComandi(); // tests: empty

} // namespace commands
