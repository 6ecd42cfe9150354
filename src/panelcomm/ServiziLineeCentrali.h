#pragma once
// What the subsystems below the panel lines may use of them: the online panel table and its keys,
// element addressing, the line buffers and the serial line driver the link runtime starts, the
// command routing the command queues hand over to, the dispatch of decoded panel messages, and
// whether a replayed event is being raised (its row is not stored).
#include "panelcomm/BufferLinea.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/ContatoriRisposta.h"
#include "panelcomm/DecodificaComune.h"
#include "panelcomm/Indirizzi.h"
#include "panelcomm/InstradamentoComandi.h"
#include "panelcomm/LineaSeriale.h"
#include "panelcomm/Simulazione.h"
#include "panelcomm/Smistamento.h"
