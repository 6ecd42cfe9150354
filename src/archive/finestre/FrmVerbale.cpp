#include "archive/finestre/FrmVerbale.h"

#include "archive/GlobaliArchivio.h"
#include "archive/RicercaArchivio.h"
#include "archive/ServiziArchivio.h"
#include "archive/finestre/CriteriRicerca.h"
#include "archive/finestre/FrmElenco.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "core/finestre/Finestre.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/LanguageTexts.h"
#include "platform/dao/DatabaseStazione.h"
#include "platform/finestre/DialoghiWidget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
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
    frame_ = new CriteriRicerca(this);
    frame_->DisponiListe({}, 1);
    DataTutte = frame_->DataTutte;
    OraTutte = frame_->OraTutte;
    Dal = frame_->Dal;
    Al = frame_->Al;
    Dalle = frame_->Dalle;
    Alle = frame_->Alle;
    Motivo = frame_->Motivo;
    ClienteTutti = frame_->ClienteTutti;
    LPeriferiche = frame_->LPeriferiche;
    RicercaArchivio = Nuovo<QPushButton>(this, "RicercaArchivio");
    SelectArchivio = Nuovo<QPushButton>(this, "SelectArchivio");
    ChiudiArchivio = Nuovo<QPushButton>(this, "ChiudiArchivio");
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(RicercaArchivio);
    pulsanti->addWidget(SelectArchivio);
    pulsanti->addWidget(ChiudiArchivio);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_, 1);
    layout->addLayout(pulsanti);

    connect(frame_, &CriteriRicerca::Cambiati, this, [this] { AggiornaRicerca(); });
    connect(RicercaArchivio, &QPushButton::clicked, this, [this] { ClickRicerca(); });
    connect(SelectArchivio, &QPushButton::clicked, this, [this] {
        ElencoVerbali = true;
        if (ApriSelettoreArchivio([this](const QString& f) { CambiaArchivio(f); },
                                  [this] { setEnabled(true); }))
            setEnabled(false);
    });
    connect(ChiudiArchivio, &QPushButton::clicked, this, [this] { ClickChiudi(); });

    const QString reports = platform::dao::PercorsoDatabase(core::PathDati, QStringLiteral("Reports.mdb"));
    if (platform::dao::DaCreare(reports)) platform::dao::CreaDatabase(reports, SchemaReports());
    CambiaArchivioVerbali(reports);
    frame_->RiempiPeriferiche(false);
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
    frame_->RefreshLingua();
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
    frame_->SegnaSbagliati();
}

void FrmVerbale::ClickRicerca() {
    const platform::ProprietarioDialoghi proprietario(this); // its boxes stand over it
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
