/*
 * Leads the user through a chain of choices that ends in one or more map items. percorso_ holds
 * the choices made, ListaPassoSceltaItem derives the next list from it, and MostraPassoSceltaItem
 * shows that list in a combo box or, when several entries may be taken, in a list box. Ok on the
 * combo box goes one step further; Ok on the list box builds an item from each selected row, hands
 * it on and closes the window. Cancel goes back to the first step.
 */
#include "maps/finestre/FrmImpItem.h"

#include "core/finestre/Finestre.h"
#include "operators/finestre/FinestraOperatori.h"
#include "platform/Dialogs.h"
#include "platform/LanguageTexts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace maps {

namespace {

// Set by the constructor to the newest picker and cleared by the destructor.
FrmImpItem* aperta = nullptr;

QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

constexpr auto Vuoto = "...";

} // namespace

FrmImpItem* FrmImpItem::Aperta() {
    return aperta;
}

FrmImpItem::FrmImpItem(AggiuntaItem aggiungi, QWidget* parent)
    : QWidget(parent), aggiungi_(std::move(aggiungi)) {
    setObjectName(QStringLiteral("FrmImpItem"));
    setAttribute(Qt::WA_DeleteOnClose);
    aperta = this;
    auto* v = new QVBoxLayout(this);
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::fromLatin1(Vuoto), this);
        l->setObjectName(QStringLiteral("LblItem(%1)").arg(i));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        lblItem_[size_t(i)] = l;
        v->addWidget(l);
    }
    frmCombo_ = new QGroupBox(this);
    frmCombo_->setObjectName(QStringLiteral("FrmListaCombo"));
    auto* vc = new QVBoxLayout(frmCombo_);
    listaCombo_ = new QComboBox(frmCombo_);
    listaCombo_->setObjectName(QStringLiteral("ListaCombo"));
    listaCombo_->setMinimumWidth(320);
    vc->addWidget(listaCombo_);
    auto* bc = new QHBoxLayout;
    okCombo_ = new QPushButton(frmCombo_);
    okCombo_->setObjectName(QStringLiteral("OkCombo"));
    annullaCombo_ = new QPushButton(frmCombo_);
    annullaCombo_->setObjectName(QStringLiteral("AnnullaCombo"));
    bc->addWidget(okCombo_);
    bc->addWidget(annullaCombo_);
    // The buttons at the foot of the step, where the list step has its own.
    vc->addStretch(1);
    vc->addLayout(bc);

    frmMulti_ = new QGroupBox(this);
    frmMulti_->setObjectName(QStringLiteral("FrmMulti"));
    auto* vm = new QVBoxLayout(frmMulti_);
    listaMulti_ = new QListWidget(frmMulti_);
    listaMulti_->setObjectName(QStringLiteral("ListaMulti"));
    listaMulti_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listaMulti_->setMinimumSize(320, 200);
    vm->addWidget(listaMulti_);
    auto* bm = new QHBoxLayout;
    okMulti_ = new QPushButton(frmMulti_);
    okMulti_->setObjectName(QStringLiteral("OkMultiButton"));
    annullaMulti_ = new QPushButton(frmMulti_);
    annullaMulti_->setObjectName(QStringLiteral("AnnullaMultiButton"));
    bm->addWidget(okMulti_);
    bm->addWidget(annullaMulti_);
    vm->addLayout(bm);
    // Both steps take the same place, so Ok and Cancel stay where they are from step to step.
    passi_w_ = new QStackedWidget(this);
    passi_w_->addWidget(frmCombo_);
    passi_w_->addWidget(frmMulti_);
    // Each step's title counts from the start, so the list step's title does not grow the window.
    for (QGroupBox* g : {frmCombo_, frmMulti_})
        g->setTitle(QStringLiteral(" "));
    v->addWidget(passi_w_);

    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QStringLiteral("ChiudiItemButton"));
    v->addWidget(chiudi_);

    setWindowTitle(Testo(700));
    chiudi_->setText(Testo(224));
    annullaMulti_->setText(Testo(131));
    annullaCombo_->setText(Testo(131));
    okMulti_->setText(Testo(439));
    okCombo_->setText(Testo(439));
    operators::FontLingua(this);

    connect(okCombo_, &QPushButton::clicked, this, &FrmImpItem::OkComboClick);
    connect(annullaCombo_, &QPushButton::clicked, this, &FrmImpItem::AnnullaClick);
    connect(annullaMulti_, &QPushButton::clicked, this, &FrmImpItem::AnnullaClick);
    connect(okMulti_, &QPushButton::clicked, this, &FrmImpItem::OkMultiClick);
    connect(chiudi_, &QPushButton::clicked, this, &QWidget::close);
    // Fills widgets and titles made above, so it comes after them; the size is then adjusted
    // before the window is centred by it.
    MostraPassoSceltaItem();
    adjustSize();
    core::CentraForm(this);
}

// A closed picker is deleted later, when its successor may already be in aperta; the test keeps
// the old one from clearing the new one's pointer.
FrmImpItem::~FrmImpItem() {
    if (aperta == this) aperta = nullptr;
}

void FrmImpItem::MostraPassoSceltaItem() {
    listaCombo_->clear();
    listaMulti_->clear();
    // Labels of steps not yet taken go back to dots: with passi_ at 2 these are labels 2 and 3,
    // after a Cancel all four.
    for (int n = passi_; n < 4; ++n)
        lblItem_[size_t(n)]->setText(QString::fromLatin1(Vuoto));
    lista_ = ListaPassoSceltaItem(percorso_);
    for (int i = 0; i < lista_.Voci.size(); ++i) {
        if (lista_.Multipla) {
            auto* voce = new QListWidgetItem(lista_.Voci[i].Testo, listaMulti_);
            // Each row carries its index in lista_.Voci, and both Ok handlers go through it to
            // find the entry. The widgets and lista_ must therefore be refilled together.
            voce->setData(Qt::UserRole, i);
        } else {
            listaCombo_->addItem(lista_.Voci[i].Testo, i);
        }
    }
    QGroupBox* mostra = lista_.Multipla ? frmMulti_ : frmCombo_;
    QGroupBox* nascondi = lista_.Multipla ? frmCombo_ : frmMulti_;
    mostra->setTitle(Testo(lista_.TestoTitolo));
    nascondi->hide();
    passi_w_->setCurrentWidget(mostra);
}

void FrmImpItem::OkComboClick() {
    const int i = listaCombo_->currentIndex();
    // An empty list has no current entry and gives -1, which must not reach the lookup below.
    if (i < 0) {
        platform::dialoghi().Beep();
        return;
    }
    const VoceScelta voce = lista_.Voci[listaCombo_->itemData(i).toInt()];
    ScegliVoce(percorso_, lista_, voce);
    // There are four labels; a fifth choice would still count as a step but has no label to show
    // it.
    if (passi_ < 4) lblItem_[size_t(passi_)]->setText(voce.Testo);
    ++passi_;
    MostraPassoSceltaItem();
}

// Drops the whole path, not just the last choice; passi_ must be 0 before the redraw so that every
// label is reset.
void FrmImpItem::AnnullaClick() {
    AnnullaScelta(percorso_);
    passi_ = 0;
    MostraPassoSceltaItem();
}

void FrmImpItem::OkMultiClick() {
    if (!listaMulti_->currentItem()) {
        platform::dialoghi().Beep();
        return;
    }
    std::array<QString, 3> t{};
    // Texts of earlier steps come from the labels, and the row's own text takes the next free
    // place. With passi_ at 2, t[0] and t[1] are shared by all rows and t[2] changes with each;
    // with passi_ at 3 the row's text is left out.
    for (int n = 0; n < std::min(passi_, 3); ++n)
        t[size_t(n)] = lblItem_[size_t(n)]->text();
    for (int r = 0; r < listaMulti_->count(); ++r) {
        QListWidgetItem* voce = listaMulti_->item(r);
        if (!voce->isSelected()) continue;
        const VoceScelta& v = lista_.Voci[voce->data(Qt::UserRole).toInt()];
        if (passi_ < 3) t[size_t(passi_)] = v.Testo;
        const RecordItemMappa item = ItemDaScelta(percorso_, v.Dato);
        if (aggiungi_)
            aggiungi_(t[0], t[1], t[2], item);
        else
            AggiungiItemScelto(MappaInModifica, item);
    }
    close();
}

bool MostraFrmImpItem(AggiuntaItem aggiungi) {
    // An open picker is closed, not reused: its callback and its half-made path go with it.
    if (FrmImpItem* f = FrmImpItem::Aperta()) f->close();
    auto* f = new FrmImpItem(std::move(aggiungi));
    f->show();
    return true;
}

} // namespace maps
