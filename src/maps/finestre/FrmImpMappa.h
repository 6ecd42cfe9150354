#pragma once
// The map setup window: the data of a copy of one of this station's maps (MappaInModifica) and
// its items; Save writes the copy into the map table and Mappe.mdb, Close drops it.
#include "maps/ImpostaMappe.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace platform {
class VisoreDisegno;
}

namespace maps {

class FrmImpMappa : public QWidget {
    Q_OBJECT
public:
    ~FrmImpMappa() override;
    static FrmImpMappa* Aperta();
    // `indice` the map in TabMappe, 0 a new map.
    static FrmImpMappa* Mostra(int indice);

    // The item picker's choice: added unless an identical item is there; false then.
    bool AddMItem(const QString& t1, const QString& t2, const QString& t3, const NuovoItemMappa& item);
    // An item the item picker made: joins the map and the grid unless an identical one is there.
    bool AddMItem(const QString& t1, const QString& t2, const QString& t3, const RecordItemMappa& item);
    void LoadLayout();
    void ClearGridItem();
    void CaricaGridItem();
    void AggiungiRigaGridItem(const RigaGridItem& riga);

    void ClickBmp(int i, bool operatore = true); // 0 picture, 1 drawing
    void ClickCercaFile();
    void FileScelto(const QString& nome); // the file picker's answers
    void FileAnnullato();
    bool BmpSelezionato() const;
    void ClickLayout(int i);
    void ClickRigaGrid(int riga);
    void ClickTogliItem();
    void ClickAggiungiItem();
    void ClickApriMappa();
    void ClickRegistra();
    void ClickChiudi();

    int NumRigheGridItem() const { return numRighe_; }
    QTableWidget* GridItem() const { return grid_; }
    QLineEdit* Descrizione() const { return descrizione_; }
    QComboBox* Livello() const { return livello_; }
    QComboBox* Layout() const { return layout_; }
    QLineEdit* NomeFile() const { return nomeFile_; }
    QPushButton* TogliItemButton() const { return togli_; }
    QTabWidget* Schede() const { return schede_; }

private:
    explicit FrmImpMappa(int indice);
    void CaricaMappaInModifica();
    void MostraAnteprima(bool bmp);
    QString LayoutScelto() const;
    void RiabilitaLista();
    void Chiudi();

    static FrmImpMappa* istanza_;
    int indice_ = 0; // the map opened (only to copy it: Save finds it again by its id)
    bool nuova_ = true;
    bool bmpPrima_ = true; // the option before the operator changed it (the picker may cancel)
    int numRighe_ = 0;
    QTabWidget* schede_ = nullptr;
    QLabel* panelMappe_ = nullptr;
    QGroupBox *frmDescrizione_ = nullptr, *frmNomeFile_ = nullptr;
    QLineEdit *descrizione_ = nullptr, *nomeFile_ = nullptr;
    QCheckBox* abilitato_ = nullptr;
    QLabel* lblLivello_ = nullptr;
    QComboBox* livello_ = nullptr;
    QRadioButton* bmp_[2] = {};
    QPushButton* cercaFile_ = nullptr;
    QLabel* lblLayout_ = nullptr;
    QComboBox* layout_ = nullptr;
    QLabel* imageBmp_ = nullptr;
    platform::VisoreDisegno* imageDwg_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QPushButton *aggiungi_ = nullptr, *togli_ = nullptr, *apriMappa_ = nullptr, *registra_ = nullptr,
                *chiudi_ = nullptr;
};

} // namespace maps
