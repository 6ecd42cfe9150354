#include "actuators/finestre/FrmImpVideoTape.h"

#include "actuators/finestre/FinestraAttuatori.h"
#include "actuators/finestre/FrmLVideoTape.h"
#include "actuators/finestre/GrigliaAutomatici.h"
#include "actuators/finestre/IconeAttuatori.h"
#include "core/finestre/Finestre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace actuators {

FrmImpVideoTape* FrmImpVideoTape::istanza_ = nullptr;

FrmImpVideoTape::FrmImpVideoTape(int pos, int numero)
    : QWidget(nullptr, Qt::Dialog), pos_(pos), numero_(numero) {
    operators::NuovaFinestraOp(this, "FrmImpVideoTape");
    intestazione_ = new QLabel(this);
    intestazione_->setObjectName(QStringLiteral("PanelVideoTapes"));
    intestazione_->setFrameShape(QFrame::Panel);
    registra_ = new QPushButton(this);
    registra_->setObjectName(QStringLiteral("RegistraVideoTapeButton"));
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QStringLiteral("ChiudiVideoTapeButton"));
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
    frmComando_ = new QGroupBox(impostazioni);
    frmComando_->setObjectName(QStringLiteral("FrmComando"));
    comando_ = new QLineEdit(frmComando_);
    comando_->setObjectName(QStringLiteral("Comando"));
    comando_->setMaxLength(100);
    comando2_ = new QLineEdit(frmComando_);
    comando2_->setObjectName(QStringLiteral("Comando2"));
    comando2_->setMaxLength(100);
    auto* lc = new QVBoxLayout(frmComando_);
    lc->addWidget(comando_);
    lc->addWidget(comando2_);
    frmIcona_ = new QGroupBox(impostazioni);
    frmIcona_->setObjectName(QStringLiteral("FrmDescrizione(4)"));
    tipoSensore_ = new QComboBox(frmIcona_);
    tipoSensore_->setObjectName(QStringLiteral("TipoSensore"));
    imgSens_ = new QLabel(frmIcona_);
    imgSens_->setObjectName(QStringLiteral("ImgSens"));
    imgSens_->setFixedSize(32, 32);
    auto* li = new QHBoxLayout(frmIcona_);
    li->addWidget(tipoSensore_, 1);
    li->addWidget(imgSens_);
    auto* l0 = new QVBoxLayout(impostazioni);
    l0->addWidget(cornice_);
    l0->addWidget(abilitato_);
    l0->addWidget(frmComando_);
    l0->addWidget(frmIcona_);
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
    resize(500, 420);
    connect(registra_, &QPushButton::clicked, this, &FrmImpVideoTape::ClickRegistra);
    connect(chiudi_, &QPushButton::clicked, this, &FrmImpVideoTape::ClickChiudi);
    connect(togli_, &QPushButton::clicked, this,
            [this] { TogliAutomaticoSelezionato(griglia_, lavoro_.Automatici); });
    connect(tipoSensore_, &QComboBox::currentIndexChanged, this,
            [this](int i) { imgSens_->setPixmap(IconaSensore(i <= 0 ? 0 : i, 32)); });
}

FrmImpVideoTape::~FrmImpVideoTape() {
    if (istanza_ == this) istanza_ = nullptr;
    if (FrmLVideoTape* lista = FrmLVideoTape::Istanza()) lista->setEnabled(true);
}

FrmImpVideoTape* FrmImpVideoTape::Istanza() {
    return istanza_;
}

FrmImpVideoTape* FrmImpVideoTape::Mostra(int idTape, int numero) {
    const int pos = PosizioneTapeLocale(idTape);
    if (!ComandoTape(pos, numero)) return nullptr;
    delete istanza_;
    istanza_ = new FrmImpVideoTape(pos, numero);
    istanza_->Carica();
    core::CentraForm(istanza_);
    istanza_->show();
    istanza_->raise();
    return istanza_;
}

void FrmImpVideoTape::Carica() {
    setWindowTitle(Testo(576));
    registra_->setText(Testo(138));
    chiudi_->setText(Testo(224));
    tab_->setTabText(0, Testo(472));
    tab_->setTabText(1, Testo(441));
    cornice_->setTitle(Testo(472));
    abilitato_->setText(Testo(432));
    frmComando_->setTitle(Testo(573));
    frmIcona_->setTitle(Testo(430));
    disAuto_->setText(Testo(440));
    togli_->setText(Testo(124));
    operators::FontLingua(this);

    lavoro_ = GetComandoVideoTape(pos_, numero_);
    intestazione_->setText(QStringLiteral(" %1-%2 %3")
                               .arg(Tape(pos_)->idTape, 2, 10, QLatin1Char('0'))
                               .arg(numero_, 2, 10, QLatin1Char('0'))
                               .arg(lavoro_.Descrizione));
    descrizione_->setText(lavoro_.Descrizione.left(30));
    abilitato_->setChecked(lavoro_.Abilitato);
    comando_->setText(lavoro_.Comando.trimmed());
    comando2_->setText(lavoro_.Comando2.trimmed());
    disAuto_->setChecked(lavoro_.DisAuto);
    RiempiGrigliaAutomatici(griglia_, lavoro_.Automatici, lavoro_.NumAutomatici);
    tipoSensore_->clear();
    tipoSensore_->addItem(QStringLiteral("Default"));
    for (int k = 1; k <= 63; ++k)
        tipoSensore_->addItem(QStringLiteral("%1 %2").arg(Testo(118)).arg(k));
    tipoSensore_->setCurrentIndex(qBound(0, lavoro_.Tipo, 63));
    imgSens_->setPixmap(IconaSensore(tipoSensore_->currentIndex(), 32));
}

void FrmImpVideoTape::ClickRegistra() {
    lavoro_.Descrizione = descrizione_->text();
    lavoro_.Abilitato = abilitato_->isChecked();
    lavoro_.Comando = comando_->text();
    lavoro_.Comando2 = comando2_->text();
    lavoro_.DisAuto = disAuto_->isChecked();
    lavoro_.Tipo = qMax(0, tipoSensore_->currentIndex());
    if (RecordComandoVideoTape* c = ComandoTape(pos_, numero_)) {
        CopyComandoVideoTape(*c, lavoro_);
        RegVideoTape(pos_, numero_);
    }
    TornaAllaLista();
}

void FrmImpVideoTape::ClickChiudi() {
    TornaAllaLista();
}

void FrmImpVideoTape::TornaAllaLista() {
    if (FrmLVideoTape* lista = FrmLVideoTape::Istanza()) {
        lista->setEnabled(true);
        lista->LoadLR();
    }
    close();
}

} // namespace actuators
