/*
 * Builds the common frame of the connection windows and runs their opening and closing. A derived
 * window sets nodo_ and calls Apri, which sets the texts, empties the grid, has LoadGridConnessi
 * fill it, and then centres and shows the window. The derived class keeps one pointer to its open
 * window, reached here through aperta_; closing clears it and enables the main window again.
 */
#include "links/finestre/FinestraConnessione.h"

#include "links/finestre/FinestraLinks.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace links {

FinestraConnessione::FinestraConnessione(const char* nome, FinestraConnessione** aperta, bool conGriglia)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), aperta_(aperta) {
    PreparaFinestra(this, nome);
    immagine_ = new QLabel(this);
    immagine_->setObjectName(QStringLiteral("ImageConnessi"));
    didascalia_ = new QLabel(this);
    didascalia_->setObjectName(QStringLiteral("Didascalia"));
    didascalia_->setWordWrap(true);
    auto* alto = new QHBoxLayout;
    alto->addWidget(immagine_);
    alto->addWidget(didascalia_, 1);
    corpo_ = new QVBoxLayout(this);
    corpo_->addLayout(alto);
    // Without the shared grid griglia_ stays null, which ClearGridConnessi allows for.
    if (conGriglia) {
        griglia_ = new GrigliaConnessi(this);
        griglia_->setObjectName(QStringLiteral("GridConnessi"));
        corpo_->addWidget(griglia_, 1);
    }
    abilita_ = new QPushButton(this);
    abilita_->setObjectName(QStringLiteral("Abilita"));
    disabilita_ = new QPushButton(this);
    disabilita_->setObjectName(QStringLiteral("Disabilita"));
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QStringLiteral("Chiudi"));
    pulsanti_ = new QHBoxLayout;
    pulsanti_->addWidget(abilita_);
    pulsanti_->addWidget(disabilita_);
    pulsanti_->addStretch(1);
    pulsanti_->addWidget(chiudi_);
    corpo_->addLayout(pulsanti_);
    resize(560, 340);
    connect(chiudi_, &QPushButton::clicked, this, &QWidget::close);
}

FinestraConnessione::~FinestraConnessione() {
    // A closed window may be destroyed after a new one has taken the pointer, which must then
    // stay.
    if (*aperta_ == this) *aperta_ = nullptr;
}

QPushButton* FinestraConnessione::NuovoPulsante(const char* nome) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(nome));
    // The last two items are the stretch and the close button. The first added button goes in at 4
    // - 2 = 2, after Disabilita, and the next at 5 - 2 = 3.
    pulsanti_->insertWidget(pulsanti_->count() - 2, b);
    return b;
}

void FinestraConnessione::RefreshLingua() {
    abilita_->setText(Testo(383));
    disabilita_->setText(Testo(384));
    chiudi_->setText(Testo(224));
    FontLinguaL(this);
}

void FinestraConnessione::ClearGridConnessi() {
    if (griglia_) griglia_->Carica({});
    // The buttons start hidden at each opening, so LoadGridConnessi has to show the ones it wants.
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b != chiudi_) b->hide();
}

void FinestraConnessione::MostraIntestazione(const VistaConnessione& v) {
    setWindowTitle(v.Didascalia);
    didascalia_->setText(v.Didascalia);
    ImpostaIconaL(immagine_, v.Icona);
}

void FinestraConnessione::Apri() {
    RefreshLingua();
    ClearGridConnessi();
    LoadGridConnessi();
    CentraL(this);
    show();
    raise();
    activateWindow();
}

void FinestraConnessione::closeEvent(QCloseEvent* e) {
    RiattivaPrincipaleL();
    if (*aperta_ == this) *aperta_ = nullptr;
    e->accept();
}

} // namespace links
