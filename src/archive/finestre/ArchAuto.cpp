/*
 * Shows the automatic archiving schedule held in the shared DatiStorico and lets the operator
 * change it. The constructor builds and connects the widgets and only then loads the stored
 * choices. A click on a period previews the date it would give and stores nothing; ClickSalva is
 * the step that writes the choices back, and it refuses while archiving is on and a period is
 * missing. The two buttons for an immediate job stay outside this path: they raise
 * ArchiviazioneInCorso or TrasferimentoInCorso and leave DatiStorico alone.
 */
#include "archive/finestre/ArchAuto.h"

#include "archive/ArchivioAutomatico.h"
#include "archive/GlobaliArchivio.h"
#include "core/finestre/Controlli.h"
#include "core/finestre/Finestre.h"
#include "platform/LanguageTexts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace archive {

namespace {
QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}
constexpr int TestoScegliPeriodo = 51; // "Choose how often"
QString TestoData(const QDate& d) {
    return QLocale().toString(d, QLocale::ShortFormat);
}
} // namespace

ArchAuto::ArchAuto(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("ArchAuto"));
    // close() also deletes the window, so a pointer to it must not be used once it has been
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    frame_ = new QGroupBox(this);
    frame_->setObjectName(QStringLiteral("FrmArchAuto"));
    Automatica = new QCheckBox(frame_);
    Automatica->setObjectName(QStringLiteral("Automatica"));
    frmCreazione_ = new QGroupBox(frame_);
    frmCreazione_->setObjectName(QStringLiteral("FrmCreazione"));
    frmTravaso_ = new QGroupBox(frame_);
    frmTravaso_->setObjectName(QStringLiteral("FrmTravaso"));
    gruppoCrea_ = new QButtonGroup(this);
    gruppoTrasf_ = new QButtonGroup(this);
    auto* crea = new QVBoxLayout(frmCreazione_);
    // The index is the button's id in the group and also the value kept in PeriodoCreazione, so
    // checkedId() can be stored as it is. Changing the order of the buttons would change the
    // meaning of periods already stored.
    for (int i = 0; i < 4; ++i) {
        CreaArchivio[i] = new QRadioButton(frmCreazione_);
        CreaArchivio[i]->setObjectName(QStringLiteral("CreaArchivio%1").arg(i));
        gruppoCrea_->addButton(CreaArchivio[i], i);
        crea->addWidget(CreaArchivio[i]);
    }
    ProssimaCreazione = new QLabel(frmCreazione_);
    ProssimaCreazione->setObjectName(QStringLiteral("ProssimaCreazione"));
    crea->addWidget(ProssimaCreazione);
    auto* trasf = new QVBoxLayout(frmTravaso_);
    // The same rule as above with three choices: ids 0 to 2 are the values of PeriodoTravaso.
    for (int i = 0; i < 3; ++i) {
        TrasfDati[i] = new QRadioButton(frmTravaso_);
        TrasfDati[i]->setObjectName(QStringLiteral("TrasfDati%1").arg(i));
        gruppoTrasf_->addButton(TrasfDati[i], i);
        trasf->addWidget(TrasfDati[i]);
    }
    ProssimoTravaso = new QLabel(frmTravaso_);
    ProssimoTravaso->setObjectName(QStringLiteral("ProssimoTravaso"));
    trasf->addWidget(ProssimoTravaso);
    trasf->addStretch(1);
    CreaStoricoOraButton = new QPushButton(frame_);
    CreaStoricoOraButton->setObjectName(QStringLiteral("CreaStoricoOraButton"));
    TravasaOraButton = new QPushButton(frame_);
    TravasaOraButton->setObjectName(QStringLiteral("TravasaOraButton"));
    SalvaButton = new QPushButton(this);
    SalvaButton->setObjectName(QStringLiteral("SalvaButton"));
    ChiudiButton = new QPushButton(this);
    ChiudiButton->setObjectName(QStringLiteral("ChiudiButton"));
    riga_ = core::NuovaRigaMessaggio(this);
    auto* frames = new QHBoxLayout;
    frames->addWidget(frmCreazione_);
    frames->addWidget(frmTravaso_);
    auto* ora = new QHBoxLayout;
    ora->addWidget(CreaStoricoOraButton);
    ora->addWidget(TravasaOraButton);
    auto* dentro = new QVBoxLayout(frame_);
    dentro->addWidget(Automatica);
    dentro->addLayout(frames);
    dentro->addLayout(ora);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(SalvaButton);
    pulsanti->addWidget(ChiudiButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_);
    layout->addWidget(riga_);
    layout->addLayout(pulsanti);

    connect(Automatica, &QCheckBox::toggled, this, [this] { MostraFrame(); });
    // idClicked answers a click and not setChecked, so marking the stored period further down does
    // not replace the stored next date with a newly computed one.
    connect(gruppoCrea_, &QButtonGroup::idClicked, this, [this](int i) {
        TogliRifiuto(frmCreazione_);
        ClickCreaArchivio(i);
    });
    connect(gruppoTrasf_, &QButtonGroup::idClicked, this, [this](int i) {
        TogliRifiuto(frmTravaso_);
        ClickTrasfDati(i);
    });
    // The click only raises a flag and returns at once; the window neither waits for the job nor
    // shows its outcome.
    connect(CreaStoricoOraButton, &QPushButton::clicked, this, [] { ArchiviazioneInCorso = true; });
    connect(TravasaOraButton, &QPushButton::clicked, this, [] { TrasferimentoInCorso = true; });
    connect(SalvaButton, &QPushButton::clicked, this, [this] { ClickSalva(); });
    connect(ChiudiButton, &QPushButton::clicked, this, [this] { ClickChiudi(); });

    // The box starts unchecked, so this fires toggled, and with it MostraFrame, only when
    // Abilitato is true. With false nothing is emitted, which is why MostraFrame is also called
    // outright below.
    Automatica->setChecked(DatiStorico.Abilitato);
    // The range check protects the array index. A stored value of 4, for example, marks no button,
    // checkedId() stays -1, and ClickSalva then asks for a choice if archiving is on.
    if (DatiStorico.PeriodoCreazione >= 0 && DatiStorico.PeriodoCreazione <= 3)
        CreaArchivio[DatiStorico.PeriodoCreazione]->setChecked(true);
    if (DatiStorico.PeriodoTravaso >= 0 && DatiStorico.PeriodoTravaso <= 2)
        TrasfDati[DatiStorico.PeriodoTravaso]->setChecked(true);
    // These are the dates kept in DatiStorico, not computed here; a click on a period replaces the
    // one shown.
    ProssimaCreazione->setText(TestoData(DatiStorico.ProssimaCreazione));
    ProssimoTravaso->setText(TestoData(DatiStorico.ProssimoTravaso));
    MostraFrame();
    RefreshLingua();
    core::CentraForm(this);
}

void ArchAuto::RefreshLingua() {
    setFont(QFont(platform::TestiLingua::Istanza().Font1()));
    setWindowTitle(Testo(495));
    frame_->setTitle(Testo(495));
    Automatica->setText(Testo(496));
    // The captions are consecutive texts: 497 to 500 for the creation periods, then 501 to 503 for
    // the transfer periods.
    for (int i = 0; i < 4; ++i)
        CreaArchivio[i]->setText(Testo(497 + i));
    for (int i = 0; i < 3; ++i)
        TrasfDati[i]->setText(Testo(501 + i));
    CreaStoricoOraButton->setText(Testo(504));
    TravasaOraButton->setText(Testo(505));
    frmCreazione_->setTitle(Testo(506));
    frmTravaso_->setTitle(Testo(507));
    SalvaButton->setText(Testo(167));
    ChiudiButton->setText(Testo(168));
}

// The periods stay in their place while automatic archiving is off, greyed out: hiding them would
// shrink the window's frame and move Save and Close under the pointer.
void ArchAuto::MostraFrame() {
    frmCreazione_->setEnabled(Automatica->isChecked());
    frmTravaso_->setEnabled(Automatica->isChecked());
    // ClickSalva asks for the periods only while the box is checked, so a refusal still on show
    // has lost its reason once the box is cleared.
    if (!Automatica->isChecked()) {
        TogliRifiuto(frmCreazione_);
        TogliRifiuto(frmTravaso_);
    }
}

// Only one refusal is on show at a time, and rifiutato_ says whose it is. A pick in the other
// frame returns at once, so it cannot wipe a message that still holds.
void ArchAuto::TogliRifiuto(QGroupBox* periodi) {
    if (periodi != rifiutato_) return;
    // Undoes what ClickSalva marked: the tooltip of the frame, that of its first button, which was
    // the control refused, and the message line.
    periodi->setToolTip(QString());
    (periodi == frmCreazione_ ? static_cast<QWidget*>(CreaArchivio[0]) : TrasfDati[0])->setToolTip(QString());
    core::TogliMessaggio(riga_);
    rifiutato_ = nullptr;
}

// Preview only: the label changes, DatiStorico does not, so closing without saving leaves the
// schedule as it was.
void ArchAuto::ClickCreaArchivio(int i) {
    ProssimaCreazione->setText(TestoData(GetDataCreaStorico(i)));
}

void ArchAuto::ClickTrasfDati(int i) {
    ProssimoTravaso->setText(TestoData(GetDataTravaso(i)));
}

void ArchAuto::ClickSalva() {
    // Automatic archiving needs both periods: a stored choice the station does not know leaves
    // none marked, and the installer picks one before anything is stored.
    if (Automatica->isChecked()) {
        // checkedId() is -1 when no button is marked. Creation is looked at first, so with both
        // periods missing the first Save names creation, and the next one, after a pick there,
        // names transfer.
        QGroupBox* manca = gruppoCrea_->checkedId() < 0    ? frmCreazione_
                           : gruppoTrasf_->checkedId() < 0 ? frmTravaso_
                                                           : nullptr;
        if (manca) {
            // The frame has no single control at fault, so its first button stands for it;
            // TogliRifiuto relies on the same choice when it clears the mark.
            QRadioButton* primo = manca == frmCreazione_ ? CreaArchivio[0] : TrasfDati[0];
            const QString testo = Testo(TestoScegliPeriodo) + QStringLiteral(": ") + manca->title();
            manca->setToolTip(testo);
            core::RifiutaControllo(primo, riga_, testo);
            rifiutato_ = manca;
            // Leaves before the first assignment, so a refused save changes nothing in DatiStorico
            // and the window stays open.
            return;
        }
    }
    DatiStorico.Abilitato = Automatica->isChecked();
    // With archiving off a group may have no mark. The stored period is then kept, rather than
    // overwritten with -1.
    if (gruppoCrea_->checkedId() >= 0) DatiStorico.PeriodoCreazione = gruppoCrea_->checkedId();
    if (gruppoTrasf_->checkedId() >= 0) DatiStorico.PeriodoTravaso = gruppoTrasf_->checkedId();
    SaveDatiStorico();
    DatiStorico.ProssimaCreazione = GetDataCreaStorico(DatiStorico.PeriodoCreazione);
    DatiStorico.ProssimoTravaso = GetDataTravaso(DatiStorico.PeriodoTravaso);
    ClickChiudi();
}

// Chiuso goes out before close(), so its listeners run while the window still exists.
void ArchAuto::ClickChiudi() {
    emit Chiuso();
    close();
}

} // namespace archive
