/*
 * Provides the frame of a message window in steps that a derived class calls in order. The
 * constructor makes the labels, text box and stopped timer, Disponi adds the close button and lays
 * everything out, TestiMessaggio sets caption and fonts, and Presenta shows the window and starts
 * the timer. What a tick does is left to the derived class, which connects timer_.
 */
#include "links/finestre/FinestraMessaggio.h"

#include "core/finestre/Controlli.h"
#include "links/finestre/FinestraLinks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace links {

namespace {
constexpr int TestoCaption = 170;
constexpr int TestoChiudi = 224;
} // namespace

FinestraMessaggio::FinestraMessaggio(const char* nome, const char* nomeTesto, bool soloLettura,
                                     int intervalloMs)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    PreparaFinestra(this, nome);
    label1_ = core::NuovoControllo<QLabel>(this, "Label1");
    label2_ = core::NuovoControllo<QLabel>(this, "Label2");
    label2_->setWordWrap(true);
    testo_ = core::NuovoControllo<QPlainTextEdit>(this, nomeTesto);
    testo_->setReadOnly(soloLettura);
    timer_ = new QTimer(this);
    timer_->setInterval(intervalloMs);
}

void FinestraMessaggio::Disponi(std::initializer_list<QWidget*> sinistra, QPushButton* comando,
                                const char* nomeChiudi) {
    // TestiMessaggio writes to this button, so Disponi has to run before it.
    chiudi_ = core::NuovoControllo<QPushButton>(this, nomeChiudi);
    connect(chiudi_, &QPushButton::clicked, this, &QWidget::close);
    auto* alto = new QHBoxLayout;
    alto->addWidget(label2_, 1);
    alto->addWidget(label1_);
    auto* pulsanti = new QHBoxLayout;
    for (QWidget* w : sinistra)
        pulsanti->addWidget(w);
    pulsanti->addStretch(1);
    pulsanti->addWidget(comando);
    pulsanti->addWidget(chiudi_);
    auto* l = new QVBoxLayout(this);
    l->addLayout(alto);
    l->addWidget(testo_, 1);
    l->addLayout(pulsanti);
    resize(520, 300);
}

void FinestraMessaggio::TestiMessaggio() {
    setWindowTitle(Testo(TestoCaption));
    chiudi_->setText(Testo(TestoChiudi));
    FontLinguaL(this);
    // FontLinguaL sets the font of the children too, so bold is put on afterwards or it would be
    // lost.
    QFont grassetto = label2_->font();
    grassetto.setBold(true);
    label2_->setFont(grassetto);
}

void FinestraMessaggio::Presenta() {
    CentraL(this);
    show();
    raise();
    // Presenting again restarts the interval from zero.
    timer_->start();
}

} // namespace links
