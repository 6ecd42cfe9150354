#include "archive/finestre/FrmArchivio.h"

#include "archive/ServiziArchivio.h"
#include "archive/finestre/CriteriRicerca.h"
#include "archive/finestre/FrmElenco.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "core/finestre/Finestre.h"
#include "events/CodiciEvento.h"
#include "events/DbEventi.h"
#include "events/GlobaliEventi.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/LanguageTexts.h"
#include "platform/Printing.h"
#include "platform/finestre/DialoghiWidget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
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

FrmArchivio::FrmArchivio(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmArchivio"));
    setAttribute(Qt::WA_DeleteOnClose);
    frame_ = new CriteriRicerca(this);
    DataTutte = frame_->DataTutte;
    OraTutte = frame_->OraTutte;
    Dal = frame_->Dal;
    Al = frame_->Al;
    Dalle = frame_->Dalle;
    Alle = frame_->Alle;
    Motivo = frame_->Motivo;
    ClienteTutti = frame_->ClienteTutti;
    LPeriferiche = frame_->LPeriferiche;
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

    for (QGroupBox* g : {frmEventi_, frmOperatori_}) {
        auto* v = new QVBoxLayout(g);
        v->addWidget(g->findChild<QCheckBox*>());
        v->addWidget(g->findChild<QListWidget*>(), 1);
    }
    frame_->DisponiListe({{frmEventi_, 2}, {frmOperatori_, 2}}, 3);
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

    // The lists start disabled behind their checked boxes.
    for (QCheckBox* c : {EvTutti, OpTutti})
        c->setChecked(true);
    for (QListWidget* l : {LEventi, LOperatori})
        l->setEnabled(false);
    connect(frame_, &CriteriRicerca::Cambiati, this, [this] { AggiornaRicerca(); });
    auto lista = [this](QCheckBox* c, QListWidget* l) {
        connect(c, &QCheckBox::toggled, this, [this, l](bool t) {
            l->setEnabled(!t);
            if (t) l->clearSelection();
            l->setCurrentRow(-1);
            AggiornaRicerca();
        });
        connect(l, &QListWidget::itemClicked, this, [this] { AggiornaRicerca(); });
    };
    lista(EvTutti, LEventi);
    lista(OpTutti, LOperatori);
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
    frame_->RiempiPeriferiche(true);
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
    frame_->RefreshLingua();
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
    frame_->SegnaSbagliati();
}

void FrmArchivio::ClickRicerca() {
    const platform::ProprietarioDialoghi proprietario(this); // its boxes stand over it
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
