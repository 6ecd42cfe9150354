/*
 * Shows the shared list ListaVA in a table and lets the user sort, print, shorten or clear it. The
 * model keeps no copy of the rows but reads ListaVA at each call, so a change to the list must be
 * followed by Aggiorna, which resets the model and refits the table. Sorting and deleting work on
 * the shared list itself, not on a view of it. Details and new requests are left to whoever
 * receives the window's signals, and closing only hides the window.
 */
#include "archive/finestre/FrmListaVA.h"

#include "archive/ListaValoriAnalogici.h"
#include "core/finestre/Finestre.h"
#include "maps/IconeItem.h"
#include "maps/RicercaMappe.h"
#include "maps/ServiziMappe.h"
#include "operators/ServiziOperatori.h"
#include "panelcomm/Indirizzi.h"
#include "platform/LanguageTexts.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace archive {

namespace {
QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}
constexpr int CodiceFinestraListaVA = 31; // on the window activation stack
} // namespace

class ModelloListaVA : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // A valid parent is a cell, and cells of a flat table have no children, hence 0 here and in
    // columnCount.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(ListaVA.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 7; }
    QVariant data(const QModelIndex& i, int ruolo) const override {
        // ListaVA can shrink before the model is reset, so a row the view still knows may no
        // longer exist.
        if (!i.isValid() || i.row() >= ListaVA.size()) return {};
        // For a row with fewer cells than columns, value gives an empty entry instead of reading
        // out of range.
        if (ruolo == Qt::DisplayRole) return ListaVA[i.row()].Celle.value(i.column());
        // Alternate grey rows: 210 odd, 190 even.
        if (ruolo == Qt::BackgroundRole)
            return QBrush(i.row() % 2 ? QColor(210, 210, 210) : QColor(190, 190, 190));
        return {};
    }
    QVariant headerData(int s, Qt::Orientation o, int ruolo) const override {
        if (o != Qt::Horizontal || ruolo != Qt::DisplayRole) return {};
        // The three values by what they are: a reading and its two thresholds (on a detector
        // that is not of kind 7, the last is its level).
        static const int testi[] = {752, 477, 121, 597, 598, 599, 751};
        // The 7 must agree with columnCount and with the number of entries in testi.
        if (s < 0 || s >= 7) return {};
        // This column's heading joins two texts, so its entry in testi is not used by itself.
        if (s == 5) return Testo(599) + QStringLiteral(" / ") + Testo(719);
        return Testo(testi[s]);
    }
    // The list has already changed when this is called, so nothing stands between the two calls.
    // The reset makes the view read the row count again and drop its current index and selection.
    void Ricarica() {
        beginResetModel();
        endResetModel();
    }
};

FrmListaVA::FrmListaVA(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmListaVA"));
    lista_ = new QTableView(this);
    lista_->setObjectName(QStringLiteral("ListaVA"));
    modello_ = new ModelloListaVA(this);
    lista_->setModel(modello_);
    lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_->verticalHeader()->hide();
    lista_->horizontalHeader()->setStretchLastSection(true);
    lista_->setWordWrap(true);
    auto nuovo = [this](const char* nome) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    vaButton_ = nuovo("VAButton");
    mappaButton_ = nuovo("MappaButton");
    stampaButton_ = nuovo("StampaButton");
    deleteButton_ = nuovo("DeleteButton");
    clearButton_ = nuovo("ClearButton");
    chiudiButton_ = nuovo("ChiudiButton");
    esito_ = new QLabel(this);
    esito_->setObjectName(QStringLiteral("LblEsito"));
    auto* pulsanti = new QHBoxLayout;
    for (QPushButton* b : {vaButton_, mappaButton_, stampaButton_, deleteButton_, clearButton_})
        pulsanti->addWidget(b);
    // The stretch also pushes the close button to the far right, apart from the buttons that act
    // on the list.
    pulsanti->addWidget(esito_, 1); // its place is there while it is empty: the buttons stay put
    pulsanti->addWidget(chiudiButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lista_, 1);
    layout->addLayout(pulsanti);
    connect(lista_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { ClickIntestazione(c); });
    connect(lista_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.row() < ListaVA.size()) emit MostraDettaglio(ListaVA[i.row()].Valore.Record);
    });
    connect(vaButton_, &QPushButton::clicked, this, [this] { emit ApriRichiesta(); });
    connect(stampaButton_, &QPushButton::clicked, this, [] { StampaListaVA(); });
    connect(deleteButton_, &QPushButton::clicked, this, [this] { ClickDelete(); });
    connect(clearButton_, &QPushButton::clicked, this, [this] { ClickClear(); });
    connect(mappaButton_, &QPushButton::clicked, this, [this] { ClickMappa(); });
    connect(chiudiButton_, &QPushButton::clicked, this, [this] { ClickChiudi(); });
    // Puts the rows in order before the first Aggiorna at the end of the constructor. The second
    // argument is given here, while a click on a heading leaves it at its default.
    OrdinaVA(0, false);
    RefreshLingua();
    resize(900, 420);
    core::CentraForm(this);
    Aggiorna();
}

void FrmListaVA::RefreshLingua() {
    setFont(QFont(platform::TestiLingua::Istanza().Font1()));
    setWindowTitle(Testo(786));
    vaButton_->setText(Testo(596));
    chiudiButton_->setText(Testo(161));
    deleteButton_->setText(Testo(165));
    mappaButton_->setText(Testo(173));
    clearButton_->setText(Testo(750));
    stampaButton_->setText(Testo(565));
}

void FrmListaVA::MostraEsito(const QString& testo) {
    esito_->setText(testo);
}

void FrmListaVA::Aggiorna() {
    // Comes before the two resizes, which measure the cells through the model and must see the
    // current rows.
    modello_->Ricarica();
    lista_->resizeRowsToContents();
    lista_->resizeColumnsToContents();
}

void FrmListaVA::ClickIntestazione(int colonna) {
    OrdinaVA(colonna);
    Aggiorna();
}

void FrmListaVA::ClickDelete() {
    // Read before the removal, because the reset in Aggiorna loses the current index.
    const int riga = lista_->currentIndex().row();
    if (riga < 0 || riga >= ListaVA.size()) return;
    ListaVA.removeAt(riga);
    Aggiorna();
    // Selects the row that moved into the gap, or the new last one, so that repeated deletes work
    // without another click. With five rows, deleting row 1 selects row 1 again; deleting row 4
    // leaves four rows, and min(4, 3) selects row 3.
    if (!ListaVA.isEmpty()) lista_->selectRow(qMin(riga, int(ListaVA.size()) - 1));
}

// The map that shows the row's detector comes up, its value label blinking at the icon.
bool FrmListaVA::ClickMappa() {
    // Asks for the selection, not the current index, because a table can have a current cell with
    // no row selected.
    const QModelIndexList scelte = lista_->selectionModel()->selectedRows();
    if (scelte.isEmpty()) return false;
    const int riga = scelte.first().row();
    if (riga < 0 || riga >= ListaVA.size()) return false;
    const ValoreAnalogico& v = ListaVA[riga].Valore;
    panels::IndirizzoElemento a;
    // The map search needs the element's code, which is derived here from the row's type and
    // number; the row's key then completes the search.
    panelcomm::IndirizzoElementoDaTipo(a, v.Tipo, v.Numero);
    const int m = maps::CercaMappaElemento(v.Key, a.Codice);
    if (m == -1) return false;
    // These are shared variables, and MostraMappa receives only the map's number, so they are set
    // before the call. A failed search returns above and leaves them unchanged.
    maps::ElementoValoreAnalogico = a;
    maps::MostraValoreAnalogico = true;
    return maps::MostraMappa(m, 0);
}

// The rows stay; the window below takes the input back.
void FrmListaVA::ClickChiudi() {
    hide();
    operators::serviziOperatori().RiattivaFinestraSotto(CodiceFinestraListaVA);
}

void FrmListaVA::ClickClear() {
    // Empties the shared list itself, so the rows are gone for all code that reads ListaVA.
    ListaVA.clear();
    Aggiorna();
}

} // namespace archive
