/*
 * Lets the operator edit the settings of one or several event codes at once. The constructor loads
 * the editable values, builds the controls and selects the first row. A change of selection runs
 * MostraSelezione, which puts the values of the selection into the controls, while a change in a
 * control runs Scrivi, which writes that one field for the selected codes. The flag caricamento_
 * separates the two directions, so that filling the controls is not taken for an edit. Closing
 * with the save button confirms the edits, and the cancel button just rejects the dialog.
 */
#include "events/finestre/FrmEventi.h"

#include "core/GlobaliCore.h"
#include "core/finestre/Finestre.h"
#include "events/CodiciEvento.h"
#include "events/ImpostazioniEventi.h"
#include "platform/LanguageTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace events {

namespace {
constexpr int TestoTitolo = 788;
QString T(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}
} // namespace

FrmEventi::FrmEventi(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmEventi"));
    setWindowTitle(T(TestoTitolo));
    setFont(QFont(platform::TestiLingua::Istanza().Font1()));
    CaricaFiltriModifica();

    auto* classi = new QGroupBox(T(166), this);
    classi->setObjectName(QStringLiteral("frmClassEventi"));
    listEV_ = new QListWidget(classi);
    listEV_->setObjectName(QStringLiteral("ListEV"));
    listEV_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (int c : CodiciImpostabili()) {
        auto* item = new QListWidgetItem(GetDescrEvento(c), listEV_);
        // The code is kept in the item because sorting by description breaks any link between row
        // number and event code.
        item->setData(Qt::UserRole, c);
    }
    listEV_->sortItems();
    (new QVBoxLayout(classi))->addWidget(listEV_);

    frmCfg_ = new QGroupBox(this);
    frmCfg_->setObjectName(QStringLiteral("FrmCfg"));
    messEv_ = new QCheckBox(T(170), frmCfg_);
    messEv_->setObjectName(QStringLiteral("MessEv"));
    stampEv_ = new QCheckBox(T(210), frmCfg_);
    stampEv_->setObjectName(QStringLiteral("StampEv"));
    beepEv_ = new QCheckBox(T(169), frmCfg_);
    beepEv_->setObjectName(QStringLiteral("BeepEv"));
    ripetiSuono_ = new QCheckBox(T(209), frmCfg_);
    ripetiSuono_->setObjectName(QStringLiteral("RipetiSuono"));
    listaSuoni_ = new QComboBox(frmCfg_);
    listaSuoni_->setObjectName(QStringLiteral("ListaSuoni"));
    // Entry 0 comes before the sounds, so that the index of an entry equals its sound number:
    // sound 3 sits at index 3. Scrivi receives this index unchanged as the value of the field.
    listaSuoni_->addItem(T(169));
    for (int s = 1; s <= core::NumSuoni; ++s)
        listaSuoni_->addItem(core::DescrSuono[s]);
    auto* labelAtt = new QGroupBox(T(171), frmCfg_);
    labelAtt->setObjectName(QStringLiteral("LabelAtt"));
    auto* att = new QVBoxLayout(labelAtt);
    const int testiAtt[] = {175, 172, 174, 173};
    // Only the display order differs from the numbering: option 0 is placed last. The number n
    // still selects the text, the array slot and the stored value, so n = 1 shows text 172 and n =
    // 0 shows text 175.
    for (int n : {1, 2, 3, 0}) {
        attEv_[size_t(n)] = new QRadioButton(T(testiAtt[n]), labelAtt);
        attEv_[size_t(n)]->setObjectName(QStringLiteral("AttEv%1").arg(n));
        att->addWidget(attEv_[size_t(n)]);
    }
    auto* cfg = new QGridLayout(frmCfg_);
    cfg->addWidget(messEv_, 0, 0);
    cfg->addWidget(stampEv_, 1, 0);
    cfg->addWidget(beepEv_, 2, 0);
    cfg->addWidget(listaSuoni_, 3, 0);
    cfg->addWidget(ripetiSuono_, 4, 0);
    cfg->addWidget(labelAtt, 0, 1, 5, 1);

    auto* imposta = new QPushButton(T(167), this);
    imposta->setObjectName(QStringLiteral("ImpEvButton"));
    auto* annulla = new QPushButton(T(168), this);
    annulla->setObjectName(QStringLiteral("AnnullaEvButton"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(imposta);
    pulsanti->addWidget(annulla);
    auto* destra = new QVBoxLayout;
    destra->addWidget(frmCfg_);
    destra->addStretch(1);
    destra->addLayout(pulsanti);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(classi, 1);
    layout->addLayout(destra, 1);

    connect(listEV_, &QListWidget::itemSelectionChanged, this, [this] { MostraSelezione(); });
    connect(messEv_, &QCheckBox::toggled, this, [this](bool v) { Scrivi(int(CampoFiltro::Mess), v); });
    connect(stampEv_, &QCheckBox::toggled, this, [this](bool v) { Scrivi(int(CampoFiltro::Stampa), v); });
    connect(beepEv_, &QCheckBox::toggled, this, [this](bool v) { Scrivi(int(CampoFiltro::Beep), v); });
    connect(ripetiSuono_, &QCheckBox::toggled, this, [this](bool v) { Scrivi(int(CampoFiltro::Ripeti), v); });
    // activated fires only for a choice by the user, unlike toggled, which also fires when code
    // changes a box.
    connect(listaSuoni_, &QComboBox::activated, this, [this](int i) { Scrivi(int(CampoFiltro::Suono), i); });
    for (int n = 0; n < 4; ++n)
        connect(attEv_[size_t(n)], &QRadioButton::toggled, this, [this, n](bool v) {
            // Changing the option toggles two buttons, the old one off and the new one on; only
            // the one switched on is written.
            if (v) Scrivi(int(CampoFiltro::Attiva), n);
        });
    connect(imposta, &QPushButton::clicked, this, [this] { ClickImposta(); });
    connect(annulla, &QPushButton::clicked, this, [this] { ClickAnnulla(); });

    if (listEV_->count() > 0) listEV_->setCurrentRow(0);
    // Called explicitly as well, so that the controls are also set up when the list is empty and
    // no selection signal comes.
    MostraSelezione();
    resize(640, 420);
    core::CentraForm(this);
}

QCheckBox* FrmEventi::Casella(const QString& nome) const {
    return findChild<QCheckBox*>(nome);
}

QVector<int> FrmEventi::Selezionati() const {
    QVector<int> codici;
    for (int i = 0; i < listEV_->count(); ++i)
        if (listEV_->item(i)->isSelected()) codici.append(listEV_->item(i)->data(Qt::UserRole).toInt());
    return codici;
}

void FrmEventi::MostraSelezione() {
    // The setChecked calls below emit toggled. Without this flag, showing a mixed selection would
    // write the displayed values back to all its codes.
    caricamento_ = true;
    const QVector<int> sel = Selezionati();
    const ValoriFiltro v = ValoriSelezione(sel);
    messEv_->setChecked(v.Mess);
    stampEv_->setChecked(v.Stampa);
    beepEv_->setChecked(v.Beep);
    ripetiSuono_->setChecked(v.Ripeti);
    // v.Attiva indexes the array directly, so it has to be 0 to 3. Checking one button unchecks
    // the others of the group.
    attEv_[size_t(v.Attiva)]->setChecked(true);
    // A sound number outside the list is shown as entry 0, without changing the stored value. With
    // NumSuoni at 5, a stored 7 shows entry 0.
    listaSuoni_->setCurrentIndex(v.Suono >= 0 && v.Suono <= core::NumSuoni ? v.Suono : 0);
    frmCfg_->setTitle(v.Titolo);
    listaSuoni_->setVisible(v.Beep);
    ripetiSuono_->setVisible(v.Beep);
    ripetiSuono_->setEnabled(!RipetiBloccato(sel));
    frmCfg_->setEnabled(!sel.isEmpty());
    caricamento_ = false;
}

void FrmEventi::Scrivi(int campo, int valore) {
    if (caricamento_) return;
    const QVector<int> sel = Selezionati();
    ScriviSelezione(sel, CampoFiltro(campo), valore);
    // The sound controls are shown or hidden here because a write is not followed by
    // MostraSelezione.
    if (CampoFiltro(campo) == CampoFiltro::Beep) {
        listaSuoni_->setVisible(valore != 0);
        ripetiSuono_->setVisible(valore != 0);
    }
    if (CampoFiltro(campo) == CampoFiltro::Suono) {
        // The sound just written can lock or free the repeat box. The flag keeps the tick set here
        // from coming back as a separate write.
        caricamento_ = true;
        if (RipetiBloccato(sel)) ripetiSuono_->setChecked(true);
        ripetiSuono_->setEnabled(!RipetiBloccato(sel));
        caricamento_ = false;
    }
    // Focus returns to the list, so the arrow keys move through the events again after an edit.
    listEV_->setFocus();
}

void FrmEventi::ClickImposta() {
    ConfermaFiltri();
    accept();
}

// ConfermaFiltri is not called here, and the next window starts by loading the values again.
void FrmEventi::ClickAnnulla() {
    reject();
}

} // namespace events
