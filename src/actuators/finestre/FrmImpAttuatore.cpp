/*
 * Builds the frame shared by the settings windows of single points and runs their opening and
 * closing. A derived window passes its object names, adds its own fields to tab 0 and supplies
 * Carica, ClickRegistra and RiattivaLista. Apri has Carica fill the fields before the window is
 * shown. Saving is left to the derived class, which can end it with TornaAllaLista, as the close
 * button does.
 */
#include "actuators/finestre/FrmImpAttuatore.h"

#include "actuators/finestre/FinestraAttuatori.h"
#include "commands/finestre/SchedaAutomatici.h"
#include "core/finestre/CampiImpostazioni.h"
#include "core/finestre/Controlli.h"
#include "core/finestre/Finestre.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace actuators {

FrmImpAttuatore::FrmImpAttuatore(const Nomi& nomi, bool camera) : QWidget(nullptr, Qt::Dialog) {
    operators::NuovaFinestraOp(this, nomi.Finestra);
    auto* alto = core::CreaRigaIntestazione(this, intestazione_, nomi.Pannello, registra_, nomi.Registra,
                                            chiudi_, nomi.Chiudi);

    tab_ = new QTabWidget(this);
    tab_->setObjectName(QStringLiteral("SSTab1"));
    auto* pagina = new QWidget;
    cornice_ = new QGroupBox(pagina);
    cornice_->setObjectName(QStringLiteral("FrmDescrizione(0)"));
    descrizione_ = new QLineEdit(cornice_);
    descrizione_->setObjectName(QStringLiteral("Descrizione"));
    core::LimitaCampo(descrizione_, 30);
    (new QVBoxLayout(cornice_))->addWidget(descrizione_);
    abilitato_ = new QCheckBox(pagina);
    abilitato_->setObjectName(QStringLiteral("Abilitato"));
    // Kept as a member because derived constructors append their own fields below these through
    // LayoutImpostazioni.
    impostazioni_ = new QVBoxLayout(pagina);
    impostazioni_->addWidget(cornice_);
    impostazioni_->addWidget(abilitato_);
    tab_->addTab(pagina, QString());

    auto* trigger = new QWidget;
    disAuto_ = new QCheckBox(trigger);
    disAuto_->setObjectName(QStringLiteral("DisAuto"));
    automatici_ = new commands::SchedaAutomatici(trigger, camera);
    auto* l1 = new QVBoxLayout(trigger);
    l1->addWidget(disAuto_);
    l1->addWidget(automatici_, 1);
    tab_->addTab(trigger, QString());

    auto* l = new QVBoxLayout(this);
    l->addLayout(alto);
    l->addWidget(tab_);
    // The virtual call reaches the derived window's save, since this class has none of its own.
    connect(registra_, &QPushButton::clicked, this, [this] { ClickRegistra(); });
    connect(chiudi_, &QPushButton::clicked, this, &FrmImpAttuatore::ClickChiudi);
}

void FrmImpAttuatore::Apri() {
    Carica();
    core::CentraForm(this);
    show();
    raise();
}

void FrmImpAttuatore::Didascalie(int titolo) {
    setWindowTitle(Testo(titolo));
    registra_->setText(Testo(138));
    chiudi_->setText(Testo(224));
    tab_->setTabText(0, Testo(472));
    tab_->setTabText(1, Testo(441));
    cornice_->setTitle(Testo(472));
    abilitato_->setText(Testo(432));
    disAuto_->setText(Testo(440));
    operators::FontLingua(this);
}

void FrmImpAttuatore::Intestazione(const QString& testo) {
    intestazione_->setText(testo);
}

void FrmImpAttuatore::ClickChiudi() {
    TornaAllaLista();
}

void FrmImpAttuatore::TornaAllaLista() {
    // The true reloads the list even when nothing was saved. It comes before close(), so it does
    // not depend on what closing does to this window.
    RiattivaLista(true);
    close();
}

} // namespace actuators
