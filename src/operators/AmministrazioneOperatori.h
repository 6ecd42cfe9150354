#pragma once
// What the operator administration windows do, without the windows: the new-code check, the
// settings window's boxes to and from OperatoreInModifica, the tabs shown by this station's
// lines, the selection lists of the level-2 targets and the operator listing with its printout.
//
// Stored passwords and key serials are hashes and are never shown: the password boxes start
// empty; an operator being edited keeps its password while both boxes stay empty, and gets a new
// one only when it is typed twice alike. The key box likewise starts empty and keeps the key.
#include "operators/GlobaliOperatori.h"

#include <QString>
#include <QVector>

#include <array>

namespace operators {

constexpr int NumDescrizioni = 10; // boxes Descrizione(0..9)
constexpr int BoxPassword = 7, BoxConferma = 8, BoxChiave = 9;
// What the operator windows say when they refuse (language texts).
constexpr int TestoLoginRifiutato = 404;
constexpr int TestoCodiceMancante = 406;
constexpr int TestoFormaCodice = 407;
constexpr int TestoCodiceInUso = 408;
constexpr int TestoPasswordDiverse = 409;
constexpr int TestoPasswordMancante = 410;
constexpr int TestoPasswordComandoErrata = 425;
extern const std::array<int, NumDescrizioni> LunghezzeDescrizione;

// Operator codes are four ASCII letters or digits; the value of the leading digits is not 0
// (so "0000" and "ABCD" are refused) and no listed operator has it, letter case aside.
bool CodiceOperatoreValido(const QString& codice);
// Why `codice` cannot be a new operator's code, as a language text number; 0 when it can.
int MotivoCodiceOperatore(const QString& codice);

// The settings window's boxes.
struct ModuloOperatore {
    std::array<QString, NumDescrizioni> Descrizione;
    std::array<bool, NumAccessi> Accesso{};
    std::array<bool, NumCategorie> Nessuna{}, Tutte{}, SoloConPassword{};
    bool Nuovo = false;
    bool HaPassword = false; // the operator has a stored password
};
// Loads OperatoreInModifica (a new one for NuovoOperatore, else CodOperatoreScelto) and the boxes.
ModuloOperatore CaricaModuloOperatore();
QString CaptionPannelloOperatore(); // " " & text 361 & " " & code
// Save is enabled when the two password boxes are equal (case counts) and not blank, or, on an
// operator with a stored password, when both are empty.
bool RegistraAbilitato(const ModuloOperatore& m);
// Why the form cannot be saved, as a language text number; 0 when it can.
int MotivoRegistraNegato(const ModuloOperatore& m);
bool AlcuneAbilitato(const ModuloOperatore& m, int categoria); // neither All nor None
void ApplicaModuloOperatore(const ModuloOperatore& m);         // the boxes into OperatoreInModifica
bool SalvaModuloOperatore(const ModuloOperatore& m);           // and SaveOperatore

// Tabs and frames of the settings window by the nodes of this station.
struct VisibilitaImpOperatori {
    bool Telecamere = false; // tab 3: a camera server node
    bool Zentar = false;     // tab 4: a ZNT line or a TZN board
    bool Livello4 = false;   // a TVC line or a TTV board
    bool Livello5 = false;   // a TVC, TTV, VDS or TVD node
};
VisibilitaImpOperatori CalcolaVisibilitaImpOperatori();
int TestoCategoria(int categoria); // the frame caption text of a command category
bool CategoriaTelecamere(int categoria);

// -- the selection window FrmAlcune for category CategoriaAlcune - 1
struct VoceAlcune {
    QString Testo;
    int Dato = 0; // ServId x 100000 + CodPeriferica x 100 + Settore
};
int DatoAlcune(int servId, int codPeriferica, int settore);
// The targets of the category, sorted by text (letter case aside, equal texts as found).
QVector<VoceAlcune> VociDisponibiliAlcune(int categoria);
// The targets of OperatoreInModifica's entries with the category's flag.
QVector<int> DatiSceltiAlcune(int categoria);
// The category's flag set on exactly the chosen targets; entries are never removed.
void RegistraAlcune(int categoria, const QVector<int>& scelti);

// -- the operator listing
struct RigaElencoOperatori {
    QString Codice; // " " & code
    QString Nome;   // " " & Cognome & " " & Nome & " "
};
// Table order, each row inserted before the first whose name (alphabetic) or code sorts after it,
// letter case aside: equal texts keep the table order.
QVector<RigaElencoOperatori> LoadElencoOperatori(bool alfabetico);
bool StampanteSchedePronta(); // a printer for the data sheets (channel 3)
void StampaElencoOperatori(const QVector<RigaElencoOperatori>& righe);

// Rights: the list window needs right 0, the listing right 15.
bool PuoAmministrareOperatori();
bool PuoElencareOperatori();

} // namespace operators
