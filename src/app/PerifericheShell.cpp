/*
 * Gives the panel windows their links to the shell by filling the callbacks in
 * panels::ServiziFinestrePer and registering what follows a confirmation or a picture choice. A
 * request leaves through a callback, and its outcome returns later through the action or hook
 * registered under the same number. TogliPerifericheShell closes the windows and clears these
 * entries.
 */
#include "app/PerifericheShell.h"

#include "app/Avvio.h"
#include "app/finestre/FrmConferma.h"
#include "app/finestre/frmFiles.h"
#include "commands/finestre/FinestreComandi.h"
#include "panels/ImpostaPeriferica.h"
#include "panels/SchedePeriferiche.h"
#include "panels/finestre/FinestraPeriferiche.h"
#include "panels/finestre/FinestrePeriferiche.h"
#include "panels/finestre/FrmLPeriferiche.h"
#include "panels/finestre/FrmTipiSensori.h"

namespace app {

namespace {

// The type is both the key of the answer hook and the value left in TipoIconeScelta, so the two
// uses must stay equal.
constexpr int TipoIconeSensori = 2;
constexpr int ChiamanteTipiSensori = 6;

// The picker's answers go to the sensor-type window while it is open.
ChiamanteFilesHook HookTipiSensori() {
    ChiamanteFilesHook h;
    h.Seleziona = [](const SceltaFile& s) {
        if (panels::FrmTipiSensori* t = panels::FrmTipiSensori::Istanza()) t->ImmagineScelta(s.Slot, s.Nome);
    };
    // The default picture is reported as a choice with an empty name; the picture number offered
    // by the picker is ignored.
    h.Predefinita = [](int slot, int) {
        if (panels::FrmTipiSensori* t = panels::FrmTipiSensori::Istanza()) t->ImmagineScelta(slot, QString());
    };
    h.Annulla = [] {
        if (panels::FrmTipiSensori* t = panels::FrmTipiSensori::Istanza()) t->SceltaAnnullata();
    };
    return h;
}

} // namespace

void InstallaPerifericheShell() {
    panels::ServiziFinestrePer.ChiediConferma = [](int azione, const QString& messaggio, const QString& cosa,
                                                   QWidget* chiamante) {
        FrmConferma::Mostra(azione, messaggio, cosa, chiamante);
    };
    panels::ServiziFinestrePer.PrincipaleAttiva = [](bool attiva) { FinestraPrincipaleAttiva = attiva; };
    panels::ServiziFinestrePer.ScegliImmagineTipo = [](int posizione) {
        // Both map flags are cleared because a map request leaves one of them set, and this choice
        // concerns no map.
        FilesAggiungiMappa = false;
        FilesCambiaMappa = false;
        TipoIconeScelta = TipoIconeSensori;
        ChiamanteFiles = ChiamanteTipiSensori;
        IndiceTipoSensoreScelto = posizione;
        frmFiles::Apri();
    };
    RegistraChiamanteIcone(TipoIconeSensori, HookTipiSensori());
    panels::ServiziFinestrePer.MostraUscite = [](int finestra, QWidget* chiamante) {
        commands::MostraFinestraUscite(finestra, chiamante);
    };
    RegistraAzioneConferma(1, [] {
        // Delete first, then reload: in the other order an open list would go on showing the
        // deleted panel.
        panels::CancellaPerifericaScelta();
        if (panels::FrmLPeriferiche* l = panels::FrmLPeriferiche::Istanza()) l->LoadListaPeriferiche();
    });
    RegistraAzioneConferma(9, [] {
        // The choices are kept as text; toInt gives 0 for one that is not a number.
        panels::StampaSchedePeriferiche(panels::ServIdScelto.toInt(), panels::CodPerifericaScelta.toInt());
    });
}

void TogliPerifericheShell() {
    // The windows close while their callbacks are still filled, in case closing one uses them.
    panels::ChiudiFinestrePeriferiche();
    panels::ServiziFinestrePer = {};
    RegistraAzioneConferma(1, {});
    RegistraAzioneConferma(9, {});
    RegistraChiamanteIcone(TipoIconeSensori, {});
}

} // namespace app
