/*
 * Edits one macro in two tabs, the general fields and the grid of its items. Mostra loads the
 * macro into the shared working copy, MacroInModifica and ItemInModifica; adding or removing an
 * item changes that copy at once, while the general fields are handed over only by ClickRegistra.
 * A new item passes through a chain of frames, command, target and, for some commands, element or
 * parameter, and ends in AddItem. ComandoMacroScelto carries the chosen command from one step to
 * the next. Both buttons at the top return through TornaAllaLista, which reloads the list window.
 */
#include "commands/finestre/FrmImpMacro.h"

#include "commands/CatalogoComandi.h"
#include "commands/EditorMacro.h"
#include "commands/ListeMacro.h"
#include "commands/Macro.h"
#include "commands/finestre/FinestreMacro.h"
#include "commands/finestre/FrmLMacro.h"
#include "core/finestre/CampiImpostazioni.h"
#include "core/finestre/Controlli.h"
#include "core/finestre/Finestre.h"
#include "maps/ServiziMappe.h"
#include "panels/finestre/FinestraPeriferiche.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace commands {

namespace {

constexpr int TestoMacroSenzaComandi = 47; // "Add at least one command"
QString Testo(int numero) {
    return TestoMacro(numero);
}
} // namespace

namespace {

QPushButton* Pulsante(QWidget* padre, const char* nome) {
    auto* b = new QPushButton(padre);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// A step frame: its list and its Ok and Annulla buttons.
QGroupBox* Passo(QWidget* padre, const char* nome, QComboBox*& lista, const char* nomeLista, QPushButton*& ok,
                 const char* nomeOk, QPushButton*& annulla, const char* nomeAnnulla) {
    auto* g = new QGroupBox(padre);
    g->setObjectName(QString::fromLatin1(nome));
    lista = new QComboBox(g);
    lista->setObjectName(QString::fromLatin1(nomeLista));
    lista->setMinimumContentsLength(40);
    ok = Pulsante(g, nomeOk);
    annulla = Pulsante(g, nomeAnnulla);
    auto* l = new QHBoxLayout(g);
    l->addWidget(lista, 1);
    l->addWidget(ok);
    l->addWidget(annulla);
    // A step stays hidden until the step before it is confirmed.
    g->hide();
    return g;
}

// Fills a list with captions and their data and selects the first entry. An empty list ends with
// index -1, which is what the Ok steps test before they go on.
void Riempi(QComboBox* c, const QVector<VoceListaMacro>& voci) {
    c->clear();
    for (const VoceListaMacro& v : voci)
        c->addItem(v.Testo, v.Dato);
    c->setCurrentIndex(c->count() > 0 ? 0 : -1);
}

} // namespace

FrmImpMacro::FrmImpMacro(int indice) : QWidget(nullptr, Qt::Dialog), indice_(indice) {
    setObjectName(QStringLiteral("FrmImpMacro"));
    // Closing also destroys the window, so the destructor runs whichever way it is closed, by a
    // button or by the title bar.
    setAttribute(Qt::WA_DeleteOnClose);
    core::EscChiudeFinestra(this);
    auto* alto = core::CreaRigaIntestazione(this, intestazione_, "PanelMacro", registra_,
                                            "RegistraMacroButton", chiudi_, "ChiudiMacroButton");

    tab_ = new QTabWidget(this);
    tab_->setObjectName(QStringLiteral("SSTab1"));
    auto* dati = new QWidget;
    auto* ld = new QVBoxLayout(dati);
    for (int i = 0; i < 4; ++i) {
        frmDescrizione_[i] = new QGroupBox(dati);
        frmDescrizione_[i]->setObjectName(QStringLiteral("FrmDescrizione(%1)").arg(i));
        // Only the last frame, the one with the notes, stretches with the window.
        ld->addWidget(frmDescrizione_[i], i == 3 ? 1 : 0);
    }
    descrizione_ = new QLineEdit(frmDescrizione_[0]);
    descrizione_->setObjectName(QStringLiteral("Descrizione"));
    descrizione_->setMaxLength(30);
    (new QVBoxLayout(frmDescrizione_[0]))->addWidget(descrizione_);
    abilitato_ = new QCheckBox(frmDescrizione_[1]);
    abilitato_->setObjectName(QStringLiteral("Abilitato"));
    (new QVBoxLayout(frmDescrizione_[1]))->addWidget(abilitato_);
    tipoSensore_ = new QComboBox(frmDescrizione_[2]);
    tipoSensore_->setObjectName(QStringLiteral("TipoSensore"));
    imgSens_ = panels::CreaImmagineTipo(frmDescrizione_[2]);
    auto* icona = new QHBoxLayout(frmDescrizione_[2]);
    icona->addWidget(tipoSensore_, 1);
    icona->addWidget(imgSens_);
    connect(tipoSensore_, &QComboBox::currentIndexChanged, this, &FrmImpMacro::MostraTipo);
    note_ = new QPlainTextEdit(frmDescrizione_[3]);
    note_->setObjectName(QStringLiteral("Note"));
    (new QVBoxLayout(frmDescrizione_[3]))->addWidget(note_);
    tab_->addTab(dati, QString());

    auto* items = new QWidget;
    auto* li = new QVBoxLayout(items);
    aggiungi_ = Pulsante(items, "AggiungiButton");
    togli_ = Pulsante(items, "TogliButton");
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(aggiungi_);
    pulsanti->addWidget(togli_);
    pulsanti->addStretch();
    griglia_ = new QTableWidget(0, 5, items);
    griglia_->setObjectName(QStringLiteral("GridCmdMacro"));
    griglia_->setSelectionBehavior(QAbstractItemView::SelectRows);
    griglia_->setSelectionMode(QAbstractItemView::SingleSelection);
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia_->horizontalHeader()->hide();
    griglia_->verticalHeader()->hide();
    // The hidden column holds the item's number in ItemInModifica. TogliItemMacroSelezionato reads
    // it back, because a row's position can differ from that number.
    griglia_->setColumnHidden(0, true);
    griglia_->setColumnWidth(1, 150);
    griglia_->setColumnWidth(2, 220);
    griglia_->setColumnWidth(3, 230);
    griglia_->setColumnWidth(4, 50);
    frmComandi_ = Passo(items, "FrmComandi", listaComandi_, "ListaComandi", okComandi_, "OkComandiButton",
                        annullaComandi_, "AnnullaComandiButton");
    frmPeriferica_ = Passo(items, "FrmPeriferica", listaPeriferiche_, "ListaPeriferiche", okPeriferica_,
                           "OkPerifericaButton", annullaPeriferica_, "AnnullaPerifericaButton");
    frmSensore_ = Passo(items, "FrmSensore", listaSensori_, "ListaSensori", okSensore_, "OkSensoreButton",
                        annullaSensore_, "AnnullaSensoreButton");
    frmParametro_ = new QGroupBox(items);
    frmParametro_->setObjectName(QStringLiteral("FrmParametro"));
    labelParametro_ = new QLabel(frmParametro_);
    labelParametro_->setObjectName(QStringLiteral("LabelParametro"));
    parametro_ = new QLineEdit(frmParametro_);
    parametro_->setObjectName(QStringLiteral("Parametro"));
    parametro_->setMaxLength(3); // the value's field in the item's data has three digits
    parametro_->setValidator(new QIntValidator(0, 999, parametro_));
    attivaOk_ = Pulsante(frmParametro_, "AttivaOk");
    attivaAnnulla_ = Pulsante(frmParametro_, "AttivaAnnulla");
    auto* lp = new QHBoxLayout(frmParametro_);
    lp->addWidget(labelParametro_);
    lp->addWidget(parametro_);
    lp->addStretch();
    lp->addWidget(attivaOk_);
    lp->addWidget(attivaAnnulla_);
    frmParametro_->hide();
    li->addLayout(pulsanti);
    li->addWidget(griglia_, 1);
    for (QGroupBox* g : {frmComandi_, frmPeriferica_, frmSensore_, frmParametro_})
        li->addWidget(g);
    li->addStretch();
    tab_->addTab(items, QString());

    riga_ = core::NuovaRigaMessaggio(this);
    auto* l = new QVBoxLayout(this);
    l->addLayout(alto);
    l->addWidget(riga_);
    l->addWidget(tab_, 1);
    resize(720, 480);

    connect(registra_, &QPushButton::clicked, this, &FrmImpMacro::ClickRegistra);
    connect(chiudi_, &QPushButton::clicked, this, &FrmImpMacro::ClickChiudi);
    connect(aggiungi_, &QPushButton::clicked, this, &FrmImpMacro::AggiungiItemMacro);
    connect(togli_, &QPushButton::clicked, this, &FrmImpMacro::TogliItemMacroSelezionato);
    connect(okComandi_, &QPushButton::clicked, this, &FrmImpMacro::OkComandiMacro);
    connect(annullaComandi_, &QPushButton::clicked, this, &FrmImpMacro::AnnullaComandiMacro);
    connect(okPeriferica_, &QPushButton::clicked, this, &FrmImpMacro::OkPerifericaMacro);
    connect(annullaPeriferica_, &QPushButton::clicked, this, &FrmImpMacro::AnnullaPerifericaMacro);
    connect(okSensore_, &QPushButton::clicked, this, &FrmImpMacro::OkSensoreMacro);
    connect(annullaSensore_, &QPushButton::clicked, this, &FrmImpMacro::AnnullaSensoreMacro);
    connect(attivaOk_, &QPushButton::clicked, this, &FrmImpMacro::OkParametroMacro);
    connect(attivaAnnulla_, &QPushButton::clicked, this, &FrmImpMacro::AnnullaParametroMacro);
    // The remove button follows the selection, so it can be pressed only while a row is selected.
    connect(griglia_, &QTableWidget::itemSelectionChanged, this,
            [this] { togli_->setEnabled(!griglia_->selectedItems().isEmpty()); });
}

FrmImpMacro::~FrmImpMacro() {
    // Done here as well as in TornaAllaLista, so the list window does not stay disabled when this
    // one is closed without its buttons. Istanza gives null when there is no list window.
    if (FrmLMacro* lista = FrmLMacro::Istanza()) lista->setEnabled(true);
}

FrmImpMacro* FrmImpMacro::Mostra(int indice) {
    // A number with no macro behind it becomes 0, so the window opens on a new macro.
    FrmImpMacro* f = Sostituisci(Macro(indice) ? indice : 0);
    f->RefreshLingua();
    // The working copy is loaded before the fields and the grid are filled, since they all read
    // from it.
    CaricaMacroInModifica(f->indice_);
    f->intestazione_->setText(QLatin1Char(' ') + MacroInModifica.Descrizione);
    f->descrizione_->setText(MacroInModifica.Descrizione.left(30));
    f->abilitato_->setChecked(MacroInModifica.Abilitato != 0);
    f->note_->setPlainText(MacroInModifica.Note);
    panels::RiempiTipiIcona(f->tipoSensore_, MacroInModifica.TipoIcona);
    // Called directly because the combo box signals only a change of index: if filling it leaves
    // the index as it was, the picture would not be drawn.
    f->MostraTipo(f->tipoSensore_->currentIndex());
    f->InitGridMacro();
    core::CentraForm(f);
    f->show();
    f->raise();
    return f;
}

void FrmImpMacro::RefreshLingua() {
    setWindowTitle(Testo(735));
    registra_->setText(Testo(138));
    chiudi_->setText(Testo(224));
    tab_->setTabText(0, Testo(472));
    tab_->setTabText(1, Testo(441));
    frmDescrizione_[0]->setTitle(Testo(472));
    frmDescrizione_[1]->setTitle(Testo(432));
    abilitato_->setText(Testo(432));
    frmDescrizione_[2]->setTitle(Testo(430));
    frmDescrizione_[3]->setTitle(Testo(160));
    aggiungi_->setText(Testo(126));
    togli_->setText(Testo(124));
    frmComandi_->setTitle(Testo(240));
    // These two titles are starting values; UpdateFrmCaption replaces them to suit the chosen
    // command.
    frmPeriferica_->setTitle(Testo(429));
    frmSensore_->setTitle(Testo(118));
    frmParametro_->setTitle(Testo(727));
    for (QPushButton* ok : {okComandi_, okPeriferica_, okSensore_, attivaOk_})
        ok->setText(Testo(439));
    for (QPushButton* a : {annullaComandi_, annullaPeriferica_, annullaSensore_, attivaAnnulla_})
        a->setText(Testo(252));
    FontLinguaMacro(this);
}

void FrmImpMacro::InitGridMacro() {
    Riempi(listaComandi_, RigheComandiMacro());
    griglia_->setRowCount(0);
    // Items count from 1, and an IdComando of -1 marks a slot to skip. With items 1 and 3 in use
    // and 2 at -1, the grid gets rows 0 and 1, whose hidden column holds 1 and 3.
    for (int n = 1; n <= NumItemInModifica; ++n)
        if (ItemInModifica[n].IdComando != -1) AddRigaGridMacro(n);
    griglia_->setVisible(griglia_->rowCount() > 0);
    togli_->setEnabled(false);
}

// Appends a row for item n without touching the working copy, so the item must already be there.
void FrmImpMacro::AddRigaGridMacro(int n) {
    const QStringList testi = GetRigaItemMacro(n);
    const int riga = griglia_->rowCount();
    griglia_->insertRow(riga);
    griglia_->setItem(riga, 0, new QTableWidgetItem(QLatin1Char(' ') + QString::number(n)));
    // At most four texts are used, in columns 1 to 4; a shorter list leaves the remaining cells
    // empty.
    for (int c = 0; c < testi.size() && c < 4; ++c)
        griglia_->setItem(riga, c + 1, new QTableWidgetItem(testi[c]));
    griglia_->setVisible(true);
}

// Switches between the grid with its two buttons (true) and the step frames (false). Hiding the
// buttons keeps a second item from being started, or one from being removed, while a new item is
// being put together. A grid without rows stays hidden in both cases.
void FrmImpMacro::MostraPassi(bool griglia) {
    griglia_->setVisible(griglia && griglia_->rowCount() > 0);
    aggiungi_->setVisible(griglia);
    togli_->setVisible(griglia);
}

void FrmImpMacro::AggiungiItemMacro() {
    frmComandi_->show();
    MostraPassi(false);
    listaComandi_->setCurrentIndex(listaComandi_->count() > 0 ? 0 : -1);
}

void FrmImpMacro::AnnullaComandiMacro() {
    frmComandi_->hide();
    MostraPassi(true);
}

// Titles the later steps to suit the chosen command, before they are shown. A command missing from
// the catalogue leaves the titles as they are.
void FrmImpMacro::UpdateFrmCaption(int idComando) {
    const RecordComando* c = ComandoCatalogo(idComando);
    if (!c) return;
    switch (c->TipoComando) {
    case ComandoTelecamera:
        frmPeriferica_->setTitle(Testo(574));
        // Only camera commands 3 and 4 reach the parameter frame, so 731 is the label seen for
        // command 4.
        labelParametro_->setText(Testo(idComando == 3 ? 613 : 731));
        break;
    case ComandoRelay:
        frmPeriferica_->setTitle(Testo(575));
        break;
    case ComandoTape:
        frmPeriferica_->setTitle(Testo(576));
        break;
    case ComandoShell:
        frmPeriferica_->setTitle(Testo(712));
        break;
    case ComandoPeriferica:
        frmPeriferica_->setTitle(Testo(429));
        frmSensore_->setTitle(Testo(118));
        break;
    case ComandoElemento: {
        frmPeriferica_->setTitle(Testo(429));
        // Each pair is a TipoZona and the number of its title text: type 4 gets text 634. A type
        // that is not in the table keeps the title already set.
        const int testi[][2] = {{1, 636}, {3, 633}, {4, 634}, {5, 575}, {6, 254}, {9, 118}};
        for (const auto& t : testi)
            if (c->TipoZona == t[0]) frmSensore_->setTitle(Testo(t[1]));
        break;
    }
    default:
        break;
    }
}

void FrmImpMacro::OkComandiMacro() {
    if (listaComandi_->currentIndex() < 0) {
        QApplication::beep();
        return;
    }
    // The command is locked once confirmed, because the target list below is built from it.
    // AnnullaPerifericaMacro unlocks it again.
    okComandi_->hide();
    annullaComandi_->hide();
    listaComandi_->setEnabled(false);
    // Kept in a global because the element step and its list need the command after this method
    // has returned.
    ComandoMacroScelto = listaComandi_->currentData().toInt();
    Riempi(listaPeriferiche_, RigheDestinazioniMacro(ComandoMacroScelto));
    frmPeriferica_->show();
    UpdateFrmCaption(ComandoMacroScelto);
}

// Goes back one step by undoing what OkComandiMacro hid and disabled. The command list keeps its
// choice, and the target list is filled again at the next Ok.
void FrmImpMacro::AnnullaPerifericaMacro() {
    frmPeriferica_->hide();
    okComandi_->show();
    annullaComandi_->show();
    listaComandi_->setEnabled(true);
}

void FrmImpMacro::OkPerifericaMacro() {
    if (listaPeriferiche_->currentIndex() < 0) {
        QApplication::beep();
        return;
    }
    // Looked up before anything is hidden, so a command missing from the catalogue leaves this
    // step still usable.
    const RecordComando* c = ComandoCatalogo(ComandoMacroScelto);
    if (!c) return;
    okPeriferica_->hide();
    annullaPeriferica_->hide();
    listaPeriferiche_->setEnabled(false);
    // There are three ways on from here: commands 3 and 4 of the camera type ask for a parameter,
    // element commands ask for an element, and the others are complete and go straight to AddItem.
    if (c->TipoComando == ComandoTelecamera && (ComandoMacroScelto == 3 || ComandoMacroScelto == 4)) {
        frmParametro_->show();
        parametro_->setFocus();
    } else if (c->TipoComando == ComandoElemento) {
        const int d = listaPeriferiche_->currentData().toInt();
        // The target's data packs two numbers, the second below 100: 1205 is passed on as 12 and
        // 5.
        Riempi(listaSensori_, RigheSensoriMacro(ComandoMacroScelto, d / 100, d % 100));
        frmSensore_->show();
    } else {
        AddItem();
    }
}

// Returns to the target step with its choice kept, restoring the buttons and the list that
// OkPerifericaMacro had locked.
void FrmImpMacro::AnnullaSensoreMacro() {
    frmSensore_->hide();
    okPeriferica_->show();
    annullaPeriferica_->show();
    listaPeriferiche_->setEnabled(true);
}

void FrmImpMacro::OkSensoreMacro() {
    if (listaSensori_->currentIndex() < 0) {
        QApplication::beep();
        return;
    }
    AddItem();
}

void FrmImpMacro::AnnullaParametroMacro() {
    frmParametro_->hide();
    okPeriferica_->show();
    annullaPeriferica_->show();
    listaPeriferiche_->setEnabled(true);
}

void FrmImpMacro::OkParametroMacro() {
    frmParametro_->hide();
    AddItem();
}

// Ends the chain for every kind of command. The frames and buttons are put back first, so the
// window returns to the grid even when the item is refused. The buttons of the element and
// parameter frames are not in the list because they are never hidden on their own.
void FrmImpMacro::AddItem() {
    for (QGroupBox* g : {frmComandi_, frmPeriferica_, frmSensore_, frmParametro_})
        g->hide();
    for (QPushButton* b : {okComandi_, annullaComandi_, okPeriferica_, annullaPeriferica_})
        b->show();
    listaPeriferiche_->setEnabled(true);
    listaComandi_->setEnabled(true);
    MostraPassi(true);
    // A sensor list without a current entry gives 0.
    const int sensore = listaSensori_->currentIndex() >= 0 ? listaSensori_->currentData().toInt() : 0;
    // A value that does not fit its field is refused (and logged): nothing is added.
    if (AddItemMacro(listaPeriferiche_->currentData().toInt(), parametro_->text().toInt(), sensore)) {
        // The new item is the last one, so the count is also its number.
        AddRigaGridMacro(NumItemInModifica);
        // The macro has a command now: the refusal that asked for one is over.
        if (riga_->text() == Testo(TestoMacroSenzaComandi)) core::TogliMessaggio(riga_);
    } else {
        QApplication::beep();
    }
}

void FrmImpMacro::TogliItemMacroSelezionato() {
    const int riga = griglia_->currentRow();
    if (riga < 0 || !griglia_->item(riga, 0)) return;
    // The item is found by the number in the hidden column, not by its row. The other rows keep
    // their numbers, so the remaining items must stay in their slots.
    TogliItemMacro(griglia_->item(riga, 0)->text().trimmed().toInt());
    griglia_->removeRow(riga);
    if (griglia_->rowCount() == 0) griglia_->hide();
    // Set after the row is removed, as a selection change during the removal could enable the
    // button again.
    togli_->setEnabled(false);
}

void FrmImpMacro::MostraTipo(int voce) {
    // Entry 0 and an empty choice (-1) get the macro drawing. The types start one place later in
    // the list than in their own numbering, so entry 3 shows type 2.
    if (voce <= 0)
        imgSens_->setPixmap(maps::DisegnoMacro(imgSens_->width() - 2));
    else
        panels::MostraImmagineTipo(imgSens_, voce - 1);
}

void FrmImpMacro::ClickRegistra() {
    // A macro without a name lists as a blank line, one without a command does nothing.
    core::TogliMessaggio(riga_);
    // A name made only of spaces counts as empty. The tab is changed first, so the refused field
    // is in view.
    if (descrizione_->text().trimmed().isEmpty()) {
        tab_->setCurrentIndex(0);
        core::RifiutaCampo(descrizione_, riga_, Testo(core::TestoScriviDescrizione));
        return;
    }
    // The grid has no rows for skipped slots, so its row count tells whether a usable item is
    // left, which NumItemInModifica would not.
    if (griglia_->rowCount() == 0) {
        tab_->setCurrentIndex(1);
        core::RifiutaControllo(aggiungi_, riga_, Testo(TestoMacroSenzaComandi));
        return;
    }
    // The name is stored as typed, since the trimming above serves only the test. An empty icon
    // choice, index -1, is stored as 0.
    RegistraMacroInModifica(indice_, descrizione_->text(), abilitato_->isChecked(),
                            qMax(0, tipoSensore_->currentIndex()), note_->toPlainText());
    TornaAllaLista();
}

void FrmImpMacro::ClickChiudi() {
    // Nothing is stored; the working copy is simply left, and the next Mostra loads it again.
    TornaAllaLista();
}

void FrmImpMacro::TornaAllaLista() {
    if (FrmLMacro* lista = FrmLMacro::Istanza()) {
        lista->setEnabled(true);
        // Reloaded after the macro has been stored, so the list shows its new name and state.
        lista->LoadLR();
    }
    close();
}

} // namespace commands
