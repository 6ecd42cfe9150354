/*
 * Provides the common part of a list window: the constructor builds and wires the controls,
 * Intitola writes their texts, and the New and Open handlers pass an entry number to the derived
 * window's ApriImpostazione. Both handlers disable the window first and do not enable it again;
 * that is left to the derived side.
 */
#include "core/finestre/FinestraLista.h"

#include "core/finestre/Controlli.h"
#include "core/finestre/Finestre.h"
#include "platform/LanguageTexts.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

namespace {
constexpr int TestoNuova = 164, TestoApri = 163, TestoCancella = 165, TestoChiudi = 161;
} // namespace

FinestraLista::FinestraLista(const char* nome, const char* cornice, const char* lista, const char* apri)
    : QWidget(nullptr, Qt::Dialog) {
    setObjectName(QString::fromLatin1(nome));
    setAttribute(Qt::WA_DeleteOnClose);
    EscChiudeFinestra(this);
    cornice_ = NuovoControllo<QGroupBox>(this, cornice);
    lista_ = NuovoControllo<QListWidget>(cornice_, lista);
    // Sorting can move rows as entries are added, so an entry is known by the number in its
    // Qt::UserRole data, not by its row.
    lista_->setSortingEnabled(true);
    (new QVBoxLayout(cornice_))->addWidget(lista_);
    nuova_ = NuovoControllo<QPushButton>(this, "NuovaButton");
    apri_ = NuovoControllo<QPushButton>(this, apri);
    cancella_ = NuovoControllo<QPushButton>(this, "CancellaButton");
    chiudi_ = NuovoControllo<QPushButton>(this, "ChiudiButton");
    auto* pulsanti = new QHBoxLayout;
    for (QPushButton* b : {nuova_, apri_, cancella_, chiudi_})
        pulsanti->addWidget(b);
    auto* l = new QVBoxLayout(this);
    l->addWidget(cornice_);
    l->addLayout(pulsanti);
    resize(440, 400);
    connect(nuova_, &QPushButton::clicked, this, &FinestraLista::ClickNuova);
    connect(apri_, &QPushButton::clicked, this, &FinestraLista::ClickApri);
    // ClickCancella and ClickChiudi are pure virtual here; the call is dispatched at click time,
    // so the derived window's version runs.
    connect(cancella_, &QPushButton::clicked, this, &FinestraLista::ClickCancella);
    connect(chiudi_, &QPushButton::clicked, this, &FinestraLista::ClickChiudi);
    connect(lista_, &QListWidget::itemDoubleClicked, this, &FinestraLista::ClickApri);
}

void FinestraLista::Intitola(int caption) {
    const platform::TestiLingua& testi = platform::TestiLingua::Istanza();
    setWindowTitle(testi.Testo(caption));
    cornice_->setTitle(testi.Testo(caption));
    nuova_->setText(testi.Testo(TestoNuova));
    apri_->setText(testi.Testo(TestoApri));
    cancella_->setText(testi.Testo(TestoCancella));
    chiudi_->setText(testi.Testo(TestoChiudi));
    FontLinguaFinestra(this);
}

// An item can stay current after its selection is cleared, so both are checked: an item holding 7
// gives 7 while selected and 0 once deselected.
int FinestraLista::VoceScelta() const {
    const QListWidgetItem* voce = lista_->currentItem();
    return voce && voce->isSelected() ? voce->data(Qt::UserRole).toInt() : 0;
}

void FinestraLista::ClickNuova() {
    // Drops the old choice, so that VoceScelta gives 0 while the new entry is being set up.
    lista_->clearSelection();
    lista_->setCurrentItem(nullptr);
    setEnabled(false);
    ApriImpostazione(0);
}

void FinestraLista::ClickApri() {
    const int voce = VoceScelta();
    if (!VoceValida(voce)) {
        QApplication::beep();
        return;
    }
    setEnabled(false);
    ApriImpostazione(voce);
}

} // namespace core
