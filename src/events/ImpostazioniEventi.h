#pragma once
// The per-event settings as the settings window edits them: a copy of core::FiltriEventi taken
// when the window opens, changed for every selected code at once, written back only on confirm.
#include "core/GlobaliCore.h"

#include <QString>
#include <QVector>

namespace events {

extern core::RecordFiltriEventi FiltriEventiModifica;

// The settings of the selection: one code's own, or neutral values for several.
struct ValoriFiltro {
    bool Mess = false, Stampa = false, Beep = false, Ripeti = true;
    int Attiva = 0; // 0..3
    int Suono = 0;  // 0 the beep, 1..20 a sound slot
    QString Titolo; // the code's description; empty for several
};

enum class CampoFiltro { Mess, Stampa, Beep, Ripeti, Attiva, Suono };

void CaricaFiltriModifica(); // the copy, when the window opens
// The codes the window lists: 1..125 marked for the settings and enabled on this station.
QVector<int> CodiciImpostabili();
ValoriFiltro ValoriSelezione(const QVector<int>& codici);
// A control changed: its value for every selected code. After a sound choice the beep (slot 0)
// always repeats, so the repeat setting is forced on for it.
void ScriviSelezione(const QVector<int>& codici, CampoFiltro campo, int valore);
// The repeat box is locked on: the last selected code sounds the beep.
bool RipetiBloccato(const QVector<int>& codici);
bool ConfermaFiltri(); // the copy into FiltriEventi, stored with SetFiltri

} // namespace events
