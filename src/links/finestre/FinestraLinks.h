#pragma once
// What the link windows share: captions from the language texts in the language font, placing,
// Esc closing the window as its own close button does, the main window enabled again, the
// four-column grid of the connection windows and the node pictures.
#include <QString>
#include <QTableWidget>
#include <QVector>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace links {

struct RigaConnessione;
struct VoceLista;

QString Testo(int numero);
void FontLinguaL(QWidget* w);                       // the window and every child in the language font
void PreparaFinestra(QWidget* w, const char* nome); // named, deleted on close, Esc closes it
void CentraL(QWidget* w);                           // centred on its screen, whole on it
void RiattivaPrincipaleL();                         // the main window enabled and given the focus
void ImpostaIconaL(QLabel* l, int icona);           // a node picture (IconeLink.h) as a small disc

// The grid of a connection window: four columns (0 holds the index and is not seen), one row per
// entry; widths given in twips.
class GrigliaConnessi : public QTableWidget {
public:
    explicit GrigliaConnessi(QWidget* parent);
    void Larghezze(const QVector<int>& twips);
    void Carica(const QVector<RigaConnessione>& righe); // hidden when empty
    int IndiceRiga(int riga) const;                     // column 0 of the row; -1 none
    int IndiceScelto() const;                           // of the selected row; -1 none
};

// The two lists of an assignment window: what is free on the left ("ListaAlcune(0)"), the chosen
// line or station ("nomeScelta") above what it holds on the right ("ListaAlcune(1)"), ">>" and
// "<<" between them, register and cancel (which closes the window) below.
struct ElenchiAssegnazione {
    QGroupBox *Elenco0 = nullptr, *Elenco1 = nullptr;
    QListWidget *Libere = nullptr, *Scelte = nullptr;
    QComboBox* Scelta = nullptr;
    QVBoxLayout* Destra = nullptr; // the right column, where a window adds its own buttons
    QPushButton *Aggiungi = nullptr, *Togli = nullptr, *Registra = nullptr, *Annulla = nullptr;
};
ElenchiAssegnazione CreaElenchiAssegnazione(QWidget* finestra, const char* nomeScelta);

void CaricaLista(QListWidget* l, const QVector<VoceLista>& voci); // item data: Dato
int DatoScelto(const QListWidget* l);                             // -1 when none is chosen

} // namespace links
