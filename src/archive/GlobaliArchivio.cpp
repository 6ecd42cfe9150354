/*
 * Holds the request and state flags of the archive, false at start, and a reset that brings the
 * archive back to that state along with its lists, its search and its window hooks.
 */
#include "archive/GlobaliArchivio.h"

#include "archive/ArchivioAutomatico.h"
#include "archive/ListaValoriAnalogici.h"
#include "archive/RicercaArchivio.h"
#include "archive/ServiziArchivio.h"
#include "archive/Verbali.h"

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
    ResetArchivioAutomatico();
    // This closes the search result and drops the page bookmarks but keeps the file name and
    // operator entries, hence the two clears below.
    ChiudiRicercaArchivio();
    FileArchivio.clear();
    VociOperatoriArchivio.clear();
    ResetVerbali();
    ResetListaVA();
    ImpostaVistaFinestreArchivio(nullptr);
    ImpostaApriSelArchivio({});
}

} // namespace archive
