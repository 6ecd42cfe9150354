#include "app/PerifericheShell.h"

#include "app/Avvio.h"
#include "app/finestre/FrmConferma.h"
#include "commands/finestre/FinestreComandi.h"
#include "panels/ImpostaPeriferica.h"
#include "panels/SchedePeriferiche.h"
#include "panels/finestre/FinestraPeriferiche.h"
#include "panels/finestre/FinestrePeriferiche.h"
#include "panels/finestre/FrmLPeriferiche.h"

namespace app {

void InstallaPerifericheShell() {
    panels::ServiziFinestrePer.ChiediConferma = [](int azione, const QString& messaggio, const QString& cosa,
                                                   QWidget* chiamante) {
        FrmConferma::Mostra(azione, messaggio, cosa, chiamante);
    };
    panels::ServiziFinestrePer.PrincipaleAttiva = [](bool attiva) { FinestraPrincipaleAttiva = attiva; };
    panels::ServiziFinestrePer.MostraUscite = [](int finestra, QWidget* chiamante) {
        commands::MostraFinestraUscite(finestra, chiamante);
    };
    RegistraAzioneConferma(1, [] {
        panels::CancellaPerifericaScelta();
        if (panels::FrmLPeriferiche* l = panels::FrmLPeriferiche::Istanza()) l->LoadListaPeriferiche();
    });
    RegistraAzioneConferma(9, [] {
        panels::StampaSchedePeriferiche(panels::ServIdScelto.toInt(), panels::CodPerifericaScelta.toInt());
    });
}

void TogliPerifericheShell() {
    panels::ChiudiFinestrePeriferiche();
    panels::ServiziFinestrePer = {};
    RegistraAzioneConferma(1, {});
    RegistraAzioneConferma(9, {});
}

} // namespace app
