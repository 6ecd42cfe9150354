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
    // The picture of node 1..8's icon and of terminal icon 1..8 (IconeLink.h); a window that
    // draws none leaves them as they are.
    virtual void ImpostaIconaNodo(int, int) {}
    virtual void ImpostaIconaTerminale(int, int) {}
};

// The installed one (the main window installs its icons when it is made); nullptr: none, nothing shown.
VistaNodi& vistaNodi();
void ImpostaVistaNodi(VistaNodi* v);
// Node n's icon, when the window has one for it.
void MostraIconaNodo(int nodo);

} // namespace links
