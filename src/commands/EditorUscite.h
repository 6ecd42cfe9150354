#pragma once
// The output and telecommand editors of the panel being set up (PerEdit): the output list
// FrmLRele (outputs or transmission devices), the telecommand list FrmLTelecom, and the settings
// windows FrmImpRele (one output, transmission device or actuation element) and FrmImpTelecom.
// The settings windows edit a working copy and write it into PerEdit on save; the databases are
// written when the panel is saved.
#include "commands/Esclusioni.h"
#include "panels/RecordPeriferica.h"

#include <QString>
#include <QVector>

namespace commands {

extern panels::RecordRele ReleModifica;
extern panels::RecordTelecomando TelecomandoModifica;

// ---- FrmLRele / FrmLTelecom -------------------------------------------------------------------
int TestoCorniceRele(); // 633 transmission devices, 634 outputs of a zone-list panel, 575 others
// Entries "nn description" (three digits when the list has 100 or more), Zentar outputs with
// "-" and their address after the number; item data the number.
QVector<RigaLista> RigheListaRele(const panels::RecordPeriferica& p, bool trasmDevice);
QVector<RigaLista> RigheListaTelecom(const panels::RecordPeriferica& p);
void ScaricaLRele(); // the list window goes: the transmission-device and zone-list flags clear

// ---- FrmImpRele -------------------------------------------------------------------------------
// The point into ReleModifica: the actuation element (ReleDaAttuazione), or point `n` of the
// transmission devices or the outputs (n is kept in NumSensoreCorrente). False: no such point.
bool CaricaReleModifica(int n);
QString CaptionRele(int n);
bool SoloImpostazioni();        // transmission device, zone-list output or actuation element: no triggers
bool PolaritaVisibile();        // Zentar types 7..10, outside the roles above
int ImmagineIconaPredefinita(); // Img(24) device, Img(23) zone-list output, Img(20) other
// Writes ReleModifica back (into the actuation element, marked stored, or into point n). The
// actuation flag clears whether saved or not.
void RegistraRele(int n);
void ChiudiRele();

// ---- FrmImpTelecom ----------------------------------------------------------------------------
bool CaricaTelecomandoModifica(int n);
QString CaptionTelecom(int n);
void RegistraTelecom(int n);

void ResetEditorUscite(); // tests

} // namespace commands
