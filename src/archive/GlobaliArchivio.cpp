#include "archive/GlobaliArchivio.h"

namespace archive {

bool ControlloArchiviazione = false;
bool ArchiviazioneInCorso = false;
bool TrasferimentoInCorso = false;
bool StampaArchivioAttiva = false;
bool StampaInCorso = false;
bool ElencoVerbali = false;
bool ValoriAnalogiciAperta = false;

void ResetGlobaliArchivio() {
    ControlloArchiviazione = false;
    ArchiviazioneInCorso = false;
    TrasferimentoInCorso = false;
    StampaArchivioAttiva = false;
    StampaInCorso = false;
    ElencoVerbali = false;
    ValoriAnalogiciAperta = false;
}

} // namespace archive
