#pragma once
// Services of the archive and reports that the start-up, the main Tick, the menus, the lines and
// the acknowledgement call. The windows are the window library's: it installs VistaFinestreArchivio,
// and until then the Mostra... routines show nothing and return false.
#include "archive/GlobaliArchivio.h"

#include <QString>

#include <functional>

namespace archive {

void InitArchiviazione();                 // clears ControlloArchiviazione and loads the archive schedule
void ControllaArchiviazione();            // starts the transfer and the creation when their dates have come
void CreaStoricoOra();                    // a new history archive now
void TravasaEventiOra();                  // transfer the old events now
bool LavoroArchivioAttivo();              // a transfer or creation is running in steps
void StampaPaginaArchivio();              // a printout left open: there is none, it runs to its end at once
void SetCurrentVA(const QString& valore); // shows that analog value in frmVA
void AggiungiVA(const QString& valore);   // every analog value received: the list window's row
// Appends a written report to Reports.mdb; one that cannot be stored is told and kept for a retry.
bool SalvaVerbale(int servId, int codPeriferica, const QString& titolo1, const QString& titolo2,
                  const QString& verbale, const QString& operatore);

// Copies file `sorgente` of the data folder to `destinazione` in the data folder; false (and
// reported) on failure. Both are plain file names: a name with a folder part is refused.
bool CopiaDatabase(const QString& sorgente, const QString& destinazione);
// Runs `istruzione` on database `nomeDb` of the data folder when its table "Eventi" has rows;
// false (and reported) on an error.
bool DelEventiDbs(const QString& nomeDb, const QString& istruzione);
void AvanzaStato(int n); // adds n to the progress gauge, never above 100
// The progress gauge for a transfer of another subsystem (a configuration from a linked station):
// shown at 0 with its caption, without blocking; and hidden.
void MostraStato(const QString& didascalia);
void NascondiStato();

// Windows.
bool MostraFrmVA();       // analog value detail (sets ValoriAnalogiciAperta while open)
bool MostraFrmListaVA();  // analog value list (window code 31)
bool MostraFrmArchivio(); // archive search
bool MostraFrmVerbale();  // written reports
bool MostraArchAuto();    // archive transfer

// The windows as the logic sees them; the window library installs them.
class VistaFinestreArchivio {
public:
    virtual ~VistaFinestreArchivio() = default;
    virtual bool MostraFrmVA() = 0;
    virtual bool MostraFrmListaVA() = 0;
    virtual bool MostraFrmArchivio() = 0;
    virtual bool MostraFrmVerbale() = 0;
    virtual bool MostraArchAuto() = 0;
    virtual void SetCurrentVA(const QString& valore) = 0;
    virtual void AggiornaListaVA() = 0; // the list's rows changed
};
void ImpostaVistaFinestreArchivio(VistaFinestreArchivio* v);

// How the search windows open the archive picker: the chosen file, then the opener enabled again.
using ApriSelArchivio =
    std::function<void(std::function<void(const QString&)> cambiaArchivio, std::function<void()> abilita)>;
void ImpostaApriSelArchivio(ApriSelArchivio apri);
bool ApriSelettoreArchivio(std::function<void(const QString&)> cambiaArchivio, std::function<void()> abilita);

} // namespace archive
