/*
 * Creates the shared widgets in the constructor, places them in Disponi and fills and shows them
 * in Presenta, in that order. The exclude button is not connected here, so its work is left to the
 * derived window.
 */
#include "commands/finestre/FinestraEsclusione.h"

#include "commands/finestre/FinestraComandi.h"
#include "core/finestre/Finestre.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace commands {

FinestraEsclusione::FinestraEsclusione(const char* nome, const char* nomeEscludi, const char* nomeChiudi)
    : QWidget(nullptr, Qt::Window) {
    NuovaFinestraCom(this, nome);
    pannello_ = new QLabel(this);
    pannello_->setObjectName(QStringLiteral("SSPanel1"));
    pannello_->setFrameShape(QFrame::Panel);
    pannello_->setFrameShadow(QFrame::Sunken);
    pannello_->setMargin(6);
    zone_ = new QListWidget(this);
    zone_->setObjectName(QStringLiteral("ListaZone"));
    zone_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    escludi_ = new QPushButton(this);
    escludi_->setObjectName(QLatin1String(nomeEscludi));
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QLatin1String(nomeChiudi));
    connect(chiudi_, &QPushButton::clicked, this, &QWidget::close);
}

// To be called once, as Qt refuses a second layout on the same widget. The stretch of 1 gives
// `liste` the spare height.
void FinestraEsclusione::Disponi(QLayout* sopra, QLayout* liste) {
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch(1);
    bottoni->addWidget(escludi_);
    bottoni->addWidget(chiudi_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(pannello_);
    if (sopra) l->addLayout(sopra);
    l->addLayout(liste, 1);
    l->addLayout(bottoni);
}

void FinestraEsclusione::Presenta(const QString& caption, int testoEscludi) {
    pannello_->setText(caption);
    setWindowTitle(caption);
    escludi_->setText(TestoCom(testoEscludi));
    chiudi_->setText(TestoCom(252));
    // The font comes before adjustSize because it changes the size needed, and centring needs the
    // final size.
    FontLinguaCom(this);
    adjustSize();
    core::CentraForm(this);
    show();
    raise();
    activateWindow();
}

// Rows match by index, so `righe` must keep the list's order; rows beyond the list's end keep
// their old flag.
void FinestraEsclusione::LeggiSelezione(QVector<RigaLista>& righe) const {
    for (int i = 0; i < righe.size() && i < zone_->count(); ++i)
        righe[i].Selezionata = zone_->item(i)->isSelected();
}

} // namespace commands
