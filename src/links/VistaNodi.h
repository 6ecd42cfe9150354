#pragma once
// The node icons and labels of the main window's serial-lines panel (ImgRicevitore(n),
// LblRicevitore(n)) as the link runtime reaches them: one per node, however many the station has.
// The terminal icons of a node's connections are eight.
namespace links {

constexpr int NumIconeTerminali = 8;

class VistaNodi {
public:
    virtual ~VistaNodi() = default;
    virtual void MostraNodo(int nodo) = 0; // makes the icon and label of node n (1..) visible
    // The picture of node n's icon and of terminal icon 1..8 (IconeLink.h).
    virtual void ImpostaIconaNodo(int nodo, int icona) = 0;
    virtual void ImpostaIconaTerminale(int foglia, int icona) = 0;
};

// The installed one (the main window installs its icons when it is made); nullptr: none, nothing shown.
VistaNodi& vistaNodi();
void ImpostaVistaNodi(VistaNodi* v);
// Node n's icon.
void MostraIconaNodo(int nodo);

} // namespace links
