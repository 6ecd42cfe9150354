/*
 * Adapts the shell to what the maps, pop-ups and language code ask of it: static adapter objects
 * forward service calls to the shell, the macro runner or the event windows. A picker request
 * travels through shared globals such as ChiamanteFiles, written just before frmFiles::Apri, and
 * the choice comes back through a hook registered for the caller, which looks up the window that
 * is open at that moment. A click on a map item is first copied into events::ItemClick, from which
 * the pop-up reads it. InstallaMappeShell hands out the adapters and registers windows and hooks;
 * TogliMappeShell withdraws the adapters that are still in place and deletes the map windows.
 */
#include "app/MappeShell.h"

#include "actuators/ServiziAttuatori.h"
#include "actuators/finestre/FrmImpVideoCamera.h"
#include "app/Avvio.h"
#include "app/StackFinestre.h"
#include "app/finestre/LinguaFinestre.h"
#include "app/finestre/frmFiles.h"
#include "commands/EsecutoriComandi.h"
#include "commands/Macro.h"
#include "commands/finestre/FinestreComandi.h"
#include "core/Lingua.h"
#include "events/DescrizioniElementi.h"
#include "events/PopupPeriferica.h"
#include "events/finestre/FinestrePopup.h"
#include "events/finestre/FrmRicezione.h"
#include "maps/ClickMappe.h"
#include "maps/CollegamentoItem.h"
#include "maps/EtichetteIcone.h"
#include "maps/GiroMappe.h"
#include "maps/GlobaliMappe.h"
#include "maps/IconeMappe.h"
#include "maps/ModelloMappe.h"
#include "maps/OpzioniMappe.h"
#include "maps/RicercaMappe.h"
#include "maps/ServiziMappe.h"
#include "maps/finestre/FinestraIcone.h"
#include "maps/finestre/FinestraMappa.h"
#include "maps/finestre/FrmImpMappa.h"
#include "maps/finestre/SceltaFileIcone.h"
#include "maps/finestre/frmMappaBmp.h"
#include "maps/finestre/frmMappaDwg.h"

namespace app {

namespace {

// Caller numbers for the file picker. The number put in ChiamanteFiles when the picker opens has
// to be the one its hook is registered under, or the answer does not reach the window that asked.
constexpr int ChiamanteImpMappa = 11, ChiamanteCanaleTelecamera = 9;
// Key in the registry of confirmed actions, which is separate from the picker's caller numbers: 9
// is a camera caller above and also a confirmed action of the panel windows.
constexpr int AzioneCancellaMappa = 10;

class SceltaIconeShell : public maps::ServiziSceltaIcone {
public:
    bool ApriFiles(int tipo, int slot) override {
        // Apri takes no arguments, so the request is left in globals and has to be complete before
        // the call.
        TipoIconeScelta = tipo;
        IndiceIconaScelta = slot;
        // Relay icons open the picker as caller 8 and other types as caller 5. The answer hook is
        // registered by icon type, not by this number.
        ChiamanteFiles = tipo == maps::TipoIconeRelay ? 8 : 5;
        return frmFiles::Apri() != nullptr;
    }
    bool ApriFilesMappa() override {
        // Replaces the picture of the map being set up, so the two flags are set to change, not
        // add.
        FilesAggiungiMappa = false;
        FilesCambiaMappa = true;
        ChiamanteFiles = ChiamanteImpMappa;
        return frmFiles::Apri() != nullptr;
    }
    bool ApriFilesPosizione(int chiamante, bool aggiungi, int indice) override {
        // The two flags are kept opposite: aggiungi true gives add and not change, false the
        // reverse. Setting both also wipes what an earlier request left in them.
        FilesAggiungiMappa = aggiungi;
        FilesCambiaMappa = !aggiungi;
        // Keeps the map the position belongs to, so that the answer can carry it back beside the
        // file name.
        IndiceMappaScelta = indice;
        ChiamanteFiles = chiamante;
        return frmFiles::Apri() != nullptr;
    }
};

class EtichetteShell : public maps::ServiziEtichette {
public:
    // Read afresh at each call, so the labels follow the node selected now rather than the one at
    // installation.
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

// The clicked item of the shown map (DispositivoClick) as the pop-ups read it, with the maps one
// level above and below that show the same element. False when there is no such item.
bool PreparaItemClick() {
    const maps::RecordItemMappa* item = maps::ItemMappa(maps::IdxMappaAperta, maps::DispositivoClick);
    // Returns before ItemClick is touched, so it may still hold the previous click; callers must
    // not open a pop-up after false.
    if (!item) return false;
    events::ItemPopup& p = events::ItemClick;
    // Clears the whole record first, so that a field not filled below cannot keep a value from the
    // item clicked before.
    p = events::ItemPopup{};
    p.Tipo = item->Elemento.Tipo;
    p.IdxPeriferica = item->IdxPeriferica;
    p.Settore = item->Settore;
    p.Indirizzo = item->Elemento;
    p.Etichetta = item->Etichetta;
    p.Key = item->IdxCentraleOnLine;
    // Copies the states element by element: the pop-up keeps its own list, which later changes to
    // the map item do not alter.
    p.Stati = QVector<bool>(item->StatiAttivi.begin(), item->StatiAttivi.end());
    // Also makes the item's station the current selection. The window stack holds the address of
    // this same variable as the context of the bitmap map window.
    maps::SelezioneCorrente.IdxCentraleSelezionata = item->IdxCentraleOnLine;
    maps::CercaMappeLivelli(item->IdxCentraleOnLine, item->Elemento.Codice, events::MappaSopraClick,
                            events::MappaSottoClick);
    return true;
}

// The windows a click opens, the macro runner, the window stack and the shell's minimising.
class FinestreMappeShell : public maps::ServiziFinestreMappe {
public:
    bool MostraFrmClickperiferica() override { return events::MostraFrmClickperiferica(); }
    // The && order matters: the item is prepared first, and when there is none the pop-up is not
    // opened and the caller gets false.
    bool MostraFrmClickRele() override { return PreparaItemClick() && events::MostraFrmClickRele(); }
    bool MostraFrmClickSensore() override { return PreparaItemClick() && events::MostraFrmClickSensore(); }
    bool MostraFrmComandi(int key) override {
        commands::MostraFrmComandi(key);
        return true;
    }
    bool EseguiMacro(int indice) override {
        // Macros are numbered from 1. With NumMacro at 3, indices 1 to 3 run, while 0 and 4 are
        // refused. True means the index was accepted; how the macro itself went is not passed on.
        if (indice < 1 || indice > commands::NumMacro) return false;
        commands::EseguiMacro(indice);
        return true;
    }
    void PushFinestraAttiva(int codice) override { app::PushFinestraAttiva(codice, -1); }
    // The app:: prefix is needed here and on MinimizzaFinestre: the bare name would find this
    // method and call itself without end.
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

// The map table as the panel pop-up lists it, and the map tour it stops.
class PopupShell : public events::ServiziPopup {
public:
    QVector<events::MappaPopup> Mappe() override {
        QVector<events::MappaPopup> mappe;
        // Slot 0 is skipped, and the loop stops at the count or the end of the table, whichever
        // comes first: with NumMappe 5 and a table of size 4, maps 1 to 3 are listed.
        for (int m = 1; m <= maps::NumMappe && m < maps::TabMappe.size(); ++m) {
            const maps::RecordMappa& r = maps::TabMappe[m];
            // Disabled maps are listed too, with their flag, so filtering is left to the reader.
            // The index m goes along because the position in the result is one lower than in
            // TabMappe.
            events::MappaPopup p{m, r.Descrizione, r.Abilitato, {}};
            for (int i = 1; i <= r.NumItem && i < r.Items.size(); ++i)
                p.Items.append({r.Items[i].TipoItem, r.Items[i].IdxPeriferica, r.Items[i].Settore});
            mappe.append(p);
        }
        return mappe;
    }
    void FermaGiroMappe() override { maps::FermaGiroMappe(); }
};

// The macros the map items name, from the macro list.
class ItemMappeShell : public maps::ServiziItemMappe {
public:
    int NumMacro() override { return commands::NumMacro; }
    int IndiceMacro(int idWks, int idMacro) override {
        // A macro is identified by workstation and macro number together, so both must match. The
        // first match wins, and 0 can stand for "not found" because the search starts at 1.
        for (int i = 1; i <= commands::NumMacro && i < commands::ListaMacro.size(); ++i)
            if (commands::ListaMacro[i].IdWks == idWks && commands::ListaMacro[i].IdMacro == idMacro)
                return i;
        return 0;
    }
    QString DescrizioneMacro(int indice) override {
        // Guards the vector's size, not NumMacro. An index of 0, which IndiceMacro returns for an
        // unknown macro, gives an empty text here and icon type 0 below.
        return indice >= 1 && indice < commands::ListaMacro.size() ? commands::ListaMacro[indice].Descrizione
                                                                   : QString();
    }
    int TipoIconaMacro(int indice) override {
        return indice >= 1 && indice < commands::ListaMacro.size() ? commands::ListaMacro[indice].TipoIcona
                                                                   : 0;
    }
    void CaricaComboMappeRicezione() override {
        // Refills the list just when the reception window exists; Aperta is used so that a map
        // change does not bring the window up.
        if (events::FrmRicezione* f = events::FrmRicezione::Aperta()) f->CaricaComboMappe();
    }
};

// A map window on the stack: shown, enabled, and re-enabled (its tour resumed) when on top again.
FinestraStack StackMappa(std::function<maps::FinestraMappa*()> finestra) {
    // The closures hold a getter, not a window pointer, and ask it at each call. A map window
    // closed and made again is therefore found, and a closed one simply gives null.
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
        // False tells the stack that the focus was not taken, because the window is gone or
        // hidden.
        if (!f || !f->isVisible()) return false;
        f->activateWindow();
        return true;
    };
    s.Riabilita = [finestra] {
        if (maps::FinestraMappa* f = finestra()) f->RiabilitaMappa();
    };
    return s;
}

// One instance of each adapter for the whole run. The services are given raw addresses of these
// objects, and TogliMappeShell compares against the same addresses to recognise its own.
SceltaIconeShell scelta;
FinestreMappeShell finestreMappe;
ItemMappeShell itemMappe;
PopupShell popup;
EtichetteShell etichette;
LinguaShell lingua;
DescrizioniShell descrizioni;

ChiamanteFilesHook HookIcone(int tipo) {
    // Only tipo is captured. The icon window is looked up when the answer arrives, so an answer
    // for a window closed meanwhile is dropped.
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

// A camera channel's map position: the settings window takes the chosen picture.
ChiamanteFilesHook HookCanaleTelecamera() {
    ChiamanteFilesHook h;
    h.Seleziona = [](const SceltaFile& s) {
        if (actuators::FrmImpVideoCamera* f = actuators::FrmImpVideoCamera::Istanza())
            f->MappaScelta(s.Nome, s.Aggiungi, s.IndiceMappa);
    };
    h.Annulla = [] {
        if (actuators::FrmImpVideoCamera* f = actuators::FrmImpVideoCamera::Istanza()) f->MappaAnnullata();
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
        // With the setup window closed the answer is true, so pictures are the fallback; otherwise
        // its option decides.
        return !f || f->BmpSelezionato();
    };
    return h;
}

} // namespace

// Stores the adapters' addresses and registers the windows, picker hooks and the confirmed map
// deletion. Nothing is opened here: the closures find their windows later.
void InstallaMappeShell() {
    maps::ImpostaServiziSceltaIcone(&scelta);
    maps::ImpostaServiziFinestreMappe(&finestreMappe);
    maps::ImpostaServiziItemMappe(&itemMappe);
    events::ImpostaServiziPopup(&popup);
    RegistraFinestra(FinMappaBmp,
                     StackMappa([]() -> maps::FinestraMappa* { return maps::frmMappaBmp::Aperta(); }));
    RegistraFinestra(FinMappaDwg,
                     StackMappa([]() -> maps::FinestraMappa* { return maps::frmMappaDwg::Aperta(); }));
    // Passes the variable's address, so the stack works with the station selected at the time and
    // not with a value copied at installation.
    RegistraContesto(FinMappaBmp, &maps::SelezioneCorrente.IdxCentraleSelezionata);
    maps::ImpostaServiziEtichette(&etichette);
    core::ImpostaServiziLingua(&lingua);
    events::ImpostaServiziDescrizioni(&descrizioni);
    RegistraChiamanteIcone(maps::TipoIconeStato, HookIcone(maps::TipoIconeStato));
    RegistraChiamanteIcone(maps::TipoIconeRelay, HookIcone(maps::TipoIconeRelay));
    RegistraChiamanteMappe(ChiamanteImpMappa, HookImpMappa());
    RegistraChiamanteMappe(ChiamanteCanaleTelecamera, HookCanaleTelecamera());
    RegistraAzioneConferma(AzioneCancellaMappa, [] { maps::ConfermaCancellazioneMappa(); });
}

void TogliMappeShell() {
    // Each service is reset only while it is still the adapter from this code; one installed by
    // someone else since then stays in place.
    if (&maps::serviziSceltaIcone() == &scelta) maps::ImpostaServiziSceltaIcone(nullptr);
    if (&maps::serviziFinestreMappe() == &finestreMappe) maps::ImpostaServiziFinestreMappe(nullptr);
    if (&maps::serviziItemMappe() == &itemMappe) maps::ImpostaServiziItemMappe(nullptr);
    if (&events::serviziPopup() == &popup) events::ImpostaServiziPopup(nullptr);
    // The windows leave the stack's registry before they are deleted, so the stack has no entry
    // for a window that is being destroyed.
    TogliFinestra(FinMappaBmp);
    TogliFinestra(FinMappaDwg);
    // Deleting null does nothing, so a map window that is not open needs no check.
    delete maps::frmMappaBmp::Aperta();
    delete maps::frmMappaDwg::Aperta();
    // An empty hook overwrites the registered one, so a late answer from the picker has nothing to
    // call.
    RegistraChiamanteMappe(ChiamanteImpMappa, {});
    RegistraChiamanteMappe(ChiamanteCanaleTelecamera, {});
    RegistraAzioneConferma(AzioneCancellaMappa, {});
    if (&maps::serviziEtichette() == &etichette) maps::ImpostaServiziEtichette(nullptr);
    if (&core::serviziLingua() == &lingua) core::ImpostaServiziLingua(nullptr);
    if (&events::serviziDescrizioni() == &descrizioni) events::ImpostaServiziDescrizioni(nullptr);
}

} // namespace app
