#include "archive/finestre/FrmVerbale.h"

#include "archive/GlobaliArchivio.h"
#include "archive/RicercaArchivio.h"
#include "archive/ServiziArchivio.h"
#include "archive/finestre/FrmElenco.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "core/finestre/Finestre.h"
#include "panels/GlobaliPeriferiche.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/LanguageTexts.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace archive {

namespace {

QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

template <class T> T* Nuovo(QWidget* genitore, const char* nome) {
    auto* w = new T(genitore);
    w->setObjectName(QLatin1String(nome));
    return w;
}

} // namespace

FrmVerbale::FrmVerbale(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmVerbale"));
    setAttribute(Qt::WA_DeleteOnClose);
    frame_ = Nuovo<QGroupBox>(this, "FrmRicArchivio");
    DataTutte = Nuovo<QCheckBox>(frame_, "DataTutte");
    OraTutte = Nuovo<QCheckBox>(frame_, "OraTutte");
    labelDal_ = Nuovo<QLabel>(frame_, "LabelDal");
    labelAl_ = Nuovo<QLabel>(frame_, "LabelAl");
    labelDalle_ = Nuovo<QLabel>(frame_, "LabelDalle");
    labelAlle_ = Nuovo<QLabel>(frame_, "LabelAlle");
    Dal = Nuovo<QLineEdit>(frame_, "Dal");
    Al = Nuovo<QLineEdit>(frame_, "Al");
    Dalle = Nuovo<QLineEdit>(frame_, "Dalle");
    Alle = Nuovo<QLineEdit>(frame_, "Alle");
    frmPeriferiche_ = Nuovo<QGroupBox>(frame_, "FrmArchClienti");
    ClienteTutti = Nuovo<QCheckBox>(frmPeriferiche_, "ClienteTutti");
    LPeriferiche = Nuovo<QListWidget>(frmPeriferiche_, "LPeriferiche");
    RicercaArchivio = Nuovo<QPushButton>(this, "RicercaArchivio");
    SelectArchivio = Nuovo<QPushButton>(this, "SelectArchivio");
    ChiudiArchivio = Nuovo<QPushButton>(this, "ChiudiArchivio");
    auto* date = new QGridLayout;
    date->addWidget(DataTutte, 0, 0, 1, 4);
    date->addWidget(labelDal_, 1, 0);
    date->addWidget(Dal, 1, 1);
    date->addWidget(labelAl_, 1, 2);
    date->addWidget(Al, 1, 3);
    date->addWidget(OraTutte, 2, 0, 1, 4);
    date->addWidget(labelDalle_, 3, 0);
    date->addWidget(Dalle, 3, 1);
    date->addWidget(labelAlle_, 3, 2);
    date->addWidget(Alle, 3, 3);
    auto* p = new QVBoxLayout(frmPeriferiche_);
    p->addWidget(ClienteTutti);
    p->addWidget(LPeriferiche, 1);
    auto* dentro = new QVBoxLayout(frame_);
    dentro->addLayout(date);
    dentro->addWidget(frmPeriferiche_, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(RicercaArchivio);
    pulsanti->addWidget(SelectArchivio);
    pulsanti->addWidget(ChiudiArchivio);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_, 1);
    layout->addLayout(pulsanti);

    ClienteTutti->setChecked(true);
    LPeriferiche->setEnabled(false);
    connect(DataTutte, &QCheckBox::toggled, this, [this](bool t) {
        Dal->setEnabled(!t), Al->setEnabled(!t);
        AggiornaRicerca();
    });
    connect(OraTutte, &QCheckBox::toggled, this, [this](bool t) {
        Dalle->setEnabled(!t), Alle->setEnabled(!t);
        AggiornaRicerca();
    });
    connect(ClienteTutti, &QCheckBox::toggled, this, [this](bool t) {
        LPeriferiche->setEnabled(!t);
        if (t) LPeriferiche->setCurrentRow(-1);
        AggiornaRicerca();
    });
    connect(LPeriferiche, &QListWidget::itemClicked, this, [this] { AggiornaRicerca(); });
    for (QLineEdit* e : {Dal, Al, Dalle, Alle})
        connect(e, &QLineEdit::editingFinished, this, [this] { AggiornaRicerca(); });
    connect(RicercaArchivio, &QPushButton::clicked, this, [this] { ClickRicerca(); });
    connect(SelectArchivio, &QPushButton::clicked, this, [this] {
        ElencoVerbali = true;
        if (ApriSelettoreArchivio([this](const QString& f) { CambiaArchivio(f); },
                                  [this] { setEnabled(true); }))
            setEnabled(false);
    });
    connect(ChiudiArchivio, &QPushButton::clicked, this, [this] { ClickChiudi(); });

    const QString reports = platform::dao::ResolveFileName(core::PathDati + QStringLiteral("Reports.mdb"));
    if (!QFileInfo::exists(reports)) platform::dao::CreateFromSchema(reports, SchemaReports());
    CambiaArchivioVerbali(reports);
    for (int i = 1; i < panels::ListaPeriferiche.size(); ++i) {
        const panels::RecordPeriferica& per = panels::ListaPeriferiche[i];
        if (per.Cancellata) continue;
        auto* v = new QListWidgetItem(
            QStringLiteral("%1 %2").arg(per.CodPeriferica, 3, 10, QLatin1Char('0')).arg(per.descrizione),
            LPeriferiche);
        v->setData(Qt::UserRole, i);
    }
    VociOperatoriVerbali = CaricaVociOperatori();
    const QDateTime adesso = platform::Clock::Now();
    Dal->setText(core::TestoData(adesso.date()));
    Al->setText(Dal->text());
    Dalle->setText(adesso.time().toString(QStringLiteral("hh:mm")));
    Alle->setText(Dalle->text());
    RefreshLingua();
    resize(620, 480);
    core::CentraForm(this);
    AggiornaRicerca();
}

void FrmVerbale::RefreshLingua() {
    setFont(QFont(platform::TestiLingua::Istanza().Font1()));
    setWindowTitle(Testo(69));
    frame_->setTitle(Testo(566) + QStringLiteral(" - ") + FileVerbali);
    DataTutte->setText(Testo(74));
    labelDal_->setText(Testo(76));
    labelAl_->setText(Testo(75));
    OraTutte->setText(Testo(71));
    labelDalle_->setText(Testo(73));
    labelAlle_->setText(Testo(72));
    frmPeriferiche_->setTitle(Testo(81));
    ClienteTutti->setText(Testo(82));
    RicercaArchivio->setText(Testo(83));
    SelectArchivio->setText(Testo(99));
    ChiudiArchivio->setText(Testo(84));
}

void FrmVerbale::CambiaArchivio(const QString& file) {
    CambiaArchivioVerbali(file);
    RefreshLingua();
}

CriteriVerbali FrmVerbale::Criteri() const {
    CriteriVerbali c;
    c.DataTutte = DataTutte->isChecked();
    c.Dal = Dal->text();
    c.Al = Al->text();
    c.OraTutte = OraTutte->isChecked();
    c.Dalle = Dalle->text();
    c.Alle = Alle->text();
    c.ClienteTutti = ClienteTutti->isChecked();
    if (QListWidgetItem* v = LPeriferiche->currentItem()) c.Periferica = v->data(Qt::UserRole).toInt();
    return c;
}

void FrmVerbale::AggiornaRicerca() {
    RicercaArchivio->setEnabled(IsRicercaVerbaliValida(Criteri()));
}

void FrmVerbale::ClickRicerca() {
    const CriteriVerbali c = Criteri();
    if (!IsRicercaVerbaliValida(c)) return;
    bool valida = false;
    const QueryVerbali q = BuildCriteriaRicercaVerbali(c, &valida);
    if (!valida || !ApriRicercaVerbali(q)) {
        core::LogErrore(0, QStringLiteral("error Ricerca"));
        return;
    }
    if (RisultatoVerbaliVuoto()) {
        platform::dialoghi().Messaggio(Testo(13));
        return;
    }
    ElencoVerbali = true;
    if (elenco_) elenco_->close();
    elenco_ = new FrmElenco(true);
    connect(elenco_, &FrmElenco::Chiuso, this, [this] { ClickChiudi(); });
    connect(elenco_, &QObject::destroyed, this, [this] { elenco_ = nullptr; });
    if (elenco_->Carica()) core::MostraMassimizzata(elenco_); // the listing takes the whole screen
}

void FrmVerbale::ClickChiudi() {
    emit Chiuso();
    close();
}

} // namespace archive
