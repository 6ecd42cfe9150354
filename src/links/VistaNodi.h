#pragma once
// The node icons and labels of the main window's serial-lines panel (ImgRicevitore(n),
// LblRicevitore(n)) as the link runtime reaches them. The window has eight of each: nodes
// above 8 have no icon, and nothing is ever asked of an index outside 1..8.
namespace links {

constexpr int NumIconeNodi = 8;

class VistaNodi {
public:
    virtual ~VistaNodi() = default;
    virtual void MostraNodo(int nodo) = 0; // makes the icon and label of node 1..8 visible
    // The picture of node 1..8's icon and of terminal icon 1..8 (IconeLink.h).
    virtual void ImpostaIconaNodo(int nodo, int icona) = 0;
    virtual void ImpostaIconaTerminale(int foglia, int icona) = 0;
};

// The installed one (the main window installs its icons when it is made); nullptr: none, nothing shown.
VistaNodi& vistaNodi();
void ImpostaVistaNodi(VistaNodi* v);
// Node n's icon, when the window has one for it.
void MostraIconaNodo(int nodo);

} // namespace links
