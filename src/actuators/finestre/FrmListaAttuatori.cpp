/*
 * Gives several kinds of list window one shared body. The Genere passed to the constructor
 * supplies the names, the caption, the rows and the way a row is opened, and the rest of the code
 * is the same for each kind. MostraAggiornata refreshes texts and rows before each showing.
 */
#include "actuators/finestre/FrmListaAttuatori.h"

#include "actuators/finestre/FinestraAttuatori.h"
#include "core/finestre/Finestre.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace actuators {

FrmListaAttuatori::FrmListaAttuatori(Genere genere)
    : QWidget(nullptr, Qt::Dialog), genere_(std::move(genere)) {
    operators::NuovaFinestraOp(this, genere_.Finestra);
    cornice_ = new QGroupBox(this);
    cornice_->setObjectName(QLatin1String(genere_.Cornice));
    lista_ = new QListWidget(cornice_);
    lista_->setObjectName(QLatin1String(genere_.Lista));
    (new QVBoxLayout(cornice_))->addWidget(lista_);
    apri_ = new QPushButton(this);
    apri_->setObjectName(QLatin1String(genere_.Apri));
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QStringLiteral("ChiudiButton"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(apri_);
    pulsanti->addWidget(chiudi_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(cornice_);
    l->addLayout(pulsanti);
    resize(420, 460);
    connect(apri_, &QPushButton::clicked, this, &FrmListaAttuatori::ClickApri);
    connect(chiudi_, &QPushButton::clicked, this, &FrmListaAttuatori::ClickChiudi);
    connect(lista_, &QListWidget::itemDoubleClicked, this, &FrmListaAttuatori::ClickApri);
}

void FrmListaAttuatori::MostraAggiornata() {
    RefreshLingua();
    LoadLR();
    core::CentraForm(this);
    show();
    raise();
}

void FrmListaAttuatori::RefreshLingua() {
    setWindowTitle(Testo(genere_.Testo));
    cornice_->setTitle(Testo(genere_.Testo));
    chiudi_->setText(Testo(161));
    apri_->setText(Testo(163));
    operators::FontLingua(this);
}

// Righe is called at each load, so it must be set and stay callable for the life of the window; an
// empty std::function would throw.
void FrmListaAttuatori::LoadLR() {
    lista_->clear();
    for (const RigaLista& r : genere_.Righe()) {
        auto* voce = new QListWidgetItem(r.Testo, lista_);
        voce->setData(Qt::UserRole, r.Dato);
    }
}

void FrmListaAttuatori::ClickApri() {
    const QListWidgetItem* voce = lista_->currentItem();
    if (!voce || !voce->isSelected()) {
        QApplication::beep();
        return;
    }
    const int dato = voce->data(Qt::UserRole).toInt();
    setEnabled(false);
    // The row's number is passed on whole. How it splits into device and point is known only to
    // the kind's own function, so Righe and ApriImpostazioni must agree on it.
    genere_.ApriImpostazioni(dato);
}

void FrmListaAttuatori::ClickChiudi() {
    operators::RiattivaPrincipale();
    close();
}

} // namespace actuators
