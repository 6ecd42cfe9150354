#include "links/finestre/FinestraMessaggio.h"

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
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setWordWrap(true);
    testo_ = new QPlainTextEdit(this);
    testo_->setObjectName(QLatin1String(nomeTesto));
    testo_->setReadOnly(soloLettura);
    timer_ = new QTimer(this);
    timer_->setInterval(intervalloMs);
}

void FinestraMessaggio::Disponi(std::initializer_list<QWidget*> sinistra, QPushButton* comando,
                                const char* nomeChiudi) {
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QLatin1String(nomeChiudi));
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
    QFont grassetto = label2_->font();
    grassetto.setBold(true);
    label2_->setFont(grassetto);
}

void FinestraMessaggio::Presenta() {
    CentraL(this);
    show();
    raise();
    timer_->start();
}

} // namespace links
