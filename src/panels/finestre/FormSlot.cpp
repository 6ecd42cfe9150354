/*
 * Edits one slot of the panel held in PerEdit, the one SlotCorrente points at. The constructor
 * builds the controls, connects them and loads the slot; Memorizza writes the controls back, both
 * on Continua and before a line window opens. The chosen slot type decides whether the line list
 * or the channel names show, and UpdateListaLinee applies that choice and refills the list.
 */
#include "panels/finestre/FormSlot.h"

#include "core/finestre/ColonnaPulsanti.h"
#include "core/finestre/Controlli.h"
#include "operators/ServiziOperatori.h"
#include "panels/EditorPeriferica.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/finestre/FrmLineaAna.h"
#include "panels/finestre/frmLineaConv.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace panels {

namespace {
// SlotCorrente counts from 1, so entry 0 is refused. Outside the range a shared blank record is
// returned, which gives callers a valid reference without checks of their own.
RecordSlot& SlotEdit() {
    static RecordSlot vuoto;
    return SlotCorrente >= 1 && SlotCorrente < PerEdit.Slot.size() ? PerEdit.Slot[SlotCorrente] : vuoto;
}
} // namespace

FormSlot* FormSlot::istanza_ = nullptr;

FormSlot::FormSlot(QWidget* chiamante, const QString& rigaSlot) : FinestraPeriferiche("FormSlot", chiamante) {
    cornice_ = new QGroupBox(rigaSlot, this);
    cornice_->setObjectName(QStringLiteral("FrmSlot"));
    auto* f = new QFormLayout(cornice_);
    descrizione_ = new QLineEdit(cornice_);
    descrizione_->setObjectName(QStringLiteral("Descrizione"));
    core::LimitaCampo(descrizione_, 30);
    f->addRow(TestoPer(472), descrizione_);
    codice_ = new QLineEdit(cornice_);
    codice_->setObjectName(QStringLiteral("CodEpromSlot"));
    codice_->setMaxLength(2);
    f->addRow(TestoPer(491), codice_);
    attivo_ = new QCheckBox(TestoPer(473), cornice_);
    attivo_->setObjectName(QStringLiteral("Attivo"));
    f->addRow(attivo_);
    auto* frmTipo = new QGroupBox(TestoPer(492), cornice_);
    frmTipo->setObjectName(QStringLiteral("FrmTipoSlot"));
    auto* lt = new QHBoxLayout(frmTipo);
    // Text numbers in slot type order: the position is the value kept in RecordSlot::Tipo.
    static constexpr int testi[] = {475, 474, 493, 494};
    for (int k = 0; k < 4; ++k) {
        tipi_[k] = new QRadioButton(TestoPer(testi[k]), frmTipo);
        tipi_[k]->setObjectName(QStringLiteral("TipoSlot(%1)").arg(k));
        lt->addWidget(tipi_[k]);
        // clicked answers the user alone, so the setChecked calls further down do not refill the
        // list; the constructor does it once at its end.
        connect(tipi_[k], &QRadioButton::clicked, this, &FormSlot::UpdateListaLinee);
    }
    f->addRow(frmTipo);
    frmLinee_ = new QGroupBox(TestoPer(476), cornice_);
    frmLinee_->setObjectName(QStringLiteral("FrmLinee"));
    linee_ = new QListWidget(frmLinee_);
    linee_->setObjectName(QStringLiteral("ListaLinee"));
    apriLinea_ = new QPushButton(TestoPer(157), frmLinee_);
    apriLinea_->setObjectName(QStringLiteral("ApriLinea"));
    auto* ll = new QVBoxLayout(frmLinee_);
    ll->addWidget(linee_);
    ll->addWidget(apriLinea_);
    f->addRow(frmLinee_);
    canali_ = new QGroupBox(cornice_);
    canali_->setObjectName(QStringLiteral("FrmCanali"));
    auto* lc = new QFormLayout(canali_);
    canale1_ = new QLineEdit(canali_);
    canale1_->setObjectName(QStringLiteral("Canale(1)"));
    core::LimitaCampo(canale1_, 30);
    canale2_ = new QLineEdit(canali_);
    canale2_->setObjectName(QStringLiteral("Canale(2)"));
    core::LimitaCampo(canale2_, 30);
    lc->addRow(QStringLiteral("1"), canale1_);
    lc->addRow(QStringLiteral("2"), canale2_);
    f->addRow(canali_);
    continua_ = new QPushButton(TestoPer(329), this);
    continua_->setObjectName(QStringLiteral("ContinuaButton"));
    annulla_ = new QPushButton(TestoPer(328), this);
    annulla_->setObjectName(QStringLiteral("AnnullaButton"));
    core::ColonnaPulsanti(this, {cornice_}, {continua_, annulla_});
    setMinimumWidth(520);
    setWindowTitle(rigaSlot);

    connect(descrizione_, &QLineEdit::textChanged, this, [this](const QString& t) { Abilita(!t.isEmpty()); });
    connect(codice_, &QLineEdit::textChanged, this,
            [this](const QString& t) { Abilita(CodiceEpromValido(t)); });
    connect(linee_, &QListWidget::itemDoubleClicked, this, &FormSlot::ClickApriLinea);
    connect(apriLinea_, &QPushButton::clicked, this, &FormSlot::ClickApriLinea);
    connect(continua_, &QPushButton::clicked, this, &FormSlot::ClickContinua);
    connect(annulla_, &QPushButton::clicked, this, &QWidget::close);

    // Loading comes after the connections. Setting an empty text in an empty box emits no
    // textChanged, hence the direct calls to Abilita.
    const RecordSlot& s = SlotEdit();
    descrizione_->setText(s.descrizione);
    Abilita(!s.descrizione.isEmpty());
    // The stored code is the slot type letter followed by the code proper: a letter and then 12
    // shows as 12. Memorizza puts the letter back in front.
    codice_->setText(s.CodEprom.mid(1, 2));
    Abilita(CodiceEpromValido(codice_->text()));
    attivo_->setChecked(s.Attivo);
    // A stored type outside 0..3 leaves no button ticked, and TipoScelto then returns -1.
    if (s.Tipo >= 0 && s.Tipo <= 3) tipi_[s.Tipo]->setChecked(true);
    canale1_->setText(s.Canale1);
    canale2_->setText(s.Canale2);
    // Must follow the stored type, as it overrides it: ticking button 1 unticks the others of the
    // group.
    if (PerEdit.tipo == 6) { // analog slots only
        tipi_[1]->setChecked(true);
        for (int k : {0, 2, 3})
            tipi_[k]->setEnabled(false);
    }
    // An operator whose Accessi[1] is zero does not get the Continua button.
    continua_->setVisible(operators::OperatoreCorrente.Accessi[1] != 0);
    UpdateListaLinee();
}

// The pointer is cleared just when it still refers to this window, so a newer one is not lost.
FormSlot::~FormSlot() {
    if (istanza_ == this) istanza_ = nullptr;
}

FormSlot* FormSlot::Istanza() {
    return istanza_;
}

// Any earlier slot window is deleted first. SlotCorrente must already be set, because the
// constructor loads the slot it names.
FormSlot* FormSlot::Mostra(QWidget* chiamante, const QString& rigaSlot) {
    delete istanza_;
    istanza_ = new FormSlot(chiamante, rigaSlot);
    istanza_->MostraFinestra();
    return istanza_;
}

void FormSlot::Abilita(bool si) {
    continua_->setEnabled(si);
    apriLinea_->setEnabled(si);
}

int FormSlot::TipoScelto() const {
    for (int k = 0; k < 4; ++k)
        if (tipi_[k]->isChecked()) return k;
    return -1;
}

// Works from the ticked button, not from the stored type, so a change shows at once. Types 0 and 1
// show the lines, 3 the channel names, 2 and none neither. Clearing drops the selection, so the
// row is put back if the new list still reaches it.
void FormSlot::UpdateListaLinee() {
    const int riga = linee_->currentRow();
    linee_->clear();
    const int tipo = TipoScelto();
    frmLinee_->setVisible(tipo == 0 || tipo == 1);
    canali_->setVisible(tipo == 3);
    linee_->addItems(RigheLinee(SlotEdit(), tipo));
    if (riga >= 0 && riga < linee_->count()) linee_->setCurrentRow(riga);
}

void FormSlot::Memorizza() {
    RecordSlot& s = SlotEdit();
    s.descrizione = descrizione_->text();
    s.Attivo = attivo_->isChecked();
    s.Canale1 = canale1_->text().trimmed();
    s.Canale2 = canale2_->text().trimmed();
    const int tipo = TipoScelto();
    // With no type ticked the stored type and EPROM code stay as they were, since the code needs
    // the type's letter.
    if (tipo < 0) return;
    s.Tipo = tipo;
    s.CodEprom = LetteraTipoSlot(tipo) + codice_->text();
}

void FormSlot::ClickApriLinea() {
    // A double click arrives here even while the button is disabled, so its state is checked too.
    if (linee_->currentRow() < 0 || !apriLinea_->isEnabled()) return;
    Memorizza();
    LineaCorrente = linee_->currentRow() + 1;
    const QString riga = linee_->currentItem()->text().trimmed();
    if (tipi_[0]->isChecked())
        frmLineaConv::Mostra(this);
    else
        FrmLineaAna::Mostra(this, riga);
}

void FormSlot::ClickContinua() {
    Memorizza();
    close();
}

} // namespace panels
