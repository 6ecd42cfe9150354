#pragma once
// How an icon window asks for a picture file: the shell's file picker, which answers the open
// icon window of the set (FinestraIcone::Scelto, ::Predefinito, ::Annullato).
class QWidget;

namespace maps {

class ServiziSceltaIcone {
public:
    virtual ~ServiziSceltaIcone() = default;
    // The picker for slot `slot` of set `tipo`; false when none could be shown.
    virtual bool ApriFiles(int tipo, int slot);
    // The picker of map files for the map setup window (pictures or drawings as its option is);
    // it answers FrmImpMappa::FileScelto or ::FileAnnullato.
    virtual bool ApriFilesMappa();
    // The picker of map pictures for a map position of the window with caller code `chiamante`
    // (9 a camera channel): a new position, or a change of position `indice` (1-based).
    virtual bool ApriFilesPosizione(int chiamante, bool aggiungi, int indice);
};
ServiziSceltaIcone& serviziSceltaIcone();
void ImpostaServiziSceltaIcone(ServiziSceltaIcone* s); // does not take ownership; nullptr the default

} // namespace maps
