#pragma once
// The panel commands whose answer the station waits for, and the counter of each in a key's run-time
// state: the one map that every sender of such a command (the command executor, the multiple-panel
// window), the re-send check of the lines and the event activation that ends the wait go through.
//
//   command 1 -> Ripeti1, ended by event 20 (re-sent whatever the sector's events say)
//   command 2 -> Ripeti2, ended by event 4
//   command 3 -> Ripeti3, ended by event 5
//   command 4 -> Ripeti4, ended by event 6
//   command 7 -> Ripeti7, ended by event 7
//
// A watched command sets its counter to RinviiRisposta after clearing the five; the line's check
// re-sends it while the counter is above 1 and the answer is missing, then reports the miss.
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/ServiziLineeCentrali.h"

#include <array>

namespace panelcomm {

constexpr int RinviiRisposta = 5;

// In the order the line's check serves them.
const std::array<ContatoreRisposta, 5>& MappaContatoriRisposta();
// The entry of a command code; nullptr when there is none (of an answering event code: in
// ServiziLineeCentrali.h).
const ContatoreRisposta* ContatoreDelComando(int comando);

} // namespace panelcomm
