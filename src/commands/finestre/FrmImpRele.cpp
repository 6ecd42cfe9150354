/*
 * Holds two settings windows, one for an output and one for a telecommand, built from the same
 * helper functions. Each Mostra first loads the record into a global working copy, ReleModifica or
 * TelecomandoModifica, and opens the window only if that succeeds. The widgets are filled from the
 * copy and written back to it only by the save button, which then has the logic store the record
 * under the number in n_. The trigger rows go through SchedaAutomatici, which fills its grid from
 * the copy's list and count and saves back to them.
 */
#include "commands/finestre/FrmImpRele.h"

#include "commands/EditorUscite.h"
#include "commands/finestre/FinestraComandi.h"
#include "commands/finestre/SchedaAutomatici.h"
#include "core/Utilita.h"
#include "core/finestre/CampiImpostazioni.h"
#include "maps/ServiziMappe.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/SchedePeriferiche.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace commands {

namespace {

// These follow the order of the addTab calls in the FrmImpRele constructor; Carica hides tabs by
// these numbers, so a tab added or moved there must be matched here.
constexpr int TabImpostazioni = 0, TabAutomatici = 1, TabMappe = 2;

// The top panel: the caption, then the save and close buttons.
QLabel* Pannello(QWidget* w, const char* nome, QPushButton*& registra, const char* nomeRegistra,
                 QPushButton*& chiudi, const char* nomeChiudi, QVBoxLayout* l) {
    auto* barra = new QWidget(w);
    barra->setObjectName(QString::fromLatin1(nome));
    // The caption label is returned to the caller, which sets its text once the record is known.
    // The two buttons go back through the reference parameters and get their captions here.
    auto* testo = new QLabel(barra);
    testo->setMinimumWidth(320);
    registra = new QPushButton(barra);
    registra->setObjectName(QString::fromLatin1(nomeRegistra));
    chiudi = new QPushButton(barra);
    chiudi->setObjectName(QString::fromLatin1(nomeChiudi));
    auto* b = new QHBoxLayout(barra);
    b->addWidget(testo, 1);
    b->addWidget(registra);
    b->addWidget(chiudi);
    registra->setText(TestoCom(138));
    chiudi->setText(TestoCom(224));
    l->addWidget(barra);
    return testo;
}

// The settings tab's description frame: the description (at most 30 characters) and the enabled flag.
QGroupBox* CorniceDescrizione(QWidget* pagina, QLineEdit*& descrizione, QCheckBox*& abilitato) {
    auto* cornice = new QGroupBox(TestoCom(472), pagina);
    cornice->setObjectName(QStringLiteral("FrmDescrizione(0)"));
    descrizione = new QLineEdit(cornice);
    descrizione->setObjectName(QStringLiteral("Descrizione"));
    descrizione->setMaxLength(30);
    abilitato = new QCheckBox(TestoCom(432), cornice);
    abilitato->setObjectName(QStringLiteral("Abilitato"));
    auto* l = new QVBoxLayout(cornice);
    l->addWidget(descrizione);
    l->addWidget(abilitato);
    return cornice;
}

// The trigger tab: the undo flag above the shared trigger editor.
void SchedaTrigger(QTabWidget* tab, QCheckBox*& disAuto, SchedaAutomatici*& automatici) {
    auto* trigger = new QWidget(tab);
    auto* l = new QVBoxLayout(trigger);
    disAuto = new QCheckBox(TestoCom(440), trigger);
    disAuto->setObjectName(QStringLiteral("DisAuto"));
    l->addWidget(disAuto);
    automatici = new SchedaAutomatici(trigger);
    // The stretch gives the spare height to the trigger editor, not to the check box.
    l->addWidget(automatici, 1);
    tab->addTab(trigger, TestoCom(441));
}

} // namespace

// ---- FrmImpRele -------------------------------------------------------------------------------

FrmImpRele::FrmImpRele(QWidget* chiamante, int n) : FinestraPeriferiche("FrmImpRele", chiamante), n_(n) {
    auto* l = new QVBoxLayout(this);
    pannello_ = Pannello(this, "PanelReles", registra_, "RegistraReleButton", chiudi_, "ChiudiReleButton", l);
    tab_ = new QTabWidget(this);
    tab_->setObjectName(QStringLiteral("SSTab1"));
    l->addWidget(tab_, 1);

    auto* impostazioni = new QWidget(tab_);
    frmDescrizione_ = CorniceDescrizione(impostazioni, descrizione_, abilitato_);
    frmPolarita_ = new QGroupBox(impostazioni);
    frmPolarita_->setObjectName(QStringLiteral("FrmDescrizione(2)"));
    polarita_ = new QCheckBox(TestoCom(631), frmPolarita_);
    polarita_->setObjectName(QStringLiteral("Polarita"));
    (new QVBoxLayout(frmPolarita_))->addWidget(polarita_);
    frmIcona_ = core::CreaCorniceIcona(impostazioni, tipoSensore_, imgSens_);
    auto* lt = new QVBoxLayout(impostazioni);
    lt->addWidget(frmDescrizione_);
    lt->addWidget(frmPolarita_);
    lt->addWidget(frmIcona_);
    lt->addStretch(1);
    tab_->addTab(impostazioni, TestoCom(472));

    SchedaTrigger(tab_, disAuto_, automatici_);

    auto* mappe = new QWidget(tab_);
    listaMappe_ = new QListWidget(mappe);
    listaMappe_->setObjectName(QStringLiteral("ListaMappe"));
    (new QVBoxLayout(mappe))->addWidget(listaMappe_);
    tab_->addTab(mappe, TestoCom(122));

    connect(registra_, &QPushButton::clicked, this, &FrmImpRele::ClickRegistra);
    connect(chiudi_, &QPushButton::clicked, this, &FrmImpRele::ClickChiudi);
    // This signal comes only from a choice made by the operator, not from filling the list, so
    // Carica calls ClickTipoSensore itself to draw the first picture.
    connect(tipoSensore_, &QComboBox::activated, this, [this] { ClickTipoSensore(); });
}

FrmImpRele* FrmImpRele::Mostra(QWidget* chiamante, int n) {
    // The record is loaded before the window is made. If that fails, the operator hears a beep,
    // the caller gets null and no window is created.
    if (!CaricaReleModifica(n)) {
        platform::dialoghi().Beep();
        return nullptr;
    }
    FrmImpRele* f = Sostituisci(chiamante, n);
    f->Carica();
    f->MostraFinestra();
    return f;
}

void FrmImpRele::Carica() {
    setWindowTitle(TestoCom(575));
    pannello_->setText(CaptionRele(n_));
    descrizione_->setText(ReleModifica.Descrizione);
    abilitato_->setChecked(ReleModifica.Abilitato);
    disAuto_->setChecked(ReleModifica.DisAuto);
    polarita_->setChecked(ReleModifica.Polarita);
    panels::RiempiTipiIcona(tipoSensore_, ReleModifica.TipoIcone);
    ClickTipoSensore();
    // A hidden check box still holds the loaded value, so saving writes the polarity back
    // unchanged.
    frmPolarita_->setVisible(PolaritaVisibile());
    // Hiding the tab does not skip its data: the trigger grid is still filled below and saved
    // again by ClickRegistra.
    tab_->setTabVisible(TabAutomatici, !SoloImpostazioni());
    // The map positions only serve the automatic map making: the tab stays hidden while maps are in use.
    tab_->setTabVisible(TabMappe, false);
    automatici_->InitGridAutomatico(ReleModifica.Automatici, ReleModifica.NumAutomatici);
    LoadMappeRL();
    FontLinguaCom(this);
}

void FrmImpRele::LoadMappeRL() {
    listaMappe_->clear();
    // The maps count from 1. The size test stops the loop when the count goes beyond the vector:
    // with NumMappe 3 and a size of 3, only entries 1 and 2 are listed.
    for (int i = 1; i <= ReleModifica.NumMappe && i < ReleModifica.Mappe.size(); ++i)
        listaMappe_->addItem(ReleModifica.Mappe[i].nomefile);
}

// "Default" shows the output's own map picture, the relay lamp the icon store draws for it; any
// other entry shows its sensor type's picture.
void FrmImpRele::ClickTipoSensore() {
    const int k = tipoSensore_->currentIndex();
    // Entry 0 is the default, so the type is one less than the entry: entry 3 shows type 2. An
    // empty choice (-1) falls through to the lamp.
    if (k >= 1) {
        panels::MostraImmagineTipo(imgSens_, k - 1);
        return;
    }
    const QPixmap& lampada = maps::Icons().iRelay[0];
    // The lamp is drawn two pixels smaller than its label and keeps its proportions. Without a
    // lamp picture the label is emptied, so the one from an earlier choice does not remain.
    imgSens_->setPixmap(lampada.isNull() ? QPixmap()
                                         : lampada.scaled(imgSens_->size() - QSize(2, 2), Qt::KeepAspectRatio,
                                                          Qt::SmoothTransformation));
}

void FrmImpRele::ClickRegistra() {
    // RegistraRele receives only the number, so all the fields have to be in ReleModifica before
    // it is called.
    ReleModifica.Descrizione = descrizione_->text();
    ReleModifica.Abilitato = abilitato_->isChecked();
    ReleModifica.DisAuto = disAuto_->isChecked();
    ReleModifica.Polarita = polarita_->isChecked();
    // With nothing chosen the index is -1, which is stored as 0, the default icon.
    ReleModifica.TipoIcone = qMax(0, tipoSensore_->currentIndex());
    automatici_->SalvaListaAutomatico(ReleModifica.Automatici, ReleModifica.NumAutomatici);
    RegistraRele(n_);
    close();
}

void FrmImpRele::ClickChiudi() {
    // The logic is told before the window closes, and no field is copied back to ReleModifica.
    ChiudiRele();
    close();
}

// ---- FrmImpTelecom ----------------------------------------------------------------------------

FrmImpTelecom::FrmImpTelecom(QWidget* chiamante, int n)
    : FinestraPeriferiche("FrmImpTelecom", chiamante), n_(n) {
    auto* l = new QVBoxLayout(this);
    pannello_ = Pannello(this, "PanelTelecoms", registra_, "RegistraTelecomButton", chiudi_,
                         "ChiudiTelecomButton", l);
    tab_ = new QTabWidget(this);
    tab_->setObjectName(QStringLiteral("SSTab1"));
    l->addWidget(tab_, 1);
    auto* impostazioni = new QWidget(tab_);
    QGroupBox* cornice = CorniceDescrizione(impostazioni, descrizione_, abilitato_);
    auto* lt = new QVBoxLayout(impostazioni);
    lt->addWidget(cornice);
    lt->addStretch(1);
    // A telecommand has no polarity, icon or maps here, so this window needs only the settings and
    // trigger tabs, and neither is ever hidden.
    tab_->addTab(impostazioni, TestoCom(472));
    SchedaTrigger(tab_, disAuto_, automatici_);
    connect(registra_, &QPushButton::clicked, this, &FrmImpTelecom::ClickRegistra);
    // Closing needs no call to the logic: what was typed is still only in the widgets and goes
    // with them.
    connect(chiudi_, &QPushButton::clicked, this, &QWidget::close);
}

FrmImpTelecom* FrmImpTelecom::Mostra(QWidget* chiamante, int n) {
    // As for an output, a failed load ends with a beep and null before a window is made.
    if (!CaricaTelecomandoModifica(n)) {
        platform::dialoghi().Beep();
        return nullptr;
    }
    FrmImpTelecom& f = *Sostituisci(chiamante, n);
    f.setWindowTitle(TestoCom(405));
    f.pannello_->setText(CaptionTelecom(n));
    f.descrizione_->setText(TelecomandoModifica.Descrizione);
    f.abilitato_->setChecked(TelecomandoModifica.Abilitato);
    f.disAuto_->setChecked(TelecomandoModifica.DisAuto);
    // The editor is given the list together with its count, the same pair that ClickRegistra
    // passes when saving.
    f.automatici_->InitGridAutomatico(TelecomandoModifica.Automatici, TelecomandoModifica.NumAutomatici);
    FontLinguaCom(&f);
    f.MostraFinestra();
    return &f;
}

void FrmImpTelecom::ClickRegistra() {
    // The copy is completed first, triggers included, because RegistraTelecom is given nothing but
    // the number.
    TelecomandoModifica.Descrizione = descrizione_->text();
    TelecomandoModifica.Abilitato = abilitato_->isChecked();
    TelecomandoModifica.DisAuto = disAuto_->isChecked();
    automatici_->SalvaListaAutomatico(TelecomandoModifica.Automatici, TelecomandoModifica.NumAutomatici);
    RegistraTelecom(n_);
    close();
}

} // namespace commands
