#pragma once
// Replay of stored events from "simula.MDB" (a test aid of the debug menu):
// one stored row every 100 line ticks is raised as if a panel had sent it.
//
// Replayed events write no event row: while one is being raised,
// EventoSimulatoInCorso() is true and the writer of received event rows
// (RegEventoRicevuto) must skip the row, so old alarms never reach the live archive.
#include "panelcomm/ServiziLineeCentrali.h"
#include "platform/dao/Schema.h"

#include <QString>
#include <QVariant>

namespace panelcomm {

extern bool SimulazioneAttiva; // a replay runs; the line ticks call SimulaEvento

void AvviaSimulazione(); // menu mnusimula
void SimulaEvento();     // every line tick while SimulazioneAttiva
void FermaSimulazione(); // closes the replay database, clears SimulazioneAttiva

// The 13-character time text "hh:mm" + ddmmyyyy of a replayed row.
QString TestoOraDataSimulazione(const QVariant& ora, const QVariant& data);

// "simula.MDB": table "eventi" with the columns of an event row.
platform::dao::Schema SchemaSimula();

void ResetSimulazione(); // tests
} // namespace panelcomm
