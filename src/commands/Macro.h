#pragma once
// Macros: named lists of catalogue commands with their targets, one Macro.mdb per station (tables
// "Macro" and "Item", no station column: the folder tells the station). ListaMacro holds the
// macros of this station and of every monitored one; items keep list positions of their targets,
// found again whenever the lists load.
//
// The target of an item is stored in its Dati text, fixed-width digits by the command's kind:
//   camera  IdCamera(3) Canale(2) Parametro(3)      relay  IdDulvo(3) NumRelay(3)
//   tape    IdTape(3) ComandoTape(2)                shell  IdShell(4)
//   panel   CodPeriferica(3) Settore(2)             element  CodPeriferica(3) Settore(2) CodiceElemento(7)
// An item is made only when each of its values fits its field.
#include "panels/IndirizzoElemento.h"
#include "platform/dao/Schema.h"

#include <QString>
#include <QVector>

#include <optional>

namespace commands {

struct RecordItemMacro {
    int IdComando = -1; // -1: empty or removed, neither run nor saved
    int TipoComando = -1;
    int TipoZona = -1;
    int Parametro = 0; // camera: preset or seconds of recorded video
    int IdxPeriferica = 0, CodPeriferica = 0, Settore = 0;
    panels::IndirizzoElemento Elemento;
    int IdxCamera = 0, IdCamera = 0, Canale = 0;
    int IdxScheda = 0, IdDulvo = 0, NumRelay = 0;
    int IdxCmdShell = 0, IdShell = 0;
    int IdxTape = 0, IdTape = 0, ComandoTape = 0;
    int IdxCentraleOnLine = 0; // panel and element items: the sector's key, -1 none
};

struct RecordMacro {
    int IdWks = 0;
    int IdMacro = 0;
    int Abilitato = 0; // -1 / 0
    QString Descrizione;
    int TipoIcona = 0; // 0 the macro icon, k the icon of sensor type k-1
    QString Note;
    int NumItem = 0;
    QVector<RecordItemMacro> Items{RecordItemMacro{}}; // 1..NumItem
};

extern QVector<RecordMacro> ListaMacro; // 1-based
extern int NumMacro;

// ---- the Dati text ------------------------------------------------------------------------------
// The text of the item by its TipoComando (kinds other than 1..6: empty); nothing when a value
// does not fit its field (negative, or more digits than the field has).
std::optional<QString> CodificaDatiItem(const RecordItemMacro& item);
// The identifiers of the text by the item's TipoComando. A field that is missing or holds
// anything but digits reads as 0, so its target does not resolve.
void DecodificaDatiItem(const QString& dati, RecordItemMacro& item);

// ---- records ------------------------------------------------------------------------------------
void InitMacro(RecordMacro& m, int n); // name text 735 and n as "000", this station
void CopiaMacro(RecordMacro& destinazione, const RecordMacro& sorgente);
void InitItemMacro(RecordItemMacro& item);
void CopiaItemMacro(RecordItemMacro& destinazione, const RecordItemMacro& sorgente);
RecordMacro* Macro(int indice); // nullptr outside 1..NumMacro

// An item of command `idComando` on the target the editor's lists chose: `destinazione` their item
// data (camera server x 100 + channel, card x 1000 + relay, tape device x 100 + command, shell
// position, panel x 100 + sector), `parametro` the camera parameter, `numeroElemento` the element
// list's item data. Nothing, with the reason logged, when the command is not in the catalogue,
// the target is not this station's, or a value does not fit its Dati field.
std::optional<RecordItemMacro> CreaItemMacro(int idComando, int destinazione, int parametro = 0,
                                             int numeroElemento = 0);

// ---- storage ------------------------------------------------------------------------------------
QString GetPathMacro(int idWks);
void LoadListaTotaleMacro();
void LoadListaMacro(int idWks);
void LoadItemMacro(int idWks);
void SaveMacro(int indice); // into this station's Macro.mdb, whatever the record's IdWks
// Deletes a macro of this station; the list is rebuilt and the linked stations told. A failing
// deletion is reported and the list stays as it was.
void DelMacro(int idMacro);
int GetNuovoIdMacro();
// Service code 127 to every admitted Terminal and to the master link: the macros changed.
void NotificaMacroModificate();

// The sector keys of the panel and element items (IdxCentraleOnLine).
void CollegaItemMacroStati(RecordMacro& m);
void CollegaTutteMacroStati();

// The empty Macro.mdb of a station.
platform::dao::Schema SchemaMacro();

void ResetMacro(); // tests: no macro

} // namespace commands
