#pragma once
// The station's answers to the reception logic: the shell's flags, the window stack, and the
// reception, card, acknowledgement and settings windows. The main window installs it when made.
#include "events/Ricezione.h"

namespace app {

class ServiziRicezioneStazione : public events::ServiziRicezione {
public:
    bool FinestraPrincipaleAttiva() override;
    bool MappeAbilitate() override;
    void CaricaComandi(int key) override;     // FrmComandi
    void MostraTelecomandi(int key) override; // FrmTelecomandi
    void SetBottoniComandi(int key) override;
    bool MostraRicezione() override;
    bool ApriFinestraRicezione() override;
    bool RicezioneMostrata() override;
    void PortaSuRicezione() override;
    void RicezioneChiusa() override;
    bool MostraScheda() override;
    void ChiudiScheda() override;
    void SchedaChiusa() override;
    void AggiornaViste() override;
    bool MostraFrmAck() override;
    void MostraLedAck(int n) override;
    bool MostraFrmEventi() override;
    void ChiudiPopup() override;
    void MinimizzaFinestre() override; // with parameter 22 at 1
    // the map windows
    bool MappaAperta() override;
    void MostraMappa(int m, int priorita) override;
    void AggiornaStatoMappa() override;
};

ServiziRicezioneStazione& RicezioneStazione();
// The main window made: the services installed, the reception window and the card registered
// for minimising together. Gone: the event windows go too (a record on show goes back on CodaAck).
void InstallaRicezione();
void TogliRicezione();

} // namespace app
