/*
 * Lists the zones the exclusion logic has loaded and hands the operator's selection back to it.
 * The logic's data lives as long as the window: Mostra loads it and the destructor unloads it.
 */
#include "commands/finestre/FrmEsclusione.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>

namespace commands {

FrmEsclusione* FrmEsclusione::istanza_ = nullptr;

FrmEsclusione::FrmEsclusione()
    : FinestraEsclusione("FrmEsclusione", "EscludiButton", "ChiudiEsclusioniButton") {
    zone_->setMinimumSize(380, 300);
    connect(escludi_, &QPushButton::clicked, this, &FrmEsclusione::ClickEscludi);
    auto* lista = new QHBoxLayout;
    lista->addWidget(zone_);
    Disponi(nullptr, lista);
}

FrmEsclusione::~FrmEsclusione() {
    if (istanza_ == this) istanza_ = nullptr;
    ScaricaEsclusione();
}

FrmEsclusione* FrmEsclusione::Aperta() {
    return istanza_;
}

FrmEsclusione* FrmEsclusione::Mostra(bool includi) {
    // The old window must go before the load below: its destructor runs ScaricaEsclusione, which
    // would otherwise unload the new data.
    delete istanza_;
    SetIncludiEsclusione(includi);
    istanza_ = new FrmEsclusione;
    CaricaEsclusione();
    FrmEsclusione& f = *istanza_;
    for (const RigaLista& r : ListaZoneEsclusione()) {
        auto* item = new QListWidgetItem(r.Testo, f.zone_);
        item->setData(Qt::UserRole, r.Dato);
        item->setSelected(r.Selezionata);
    }
    if (f.zone_->count() > 0) f.zone_->setCurrentRow(0);
    f.Presenta(CaptionEsclusione(), TestoEscludiButton());
    return &f;
}

void FrmEsclusione::ClickEscludi() {
    // EscludiButton takes no arguments and works on the logic's own list, so the selection has to
    // be copied there first.
    LeggiSelezione(ListaZoneEsclusione());
    commands::EscludiButton();
    close();
}

} // namespace commands
