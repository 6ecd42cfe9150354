#pragma once
// The station's answers to the reception logic: the shell's flags, the window stack, and the
// reception, card, acknowledgement and settings windows. The main window installs it when made.
#include "events/Ricezione.h"

namespace app {

class ServiziRicezioneStazione : public events::ServiziRicezione {
public:
    bool FinestraPrincipaleAttiva() override;
    bool MappeAbilitate() override;
    bool MostraRicezione() override;
    bool ApriFinestraRicezione() override;
    bool RicezioneMostrata() override;
    void RicezioneChiusa() override;
    bool MostraScheda() override;
    void ChiudiScheda() override;
    void SchedaChiusa() override;
    void AggiornaViste() override;
    bool MostraFrmAck() override;
    void MostraLedAck(int n) override;
    bool MostraFrmEventi() override;
    void ChiudiPopup() override;
    // the maps
    bool MappaAperta() override;
    int IdxMappaAperta() override;
    int PrioritaMappa() override;
    bool IsMappaMain(int m) override;
    bool MappaConAllarmi(int m) override;
    int CercaMappaElemento(int key, const QString& codiceElemento) override;
    bool MappaContienePeriferica(int m, int key) override;
    void AccodaMappaAllarme(int m) override;
    void RipristinaAllarmeMappa(int key, const QString& codiceElemento) override;
    void AzzeraAllarmiMappePeriferica(int key) override;
    void MostraMappa(int m, int priorita) override;
    void AggiornaStatoMappa() override;
};

ServiziRicezioneStazione& RicezioneStazione();
// The main window made: the services installed, the reception window and the card registered
// for minimising together. Gone: the event windows go too (a record on show goes back on CodaAck).
void InstallaRicezione();
void TogliRicezione();

} // namespace app
