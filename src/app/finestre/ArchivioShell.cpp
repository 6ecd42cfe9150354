/*
 * Connects the shell to the archive module. The archive gets the main window, a progress view
 * whose calls go straight to the single frmstatus window, and a function that opens SelArchivio
 * with the two callbacks it is given.
 */
#include "app/finestre/ArchivioShell.h"

#include "app/finestre/SelArchivio.h"
#include "app/finestre/frmstatus.h"
#include "archive/ArchivioAutomatico.h"
#include "archive/ServiziArchivio.h"
#include "archive/finestre/InstallaFinestreArchivio.h"

#include <QProgressBar>

namespace app {

namespace {

// The progress gauge of the archive jobs is frmstatus.
class StatoFrmstatus : public archive::VistaStato {
public:
    void Mostra(const QString& didascalia) override {
        frmstatus& f = frmstatus::Istanza();
        f.setWindowTitle(didascalia);
        // Back to 0 before the window appears, so a new job does not open on the value the
        // previous one left.
        f.Status()->setValue(0);
        f.InitDim();
        f.show();
    }
    void Imposta(int valore) override {
        frmstatus::Istanza().Status()->setValue(valore);
        // repaint() draws at once instead of waiting for the event loop, so the gauge also moves
        // while a job keeps the GUI thread busy.
        frmstatus::Istanza().Status()->repaint();
    }
    int Valore() const override { return frmstatus::Istanza().Status()->value(); }
    void Nascondi() override { frmstatus::Istanza().hide(); }
};

// The archive is given the address of this object, so it must have static lifetime.
StatoFrmstatus stato;

} // namespace

void InstallaArchivio(QWidget* principale) {
    archive::InstallaFinestreArchivio(principale);
    archive::ImpostaVistaStato(&stato);
    archive::ImpostaApriSelArchivio(
        [](std::function<void(const QString&)> cambia, std::function<void()> abilita) {
            SelArchivio::Apri({std::move(cambia), std::move(abilita)});
        });
}

} // namespace app
