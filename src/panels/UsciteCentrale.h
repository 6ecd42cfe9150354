#pragma once
// The actuator points a panel owns: its outputs (also its transmission devices and the
// elements of its actuations) and its remote commands, each with its triggers.
#include "panels/RecordAutomatico.h"

#include <QString>
#include <QVector>

namespace panels {

struct PosizioneMappa {
    QString nomefile; // the map file
    float left = 0;
    float top = 0;
};

// One output, transmission device or actuation element.
struct RecordRele {
    bool Abilitato = false;
    bool DisAuto = false; // undo the automatic action when the triggering event restores
    bool Polarita = false;
    QString Descrizione;
    bool Vuoto = true; // the free mark (also called Libero): an actuation element without an output yet
    int TipoIcone = 0; // icon choice, 0 the default set
    int NumAutomatici = 0;
    ListaAutomatici Automatici = UnaVoceVuota<RecordAutomatico>(); // 1..NumAutomatici
    int NumMappe = 0;
    QVector<PosizioneMappa> Mappe = UnaVoceVuota<PosizioneMappa>(); // 1..NumMappe
};

struct RecordTelecomando {
    bool Abilitato = false;
    bool DisAuto = false;
    QString Descrizione;
    int NumAutomatici = 0;
    ListaAutomatici Automatici = UnaVoceVuota<RecordAutomatico>();
};

// Flags and icon cleared, free, no triggers, no map positions, description text 575, a blank
// and the number.
void InitRele(RecordRele& r, int numero);
// The same with text 633: a transmission device.
void InitTrasmDevice(RecordRele& r, int numero);
// Language text `testo`, a blank and the number: one copy for every panel that shows it, made
// again when the language changes.
QString TestoNumerato(int testo, int numero);
// Flags cleared, no triggers, description text 145 + the number.
void InitTelecomando(RecordTelecomando& t, int numero);
void CopiaRele(RecordRele& destinazione, const RecordRele& sorgente);
void CopiaTelecomando(RecordTelecomando& destinazione, const RecordTelecomando& sorgente);

// The outputs', devices' and remote commands' names that are still the default name of their
// number in an installed language take the current language's: what the installer named stays.
// Run when the operator switches the language, on every panel of the list and the edited one.
struct RecordPeriferica;
void TraduciNomiPredefiniti(RecordPeriferica& p);
void TraduciNomiPredefinitiTutti();

} // namespace panels
