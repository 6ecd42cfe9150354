#include "archive/finestre/FrmArchivio.h"

#include "archive/ServiziArchivio.h"
#include "archive/finestre/FrmElenco.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "core/finestre/Finestre.h"
#include "events/CodiciEvento.h"
#include "events/DbEventi.h"
#include "events/GlobaliEventi.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/LanguageTexts.h"
#include "platform/Printing.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace archive {

namespace {

constexpr int TestoDataNonValida = 426;

QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

template <class T> T* Nuovo(QWidget* genitore, const char* nome) {
    auto* w = new T(genitore);
    w->setObjectName(QLatin1String(nome));
    return w;
}

} // namespace

FrmArchivio::FrmArchivio(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmArchivio"));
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
    Motivo = Nuovo<QLabel>(frame_, "LabelMotivo");
    Motivo->setStyleSheet(QStringLiteral("color: #a00000"));
    Motivo->hide();
    frmArchClienti_ = Nuovo<QGroupBox>(frame_, "FrmArchClienti");
    ClienteTutti = Nuovo<QCheckBox>(frmArchClienti_, "ClienteTutti");
    LPeriferiche = Nuovo<QListWidget>(frmArchClienti_, "LPeriferiche");
    frmEventi_ = Nuovo<QGroupBox>(frame_, "frmeventi");
    EvTutti = Nuovo<QCheckBox>(frmEventi_, "EvTutti");
    LEventi = Nuovo<QListWidget>(frmEventi_, "LEventi");
    LEventi->setSelectionMode(QAbstractItemView::MultiSelection);
    frmOperatori_ = Nuovo<QGroupBox>(frame_, "FrmOperatori");
    OpTutti = Nuovo<QCheckBox>(frmOperatori_, "OpTutti");
    LOperatori = Nuovo<QListWidget>(frmOperatori_, "LOperatori");
    LOperatori->setSelectionMode(QAbstractItemView::MultiSelection);
    Stampa = Nuovo<QRadioButton>(this, "Tipo0");
    Video = Nuovo<QRadioButton>(this, "Tipo1");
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
    date->addWidget(Motivo, 4, 0, 1, 4);
    for (QGroupBox* g : {frmArchClienti_, frmEventi_, frmOperatori_}) {
        auto* v = new QVBoxLayout(g);
        v->addWidget(g->findChild<QCheckBox*>());
        v->addWidget(g->findChild<QListWidget*>(), 1);
    }
    auto* liste = new QHBoxLayout;
    liste->addWidget(frmArchClienti_, 3);
    liste->addWidget(frmEventi_, 2);
    liste->addWidget(frmOperatori_, 2);
    auto* dentro = new QVBoxLayout(frame_);
    dentro->addLayout(date);
    dentro->addLayout(liste, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(Video);
    pulsanti->addWidget(Stampa);
    pulsanti->addStretch(1);
    pulsanti->addWidget(RicercaArchivio);
    pulsanti->addWidget(SelectArchivio);
    pulsanti->addWidget(ChiudiArchivio);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_, 1);
    layout->addLayout(pulsanti);

    // The lists start disabled behind their checked boxes; the date and time fields enabled.
    for (QCheckBox* c : {ClienteTutti, EvTutti, OpTutti})
        c->setChecked(true);
    for (QListWidget* l : {LPeriferiche, LEventi, LOperatori})
        l->setEnabled(false);
    connect(DataTutte, &QCheckBox::toggled, this, [this](bool t) {
        Dal->setEnabled(!t), Al->setEnabled(!t);
        AggiornaRicerca();
    });
    connect(OraTutte, &QCheckBox::toggled, this, [this](bool t) {
        Dalle->setEnabled(!t), Alle->setEnabled(!t);
        AggiornaRicerca();
    });
    auto lista = [this](QCheckBox* c, QListWidget* l) {
        connect(c, &QCheckBox::toggled, this, [this, l](bool t) {
            l->setEnabled(!t);
            if (t) l->clearSelection();
            l->setCurrentRow(-1);
            AggiornaRicerca();
        });
        connect(l, &QListWidget::itemClicked, this, [this] { AggiornaRicerca(); });
    };
    lista(ClienteTutti, LPeriferiche);
    lista(EvTutti, LEventi);
    lista(OpTutti, LOperatori);
    for (QLineEdit* e : {Dal, Al, Dalle, Alle})
        connect(e, &QLineEdit::editingFinished, this, [this] { AggiornaRicerca(); });
    connect(RicercaArchivio, &QPushButton::clicked, this, [this] { ClickRicerca(); });
    connect(SelectArchivio, &QPushButton::clicked, this, [this] { ClickSelectArchivio(); });
    connect(ChiudiArchivio, &QPushButton::clicked, this, [this] { ClickChiudi(); });

    FileArchivio = platform::dao::ResolveFileName(core::PathDati + QStringLiteral("eqarn.mdb"));
    Riempi();
    RefreshLingua();
    resize(780, 560);
    core::CentraForm(this);
    AggiornaRicerca();
}

void FrmArchivio::Riempi() {
    for (int i = 1; i < panels::ListaPeriferiche.size(); ++i) {
        const panels::RecordPeriferica& p = panels::ListaPeriferiche[i];
        if (p.Cancellata) continue;
        const QString testo =
            QStringLiteral("%1 %2").arg(p.CodPeriferica, 3, 10, QLatin1Char('0')).arg(p.descrizione);
        auto* voce = new QListWidgetItem(testo, LPeriferiche);
        voce->setData(Qt::UserRole, i * 100);
        if (!panels::HaSettori(p.tipo)) continue;
        for (int s = 0; s <= panels::NumSettoriTipo(p.tipo) && s <= panels::MaxSettori; ++s) {
            if (!p.Settori[s].Attivo) continue;
            auto* settore =
                new QListWidgetItem(testo + QLatin1Char(' ') + p.Settori[s].Descrizione, LPeriferiche);
            settore->setData(Qt::UserRole, i * 100 + s);
        }
    }
    VociOperatoriArchivio = CaricaVociOperatori();
    for (const QString& v : VociOperatoriArchivio) {
        auto* voce = new QListWidgetItem(v, LOperatori);
        voce->setData(Qt::UserRole, v.left(4).toInt());
    }
    frmOperatori_->setVisible(!VociOperatoriArchivio.isEmpty());
    for (int c = 1; c <= events::MaxTipoEvento && c < events::CodiciEvento.size(); ++c) {
        if (!events::CodiciEvento[c].EventoinArchivio) continue;
        auto* voce = new QListWidgetItem(events::GetDescrEvento(c), LEventi);
        voce->setData(Qt::UserRole, c);
    }
    Video->setChecked(true);
    Stampa->setEnabled(platform::Stampa::Istanza().InterrogaCanale(2) != 0);
    const QDateTime adesso = platform::Clock::Now();
    Dal->setText(core::TestoData(adesso.date()));
    Al->setText(Dal->text());
    // Today, the whole day: what an operator looks for first.
    Dalle->setText(QStringLiteral("00:00"));
    Alle->setText(QStringLiteral("23:59"));
}

void FrmArchivio::RefreshLingua() {
    setFont(QFont(platform::TestiLingua::Istanza().Font1()));
    setWindowTitle(Testo(69));
    frame_->setTitle(Testo(70) + QStringLiteral(" - ") + FileArchivio);
    DataTutte->setText(Testo(74));
    labelDal_->setText(Testo(76));
    labelAl_->setText(Testo(75));
    OraTutte->setText(Testo(71));
    labelDalle_->setText(Testo(73));
    labelAlle_->setText(Testo(72));
    frmArchClienti_->setTitle(Testo(81));
    ClienteTutti->setText(Testo(82));
    frmEventi_->setTitle(Testo(77));
    EvTutti->setText(Testo(78));
    frmOperatori_->setTitle(Testo(301));
    OpTutti->setText(Testo(78));
    Stampa->setText(Testo(79));
    Video->setText(Testo(80));
    RicercaArchivio->setText(Testo(83));
    SelectArchivio->setText(Testo(99));
    ChiudiArchivio->setText(Testo(84));
}

void FrmArchivio::CambiaArchivio(const QString& file) {
    if (archive::CambiaArchivio(platform::dao::ResolveFileName(file))) RefreshLingua();
}

CriteriArchivio FrmArchivio::Criteri() const {
    CriteriArchivio c;
    c.DataTutte = DataTutte->isChecked();
    c.Dal = Dal->text();
    c.Al = Al->text();
    c.OraTutte = OraTutte->isChecked();
    c.Dalle = Dalle->text();
    c.Alle = Alle->text();
    c.ClienteTutti = ClienteTutti->isChecked();
    if (QListWidgetItem* v = LPeriferiche->currentItem()) c.VocePeriferica = v->data(Qt::UserRole).toInt();
    c.EvTutti = EvTutti->isChecked();
    c.EventoCorrente = LEventi->currentItem() != nullptr;
    c.OpTutti = OpTutti->isChecked() || !frmOperatori_->isVisibleTo(this);
    c.OperatoreCorrente = LOperatori->currentItem() != nullptr;
    for (int i = 0; i < LEventi->count(); ++i)
        if (LEventi->item(i)->isSelected()) c.Eventi << LEventi->item(i)->data(Qt::UserRole).toInt();
    for (int i = 0; i < LOperatori->count(); ++i)
        if (LOperatori->item(i)->isSelected()) c.Operatori << LOperatori->item(i)->text().left(4);
    return c;
}

void FrmArchivio::AggiornaRicerca() {
    RicercaArchivio->setEnabled(VerificaCriteri(Criteri()));
    // A date or time that does not read is marked and named.
    QString sbagliato;
    const auto segna = [&](QLineEdit* e, bool attivo, bool valido) {
        const bool male = attivo && !valido;
        e->setStyleSheet(male ? QStringLiteral("background: #ffd0d0") : QString());
        if (male && sbagliato.isNull()) sbagliato = e->text();
    };
    segna(Dal, !DataTutte->isChecked(), core::LeggiData(Dal->text()).has_value());
    segna(Al, !DataTutte->isChecked(), core::LeggiData(Al->text()).has_value());
    segna(Dalle, !OraTutte->isChecked(), core::LeggiOra(Dalle->text()).has_value());
    segna(Alle, !OraTutte->isChecked(), core::LeggiOra(Alle->text()).has_value());
    Motivo->setVisible(!sbagliato.isNull());
    if (!sbagliato.isNull()) Motivo->setText(Testo(TestoDataNonValida).arg(sbagliato));
}

void FrmArchivio::ClickRicerca() {
    const CriteriArchivio c = Criteri();
    if (!VerificaCriteri(c) || StampaArchivioAttiva) return;
    EsitoCriteri esito;
    const QueryArchivio q = BuildCriteriaRicerca(c, esito);
    if (esito == EsitoCriteri::EventiNonScelti || esito == EsitoCriteri::OperatoriNonScelti) {
        platform::dialoghi().Messaggio(Testo(esito == EsitoCriteri::EventiNonScelti ? 796 : 797));
        return;
    }
    if (esito != EsitoCriteri::Pronta) {
        core::LogErrore(0, QStringLiteral("error BuildCriteriaRicerca"));
        return;
    }
    if (!ApriRicercaArchivio(q)) return;
    if (RisultatoArchivio.Vuoto()) {
        platform::dialoghi().Messaggio(Testo(13));
        return;
    }
    ElencoVerbali = false;
    if (Stampa->isChecked()) {
        AvviaStampaArchivio();
        return;
    }
    if (elenco_) elenco_->close();
    elenco_ = new FrmElenco(false);
    connect(elenco_, &FrmElenco::Chiuso, this, [this] { ClickChiudi(); });
    connect(elenco_, &QObject::destroyed, this, [this] { elenco_ = nullptr; });
    if (elenco_->Carica()) core::MostraMassimizzata(elenco_); // the listing takes the whole screen
}

void FrmArchivio::ClickSelectArchivio() {
    ElencoVerbali = false;
    if (ApriSelettoreArchivio([this](const QString& f) { CambiaArchivio(f); }, [this] { setEnabled(true); }))
        setEnabled(false);
}

void FrmArchivio::ClickChiudi() {
    emit Chiuso();
    close();
}

} // namespace archive
