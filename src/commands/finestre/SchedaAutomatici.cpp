/*
 * Edits a working copy of a point's triggers through a grid and a chain of steps that opens
 * downwards: event, then peripheral, then sensor where the event needs one. Each confirmed step
 * locks its list and fills the next from the choice made, and the last one builds a record, adds
 * it to the copy and appends a grid row. Grid rows carry the index of their trigger, which links a
 * selected row to the copy for removal and for editing the camera options. InitGridAutomatico has
 * to run first, since it fills both the copy and the event list, and SalvaListaAutomatico hands
 * the result back.
 */
#include "commands/finestre/SchedaAutomatici.h"

#include "core/finestre/Controlli.h"
#include "events/ServiziEventi.h"
#include "platform/LanguageTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace commands {

namespace {

QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

// One step: its sorted list and its Ok and cancel buttons on one line.
QGroupBox* Passo(QWidget* genitore, const char* nome, const char* lista, QComboBox*& combo, const char* ok,
                 QPushButton*& bOk, const char* annulla, QPushButton*& bAnnulla) {
    auto* f = core::NuovoControllo<QGroupBox>(genitore, nome);
    combo = core::NuovoControllo<QComboBox>(f, lista);
    combo->setMinimumContentsLength(30);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    bOk = core::NuovoControllo<QPushButton>(f, ok);
    bAnnulla = core::NuovoControllo<QPushButton>(f, annulla);
    // A step done hides its buttons but keeps their room, and keeps its height: the frames
    // stay where they are while the next step opens below.
    for (QPushButton* b : {bOk, bAnnulla}) {
        QSizePolicy sp = b->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        b->setSizePolicy(sp);
    }
    f->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* l = new QHBoxLayout(f);
    l->addWidget(combo, 1);
    l->addWidget(bOk);
    l->addWidget(bAnnulla);
    // A step starts hidden and is shown by the button or step that leads to it.
    f->hide();
    return f;
}

// Each entry keeps its code as item data, which the steps read back with currentData(). The first
// entry is preselected; an empty list gets index -1, which the Ok handlers answer with a beep.
void Riempi(QComboBox* c, const VociAutomatico& voci) {
    c->clear();
    for (const VoceAutomatico& v : voci)
        c->addItem(v.Testo, v.Dato);
    c->setCurrentIndex(voci.isEmpty() ? -1 : 0);
}

// Empty or unreadable text counts as 0. The validator still lets a field be left empty, so this
// case does occur.
int Valore(const QLineEdit* e) {
    bool ok = false;
    const int n = e->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

SchedaAutomatici::SchedaAutomatici(QWidget* genitore, bool camera) : QWidget(genitore), camera_(camera) {
    setObjectName(QStringLiteral("SchedaAutomatici"));
    griglia_ = new QTableWidget(0, ColonneGridAuto, this);
    griglia_->setObjectName(QStringLiteral("GridAuto"));
    griglia_->setSelectionBehavior(QAbstractItemView::SelectRows);
    griglia_->setSelectionMode(QAbstractItemView::SingleSelection);
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia_->verticalHeader()->hide();
    griglia_->horizontalHeader()->setStretchLastSection(true);
    aggiungi_ = core::NuovoControllo<QPushButton>(this, "AggiungiButton");
    togli_ = core::NuovoControllo<QPushButton>(this, "TogliButton");
    modifica_b_ = core::NuovoControllo<QPushButton>(this, "ModificaButton");
    modifica_b_->setVisible(camera_);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(modifica_b_);
    pulsanti->addWidget(aggiungi_);
    pulsanti->addWidget(togli_);

    frmEventi_ = Passo(this, "FrmEventi", "ListaEventi", eventi_, "OkEventiButton", okEventi_,
                       "AnnullaEventiButton", annullaEventi_);
    frmPeriferica_ = Passo(this, "FrmPeriferica", "ListaPeriferiche", periferiche_, "OkPerifericaButton",
                           okPeriferica_, "AnnullaPerifericaButton", annullaPeriferica_);
    frmSensore_ = Passo(this, "FrmSensore", "ListaSensori", sensori_, "OkSensoreButton", okSensore_,
                        "AnnullaSensoreButton", annullaSensore_);

    frmAttiva_ = core::NuovoControllo<QGroupBox>(this, "FrmAttiva");
    attivaPreset_ = core::NuovoControllo<QCheckBox>(frmAttiva_, "AttivaPreset");
    attivaVideo_ = core::NuovoControllo<QCheckBox>(frmAttiva_, "AttivaVideoRegistrato");
    attivaFrame_ = core::NuovoControllo<QCheckBox>(frmAttiva_, "AttivaSalvaFrame");
    labelPreset_ = core::NuovoControllo<QLabel>(frmAttiva_, "LabelPreset");
    labelSecondi_ = core::NuovoControllo<QLabel>(frmAttiva_, "LabelVRSecondi");
    numPreset_ = core::NuovoControllo<QLineEdit>(frmAttiva_, "NumPreset");
    numSecondi_ = core::NuovoControllo<QLineEdit>(frmAttiva_, "NumSecondi");
    for (QLineEdit* e : {numPreset_, numSecondi_}) {
        e->setValidator(new QIntValidator(0, 999, e));
        e->setMaxLength(3);
        e->setMaximumWidth(60);
    }
    attivaOk_ = core::NuovoControllo<QPushButton>(frmAttiva_, "AttivaOk");
    attivaAnnulla_ = core::NuovoControllo<QPushButton>(frmAttiva_, "AttivaAnnulla");
    auto* ga = new QGridLayout(frmAttiva_);
    ga->addWidget(attivaPreset_, 0, 0);
    ga->addWidget(labelPreset_, 0, 1);
    ga->addWidget(numPreset_, 0, 2);
    ga->addWidget(attivaVideo_, 1, 0);
    ga->addWidget(labelSecondi_, 1, 1);
    ga->addWidget(numSecondi_, 1, 2);
    ga->addWidget(attivaFrame_, 2, 0);
    ga->addWidget(attivaOk_, 2, 1);
    ga->addWidget(attivaAnnulla_, 2, 2);
    ga->setColumnStretch(3, 1);
    rigaAttiva_ = core::NuovaRigaMessaggio(frmAttiva_, "RigaAttiva");
    ga->addWidget(rigaAttiva_, 3, 0, 1, 4);
    // RegoleAttiva hides these when their box is not ticked. Keeping their room stops the rest of
    // the frame from shifting at each tick.
    for (QWidget* w : std::initializer_list<QWidget*>{numPreset_, numSecondi_, labelPreset_, labelSecondi_}) {
        QSizePolicy sp = w->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        w->setSizePolicy(sp);
    }
    frmAttiva_->hide();

    frmAttiva_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // While the grid is hidden the room below the steps takes the free height, so each step
    // stays at the top where it opened.
    l->addWidget(griglia_, 1000);
    l->addWidget(frmAttiva_);
    l->addWidget(frmEventi_);
    l->addWidget(frmPeriferica_);
    l->addWidget(frmSensore_);
    l->addStretch(1);
    l->addLayout(pulsanti);

    connect(aggiungi_, &QPushButton::clicked, this, &SchedaAutomatici::AggiungiAutomatico);
    connect(togli_, &QPushButton::clicked, this, &SchedaAutomatici::TogliAutomatico);
    connect(modifica_b_, &QPushButton::clicked, this, &SchedaAutomatici::ModificaAutomatico);
    connect(okEventi_, &QPushButton::clicked, this, &SchedaAutomatici::OkEventiAutomatico);
    connect(annullaEventi_, &QPushButton::clicked, this, &SchedaAutomatici::AnnullaEventiAutomatico);
    connect(okPeriferica_, &QPushButton::clicked, this, &SchedaAutomatici::OkPerifericaAutomatico);
    connect(annullaPeriferica_, &QPushButton::clicked, this, &SchedaAutomatici::AnnullaPerifericaAutomatico);
    connect(okSensore_, &QPushButton::clicked, this, &SchedaAutomatici::OkSensoreAutomatico);
    connect(annullaSensore_, &QPushButton::clicked, this, &SchedaAutomatici::AnnullaSensoreAutomatico);
    connect(attivaOk_, &QPushButton::clicked, this, &SchedaAutomatici::OkAttivaAutomatico);
    connect(attivaAnnulla_, &QPushButton::clicked, this, &SchedaAutomatici::AnnullaAttivaAutomatico);
    connect(griglia_, &QTableWidget::cellClicked, this,
            [this](int riga, int) { SelezionaRigaAutomatico(riga); });
    // At most one of preset and recorded video; a tick that takes the other away says so.
    auto esclusi = [this](QCheckBox* altro, bool on) {
        // Clearing the other box raises its own toggled signal with on false, so the nested call
        // skips this block and only refreshes the fields. The two boxes cannot keep switching each
        // other.
        if (on && altro->isChecked()) {
            altro->setChecked(false);
            if (!caricando_) rigaAttiva_->setText(Testo(TestoPresetOVideo));
        }
        RegoleAttiva();
    };
    connect(attivaPreset_, &QCheckBox::toggled, this,
            [this, esclusi](bool on) { esclusi(attivaVideo_, on); });
    connect(attivaVideo_, &QCheckBox::toggled, this,
            [this, esclusi](bool on) { esclusi(attivaPreset_, on); });
    // The captions come first because the column widths below are measured against the header
    // texts.
    Didascalie();
    ImpostaColonneGridAuto();
    ClearGridAutomatico();
    RegoleAttiva();
}

void SchedaAutomatici::Didascalie() {
    aggiungi_->setText(Testo(126));
    togli_->setText(Testo(124));
    modifica_b_->setText(Testo(163));
    frmEventi_->setTitle(Testo(438));
    frmPeriferica_->setTitle(Testo(429));
    frmSensore_->setTitle(Testo(118));
    for (QPushButton* b : {okEventi_, okPeriferica_, okSensore_, attivaOk_})
        b->setText(Testo(439));
    for (QPushButton* b : {annullaEventi_, annullaPeriferica_, annullaSensore_, attivaAnnulla_})
        b->setText(Testo(131));
    frmAttiva_->setTitle(Testo(727));
    attivaPreset_->setText(Testo(728));
    attivaVideo_->setText(Testo(729));
    attivaFrame_->setText(Testo(730));
    labelSecondi_->setText(Testo(731));
    labelPreset_->setText(Testo(585));
    // Column 0 has no caption, columns 1 to 3 hold the camera options and columns 4 to 6 the
    // event, peripheral and sensor. OkAttivaAutomatico and ModificaAutomatico rely on these
    // positions.
    griglia_->setHorizontalHeaderLabels(
        {QString(), Testo(585), Testo(731), QStringLiteral("F"), Testo(438), Testo(429), Testo(118)});
}

// Widths come in twips: 1500 gives 100 pixels, unless the caption needs more, while 1 or less
// hides the column. It runs again at each load, so a header font changed since construction is
// taken into account.
void SchedaAutomatici::ImpostaColonneGridAuto() {
    for (int c = 0; c < ColonneGridAuto; ++c) {
        const int twips = LarghezzaColonnaAutomatico(c, camera_);
        // One twip is a hidden column; the others in pixels at 15 twips each.
        griglia_->setColumnHidden(c, twips <= 1);
        // No narrower than the caption of its column.
        if (twips > 1)
            griglia_->setColumnWidth(c,
                                     std::max(twips / 15, griglia_->horizontalHeader()->sectionSizeHint(c)));
    }
}

// Empties only the view: the triggers in modifica_ are untouched. The two buttons go off because
// no row is left to act on.
void SchedaAutomatici::ClearGridAutomatico() {
    griglia_->setRowCount(0);
    righe_ = 0;
    MostraGriglia(false);
    togli_->setEnabled(false);
    modifica_b_->setEnabled(false);
}

void SchedaAutomatici::MostraGriglia(bool mostra) {
    griglia_->setVisible(mostra);
}

// Rebuilds the editor from the given triggers. The copy has to be started before the rows are
// added, since they are read from it and not from the parameter.
void SchedaAutomatici::InitGridAutomatico(const panels::ListaAutomatici& lista, int numero) {
    vociEventi_ = CaricaEventiAutomatico();
    Riempi(eventi_, vociEventi_);
    modifica_.Inizia(lista, numero, camera_);
    // A second load starts from the grid view, whatever step was open.
    ChiudiPassi();
    ChiudiAttiva();
    // AggiungiAutomatico hides this button and ChiudiPassi does not bring it back, so a load
    // during an unfinished addition must do it.
    if (camera_) modifica_b_->show();
    ImpostaColonneGridAuto();
    ClearGridAutomatico();
    // Triggers are counted from 1, and an entry with TipoEvento -1 gets no row. With entries 1 and
    // 3 in use and 2 at -1, grid rows 0 and 1 carry the indices 1 and 3.
    for (int i = 1; i <= modifica_.Numero(); ++i)
        if (modifica_.Lista()[i].TipoEvento != -1) AddRigaGridAutomatico(i);
}

// Takes what is in the working copy. Steps not yet completed and camera options not yet confirmed
// with AttivaOk are not part of it.
void SchedaAutomatici::SalvaListaAutomatico(panels::ListaAutomatici& lista, int& numero) const {
    modifica_.Salva(lista, numero);
}

// Only the boxes are disabled; their ticks stay. A trigger loaded with one of these options
// therefore still shows it.
void SchedaAutomatici::AbilitaOpzioniRegistrazione(bool abilitate) {
    attivaVideo_->setEnabled(abilitate);
    attivaFrame_->setEnabled(abilitate);
}

// Appends the row of one trigger; an index without a trigger adds nothing and leaves righe_ as it
// is.
void SchedaAutomatici::AddRigaGridAutomatico(int indice) {
    const panels::RecordAutomatico* t = modifica_.Trigger(indice);
    if (!t) return;
    const QStringList testi = TestiRigaAutomatico(indice, *t, camera_);
    const int riga = griglia_->rowCount();
    griglia_->insertRow(riga);
    for (int c = 0; c < ColonneGridAuto; ++c) {
        auto* voce = new QTableWidgetItem(testi.value(c));
        // The trigger index is stored in the cells because it differs from the row number, and
        // rows move up when one above is removed.
        voce->setData(Qt::UserRole, indice);
        griglia_->setItem(riga, c, voce);
    }
    // The grid stays hidden while it is empty, so the first row brings it into view.
    if (righe_ == 0) MostraGriglia(true);
    ++righe_;
}

int SchedaAutomatici::RigaSelezionata() const {
    // The row the operator picked, not merely the current cell a new row may take.
    const QModelIndexList righe = griglia_->selectionModel()->selectedRows();
    return righe.isEmpty() ? -1 : righe.first().row();
}

// Returns 0 when no row is selected. Trigger indices start at 1, so 0 can stand for none here and
// in rigaAutomatico_.
int SchedaAutomatici::IndiceRigaCorrente() const {
    const int riga = RigaSelezionata();
    if (riga < 0 || !griglia_->item(riga, 0)) return 0;
    return griglia_->item(riga, 0)->data(Qt::UserRole).toInt();
}

// Opens the first step in place of the grid. For a camera the options frame opens beside it, with
// preset 1 ticked and 30 seconds ready in the hidden field.
void SchedaAutomatici::AggiungiAutomatico() {
    if (camera_) {
        panels::RecordAutomatico predefinito;
        predefinito.NumPreset = 1;
        predefinito.NumSecondi = 30;
        predefinito.AttivaPreset = true;
        ControlliDaOpzioni(predefinito);
        // During an addition the options have no Ok of their own: AddTriggerAutomatico reads them
        // when the last step is confirmed.
        attivaOk_->hide();
        attivaAnnulla_->hide();
        frmAttiva_->setTitle(Testo(727));
        frmAttiva_->show();
        modifica_b_->hide();
        // Drops any edit of an existing trigger that was open, since its frame now serves the new
        // one.
        rigaAutomatico_ = 0;
    }
    frmEventi_->show();
    MostraGriglia(false);
    aggiungi_->hide();
    togli_->hide();
    eventi_->setCurrentIndex(eventi_->count() > 0 ? 0 : -1);
}

void SchedaAutomatici::OkEventiAutomatico() {
    if (eventi_->currentIndex() < 0) {
        QApplication::beep();
        return;
    }
    okEventi_->hide();
    annullaEventi_->hide();
    // The event is locked because the peripheral list below is built from it;
    // AnnullaPerifericaAutomatico unlocks it again.
    eventi_->setEnabled(false);
    vociPeriferiche_ = CaricaPerifericheAutomatico(eventi_->currentData().toInt());
    Riempi(periferiche_, vociPeriferiche_);
    frmPeriferica_->show();
}

// Either ends the sequence or opens the sensor step. The sensor is asked only for a zone event
// with an entry other than the first chosen; with the first entry, or another kind of event, the
// trigger is added at once.
void SchedaAutomatici::OkPerifericaAutomatico() {
    const int riga = periferiche_->currentIndex();
    if (riga < 0) {
        QApplication::beep();
        return;
    }
    const int codice = eventi_->currentData().toInt();
    // The code is checked before it is used to look up the event, and a code that is not valid
    // counts as not being a zone event.
    const bool zona = events::IsCodiceValido(codice) && events::CodEvento(codice).EventodiZona;
    if (riga == 0 || !zona) {
        // Sensors from an earlier addition may still be in the list. Clearing it makes the sensor
        // row -1, so the new trigger does not take over an old choice.
        sensori_->clear();
        sensori_->setCurrentIndex(-1);
        AddTriggerAutomatico();
        return;
    }
    okPeriferica_->hide();
    annullaPeriferica_->hide();
    periferiche_->setEnabled(false);
    frmSensore_->show();
    vociSensori_ = CaricaListaSensoriAutomatico(codice, periferiche_->currentData().toInt());
    Riempi(sensori_, vociSensori_);
}

void SchedaAutomatici::OkSensoreAutomatico() {
    if (sensori_->currentIndex() < 0) {
        QApplication::beep();
        return;
    }
    AddTriggerAutomatico();
}

// Restores the starting state of the steps: the frames are hidden, but their buttons and lists are
// made ready for the next addition. The sensor buttons are missing here because they are hidden
// only together with their frame. The camera frame and ModificaButton are left to the callers.
void SchedaAutomatici::ChiudiPassi() {
    for (QWidget* w : std::initializer_list<QWidget*>{aggiungi_, togli_, okEventi_, okPeriferica_,
                                                      annullaEventi_, annullaPeriferica_})
        w->show();
    frmEventi_->hide();
    frmPeriferica_->hide();
    frmSensore_->hide();
    periferiche_->setEnabled(true);
    eventi_->setEnabled(true);
}

// Reached from the peripheral step when no sensor is needed, otherwise from the sensor step.
// Closing the steps first does no harm, because hiding and enabling the lists keeps their current
// rows.
void SchedaAutomatici::AddTriggerAutomatico() {
    MostraGriglia(true);
    ChiudiPassi();

    const int rigaP = periferiche_->currentIndex();
    const int rigaS = sensori_->currentIndex();
    panels::RecordAutomatico t =
        TriggerDaScelte(eventi_->currentData().toInt(), rigaP, vociPeriferiche_.value(rigaP), rigaS,
                        vociSensori_.value(rigaS));
    if (camera_) {
        frmAttiva_->hide();
        core::TogliMessaggio(rigaAttiva_);
        modifica_b_->show();
        // The options must be in the record before it is added below, as the row texts are made
        // from the stored trigger.
        OpzioniDaControlli(t);
    }
    AddRigaGridAutomatico(modifica_.Aggiungi(t));
}

void SchedaAutomatici::AnnullaEventiAutomatico() {
    if (camera_) {
        frmAttiva_->hide();
        core::TogliMessaggio(rigaAttiva_);
        modifica_b_->show();
    }
    frmEventi_->hide();
    // With no rows the grid stays hidden, as it was before the addition began.
    MostraGriglia(righe_ > 0);
    aggiungi_->show();
    togli_->show();
}

// Goes back one step: the event can be changed again, and confirming it reloads the peripherals.
// The camera options stay open, since the addition is still under way.
void SchedaAutomatici::AnnullaPerifericaAutomatico() {
    frmPeriferica_->hide();
    okEventi_->show();
    annullaEventi_->show();
    eventi_->setEnabled(true);
}

// Goes back to the peripheral step; confirming that one again decides anew whether a sensor is
// needed and reloads the list.
void SchedaAutomatici::AnnullaSensoreAutomatico() {
    frmSensore_->hide();
    okPeriferica_->show();
    annullaPeriferica_->show();
    periferiche_->setEnabled(true);
}

// Selects the whole row, which is what RigaSelezionata looks for, and enables the buttons that act
// on it. A row outside the grid is ignored.
void SchedaAutomatici::SelezionaRigaAutomatico(int riga) {
    if (riga < 0 || riga >= griglia_->rowCount()) return;
    griglia_->setCurrentCell(riga, 0);
    griglia_->selectRow(riga);
    togli_->setEnabled(true);
    if (camera_) modifica_b_->setEnabled(true);
}

// Removes the trigger from the copy first and touches the grid only if that succeeded, so the two
// stay in step. With no row selected the index passed is 0.
void SchedaAutomatici::TogliAutomatico() {
    const int indice = IndiceRigaCorrente();
    if (!modifica_.Togli(indice)) {
        QApplication::beep();
        return;
    }
    if (righe_ > 1) {
        griglia_->removeRow(RigaSelezionata());
    } else {
        griglia_->setRowCount(0);
        MostraGriglia(false);
        togli_->setEnabled(false);
        modifica_b_->setEnabled(false);
    }
    --righe_;
    // Options open for the removed trigger are closed, as there is nothing left to write them to.
    // Options open for another trigger stay.
    if (indice == rigaAutomatico_) ChiudiAttiva();
}

// Opens the options of the selected trigger. The grid stays usable meanwhile, so the index is
// remembered in rigaAutomatico_ and a later change of selection does not redirect the Ok.
void SchedaAutomatici::ModificaAutomatico() {
    const int indice = IndiceRigaCorrente();
    const panels::RecordAutomatico* t = modifica_.Trigger(indice);
    if (!camera_ || !t) return;
    ControlliDaOpzioni(*t);
    const int riga = RigaSelezionata();
    QString titolo;
    // The title is made of the row's event, peripheral and sensor, to show which trigger is being
    // edited.
    for (int c = 4; c <= 6; ++c)
        titolo += QLatin1Char(' ') + griglia_->item(riga, c)->text();
    frmAttiva_->setTitle(titolo);
    attivaOk_->show();
    attivaAnnulla_->show();
    frmAttiva_->show();
    rigaAutomatico_ = indice;
}

// Writes the options into the remembered trigger, whatever row is selected now. If that trigger
// cannot be found, the frame just closes.
void SchedaAutomatici::OkAttivaAutomatico() {
    if (panels::RecordAutomatico* t = modifica_.Trigger(rigaAutomatico_)) {
        OpzioniDaControlli(*t);
        const QStringList testi = TestiRigaAutomatico(rigaAutomatico_, *t, camera_);
        // The row is found by its stored index, and only columns 1 to 3 are rewritten because the
        // options change nothing else.
        for (int r = 0; r < griglia_->rowCount(); ++r)
            if (griglia_->item(r, 0) && griglia_->item(r, 0)->data(Qt::UserRole).toInt() == rigaAutomatico_)
                for (int c = 1; c <= 3; ++c)
                    griglia_->item(r, c)->setText(testi.value(c));
    }
    ChiudiAttiva();
}

void SchedaAutomatici::AnnullaAttivaAutomatico() {
    ChiudiAttiva();
}

// Ends an edit of the options without storing anything: the controls may keep changed values, but
// they are loaded again before the frame next opens.
void SchedaAutomatici::ChiudiAttiva() {
    core::TogliMessaggio(rigaAttiva_);
    attivaOk_->hide();
    attivaAnnulla_->hide();
    frmAttiva_->setTitle(Testo(727));
    frmAttiva_->hide();
    rigaAutomatico_ = 0;
}

// Shows each number only while its box is ticked. Hiding a field does not clear it, so ticking the
// box again brings back the same number.
void SchedaAutomatici::RegoleAttiva() {
    const bool preset = attivaPreset_->isChecked();
    const bool video = attivaVideo_->isChecked();
    numPreset_->setVisible(preset);
    labelPreset_->setVisible(preset);
    numSecondi_->setVisible(video);
    labelSecondi_->setVisible(video);
}

// The numbers are stored even when their box is off. A new camera trigger left at its defaults
// gets preset 1 ticked, and also 30 seconds with recorded video off.
void SchedaAutomatici::OpzioniDaControlli(panels::RecordAutomatico& t) const {
    t.AttivaPreset = attivaPreset_->isChecked();
    t.NumPreset = Valore(numPreset_);
    t.AttivaVideoRegistrato = attivaVideo_->isChecked();
    t.NumSecondi = Valore(numSecondi_);
    t.AttivaSalvaFrame = attivaFrame_->isChecked();
}

void SchedaAutomatici::ControlliDaOpzioni(const panels::RecordAutomatico& t) {
    // Setting the boxes fires the same signals as a click. The flag keeps the message about the
    // two exclusive options away while a record is only being shown.
    caricando_ = true;
    attivaPreset_->setChecked(t.AttivaPreset);
    // A record with both options set is shown with the preset alone, and confirming it then stores
    // recorded video as off.
    attivaVideo_->setChecked(t.AttivaVideoRegistrato && !t.AttivaPreset);
    caricando_ = false;
    core::TogliMessaggio(rigaAttiva_);
    attivaFrame_->setChecked(t.AttivaSalvaFrame);
    numPreset_->setText(QString::number(t.NumPreset));
    numSecondi_->setText(QString::number(t.NumSecondi));
    RegoleAttiva();
}

} // namespace commands
