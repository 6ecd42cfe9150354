#include "panels/finestre/FrmTipiSensori.h"

#include "core/Utilita.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace panels {

FrmTipiSensori* FrmTipiSensori::istanza_ = nullptr;

FrmTipiSensori::FrmTipiSensori() : FinestraPeriferiche("FrmTipiSensori", nullptr) {
    auto* cornice = new QGroupBox(TestoPer(103), this);
    cornice->setObjectName(QStringLiteral("frmlistasensori"));
    auto* g = new QGridLayout(cornice);
    for (int i = 0; i < PerPagina; ++i) {
        img_[i] = new QLabel(cornice);
        img_[i]->setObjectName(QStringLiteral("Img(%1)").arg(i));
        img_[i]->setFixedSize(32, 32);
        img_[i]->setFrameShape(QFrame::Box);
        img_[i]->setAlignment(Qt::AlignCenter);
        descrizioni_[i] = new QLineEdit(cornice);
        descrizioni_[i]->setObjectName(QStringLiteral("DescrTipiSensori(%1)").arg(i));
        descrizioni_[i]->setMaxLength(20);
        file_[i] = new QLineEdit(cornice);
        file_[i]->setObjectName(QStringLiteral("FileImgSensore(%1)").arg(i));
        file_[i]->hide();
        const int colonna = (i / 7) * 2, riga = i % 7;
        g->addWidget(img_[i], riga, colonna);
        g->addWidget(descrizioni_[i], riga, colonna + 1);
    }
    indietro_ = new QPushButton(QStringLiteral("<<"), this);
    indietro_->setObjectName(QStringLiteral("Indietro"));
    avanti_ = new QPushButton(QStringLiteral(">>"), this);
    avanti_->setObjectName(QStringLiteral("Avanti"));
    auto* registra = new QPushButton(TestoPer(104), this);
    registra->setObjectName(QStringLiteral("ImpTipiSensButton"));
    auto* annulla = new QPushButton(TestoPer(105), this);
    annulla->setObjectName(QStringLiteral("AnnullaTipiButton"));
    auto* p = new QHBoxLayout;
    p->addWidget(indietro_);
    p->addWidget(avanti_);
    p->addStretch(1);
    p->addWidget(registra);
    p->addWidget(annulla);
    auto* l = new QVBoxLayout(this);
    l->addWidget(cornice);
    l->addLayout(p);
    setMinimumWidth(720);
    setWindowTitle(TestoPer(103));
    connect(avanti_, &QPushButton::clicked, this, &FrmTipiSensori::ClickAvanti);
    connect(indietro_, &QPushButton::clicked, this, &FrmTipiSensori::ClickIndietro);
    connect(registra, &QPushButton::clicked, this, &FrmTipiSensori::ClickRegistra);
    connect(annulla, &QPushButton::clicked, this, &QWidget::close);
    CopyTmpIconeSensori();
    UpdateIcone();
}

FrmTipiSensori::~FrmTipiSensori() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmTipiSensori* FrmTipiSensori::Istanza() {
    return istanza_;
}

FrmTipiSensori* FrmTipiSensori::Mostra() {
    delete istanza_;
    istanza_ = new FrmTipiSensori;
    istanza_->MostraFinestra();
    return istanza_;
}

void FrmTipiSensori::CopyTmpIconeSensori() {
    tmp_ = TipiSensori;
}

void FrmTipiSensori::SetIconeSensori() {
    TipiSensori = tmp_;
}

void FrmTipiSensori::UpdateIcone() {
    for (int i = 0; i < PerPagina; ++i) {
        const RecordTipoSensore& t = tmp_[inizio_ + i];
        file_[i]->setText(t.FileIcone);
        descrizioni_[i]->setText(t.Descrizione);
        // A named file that cannot be read shows the empty frame; the window goes on working.
        const QString percorso = core::GetPathImmagine(t.FileIcone);
        img_[i]->setPixmap(percorso.isEmpty() ? QPixmap()
                                              : QPixmap(percorso).scaled(30, 30, Qt::KeepAspectRatio));
        img_[i]->setToolTip(t.FileIcone);
    }
    indietro_->setVisible(inizio_ > 0);
    avanti_->setVisible(inizio_ + PerPagina <= MaxTipoSensore);
}

void FrmTipiSensori::MemorizzaPagina() {
    for (int i = 0; i < PerPagina; ++i) {
        tmp_[inizio_ + i].FileIcone = file_[i]->text();
        tmp_[inizio_ + i].Descrizione = descrizioni_[i]->text();
    }
}

void FrmTipiSensori::ClickAvanti() {
    if (inizio_ + PerPagina > MaxTipoSensore) return;
    MemorizzaPagina();
    inizio_ += PerPagina;
    UpdateIcone();
}

void FrmTipiSensori::ClickIndietro() {
    if (inizio_ == 0) return;
    MemorizzaPagina();
    inizio_ -= PerPagina;
    UpdateIcone();
}

void FrmTipiSensori::ClickRegistra() {
    MemorizzaPagina();
    SetIconeSensori();
    close();
}

void FrmTipiSensori::closeEvent(QCloseEvent* e) {
    RiattivaPrincipalePer();
    if (istanza_ == this) istanza_ = nullptr;
    FinestraPeriferiche::closeEvent(e);
}

} // namespace panels
