#include "actuators/finestre/FrmImpCmdShell.h"

#include "actuators/finestre/FinestraAttuatori.h"
#include "actuators/finestre/FrmLCmdShell.h"
#include "actuators/finestre/GrigliaAutomatici.h"
#include "core/finestre/Finestre.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace actuators {

FrmImpCmdShell* FrmImpCmdShell::istanza_ = nullptr;

FrmImpCmdShell::FrmImpCmdShell(int pos) : QWidget(nullptr, Qt::Dialog), pos_(pos) {
    operators::NuovaFinestraOp(this, "FrmImpCmdShell");
    intestazione_ = new QLabel(this);
    intestazione_->setObjectName(QStringLiteral("PanelCmdShells"));
    intestazione_->setFrameShape(QFrame::Panel);
    registra_ = new QPushButton(this);
    registra_->setObjectName(QStringLiteral("RegistraCmdShellButton"));
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QStringLiteral("ChiudiCmdShellButton"));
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
    comando_->setMaxLength(200);
    (new QVBoxLayout(frmComando_))->addWidget(comando_);
    auto* l0 = new QVBoxLayout(impostazioni);
    l0->addWidget(cornice_);
    l0->addWidget(abilitato_);
    l0->addWidget(frmComando_);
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
    resize(520, 330);
    connect(registra_, &QPushButton::clicked, this, &FrmImpCmdShell::ClickRegistra);
    connect(chiudi_, &QPushButton::clicked, this, &FrmImpCmdShell::ClickChiudi);
    connect(togli_, &QPushButton::clicked, this,
            [this] { TogliAutomaticoSelezionato(griglia_, lavoro_.Automatici); });
}

FrmImpCmdShell::~FrmImpCmdShell() {
    if (istanza_ == this) istanza_ = nullptr;
    if (FrmLCmdShell* lista = FrmLCmdShell::Istanza()) lista->setEnabled(true);
}

FrmImpCmdShell* FrmImpCmdShell::Istanza() {
    return istanza_;
}

FrmImpCmdShell* FrmImpCmdShell::Mostra(int pos) {
    if (pos != 0 && !CmdShell(pos)) return nullptr;
    delete istanza_;
    istanza_ = new FrmImpCmdShell(pos);
    istanza_->Carica();
    core::CentraForm(istanza_);
    istanza_->show();
    istanza_->raise();
    return istanza_;
}

void FrmImpCmdShell::Carica() {
    setWindowTitle(Testo(712));
    registra_->setText(Testo(138));
    chiudi_->setText(Testo(224));
    tab_->setTabText(0, Testo(472));
    tab_->setTabText(1, Testo(441));
    cornice_->setTitle(Testo(472));
    abilitato_->setText(Testo(432));
    frmComando_->setTitle(Testo(573));
    disAuto_->setText(Testo(440));
    togli_->setText(Testo(124));
    operators::FontLingua(this);
    if (pos_ == 0) {
        const int id = NuovoIdShell();
        ClearCmdShell(lavoro_, id);
        lavoro_.Descrizione = Testo(712) + QStringLiteral(" %1").arg(id, 4, 10, QLatin1Char('0'));
    } else {
        lavoro_ = GetCmdShell(pos_);
    }
    intestazione_->setText(
        QStringLiteral(" %1 %2").arg(lavoro_.IdShell, 4, 10, QLatin1Char('0')).arg(lavoro_.Descrizione));
    descrizione_->setText(lavoro_.Descrizione.left(30));
    abilitato_->setChecked(lavoro_.Abilitato);
    comando_->setText(lavoro_.Comando);
    disAuto_->setChecked(lavoro_.DisAuto);
    RiempiGrigliaAutomatici(griglia_, lavoro_.Automatici, lavoro_.NumAutomatici);
}

void FrmImpCmdShell::ClickRegistra() {
    if (pos_ == 0) pos_ = AggiungiCmdShell(lavoro_.IdShell);
    lavoro_.Descrizione = descrizione_->text();
    lavoro_.Abilitato = abilitato_->isChecked();
    lavoro_.Comando = comando_->text();
    lavoro_.DisAuto = disAuto_->isChecked();
    if (RecordCmdShell* r = CmdShell(pos_)) {
        CopyCmdShell(*r, lavoro_);
        RegCmdShell(pos_);
        NotificaCmdShellModificati();
    }
    TornaAllaLista();
}

void FrmImpCmdShell::ClickChiudi() {
    TornaAllaLista();
}

void FrmImpCmdShell::TornaAllaLista() {
    if (FrmLCmdShell* lista = FrmLCmdShell::Istanza()) {
        lista->setEnabled(true);
        lista->LoadLR();
    }
    close();
}

} // namespace actuators
