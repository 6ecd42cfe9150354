#include "commands/finestre/FrmLRele.h"

#include "commands/EditorUscite.h"
#include "commands/finestre/FinestraComandi.h"
#include "commands/finestre/FrmImpRele.h"
#include "panels/GlobaliPeriferiche.h"
#include "platform/Dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace commands {

namespace {

void Riempi(QListWidget* lista, const QVector<RigaLista>& righe) {
    const int riga = lista->currentRow();
    lista->clear();
    for (const RigaLista& r : righe) {
        auto* item = new QListWidgetItem(r.Testo, lista);
        item->setData(Qt::UserRole, r.Dato);
    }
    lista->sortItems();
    if (riga >= 0 && riga < lista->count()) lista->setCurrentRow(riga);
}

// The list window's frame, list and two buttons.
void Costruisci(QWidget* w, QGroupBox*& cornice, QListWidget*& lista, QPushButton*& apri,
                QPushButton*& chiudi, const char* nomeCornice, const char* nomeLista, const char* nomeApri) {
    cornice = new QGroupBox(w);
    cornice->setObjectName(QString::fromLatin1(nomeCornice));
    lista = new QListWidget(cornice);
    lista->setObjectName(QString::fromLatin1(nomeLista));
    lista->setMinimumSize(380, 360);
    (new QVBoxLayout(cornice))->addWidget(lista);
    apri = new QPushButton(w);
    apri->setObjectName(QString::fromLatin1(nomeApri));
    chiudi = new QPushButton(w);
    chiudi->setObjectName(QStringLiteral("ChiudiButton"));
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch(1);
    bottoni->addWidget(apri);
    bottoni->addWidget(chiudi);
    auto* l = new QVBoxLayout(w);
    l->addWidget(cornice, 1);
    l->addLayout(bottoni);
}

} // namespace

// ---- FrmLRele ---------------------------------------------------------------------------------

FrmLRele::FrmLRele(QWidget* chiamante) : FinestraPeriferiche("FrmLRele", chiamante) {
    Costruisci(this, cornice_, lista_, apri_, chiudi_, "frmlistaReles", "ListaReles", "ApriReleButton");
    connect(apri_, &QPushButton::clicked, this, &FrmLRele::ClickApri);
    connect(lista_, &QListWidget::itemDoubleClicked, this, &FrmLRele::ClickApri);
    connect(chiudi_, &QPushButton::clicked, this, &QWidget::close);
}

FrmLRele::~FrmLRele() {
    ScaricaLRele();
}

FrmLRele* FrmLRele::Mostra(QWidget* chiamante) {
    FrmLRele* f = Sostituisci(chiamante);
    f->RefreshLingua();
    f->LoadLT();
    f->MostraFinestra();
    return f;
}

void FrmLRele::RefreshLingua() {
    cornice_->setTitle(TestoCom(TestoCorniceRele()));
    setWindowTitle(cornice_->title());
    apri_->setText(TestoCom(163));
    chiudi_->setText(TestoCom(161));
    FontLinguaCom(this);
}

void FrmLRele::LoadLT() {
    Riempi(lista_, RigheListaRele(panels::PerEdit, panels::ReleDaTrasmDevice));
}

void FrmLRele::ClickApri() {
    const QListWidgetItem* v = lista_->currentItem();
    if (!v) {
        platform::dialoghi().Beep();
        return;
    }
    FrmImpRele::Mostra(this, v->data(Qt::UserRole).toInt());
}

void FrmLRele::Riattivata() {
    LoadLT();
}

// ---- FrmLTelecom ------------------------------------------------------------------------------

FrmLTelecom::FrmLTelecom(QWidget* chiamante) : FinestraPeriferiche("FrmLTelecom", chiamante) {
    Costruisci(this, cornice_, lista_, apri_, chiudi_, "frmlistaTelecoms", "ListaTelecoms",
               "ApriTelecomButton");
    connect(apri_, &QPushButton::clicked, this, &FrmLTelecom::ClickApri);
    connect(lista_, &QListWidget::itemDoubleClicked, this, &FrmLTelecom::ClickApri);
    connect(chiudi_, &QPushButton::clicked, this, &QWidget::close);
}

FrmLTelecom* FrmLTelecom::Mostra(QWidget* chiamante) {
    FrmLTelecom* f = Sostituisci(chiamante);
    f->RefreshLingua();
    f->LoadLT();
    f->MostraFinestra();
    return f;
}

void FrmLTelecom::RefreshLingua() {
    cornice_->setTitle(TestoCom(405));
    setWindowTitle(cornice_->title());
    apri_->setText(TestoCom(163));
    chiudi_->setText(TestoCom(161));
    FontLinguaCom(this);
}

void FrmLTelecom::LoadLT() {
    Riempi(lista_, RigheListaTelecom(panels::PerEdit));
}

void FrmLTelecom::ClickApri() {
    const QListWidgetItem* v = lista_->currentItem();
    if (!v) {
        platform::dialoghi().Beep();
        return;
    }
    FrmImpTelecom::Mostra(this, v->data(Qt::UserRole).toInt());
}

void FrmLTelecom::Riattivata() {
    LoadLT();
}

} // namespace commands
