#include "app/MappeShell.h"

#include "app/Avvio.h"
#include "app/finestre/frmFiles.h"
#include "core/Lingua.h"
#include "events/DescrizioniElementi.h"
#include "maps/ServiziMappe.h"
#include "maps/finestre/FinestraIcone.h"
#include "maps/finestre/SceltaFileIcone.h"

namespace app {

namespace {

class SceltaIconeShell : public maps::ServiziSceltaIcone {
public:
    bool ApriFiles(int tipo, int slot) override {
        TipoIconeScelta = tipo;
        IndiceIconaScelta = slot;
        ChiamanteFiles = tipo == maps::TipoIconeRelay ? 8 : 5;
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

SceltaIconeShell scelta;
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

} // namespace

void InstallaMappeShell() {
    maps::ImpostaServiziSceltaIcone(&scelta);
    maps::ImpostaServiziEtichette(&etichette);
    core::ImpostaServiziLingua(&lingua);
    events::ImpostaServiziDescrizioni(&descrizioni);
    RegistraChiamanteIcone(maps::TipoIconeStato, HookIcone(maps::TipoIconeStato));
    RegistraChiamanteIcone(maps::TipoIconeRelay, HookIcone(maps::TipoIconeRelay));
}

void TogliMappeShell() {
    if (&maps::serviziSceltaIcone() == &scelta) maps::ImpostaServiziSceltaIcone(nullptr);
    if (&maps::serviziEtichette() == &etichette) maps::ImpostaServiziEtichette(nullptr);
    if (&core::serviziLingua() == &lingua) core::ImpostaServiziLingua(nullptr);
    if (&events::serviziDescrizioni() == &descrizioni) events::ImpostaServiziDescrizioni(nullptr);
}

} // namespace app
