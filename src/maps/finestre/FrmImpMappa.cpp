/*
 * Edits one map through the shared working copy MappaInModifica. Mostra builds the window, loads
 * the copy and fills the fields and the item grid from it. Adding or removing an item changes the
 * copy and the grid together, while the other fields go back into the copy when the operator saves
 * or opens the map editor. Choosing a file is a request answered later through FileScelto or
 * FileAnnullato, with the window disabled in between. istanza_ holds the current window; closing
 * it clears the pointer, closes the item editors and gives the map list back, refilled.
 */
#include "maps/finestre/FrmImpMappa.h"

#include "core/Utilita.h"
#include "core/finestre/Controlli.h"
#include "core/finestre/Finestre.h"
#include "links/ModelloLinks.h"
#include "maps/SceltaItem.h"
#include "maps/finestre/FinestreEditItem.h"
#include "maps/finestre/FrmLMappe.h"
#include "maps/finestre/SceltaFileIcone.h"
#include "operators/finestre/FinestraOperatori.h"
#include "platform/CampiFissi.h"
#include "platform/Dialogs.h"
#include "platform/finestre/VisoreMappa.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace maps {

namespace {

QString Testo(int n) {
    return operators::TestoOp(n);
}

// The grid's column widths are kept in twips. At 96 dpi a pixel is 15 twips, so a width of 1500
// becomes 100 pixels.
constexpr int TwipPerPixel = 15;
constexpr int TestoSecondaMain = 453;

} // namespace

FrmImpMappa* FrmImpMappa::istanza_ = nullptr;

// Builds the widgets without captions, which Mostra sets afterwards. Index 0 means a new map, and
// nuova_ is fixed here for the life of the window.
FrmImpMappa::FrmImpMappa(int indice) : QWidget(nullptr, Qt::Dialog), indice_(indice), nuova_(indice == 0) {
    operators::NuovaFinestraOp(this, "FrmImpMappa");
    schede_ = new QTabWidget(this);
    schede_->setObjectName(QStringLiteral("Schede"));

    auto* dati = new QWidget;
    panelMappe_ = new QLabel(dati);
    panelMappe_->setObjectName(QStringLiteral("PanelMappe"));
    panelMappe_->setFrameShape(QFrame::Panel);
    panelMappe_->setFrameShadow(QFrame::Sunken);
    frmDescrizione_ = new QGroupBox(dati);
    frmDescrizione_->setObjectName(QStringLiteral("FrmDescrizione"));
    descrizione_ = new QLineEdit(frmDescrizione_);
    descrizione_->setObjectName(QStringLiteral("Descrizione"));
    core::LimitaCampo(descrizione_, 30);
    abilitato_ = new QCheckBox(frmDescrizione_);
    abilitato_->setObjectName(QStringLiteral("Abilitato"));
    lblLivello_ = new QLabel(frmDescrizione_);
    livello_ = new QComboBox(frmDescrizione_);
    livello_->setObjectName(QStringLiteral("Livello"));
    auto* gd = new QGridLayout(frmDescrizione_);
    gd->addWidget(descrizione_, 0, 0, 1, 2);
    gd->addWidget(abilitato_, 1, 0, 1, 2);
    gd->addWidget(lblLivello_, 2, 0);
    gd->addWidget(livello_, 2, 1);

    frmNomeFile_ = new QGroupBox(dati);
    frmNomeFile_->setObjectName(QStringLiteral("FrmNomeFile"));
    nomeFile_ = new QLineEdit(frmNomeFile_);
    nomeFile_->setObjectName(QStringLiteral("NomeFile"));
    // The operator cannot type a name: it comes from the loaded map or from FileScelto, so the
    // field and the preview change together.
    nomeFile_->setReadOnly(true);
    nomeFile_->setMaxLength(100);
    cercaFile_ = new QPushButton(frmNomeFile_);
    cercaFile_->setObjectName(QStringLiteral("CercaFileButton"));
    // Both buttons have the same parent, so Qt makes them exclusive: checking one unchecks the
    // other. Index 0 is the picture and 1 the drawing, as in ClickBmp.
    for (int i = 0; i < 2; ++i) {
        bmp_[i] = new QRadioButton(frmNomeFile_);
        bmp_[i]->setObjectName(QStringLiteral("Bmp%1").arg(i));
    }
    lblLayout_ = new QLabel(frmNomeFile_);
    lblLayout_->setObjectName(QStringLiteral("LblLayout"));
    layout_ = new QComboBox(frmNomeFile_);
    layout_->setObjectName(QStringLiteral("Layout"));
    apriMappa_ = new QPushButton(frmNomeFile_);
    apriMappa_->setObjectName(QStringLiteral("ApriMappa"));
    auto* gf = new QGridLayout(frmNomeFile_);
    gf->addWidget(nomeFile_, 0, 0, 1, 2);
    gf->addWidget(cercaFile_, 0, 2);
    gf->addWidget(bmp_[0], 1, 0);
    gf->addWidget(bmp_[1], 1, 1);
    gf->addWidget(lblLayout_, 2, 0);
    gf->addWidget(layout_, 2, 1);
    gf->addWidget(apriMappa_, 2, 2);

    imageBmp_ = new QLabel(dati);
    imageBmp_->setObjectName(QStringLiteral("ImageBmp"));
    imageBmp_->setScaledContents(true);
    imageBmp_->setFrameShape(QFrame::Box);
    imageBmp_->setMinimumSize(260, 190);
    imageDwg_ = new platform::VisoreDisegno(dati);
    imageDwg_->setObjectName(QStringLiteral("ImageDwg"));
    imageDwg_->setMinimumSize(260, 190);

    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(frmDescrizione_);
    sinistra->addWidget(frmNomeFile_);
    sinistra->addStretch();
    // Both previews sit in the same column, and MostraAnteprima shows one and hides the other.
    auto* anteprima = new QVBoxLayout;
    anteprima->addWidget(imageBmp_);
    anteprima->addWidget(imageDwg_);
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(sinistra, 1);
    corpo->addLayout(anteprima, 1);
    auto* ld = new QVBoxLayout(dati);
    ld->addWidget(panelMappe_);
    ld->addLayout(corpo);

    auto* items = new QWidget;
    // Column 0 holds the item's number in the map, which ClickTogliItem reads back; the other
    // three are display text. The grid never drops below one row, see ClearGridItem.
    grid_ = new QTableWidget(1, 4, items);
    grid_->setObjectName(QStringLiteral("GridItem"));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->hide();
    for (int c = 0; c < 4; ++c)
        grid_->setColumnWidth(c, LarghezzeGridItem[c] / TwipPerPixel);
    grid_->setColumnHidden(0, true); // the item number: one twip wide, not seen
    aggiungi_ = new QPushButton(items);
    aggiungi_->setObjectName(QStringLiteral("AggiungiItemButton"));
    togli_ = new QPushButton(items);
    togli_->setObjectName(QStringLiteral("TogliItemButton"));
    auto* pi = new QHBoxLayout;
    pi->addWidget(aggiungi_);
    pi->addWidget(togli_);
    pi->addStretch();
    auto* li = new QVBoxLayout(items);
    li->addWidget(grid_);
    li->addLayout(pi);

    schede_->addTab(dati, QString());
    schede_->addTab(items, QString());

    registra_ = new QPushButton(this);
    registra_->setObjectName(QStringLiteral("RegistraMappaButton"));
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QStringLiteral("ChiudiMappaButton"));
    auto* pb = new QHBoxLayout;
    pb->addStretch();
    pb->addWidget(registra_);
    pb->addWidget(chiudi_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(schede_);
    l->addLayout(pb);
    resize(760, 480);

    // The clicked and activated signals come from operator actions, not from setChecked or
    // setCurrentIndex, so filling the fields from code does not open the file picker or switch the
    // layout.
    connect(bmp_[0], &QRadioButton::clicked, this, [this] { ClickBmp(0); });
    connect(bmp_[1], &QRadioButton::clicked, this, [this] { ClickBmp(1); });
    connect(cercaFile_, &QPushButton::clicked, this, &FrmImpMappa::ClickCercaFile);
    connect(layout_, qOverload<int>(&QComboBox::activated), this, &FrmImpMappa::ClickLayout);
    connect(grid_, &QTableWidget::cellClicked, this, [this](int riga, int) { ClickRigaGrid(riga); });
    connect(togli_, &QPushButton::clicked, this, &FrmImpMappa::ClickTogliItem);
    connect(aggiungi_, &QPushButton::clicked, this, &FrmImpMappa::ClickAggiungiItem);
    connect(apriMappa_, &QPushButton::clicked, this, &FrmImpMappa::ClickApriMappa);
    connect(registra_, &QPushButton::clicked, this, &FrmImpMappa::ClickRegistra);
    connect(chiudi_, &QPushButton::clicked, this, &FrmImpMappa::ClickChiudi);
}

// After Chiudi the pointer no longer matches and there is nothing left to do. The body runs when
// the window is deleted without it, as Mostra does with a window still open.
FrmImpMappa::~FrmImpMappa() {
    if (istanza_ == this) {
        istanza_ = nullptr;
        ChiudiEditorItem();
        RiabilitaLista();
    }
}

FrmImpMappa* FrmImpMappa::Aperta() {
    return istanza_;
}

// Replaces a window still open; its destructor closes the item editors and refills the list before
// the new one is built. An index that is not a map is turned into 0, so it opens a new map instead
// of reading outside the table.
FrmImpMappa* FrmImpMappa::Mostra(int indice) {
    delete istanza_;
    istanza_ = new FrmImpMappa(IsIndiceMappa(indice) ? indice : 0);
    FrmImpMappa* f = istanza_;
    f->setWindowTitle(Testo(122));
    f->schede_->setTabText(0, Testo(472));
    f->schede_->setTabText(1, Testo(700));
    f->frmDescrizione_->setTitle(Testo(472));
    f->abilitato_->setText(Testo(432));
    f->lblLivello_->setText(Testo(532));
    f->frmNomeFile_->setTitle(Testo(122));
    f->cercaFile_->setText(Testo(123));
    f->bmp_[0]->setText(Testo(701));
    f->bmp_[1]->setText(Testo(702));
    f->lblLayout_->setText(Testo(704));
    f->aggiungi_->setText(Testo(126));
    f->togli_->setText(Testo(124));
    f->apriMappa_->setText(Testo(125));
    f->registra_->setText(Testo(138));
    f->chiudi_->setText(Testo(224));
    // Each level's data is its own number, which CaricaMappaInModifica looks up and ClickRegistra
    // reads back. The list must be filled before the map is loaded.
    const QStringList livelli = TestiLivelli();
    for (int l = 0; l < livelli.size(); ++l)
        f->livello_->addItem(livelli[l], l);
    operators::FontLingua(f);
    core::CentraForm(f);
    // The order matters: the grid is filled from the working copy, so the copy comes first, and
    // ClearGridItem leaves the blank row that the first item takes.
    f->CaricaMappaInModifica();
    f->ClearGridItem();
    f->CaricaGridItem();
    f->show();
    f->raise();
    return f;
}

// Prepares the working copy, then sets the fields from it. A new map gets this station's id, a
// fresh map id and a default description made from that id.
void FrmImpMappa::CaricaMappaInModifica() {
    if (nuova_) {
        InitMappa(MappaInModifica, 0);
        MappaInModifica.IdWks = links::WksLocale.IdWKS;
        MappaInModifica.IdMappa = NuovoIdMappa();
        MappaInModifica.Descrizione =
            Testo(122) + QLatin1Char(' ') + platform::CifreLeggibili(MappaInModifica.IdMappa, 3);
    } else {
        // The copy is shared and may still hold the map edited before, so it is blanked first; a
        // field CopiaMappa did not set would then have its default and not the earlier map's
        // value.
        MappaInModifica = RecordMappa{};
        CopiaMappa(MappaInModifica, TabMappe[indice_]);
    }
    const RecordMappa& m = MappaInModifica;
    panelMappe_->setText(QLatin1Char(' ') + m.Descrizione);
    descrizione_->setText(m.Descrizione);
    abilitato_->setChecked(m.Abilitato);
    nomeFile_->setText(m.NomeFile);
    // A stored level the list does not offer is shown as an entry of its own, so it is kept
    // unless the operator picks another.
    if (m.Livello < 0 || m.Livello >= livello_->count())
        livello_->addItem(Testo(532) + QLatin1Char(' ') + QString::number(m.Livello), m.Livello);
    // The search is by data, not by position. With three levels offered and 7 stored, the added
    // entry sits at position 3 with data 7, and findData gives 3.
    livello_->setCurrentIndex(livello_->findData(m.Livello));
    bmp_[m.Bmp ? 0 : 1]->setChecked(true);
    bmpPrima_ = m.Bmp;
    // False shows the preview without opening the file picker. For a drawing this must come before
    // LoadLayout, which asks the viewer for the layouts of the file just opened.
    ClickBmp(m.Bmp ? 0 : 1, false);
    if (!m.Bmp) LoadLayout();
}

// Shows the file named in the field, not the one in the working copy, as the given kind. For a
// drawing the layout list appears if it already has entries; LoadLayout fills and shows it
// otherwise.
void FrmImpMappa::MostraAnteprima(bool bmp) {
    const QString percorso = core::GetPathImmagine(nomeFile_->text());
    if (bmp) {
        lblLayout_->hide();
        layout_->hide();
        imageDwg_->hide();
        imageBmp_->show();
        QPixmap p;
        // With no path, or a file that does not load as a picture, a null pixmap empties the label
        // so the previous picture does not stay on screen.
        if (percorso.isEmpty() || !p.load(percorso)) p = QPixmap();
        imageBmp_->setPixmap(p);
    } else {
        const bool layout = layout_->count() > 0;
        lblLayout_->setVisible(layout);
        layout_->setVisible(layout);
        imageBmp_->hide();
        imageDwg_->show();
        imageDwg_->Pulisci();
        if (!percorso.isEmpty()) imageDwg_->Apri(percorso);
        imageDwg_->ImpostaLayoutAttivo(QString());
        imageDwg_->Ridisegna();
    }
}

// Switching the kind by hand also asks for a file, since the current one belongs to the other
// kind. bmpPrima_ is left alone here, so that FileAnnullato can undo the switch.
void FrmImpMappa::ClickBmp(int i, bool operatore) {
    bmp_[i]->setChecked(true);
    MostraAnteprima(i == 0);
    if (operatore) ClickCercaFile();
}

bool FrmImpMappa::BmpSelezionato() const {
    return bmp_[0]->isChecked();
}

// The window stays disabled until FileScelto or FileAnnullato enables it again. If the picker does
// not open, no answer will come, so the request is cancelled at once.
void FrmImpMappa::ClickCercaFile() {
    setEnabled(false);
    if (!serviziSceltaIcone().ApriFilesMappa()) FileAnnullato();
}

// An accepted file also confirms the kind: bmpPrima_ takes the option now on screen and becomes
// what a later cancel returns to. A drawing has to be opened by the preview before its layouts are
// read.
void FrmImpMappa::FileScelto(const QString& nome) {
    setEnabled(true);
    nomeFile_->setText(nome);
    bmpPrima_ = BmpSelezionato();
    MostraAnteprima(bmpPrima_);
    if (!bmpPrima_) LoadLayout();
}

// A cancelled choice keeps the file; the option goes back to what the file is.
void FrmImpMappa::FileAnnullato() {
    setEnabled(true);
    // Say a picture was loaded and the operator clicked the drawing option, then cancelled:
    // bmpPrima_ is still true, so option 0 is checked again and the picture returns. If the kind
    // was not changed, the preview is already right.
    if (BmpSelezionato() != bmpPrima_) {
        bmp_[bmpPrima_ ? 0 : 1]->setChecked(true);
        MostraAnteprima(bmpPrima_);
    }
}

// Entry 0 is the model and the drawing's layouts follow, so entry i is layout i - 1; ClickLayout
// depends on this. The copy's layout is then selected if the drawing has it.
void FrmImpMappa::LoadLayout() {
    layout_->clear();
    layout_->addItem(QStringLiteral("MODEL"));
    layout_->addItems(imageDwg_->Layouts());
    lblLayout_->show();
    layout_->show();
    // Qt selects the first entry added to an empty combo box. Clearing that leaves nothing
    // selected when the wanted layout is not found, which LayoutScelto reads as the model.
    layout_->setCurrentIndex(-1);
    const QString voluto = MappaInModifica.Layout.trimmed();
    // Case is ignored because LayoutScelto stores "Model" while the entry reads "MODEL".
    for (int i = 0; i < layout_->count(); ++i)
        if (layout_->itemText(i).compare(voluto, Qt::CaseInsensitive) == 0) {
            layout_->setCurrentIndex(i);
            break;
        }
}

// Choosing entry 2 activates Layouts()[1]. Entry 0, the model, passes a null name, as
// MostraAnteprima does when it opens a drawing.
void FrmImpMappa::ClickLayout(int i) {
    imageDwg_->ImpostaLayoutAttivo(i >= 1 ? imageDwg_->Layouts().value(i - 1) : QString());
    imageDwg_->Ridisegna();
}

// Covers both entry 0 and no selection (-1), so a picture whose layout list was never filled is
// stored with "Model".
QString FrmImpMappa::LayoutScelto() const {
    return layout_->currentIndex() <= 0 ? QStringLiteral("Model") : layout_->currentText();
}

// Keeps one blank, hidden row. The row count is therefore 1 both with no items and with one, and
// numRighe_ is what tells them apart.
void FrmImpMappa::ClearGridItem() {
    grid_->setRowCount(1);
    for (int c = 0; c < 4; ++c)
        grid_->setItem(0, c, new QTableWidgetItem(QString()));
    grid_->hide();
    numRighe_ = 0;
    togli_->setEnabled(false);
}

void FrmImpMappa::AggiungiRigaGridItem(const RigaGridItem& r) {
    // The first item overwrites the blank row and later ones are appended: with two items already
    // there, row 2 is inserted and filled.
    if (numRighe_ > 0) grid_->insertRow(grid_->rowCount());
    const int riga = grid_->rowCount() - 1;
    const QString celle[4] = {QString::number(r.Item), r.Tipo, r.Obiettivo, r.Dettaglio};
    for (int c = 0; c < 4; ++c)
        grid_->setItem(riga, c, new QTableWidgetItem(celle[c]));
    grid_->show();
    ++numRighe_;
}

// Appends without clearing, so ClearGridItem must have run first or the rows would appear twice.
void FrmImpMappa::CaricaGridItem() {
    for (const RigaGridItem& r : RigheGridItem(MappaInModifica))
        AggiungiRigaGridItem(r);
}

bool FrmImpMappa::AddMItem(const QString& t1, const QString& t2, const QString& t3,
                           const NuovoItemMappa& item) {
    grid_->show();
    // The result is the new item's number, which goes into column 0; 0 means it was not added, and
    // the grid gets no row.
    const int n = AggiungiItemMappa(MappaInModifica, item);
    if (n == 0) return false;
    AggiungiRigaGridItem({n, t1, t2, t3});
    return true;
}

bool FrmImpMappa::AddMItem(const QString& t1, const QString& t2, const QString& t3,
                           const RecordItemMappa& item) {
    grid_->show();
    if (!AggiungiItemScelto(MappaInModifica, item)) return false;
    // This overload gets no number back, so it uses NumItem, the number of the last item, which is
    // the one just added.
    AggiungiRigaGridItem({MappaInModifica.NumItem, t1, t2, t3});
    return true;
}

// Ignores the blank row of an empty grid, so the remove button is not enabled with nothing to
// remove.
void FrmImpMappa::ClickRigaGrid(int riga) {
    if (riga < 0 || riga >= grid_->rowCount() || numRighe_ == 0) return;
    grid_->selectRow(riga);
    togli_->setEnabled(true);
}

// Marks the item as discarded and leaves it in the array, because the numbers in column 0 are
// positions there. Removing item 2 of three leaves rows 1 and 3, and row 3 still points at
// Items[3].
void FrmImpMappa::ClickTogliItem() {
    const int riga = grid_->currentRow();
    if (riga < 0 || numRighe_ == 0) return;
    const QTableWidgetItem* cella = grid_->item(riga, 0);
    const int n = cella ? cella->text().toInt() : 0;
    // Items are numbered from 1, so an array holding three items needs a size of at least 4. The
    // number must pass both limits before it is used.
    if (n >= 1 && n <= MappaInModifica.NumItem && n < MappaInModifica.Items.size())
        MappaInModifica.Items[n].TipoItem = ItemScartato;
    // The last row is hidden, not removed: numRighe_ drops to 0 and AggiungiRigaGridItem will
    // overwrite that row.
    if (grid_->rowCount() < 2) {
        grid_->hide();
        togli_->setEnabled(false);
    } else {
        grid_->removeRow(riga);
    }
    --numRighe_;
}

void FrmImpMappa::ClickAggiungiItem() {
    MostraFrmImpItem(
        [](const QString& t1, const QString& t2, const QString& t3, const RecordItemMappa& item) {
            // The window is looked up when the choice arrives, not captured, so a choice made
            // after it has closed is dropped instead of reaching a deleted object.
            if (FrmImpMappa* f = FrmImpMappa::Aperta()) f->AddMItem(t1, t2, t3, item);
        });
}

void FrmImpMappa::ClickApriMappa() {
    // The editors are opened without arguments, so the file, kind and layout on screen are first
    // put into the shared copy. Description, level and the enabled flag wait for ClickRegistra.
    MappaInModifica.NomeFile = nomeFile_->text();
    // The editor of the kind on screen: the option may have changed since the map was stored.
    MappaInModifica.Bmp = BmpSelezionato();
    if (BmpSelezionato()) {
        MostraFrmMappaEditItem();
    } else {
        MappaInModifica.Layout = LayoutScelto();
        MostraFrmMappaDwgEditItem();
    }
}

void FrmImpMappa::ClickRegistra() {
    MappaInModifica.Descrizione = descrizione_->text();
    MappaInModifica.Abilitato = abilitato_->isChecked();
    MappaInModifica.NomeFile = nomeFile_->text();
    MappaInModifica.Layout = LayoutScelto();
    MappaInModifica.Bmp = BmpSelezionato();
    // With nothing selected the copy keeps the level it was loaded with.
    if (livello_->currentIndex() >= 0) MappaInModifica.Livello = livello_->currentData().toInt();
    const RisultatoRegistra r = RegistraMappa(MappaInModifica, nuova_);
    // This outcome keeps the window open with the edits in place, and the message names the main
    // map already there. The other outcomes close it.
    if (r.Esito == EsitoRegistra::SecondaMain) {
        platform::dialoghi().Messaggio(Testo(TestoSecondaMain).arg(r.MainEsistente), Testo(122),
                                       platform::IconaMessaggio::Avviso);
        return;
    }
    Chiudi();
}

void FrmImpMappa::ClickChiudi() {
    Chiudi();
}

// The list is enabled and refilled at once; the window itself goes when the event loop runs.
void FrmImpMappa::Chiudi() {
    if (istanza_ == this) {
        // Cleared before closing, so Aperta returns null at once and the destructor, which runs
        // later, does not release and refill the list a second time.
        istanza_ = nullptr;
        ChiudiEditorItem();
        RiabilitaLista();
    }
    close();
}

// Refilling shows a changed description or a new map. If the list window is not open there is
// nothing to do.
void FrmImpMappa::RiabilitaLista() {
    if (FrmLMappe* l = FrmLMappe::Istanza()) {
        l->setEnabled(true);
        l->LoadLR();
    }
}

} // namespace maps
