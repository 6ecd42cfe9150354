#include "commands/finestre/FrmPEsclusione.h"

#include "commands/Esclusioni.h"
#include "commands/finestre/FinestraComandi.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace commands {

FrmPEsclusione* FrmPEsclusione::istanza_ = nullptr;

namespace {
void Riempi(QListWidget* lista, const QVector<RigaLista>& righe) {
    lista->clear();
    for (const RigaLista& r : righe) {
        auto* item = new QListWidgetItem(r.Testo, lista);
        item->setData(Qt::UserRole, r.Dato);
        item->setSelected(r.Selezionata);
        if (r.Selezionata && !lista->currentItem()) lista->setCurrentItem(item);
    }
}
} // namespace

FrmPEsclusione::FrmPEsclusione()
    : FinestraEsclusione("FrmPEsclusione", "PEscludiButton", "ChiudiPEsclusioniButton") {
    slot_ = new QListWidget(this);
    slot_->setObjectName(QStringLiteral("ListaSlot"));
    linee_ = new QListWidget(this);
    linee_->setObjectName(QStringLiteral("ListaLinee"));
    slot_->setMinimumSize(200, 260);
    linee_->setMinimumSize(160, 260);
    zone_->setMinimumSize(260, 260);
    auto* opzioni = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        zms_[i] = new QRadioButton(this);
        zms_[i]->setObjectName(QStringLiteral("ZMS(%1)").arg(i));
        opzioni->addWidget(zms_[i]);
        connect(zms_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on || caricando_) return;
            ClickZms(i);
            Mostra();
        });
    }
    opzioni->addStretch(1);
    connect(slot_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        ClickSlot(slot_->row(it));
        Mostra();
    });
    connect(linee_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        ClickLinea(linee_->row(it));
        Mostra();
    });
    connect(escludi_, &QPushButton::clicked, this, &FrmPEsclusione::ClickEscludi);
    auto* liste = new QHBoxLayout;
    liste->addWidget(slot_);
    liste->addWidget(linee_);
    liste->addWidget(zone_, 1);
    Disponi(opzioni, liste);
    zms_[0]->setText(TestoCom(484));
    zms_[1]->setText(TestoCom(480));
    zms_[2]->setText(TestoCom(481));
}

FrmPEsclusione::~FrmPEsclusione() {
    if (istanza_ == this) istanza_ = nullptr;
    ScaricaPEsclusione();
}

FrmPEsclusione* FrmPEsclusione::Aperta() {
    return istanza_;
}

FrmPEsclusione* FrmPEsclusione::Mostra(bool includi) {
    delete istanza_;
    SetIncludiPEsclusione(includi);
    istanza_ = new FrmPEsclusione;
    CaricaPEsclusione();
    FrmPEsclusione& f = *istanza_;
    f.Mostra();
    f.Presenta(CaptionPEsclusione(), TestoPEscludiButton());
    return &f;
}

void FrmPEsclusione::Mostra() {
    caricando_ = true;
    const StatoPEsclusione& st = PEsclusione;
    Riempi(slot_, st.Slot_);
    Riempi(linee_, st.Linee);
    Riempi(zone_, st.Zone);
    slot_->setVisible(st.SlotVisibili);
    for (QWidget* w :
         {static_cast<QWidget*>(linee_), static_cast<QWidget*>(zone_), static_cast<QWidget*>(zms_[0]),
          static_cast<QWidget*>(zms_[1]), static_cast<QWidget*>(zms_[2])})
        w->setVisible(st.LineeVisibili);
    zms_[st.Zms]->setChecked(true);
    caricando_ = false;
}

void FrmPEsclusione::ClickEscludi() {
    LeggiSelezione(PEsclusione.Zone);
    commands::PEscludiButton();
    close();
}

} // namespace commands
