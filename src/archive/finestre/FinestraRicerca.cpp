/*
 * Holds what both search windows have in common and leaves the differences to virtual methods. A
 * change in the criteria frame arrives as Cambiati and runs AggiornaRicerca, which asks the
 * derived class's CriteriValidi whether Search may be pressed. Search and Archive go to the
 * derived class, which comes back through ApriElenco to show its result.
 */
#include "archive/finestre/FinestraRicerca.h"

#include "archive/finestre/CriteriRicerca.h"
#include "archive/finestre/FrmElenco.h"
#include "core/finestre/Finestre.h"
#include "platform/LanguageTexts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace archive {

namespace {

QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

} // namespace

FinestraRicerca::FinestraRicerca(const char* nome, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QLatin1String(nome));
    setAttribute(Qt::WA_DeleteOnClose);
    frame_ = new CriteriRicerca(this);
    // These are the frame's own widgets under a second name, not copies; the frame keeps
    // ownership.
    DataTutte = frame_->DataTutte;
    OraTutte = frame_->OraTutte;
    Dal = frame_->Dal;
    Al = frame_->Al;
    Dalle = frame_->Dalle;
    Alle = frame_->Alle;
    Motivo = frame_->Motivo;
    ClienteTutti = frame_->ClienteTutti;
    LPeriferiche = frame_->LPeriferiche;
    RicercaArchivio = NuovoConNome<QPushButton>(this, "RicercaArchivio");
    SelectArchivio = NuovoConNome<QPushButton>(this, "SelectArchivio");
    ChiudiArchivio = NuovoConNome<QPushButton>(this, "ChiudiArchivio");
    pulsanti_ = new QHBoxLayout;
    pulsanti_->addStretch(1);
    pulsanti_->addWidget(RicercaArchivio);
    pulsanti_->addWidget(SelectArchivio);
    pulsanti_->addWidget(ChiudiArchivio);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_, 1);
    layout->addLayout(pulsanti_);
    connect(frame_, &CriteriRicerca::Cambiati, this, [this] { AggiornaRicerca(); });
    connect(RicercaArchivio, &QPushButton::clicked, this, [this] { ClickRicerca(); });
    connect(SelectArchivio, &QPushButton::clicked, this, [this] { ClickSelectArchivio(); });
    connect(ChiudiArchivio, &QPushButton::clicked, this, [this] { ClickChiudi(); });
}

// Calls a pure virtual method, so it must not run from this class's constructor. The derived class
// calls it at the end of its own, once its lists are filled.
void FinestraRicerca::AggiornaRicerca() {
    RicercaArchivio->setEnabled(CriteriValidi());
    frame_->SegnaSbagliati();
}

// The frame's title contains the file name, so this is needed after a change of archive as well as
// after a change of language.
void FinestraRicerca::RefreshLinguaComune(int testoFrame, const QString& file) {
    setFont(QFont(platform::TestiLingua::Istanza().Font1()));
    setWindowTitle(Testo(69));
    frame_->setTitle(Testo(testoFrame) + QStringLiteral(" - ") + file);
    frame_->RefreshLingua();
    RicercaArchivio->setText(Testo(83));
    SelectArchivio->setText(Testo(99));
    ChiudiArchivio->setText(Testo(84));
}

void FinestraRicerca::ApriElenco(bool verbali) {
    if (elenco_) elenco_->close();
    // Made without a parent, so it is a window of its own rather than a part of the search window.
    elenco_ = new FrmElenco(verbali);
    // Closing the listing through its Chiuso closes the search too, so the operator does not come
    // back to the criteria.
    connect(elenco_, &FrmElenco::Chiuso, this, [this] { ClickChiudi(); });
    connect(elenco_, &QObject::destroyed, this, [this] { elenco_ = nullptr; });
    // When Carica fails the listing is not put on screen.
    if (elenco_->Carica()) core::MostraMassimizzata(elenco_); // the listing takes the whole screen
}

void FinestraRicerca::ClickChiudi() {
    emit Chiuso();
    close();
}

} // namespace archive
