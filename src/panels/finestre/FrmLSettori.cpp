/*
 * Lists the sectors of the panel held in PerEdit and hands the chosen one to FrmImpSettore. Each
 * list item carries the Dato of its RigaLista, so opening relies on that value and not on the
 * row's position or text. LoadLT fills the list from the constructor and again at each Riattivata.
 */
#include "panels/finestre/FrmLSettori.h"

#include "core/finestre/ColonnaPulsanti.h"
#include "panels/EditorPeriferica.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/finestre/FrmImpSettore.h"

#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace panels {

FrmLSettori* FrmLSettori::istanza_ = nullptr;

FrmLSettori::FrmLSettori(QWidget* chiamante) : FinestraPeriferiche("FrmLSettori", chiamante) {
    cornice_ = new QGroupBox(TestoPer(320), this);
    cornice_->setObjectName(QStringLiteral("frmlistaSettori"));
    lista_ = new QListWidget(cornice_);
    lista_->setObjectName(QStringLiteral("ListaSettori"));
    (new QVBoxLayout(cornice_))->addWidget(lista_);
    apri_ = new QPushButton(TestoPer(163), this);
    apri_->setObjectName(QStringLiteral("ApriSettoreButton"));
    chiudi_ = new QPushButton(TestoPer(161), this);
    chiudi_->setObjectName(QStringLiteral("ChiudiButton"));
    core::ColonnaPulsanti(this, {cornice_}, {apri_, chiudi_});
    setMinimumSize(360, 380);
    setWindowTitle(TestoPer(320));
    connect(apri_, &QPushButton::clicked, this, &FrmLSettori::ClickApri);
    connect(lista_, &QListWidget::itemDoubleClicked, this, &FrmLSettori::ClickApri);
    connect(chiudi_, &QPushButton::clicked, this, &QWidget::close);
    LoadLT();
}

FrmLSettori::~FrmLSettori() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmLSettori* FrmLSettori::Istanza() {
    return istanza_;
}

FrmLSettori* FrmLSettori::Mostra(QWidget* chiamante) {
    // Deleting a null pointer does nothing, so the first call works too. With a window open, its
    // destructor clears istanza_ before the new one is stored.
    delete istanza_;
    istanza_ = new FrmLSettori(chiamante);
    istanza_->MostraFinestra();
    return istanza_;
}

void FrmLSettori::LoadLT() {
    // Read before clear() drops the selection, and restored only if the new list still reaches
    // that row: with row 3 selected and 3 rows left, row 3 is not selected again.
    const int riga = lista_->currentRow();
    lista_->clear();
    for (const RigaLista& r : RigheSettori(PerEdit, PerEdit.tipo))
        (new QListWidgetItem(r.Testo, lista_))->setData(Qt::UserRole, r.Dato);
    if (riga >= 0 && riga < lista_->count()) lista_->setCurrentRow(riga);
}

void FrmLSettori::ClickApri() {
    const QListWidgetItem* v = lista_->currentItem();
    if (!v) {
        QApplication::beep();
        return;
    }
    FrmImpSettore::Mostra(this, v->data(Qt::UserRole).toInt());
}

} // namespace panels
