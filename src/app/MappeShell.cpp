#include "app/MappeShell.h"

#include "actuators/ServiziAttuatori.h"
#include "app/Avvio.h"
#include "app/StackFinestre.h"
#include "app/finestre/LinguaFinestre.h"
#include "app/finestre/frmFiles.h"
#include "core/Lingua.h"
#include "events/DescrizioniElementi.h"
#include "maps/ClickMappe.h"
#include "maps/ServiziMappe.h"
#include "maps/finestre/FinestraIcone.h"
#include "maps/finestre/FinestraMappa.h"
#include "maps/finestre/FrmImpMappa.h"
#include "maps/finestre/SceltaFileIcone.h"
#include "maps/finestre/frmMappaBmp.h"
#include "maps/finestre/frmMappaDwg.h"

namespace app {

namespace {

constexpr int ChiamanteImpMappa = 11;
constexpr int AzioneCancellaMappa = 10;

class SceltaIconeShell : public maps::ServiziSceltaIcone {
public:
    bool ApriFiles(int tipo, int slot) override {
        TipoIconeScelta = tipo;
        IndiceIconaScelta = slot;
        ChiamanteFiles = tipo == maps::TipoIconeRelay ? 8 : 5;
        return frmFiles::Apri() != nullptr;
    }
    bool ApriFilesMappa() override {
        FilesAggiungiMappa = false;
        FilesCambiaMappa = true;
        ChiamanteFiles = ChiamanteImpMappa;
        return frmFiles::Apri() != nullptr;
    }
};

class EtichetteShell : public maps::ServiziEtichette {
public:
    int NodoFoglieMostrate() override { return NodoCorrente; }
};

class LinguaShell : public core::ServiziLingua {
public:
    void SalvaLayoutRicezione() override { maps::SaveCfgLayoutRicezione(); }
};

class DescrizioniShell : public events::ServiziDescrizioni {
public:
    bool EtichetteNumeriche() override { return maps::EtichetteNumeriche; }
};

// The windows a click opens, the window stack and the shell's minimising; the pop-ups of the
// panels and the command window are not there yet, so their clicks open nothing.
class FinestreMappeShell : public maps::ServiziFinestreMappe {
public:
    void PushFinestraAttiva(int codice) override { app::PushFinestraAttiva(codice, -1); }
    void RiattivaFinestraSotto(int codice) override { app::RiattivaFinestraSotto(codice); }
    void MinimizzaFinestre() override { app::MinimizzaFinestre(); }
    void DisabilitaMappa() override { maps::DisabilitaMappaAperta(); }
    bool MostraMappa(int indice, int priorita) override { return maps::MostraMappa(indice, priorita); }
    bool MostraFrmClickReleDulvo(int card, int relay, const QString& etichetta) override {
        return actuators::MostraFrmClickReleDulvo(card, relay, etichetta);
    }
    bool MostraFrmClickCmdSeriale(int tape, int comando, const QString& etichetta) override {
        return actuators::MostraFrmClickCmdSeriale(tape, comando, etichetta);
    }
};

// A map window on the stack: shown, enabled, and re-enabled (its tour resumed) when on top again.
FinestraStack StackMappa(std::function<maps::FinestraMappa*()> finestra) {
    FinestraStack s;
    s.Visibile = [finestra] {
        maps::FinestraMappa* f = finestra();
        return f && f->isVisible();
    };
    s.Abilita = [finestra] {
        if (maps::FinestraMappa* f = finestra()) f->setEnabled(true);
    };
    s.DaiFocus = [finestra] {
        maps::FinestraMappa* f = finestra();
        if (!f || !f->isVisible()) return false;
        f->activateWindow();
        return true;
    };
    s.Riabilita = [finestra] {
        if (maps::FinestraMappa* f = finestra()) f->RiabilitaMappa();
    };
    return s;
}

SceltaIconeShell scelta;
FinestreMappeShell finestreMappe;
EtichetteShell etichette;
LinguaShell lingua;
DescrizioniShell descrizioni;

ChiamanteFilesHook HookIcone(int tipo) {
    ChiamanteFilesHook h;
    h.Seleziona = [tipo](const SceltaFile& s) {
        if (maps::FinestraIcone* f = maps::FinestraIcone::Aperta(tipo)) f->Scelto(s.Slot, s.Nome);
    };
    h.Predefinita = [tipo](int slot, int immagine) {
        if (maps::FinestraIcone* f = maps::FinestraIcone::Aperta(tipo)) f->Predefinito(slot, immagine);
    };
    h.Annulla = [tipo] {
        if (maps::FinestraIcone* f = maps::FinestraIcone::Aperta(tipo)) f->Annullato();
    };
    return h;
}

// The map setup window's file: the picker lists pictures or drawings as its option is.
ChiamanteFilesHook HookImpMappa() {
    ChiamanteFilesHook h;
    h.Seleziona = [](const SceltaFile& s) {
        if (maps::FrmImpMappa* f = maps::FrmImpMappa::Aperta()) f->FileScelto(s.Nome);
    };
    h.Annulla = [] {
        if (maps::FrmImpMappa* f = maps::FrmImpMappa::Aperta()) f->FileAnnullato();
    };
    h.MappaBitmap = [] {
        const maps::FrmImpMappa* f = maps::FrmImpMappa::Aperta();
        return !f || f->BmpSelezionato();
    };
    return h;
}

} // namespace

void InstallaMappeShell() {
    maps::ImpostaServiziSceltaIcone(&scelta);
    maps::ImpostaServiziFinestreMappe(&finestreMappe);
    RegistraFinestra(FinMappaBmp,
                     StackMappa([]() -> maps::FinestraMappa* { return maps::frmMappaBmp::Aperta(); }));
    RegistraFinestra(FinMappaDwg,
                     StackMappa([]() -> maps::FinestraMappa* { return maps::frmMappaDwg::Aperta(); }));
    RegistraContesto(FinMappaBmp, &maps::SelezioneCorrente.IdxCentraleSelezionata);
    maps::ImpostaServiziEtichette(&etichette);
    core::ImpostaServiziLingua(&lingua);
    events::ImpostaServiziDescrizioni(&descrizioni);
    RegistraChiamanteIcone(maps::TipoIconeStato, HookIcone(maps::TipoIconeStato));
    RegistraChiamanteIcone(maps::TipoIconeRelay, HookIcone(maps::TipoIconeRelay));
    RegistraChiamanteMappe(ChiamanteImpMappa, HookImpMappa());
    RegistraAzioneConferma(AzioneCancellaMappa, [] { maps::ConfermaCancellazioneMappa(); });
}

void TogliMappeShell() {
    if (&maps::serviziSceltaIcone() == &scelta) maps::ImpostaServiziSceltaIcone(nullptr);
    if (&maps::serviziFinestreMappe() == &finestreMappe) maps::ImpostaServiziFinestreMappe(nullptr);
    TogliFinestra(FinMappaBmp);
    TogliFinestra(FinMappaDwg);
    delete maps::frmMappaBmp::Aperta();
    delete maps::frmMappaDwg::Aperta();
    RegistraChiamanteMappe(ChiamanteImpMappa, {});
    RegistraAzioneConferma(AzioneCancellaMappa, {});
    if (&maps::serviziEtichette() == &etichette) maps::ImpostaServiziEtichette(nullptr);
    if (&core::serviziLingua() == &lingua) core::ImpostaServiziLingua(nullptr);
    if (&events::serviziDescrizioni() == &descrizioni) events::ImpostaServiziDescrizioni(nullptr);
}

} // namespace app
