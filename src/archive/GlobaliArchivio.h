#pragma once
// Globals of the archive and reports: the archive requests the main Tick serves and the
// printout and window state.
namespace archive {

extern bool ControlloArchiviazione; // check the archive schedule
extern bool ArchiviazioneInCorso;   // create a history archive now
extern bool TrasferimentoInCorso;   // transfer the old events now
extern bool StampaArchivioAttiva;   // an archive printout is under way
extern bool StampaInCorso;          // an archive page is being printed
extern bool ElencoVerbali;          // the listing shows reports
extern bool ValoriAnalogiciAperta;  // frmVA is open

void ResetGlobaliArchivio(); // tests: no request or job, nothing printing or kept, no window installed

} // namespace archive
