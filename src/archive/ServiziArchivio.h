#pragma once
// Services of the archive and reports that the start-up, the main Tick and the menus call. The
// windows of this subsystem come with it: until then their Mostra... routines show nothing and
// return false.
#include "archive/GlobaliArchivio.h"

#include <QString>

namespace archive {

void InitArchiviazione();                 // clears ControlloArchiviazione and loads the archive schedule
void ControllaArchiviazione();            // transfers and archives when their dates have come
void CreaStoricoOra();                    // a new history archive now
void TravasaEventiOra();                  // transfer the old events now
void StampaPaginaArchivio();              // the next page of the archive printout
void SetCurrentVA(const QString& valore); // shows that analog value in frmVA

// Copies file `sorgente` of the data folder to `destinazione` in the data folder; false (and
// reported) on failure. Both are plain file names: a name with a folder part is refused.
bool CopiaDatabase(const QString& sorgente, const QString& destinazione);
// Runs `istruzione` on database `nomeDb` of the data folder when its table "Eventi" has rows;
// false (and reported) on an error.
bool DelEventiDbs(const QString& nomeDb, const QString& istruzione);

// Windows.
bool MostraFrmVA();       // analog value detail (sets ValoriAnalogiciAperta while open)
bool MostraFrmListaVA();  // analog value list (window code 31)
bool MostraFrmArchivio(); // archive search
bool MostraFrmVerbale();  // written reports
bool MostraArchAuto();    // archive transfer

} // namespace archive
