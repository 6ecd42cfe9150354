/*
 * Builds the window that edits one sector of PerEdit, the panel being edited. The constructor
 * creates the fields and fills them from the sector's record, and nothing goes back until
 * ClickRegistra accepts the usage code and copies the fields over. Closing by the other button
 * therefore leaves PerEdit as it was. Saving changes PerEdit only; storing the panel itself is not
 * done here.
 */
#include "panels/finestre/FrmImpSettore.h"

#include "core/finestre/Controlli.h"
#include "panels/EditorPeriferica.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/ImpostaPeriferica.h"
#include "panels/Periferiche.h"
#include "panels/TipiPeriferica.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace panels {

namespace {
// A text number of 0 gives a frame without a title, as for the enabled box, which carries its own
// label. The content is created without a parent, so it is the frame that comes to own and delete
// it.
QGroupBox* Cornice(QWidget* padre, int indice, int testo, QWidget* contenuto) {
    auto* g = new QGroupBox(testo ? TestoPer(testo) : QString(), padre);
    g->setObjectName(QStringLiteral("FrmDescrizione(%1)").arg(indice));
    contenuto->setParent(g);
    (new QVBoxLayout(g))->addWidget(contenuto);
    return g;
}
} // namespace

FrmImpSettore* FrmImpSettore::istanza_ = nullptr;

// The sector number is clamped, so 0 becomes 1 and anything above MaxSettori becomes MaxSettori;
// every later index into PerEdit.Settori relies on this. The fields are read once, here, so
// PerEdit must already hold the panel.
FrmImpSettore::FrmImpSettore(QWidget* chiamante, int settore)
    : FinestraPeriferiche("FrmImpSettore", chiamante), settore_(qBound(1, settore, MaxSettori)) {
    testata_ = new QLabel(this);
    testata_->setObjectName(QStringLiteral("PanelSettori"));
    descrizione_ = new QLineEdit;
    descrizione_->setObjectName(QStringLiteral("Descrizione"));
    core::LimitaCampo(descrizione_, 30);
    abilitato_ = new QCheckBox(TestoPer(324));
    abilitato_->setObjectName(QStringLiteral("Abilitato"));
    note_ = new QPlainTextEdit;
    note_->setObjectName(QStringLiteral("NoteSett"));
    codiceUso_ = new QLineEdit;
    codiceUso_->setObjectName(QStringLiteral("CodiceUso"));
    core::CampoNumerico(codiceUso_, 4); // the maker's panels take four digits
    auto* registra = new QPushButton(TestoPer(138), this);
    registra->setObjectName(QStringLiteral("RegistraSettoreButton"));
    auto* chiudi = new QPushButton(TestoPer(224), this);
    chiudi->setObjectName(QStringLiteral("ChiudiSettoreButton"));
    riga_ = core::NuovaRigaMessaggio(this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(testata_);
    l->addWidget(Cornice(this, 0, 472, descrizione_));
    l->addWidget(Cornice(this, 1, 0, abilitato_));
    l->addWidget(Cornice(this, 2, 325, note_));
    frmCodiceUso_ = Cornice(this, 3, 323, codiceUso_);
    l->addWidget(frmCodiceUso_);
    l->addWidget(riga_);
    auto* p = new QHBoxLayout;
    p->addWidget(registra);
    p->addWidget(chiudi);
    l->addLayout(p);
    setMinimumWidth(420);
    // Hiding the frame also switches off the code check in ClickRegistra, which tests this same
    // frame.
    frmCodiceUso_->setVisible(!IsZentar(PerEdit.tipo));
    const RecordSettore& s = PerEdit.Settori[settore_];
    testata_->setText(TestataSettore(PerEdit, settore_));
    setWindowTitle(testata_->text().trimmed());
    descrizione_->setText(s.Descrizione);
    abilitato_->setChecked(s.Attivo);
    codiceUso_->setText(s.CodiceUso);
    note_->setPlainText(s.NoteSett);
    // textEdited fires for typing and not for setText, so cutting the text here does not call the
    // handler again.
    connect(codiceUso_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.size() > 4) codiceUso_->setText(TagliaCodiceUso(t));
    });
    connect(registra, &QPushButton::clicked, this, &FrmImpSettore::ClickRegistra);
    connect(chiudi, &QPushButton::clicked, this, &QWidget::close);
}

FrmImpSettore::~FrmImpSettore() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmImpSettore* FrmImpSettore::Istanza() {
    return istanza_;
}

FrmImpSettore* FrmImpSettore::Mostra(QWidget* chiamante, int settore) {
    // The old window goes first, with any unsaved edits, because its destructor clears istanza_;
    // deleting it after the assignment would leave two windows alive for a while.
    delete istanza_;
    istanza_ = new FrmImpSettore(chiamante, settore);
    istanza_->MostraFinestra();
    return istanza_;
}

void FrmImpSettore::ClickRegistra() {
    // A code the panel cannot take would make the sector deaf; an enabled sector needs its four
    // digits, a disabled one may have none yet.
    const QString codice = codiceUso_->text();
    // With the box ticked an empty code is refused; unticked, empty passes but a partial code such
    // as 12 is still refused.
    const bool accettato =
        abilitato_->isChecked() ? CodiceUsoCompleto(codice) : codice.isEmpty() || CodiceUsoCompleto(codice);
    // isHidden reports the explicit hiding done in the constructor, whether or not the window
    // itself is on screen.
    if (!frmCodiceUso_->isHidden() && !accettato) {
        core::RifiutaCampo(codiceUso_, riga_, TestoPer(TestoCodiceUsoQuattroCifre));
        return;
    }
    RecordSettore& s = PerEdit.Settori[settore_];
    s.Descrizione = descrizione_->text();
    s.Attivo = abilitato_->isChecked();
    s.CodiceUso = TagliaCodiceUso(codiceUso_->text());
    s.NoteSett = note_->toPlainText();
    close();
}

} // namespace panels
