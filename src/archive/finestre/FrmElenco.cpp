#include "archive/finestre/FrmElenco.h"

#include "archive/Verbali.h"
#include "archive/finestre/frmReport.h"
#include "operators/ServiziOperatori.h"
#include "platform/Dialogs.h"
#include "platform/LanguageTexts.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

namespace archive {

namespace {

constexpr int CodiceFinestraElenco = 19; // on the window activation stack

QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

} // namespace

FrmElenco::FrmElenco(bool verbali, QWidget* parent) : QWidget(parent, Qt::Window), verbali_(verbali) {
    setObjectName(QStringLiteral("FrmElenco"));
    setAttribute(Qt::WA_DeleteOnClose);
    frame_ = new QGroupBox(this);
    frame_->setObjectName(QStringLiteral("FrmElencoArchivio"));
    elenco_ = new QListView(frame_);
    elenco_->setObjectName(QStringLiteral("Elenco"));
    elenco_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    elenco_->setUniformItemSizes(true);
    modello_ = new QStringListModel(this);
    elenco_->setModel(modello_);
    auto* dentro = new QVBoxLayout(frame_);
    dentro->addWidget(elenco_);
    indietro_ = new QPushButton(this);
    indietro_->setObjectName(QStringLiteral("CmdPagIndietro"));
    avanti_ = new QPushButton(this);
    avanti_->setObjectName(QStringLiteral("CmdPagAvanti"));
    mostraVerbale_ = new QPushButton(this);
    mostraVerbale_->setObjectName(QStringLiteral("MostraVerbale"));
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QStringLiteral("ChiudiElencoArchivio"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(indietro_);
    pulsanti->addWidget(avanti_);
    pulsanti->addStretch(1);
    pulsanti->addWidget(mostraVerbale_);
    pulsanti->addWidget(chiudi_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_, 1);
    layout->addLayout(pulsanti);
    connect(avanti_, &QPushButton::clicked, this, [this] { ClickAvanti(); });
    connect(indietro_, &QPushButton::clicked, this, [this] { ClickIndietro(); });
    connect(chiudi_, &QPushButton::clicked, this, [this] { ClickChiudi(); });
    connect(mostraVerbale_, &QPushButton::clicked, this, [this] { ClickMostraVerbale(); });
    avanti_->hide();
    indietro_->hide();
    mostraVerbale_->setVisible(verbali_);
    RefreshLingua();
    resize(820, 760);
}

void FrmElenco::RefreshLingua() {
    const QFont f(platform::TestiLingua::Istanza().Font1());
    for (QWidget* w :
         {static_cast<QWidget*>(frame_), static_cast<QWidget*>(avanti_), static_cast<QWidget*>(indietro_),
          static_cast<QWidget*>(chiudi_), static_cast<QWidget*>(mostraVerbale_)})
        w->setFont(f);
    QFont fisso(platform::TestiLingua::Istanza().Font2());
    fisso.setStyleHint(QFont::TypeWriter);
    fisso.setFixedPitch(true);
    elenco_->setFont(fisso);
    frame_->setTitle(Testo(verbali_ ? 563 : 85));
    chiudi_->setText(Testo(84));
    avanti_->setText(Testo(401));
    indietro_->setText(Testo(402));
    mostraVerbale_->setText(Testo(564));
    setWindowTitle(frame_->title());
}

void FrmElenco::Mostra(const PaginaElenco& p) {
    modello_->setStringList(p.Righe);
    avanti_->setVisible(p.Avanti);
    indietro_->setVisible(p.Indietro);
}

bool FrmElenco::Carica() {
    PaginaElenco p;
    const bool ok = verbali_ ? MostraPrimaPaginaVerbali(p) : MostraPrimaPaginaArchivio(p);
    if (!ok) {
        platform::dialoghi().Messaggio(Testo(13));
        return false;
    }
    Mostra(p);
    if (!nellaPila_) {
        nellaPila_ = true;
        operators::serviziOperatori().PushFinestraAttiva(CodiceFinestraElenco, -1);
    }
    return true;
}

void FrmElenco::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    if (!e->isAccepted() || !nellaPila_) return;
    nellaPila_ = false;
    operators::serviziOperatori().RiattivaFinestraSotto(CodiceFinestraElenco);
}

void FrmElenco::ClickAvanti() {
    PaginaElenco p;
    if (verbali_ ? PaginaVerbaliAvanti(p) : PaginaAvanti(p)) Mostra(p);
}

void FrmElenco::ClickIndietro() {
    PaginaElenco p;
    if (verbali_ ? PaginaVerbaliIndietro(p) : PaginaIndietro(p)) Mostra(p);
}

void FrmElenco::ClickChiudi() {
    if (verbali_)
        ChiudiRicercaVerbali();
    else
        ChiudiRicercaArchivio();
    emit Chiuso();
    close();
}

void FrmElenco::ClickMostraVerbale() {
    const int riga = elenco_->currentIndex().row();
    if (!verbali_ || riga < 0 || riga >= RigheVerbali.size()) return;
    setEnabled(false);
    auto* r = new frmReport(TestiRigaVerbale(RigheVerbali[riga]));
    connect(r, &frmReport::Chiuso, this, [this] { setEnabled(true); });
    r->show();
}

QStringList FrmElenco::Righe() const {
    return modello_->stringList();
}

} // namespace archive
