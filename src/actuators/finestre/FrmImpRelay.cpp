#include "actuators/finestre/FrmImpRelay.h"

#include "actuators/DatabaseRelay.h"
#include "actuators/PannelloIcone.h"
#include "actuators/finestre/FinestraAttuatori.h"
#include "actuators/finestre/FrmLRelay.h"
#include "actuators/finestre/GrigliaAutomatici.h"
#include "core/finestre/Finestre.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace actuators {

FrmImpRelay* FrmImpRelay::istanza_ = nullptr;

FrmImpRelay::FrmImpRelay(int card, int relay) : QWidget(nullptr, Qt::Dialog), card_(card), relay_(relay) {
    operators::NuovaFinestraOp(this, "FrmImpRelay");
    intestazione_ = new QLabel(this);
    intestazione_->setObjectName(QStringLiteral("PanelRelays"));
    intestazione_->setFrameShape(QFrame::Panel);
    registra_ = new QPushButton(this);
    registra_->setObjectName(QStringLiteral("RegistraRelayButton"));
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QStringLiteral("ChiudiRelayButton"));
    auto* alto = new QHBoxLayout;
    alto->addWidget(intestazione_, 1);
    alto->addWidget(registra_);
    alto->addWidget(chiudi_);

    tab_ = new QTabWidget(this);
    tab_->setObjectName(QStringLiteral("SSTab1"));
    auto* impostazioni = new QWidget;
    cornice_ = new QGroupBox(impostazioni);
    cornice_->setObjectName(QStringLiteral("FrmDescrizione(0)"));
    descrizione_ = new QLineEdit(cornice_);
    descrizione_->setObjectName(QStringLiteral("Descrizione"));
    descrizione_->setMaxLength(30);
    (new QVBoxLayout(cornice_))->addWidget(descrizione_);
    abilitato_ = new QCheckBox(impostazioni);
    abilitato_->setObjectName(QStringLiteral("Abilitato"));
    frmLed_ = new QGroupBox(impostazioni);
    frmLed_->setObjectName(QStringLiteral("FrmLed"));
    auto* modi = new QVBoxLayout(frmLed_);
    for (int i = 0; i < 3; ++i) {
        led_[i] = new QRadioButton(frmLed_);
        led_[i]->setObjectName(QStringLiteral("Led(%1)").arg(i));
        modi->addWidget(led_[i]);
        connect(led_[i], &QRadioButton::toggled, this, &FrmImpRelay::MostraSecondi);
    }
    labelSecondi_ = new QLabel(frmLed_);
    labelSecondi_->setObjectName(QStringLiteral("LabelSecondi"));
    secondi_ = new QLineEdit(frmLed_);
    secondi_->setObjectName(QStringLiteral("Secondi"));
    secondi_->setMaxLength(5);
    secondi_->setInputMask(QString());
    auto* riga = new QHBoxLayout;
    riga->addWidget(labelSecondi_);
    riga->addWidget(secondi_);
    riga->addStretch();
    modi->addLayout(riga);
    auto* l0 = new QVBoxLayout(impostazioni);
    l0->addWidget(cornice_);
    l0->addWidget(abilitato_);
    l0->addWidget(frmLed_);
    l0->addStretch();
    tab_->addTab(impostazioni, QString());

    auto* automatici = new QWidget;
    disAuto_ = new QCheckBox(automatici);
    disAuto_->setObjectName(QStringLiteral("DisAuto"));
    griglia_ = NuovaGrigliaAutomatici(automatici);
    togli_ = new QPushButton(automatici);
    togli_->setObjectName(QStringLiteral("TogliButton"));
    auto* l1 = new QVBoxLayout(automatici);
    l1->addWidget(disAuto_);
    l1->addWidget(griglia_);
    auto* p1 = new QHBoxLayout;
    p1->addStretch();
    p1->addWidget(togli_);
    l1->addLayout(p1);
    tab_->addTab(automatici, QString());

    auto* l = new QVBoxLayout(this);
    l->addLayout(alto);
    l->addWidget(tab_);
    resize(480, 400);
    connect(registra_, &QPushButton::clicked, this, &FrmImpRelay::ClickRegistra);
    connect(chiudi_, &QPushButton::clicked, this, &FrmImpRelay::ClickChiudi);
    connect(togli_, &QPushButton::clicked, this, &FrmImpRelay::ClickTogli);
}

FrmImpRelay::~FrmImpRelay() {
    if (istanza_ == this) istanza_ = nullptr;
    // Closed by Esc or its frame: the list is usable again.
    if (FrmLRelay* lista = FrmLRelay::Istanza()) lista->setEnabled(true);
}

FrmImpRelay* FrmImpRelay::Istanza() {
    return istanza_;
}

FrmImpRelay* FrmImpRelay::Mostra(int card, int relay) {
    if (!RelayDi(card, relay)) return nullptr;
    delete istanza_;
    istanza_ = new FrmImpRelay(card, relay);
    istanza_->Carica();
    core::CentraForm(istanza_);
    istanza_->show();
    istanza_->raise();
    return istanza_;
}

void FrmImpRelay::Carica() {
    setWindowTitle(Testo(575));
    registra_->setText(Testo(138));
    chiudi_->setText(Testo(224));
    tab_->setTabText(0, Testo(472));
    tab_->setTabText(1, Testo(441));
    cornice_->setTitle(Testo(472));
    abilitato_->setText(Testo(432));
    frmLed_->setTitle(Testo(433));
    for (int i = 0; i < 3; ++i)
        led_[i]->setText(Testo(434 + i));
    labelSecondi_->setText(Testo(437));
    disAuto_->setText(Testo(440));
    togli_->setText(Testo(124));
    operators::FontLingua(this);

    RelayModifica = GetRelay(card_, relay_);
    intestazione_->setText(QLatin1Char(' ') + EtichettaRelay(card_, relay_) + QLatin1Char(' ') +
                           RelayModifica.Descrizione);
    descrizione_->setText(RelayModifica.Descrizione.left(30));
    abilitato_->setChecked(RelayModifica.abilitato);
    // Timed wins over blinking; fixed means neither.
    led_[RelayModifica.TLed ? 2 : RelayModifica.BLed ? 1 : 0]->setChecked(true);
    secondi_->setText(QString::number(RelayModifica.SLed));
    disAuto_->setChecked(RelayModifica.DisAuto);
    MostraSecondi();
    RiempiGriglia();
}

void FrmImpRelay::MostraSecondi() {
    const bool temporizzato = led_[2]->isChecked();
    secondi_->setVisible(temporizzato);
    labelSecondi_->setVisible(temporizzato);
}

void FrmImpRelay::RiempiGriglia() {
    RiempiGrigliaAutomatici(griglia_, RelayModifica.Automatici, RelayModifica.NumAutomatici);
}

void FrmImpRelay::ClickTogli() {
    TogliAutomaticoSelezionato(griglia_, RelayModifica.Automatici);
}

void FrmImpRelay::ClickRegistra() {
    // Seconds that are not a number are refused: the relay keeps what it had.
    const auto secondi = LeggiSecondi(secondi_->text());
    if (led_[2]->isChecked() && !secondi) {
        QApplication::beep();
        tab_->setCurrentIndex(0);
        secondi_->setFocus();
        secondi_->selectAll();
        return;
    }
    RelayModifica.Descrizione = descrizione_->text();
    RelayModifica.abilitato = abilitato_->isChecked();
    RelayModifica.FLed = led_[0]->isChecked();
    RelayModifica.BLed = led_[1]->isChecked();
    RelayModifica.TLed = led_[2]->isChecked();
    if (secondi) RelayModifica.SLed = *secondi;
    RelayModifica.DisAuto = disAuto_->isChecked();
    if (RecordRelay* r = RelayDi(card_, relay_)) {
        CopyRelay(*r, RelayModifica);
        RegRelay(card_, relay_);
    }
    TornaAllaLista();
}

void FrmImpRelay::ClickChiudi() {
    TornaAllaLista();
}

void FrmImpRelay::TornaAllaLista() {
    if (FrmLRelay* lista = FrmLRelay::Istanza()) {
        lista->setEnabled(true);
        lista->LoadLR();
    }
    close();
}

} // namespace actuators
