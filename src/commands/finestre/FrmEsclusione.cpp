#include "commands/finestre/FrmEsclusione.h"

#include "commands/Esclusioni.h"
#include "commands/finestre/FinestraComandi.h"
#include "core/finestre/Finestre.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace commands {

FrmEsclusione* FrmEsclusione::istanza_ = nullptr;

FrmEsclusione::FrmEsclusione() : QWidget(nullptr, Qt::Window) {
    NuovaFinestraCom(this, "FrmEsclusione");
    pannello_ = new QLabel(this);
    pannello_->setObjectName(QStringLiteral("SSPanel1"));
    pannello_->setFrameShape(QFrame::Panel);
    pannello_->setFrameShadow(QFrame::Sunken);
    pannello_->setMargin(6);
    lista_ = new QListWidget(this);
    lista_->setObjectName(QStringLiteral("ListaZone"));
    lista_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lista_->setMinimumSize(380, 300);
    escludi_ = new QPushButton(this);
    escludi_->setObjectName(QStringLiteral("EscludiButton"));
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QStringLiteral("ChiudiEsclusioniButton"));
    connect(escludi_, &QPushButton::clicked, this, &FrmEsclusione::ClickEscludi);
    connect(chiudi_, &QPushButton::clicked, this, &QWidget::close);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch(1);
    bottoni->addWidget(escludi_);
    bottoni->addWidget(chiudi_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(pannello_);
    l->addWidget(lista_, 1);
    l->addLayout(bottoni);
}

FrmEsclusione::~FrmEsclusione() {
    if (istanza_ == this) istanza_ = nullptr;
    ScaricaEsclusione();
}

FrmEsclusione* FrmEsclusione::Aperta() {
    return istanza_;
}

FrmEsclusione* FrmEsclusione::Mostra(bool includi) {
    delete istanza_;
    SetIncludiEsclusione(includi);
    istanza_ = new FrmEsclusione;
    CaricaEsclusione();
    FrmEsclusione& f = *istanza_;
    f.pannello_->setText(CaptionEsclusione());
    f.setWindowTitle(CaptionEsclusione());
    f.escludi_->setText(TestoCom(TestoEscludiButton()));
    f.chiudi_->setText(TestoCom(252));
    for (const RigaLista& r : ListaZoneEsclusione()) {
        auto* item = new QListWidgetItem(r.Testo, f.lista_);
        item->setData(Qt::UserRole, r.Dato);
        item->setSelected(r.Selezionata);
    }
    if (f.lista_->count() > 0) f.lista_->setCurrentRow(0);
    FontLinguaCom(&f);
    f.adjustSize();
    core::CentraForm(&f);
    f.show();
    f.raise();
    f.activateWindow();
    return &f;
}

void FrmEsclusione::ClickEscludi() {
    QVector<RigaLista>& righe = ListaZoneEsclusione();
    for (int i = 0; i < righe.size() && i < lista_->count(); ++i)
        righe[i].Selezionata = lista_->item(i)->isSelected();
    commands::EscludiButton();
    close();
}

} // namespace commands
