/*
 * Moves command targets between an available and a chosen list and hands the chosen ones over on
 * Save. Carica fills both lists anew at every Mostra, from the category that FrmImpOperatori put
 * in CategoriaAlcune. Each entry carries its target's number as user data, and that number, not
 * the text, is what gets matched and saved. Any way of closing ends in closeEvent, which gives
 * control back to FrmImpOperatori.
 */
#include "operators/finestre/FrmAlcune.h"

#include "operators/AmministrazioneOperatori.h"
#include "operators/GlobaliOperatori.h"
#include "operators/finestre/FinestraOperatori.h"
#include "operators/finestre/FrmImpOperatori.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

namespace operators {

FrmAlcune* FrmAlcune::istanza_ = nullptr;

namespace {
// Both lists stay sorted by text, letter case aside.
void InserisciOrdinato(QListWidget* lista, QListWidgetItem* voce) {
    // Stops at the first entry that sorts after the new one, so the list must already be in order.
    // Equal texts count as before it: a second "Alfa" lands below the first.
    int i = 0;
    while (i < lista->count() && lista->item(i)->text().compare(voce->text(), Qt::CaseInsensitive) <= 0)
        ++i;
    lista->insertItem(i, voce);
}
} // namespace

FrmAlcune::FrmAlcune() : QWidget(nullptr, Qt::Dialog) {
    NuovaFinestraOp(this, "FrmAlcune");
    e_ = core::CreaListeAffiancate(this, 0);
    for (QListWidget* l : {e_.Lista0, e_.Lista1})
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    e_.Aggiungi->setText(TestoOp(293));
    e_.Togli->setText(TestoOp(294));
    e_.Registra->setText(TestoOp(167));
    e_.Annulla->setText(TestoOp(168));
    resize(640, 400);

    connect(e_.Aggiungi, &QPushButton::clicked, this, &FrmAlcune::ClickAggiungi);
    connect(e_.Togli, &QPushButton::clicked, this, &FrmAlcune::ClickTogli);
    connect(e_.Lista0, &QListWidget::itemDoubleClicked, this, &FrmAlcune::ClickAggiungi);
    connect(e_.Lista1, &QListWidget::itemDoubleClicked, this, &FrmAlcune::ClickTogli);
    connect(e_.Registra, &QPushButton::clicked, this, &FrmAlcune::ClickRegistra);
    connect(e_.Annulla, &QPushButton::clicked, this, &FrmAlcune::ClickAnnulla);
}

FrmAlcune::~FrmAlcune() {
    // Closing clears the pointer at once but the deletion comes later; by then Mostra may have
    // made a new window, whose pointer must stay.
    if (istanza_ == this) istanza_ = nullptr;
}

FrmAlcune* FrmAlcune::Istanza() {
    return istanza_;
}

FrmAlcune* FrmAlcune::Mostra() {
    if (!istanza_) istanza_ = new FrmAlcune;
    FrmAlcune* f = istanza_;
    f->Carica();
    PresentaOp(f);
    return f;
}

namespace {
constexpr int TestoCentraliESettori = 50; // "Panels and sectors"
} // namespace

void FrmAlcune::Carica() {
    // CategoriaAlcune counts from 1 and the category functions from 0: the button of category 6
    // stores 7, read back here as 6.
    categoria_ = CategoriaAlcune - 1;
    const bool video = CategoriaTelecamere(categoria_);
    setWindowTitle(TestoOp(297));
    // The panels and sectors to choose from: text 291 is the line assignment window's caption.
    e_.Cornice->setTitle(TestoOp(TestoCategoria(categoria_)) + QStringLiteral(" - ") +
                         TestoOp(video ? 574 : TestoCentraliESettori));
    e_.Elenco0->setTitle(TestoOp(video ? 574 : TestoCentraliESettori));
    e_.Elenco1->setTitle(TestoOp(video ? 608 : 292));
    FontLingua(this);
    e_.Lista0->clear();
    e_.Lista1->clear();
    for (const VoceAlcune& v : VociDisponibiliAlcune(categoria_)) {
        auto* voce = new QListWidgetItem(v.Testo);
        voce->setData(Qt::UserRole, v.Dato);
        e_.Lista0->addItem(voce);
    }
    const QVector<int> scelti = DatiSceltiAlcune(categoria_);
    // A chosen target is taken out of the left list, not copied, so that it stands on one side at
    // a time.
    for (int i = e_.Lista0->count() - 1; i >= 0; --i)
        if (scelti.contains(e_.Lista0->item(i)->data(Qt::UserRole).toInt()))
            InserisciOrdinato(e_.Lista1, e_.Lista0->takeItem(i));
    if (e_.Lista0->count() > 0) e_.Lista0->setCurrentRow(0);
}

void FrmAlcune::Sposta(QListWidget* da, QListWidget* a) {
    bool mosso = false;
    // From the last row up, because takeItem shifts the rows below: after taking row 2, the old
    // row 3 is row 2, and a walk downwards would skip it.
    for (int i = da->count() - 1; i >= 0; --i) {
        if (!da->item(i)->isSelected()) continue;
        QListWidgetItem* voce = da->takeItem(i);
        // The entry arrives unselected, so an immediate click on the opposite button does not send
        // it back.
        voce->setSelected(false);
        InserisciOrdinato(a, voce);
        mosso = true;
    }
    if (!mosso) QApplication::beep();
}

void FrmAlcune::ClickAggiungi() {
    Sposta(e_.Lista0, e_.Lista1);
}

void FrmAlcune::ClickTogli() {
    Sposta(e_.Lista1, e_.Lista0);
}

void FrmAlcune::ClickRegistra() {
    RegistraAlcune(categoria_, core::DatiLista(e_.Lista1));
    close();
}

void FrmAlcune::ClickAnnulla() {
    close();
}

void FrmAlcune::closeEvent(QCloseEvent* e) {
    // FrmImpOperatori was disabled when this window opened; without this call it would stay so
    // after a cancel or Esc as well as after Save.
    FrmImpOperatori::Riattiva();
    if (istanza_ == this) istanza_ = nullptr;
    e->accept();
}

} // namespace operators
