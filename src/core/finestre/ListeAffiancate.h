#pragma once
// Two lists side by side in one frame, each in its own frame, with the add and remove buttons
// between them and Save and Cancel at the window's foot: the frame "frmlistaAlcune", the lists'
// frames "FrmElenchi(0)" and "FrmElenchi(1)", the lists "ListaAlcune(0)" and "ListaAlcune(1)",
// the buttons "AggiungiButton", "TogliButton", "RegistraButton" and "AnnullaButton". What the
// lists hold, how an entry moves, what Save keeps and the buttons' texts are each window's own.
#include <QVector>

class QGroupBox;
class QHBoxLayout;
class QListWidget;
class QPushButton;
class QWidget;

namespace core {

struct ListeAffiancate {
    QGroupBox* Cornice = nullptr;
    QGroupBox *Elenco0 = nullptr, *Elenco1 = nullptr;
    QListWidget *Lista0 = nullptr, *Lista1 = nullptr;
    QPushButton *Aggiungi = nullptr, *Togli = nullptr, *Registra = nullptr, *Annulla = nullptr;
};
// Made and laid out in `finestra`; the frame takes `allungamento` as its stretch in the window.
ListeAffiancate CreaListeAffiancate(QWidget* finestra, int allungamento);
// Two lists' frames side by side, the add and remove buttons between them in the middle: the
// row's layout, set on `padre` where one is given.
QHBoxLayout* AffiancaElenchi(QWidget* padre, QWidget* elenco0, QWidget* aggiungi, QWidget* togli,
                             QWidget* elenco1);
// Save and Cancel at the right of the window's foot.
QHBoxLayout* PiedeRegistraAnnulla(QWidget* registra, QWidget* annulla);
// The numbers the entries of `lista` carry (their data), in the list's order.
QVector<int> DatiLista(const QListWidget* lista);

} // namespace core
