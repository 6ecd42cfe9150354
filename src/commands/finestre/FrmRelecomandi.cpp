#include "commands/finestre/FrmRelecomandi.h"

#include "commands/GlobaliComandi.h"
#include "commands/Relecomandi.h"
#include "core/finestre/Finestre.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/GlobaliPeriferiche.h"
#include "platform/LanguageTexts.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace commands {

FrmRelecomandi* FrmRelecomandi::istanza_ = nullptr;

namespace {
QString T(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}
} // namespace

FrmRelecomandi::FrmRelecomandi() : QWidget(nullptr, Qt::Dialog) {
    istanza_ = this;
    setObjectName(QStringLiteral("FrmRelecomandi"));
    setAttribute(Qt::WA_DeleteOnClose);
    panel_ = new QLabel(this);
    panel_->setObjectName(QStringLiteral("SSPanel1"));
    panel_->setFrameShape(QFrame::Panel);
    panel_->setFrameShadow(QFrame::Sunken);
    panel_->setAlignment(Qt::AlignCenter);
    lblLista_ = new QLabel(this);
    lblLista_->setObjectName(QStringLiteral("LblLista"));
    lista_ = new QListWidget(this);
    lista_->setObjectName(QStringLiteral("ListaRelecomandi"));
    lista_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* g = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        comandi_[size_t(i)] = new QPushButton(this);
        comandi_[size_t(i)]->setObjectName(QStringLiteral("ComandoButton%1").arg(i));
        comandi_[size_t(i)]->setAutoDefault(false);
        g->addWidget(comandi_[size_t(i)], i / 2, i % 2);
        connect(comandi_[size_t(i)], &QPushButton::clicked, this, [this, i] { ClickComando(i); });
    }
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QStringLiteral("ChiudiRelecomandiButton"));
    chiudi_->setAutoDefault(false);
    g->addWidget(chiudi_, 2, 0, 1, 2);
    connect(chiudi_, &QPushButton::clicked, this, &QWidget::close);
    auto* l = new QVBoxLayout(this);
    l->addWidget(panel_);
    l->addWidget(lblLista_);
    l->addWidget(lista_, 1);
    l->addLayout(g);
    resize(460, 480);
}

FrmRelecomandi::~FrmRelecomandi() {
    if (istanza_ == this) istanza_ = nullptr;
    ScaricaRelecomandi();
}

FrmRelecomandi* FrmRelecomandi::Istanza() {
    return istanza_;
}

FrmRelecomandi* FrmRelecomandi::Mostra() {
    delete istanza_;
    auto* f = new FrmRelecomandi;
    const platform::TestiLingua& t = platform::TestiLingua::Istanza();
    f->setFont(QFont(t.Font1()));
    f->setWindowTitle(T(575));
    f->lblLista_->setText(T(575));
    f->comandi_[0]->setText(T(256));
    f->comandi_[1]->setText(T(257));
    f->comandi_[3]->setText(T(596));
    f->chiudi_->setText(T(255));
    CaricaRelecomandi();
    f->comandi_[3]->hide();
    const int key = KeyRelecomandi;
    const panels::RecordPeriferica* p = nullptr;
    if (panelcomm::IsKeyValida(key)) {
        const panelcomm::RecordCentraleOnLine& c = panelcomm::ListaCentraliOnLine[key];
        f->idxPeriferica_ = c.IdxPeriferica;
        f->panel_->setText(c.Descrizione);
        if (c.IdxPeriferica >= 1 && c.IdxPeriferica < panels::ListaPeriferiche.size())
            p = &panels::ListaPeriferiche[c.IdxPeriferica];
    }
    const AspettoRelecomandi a = AspettoFinestraRelecomandi(p ? p->tipo : -1, TipoFinestraComando);
    f->lblLista_->setText(T(a.Titolo));
    for (int i = 0; i < 4; ++i) {
        const PulsanteRelecomandi& b = a.Pulsanti[size_t(i)];
        if (b.Testo != 0)
            f->comandi_[size_t(i)]->setText(b.Testo2 ? T(b.Testo) + QLatin1Char(' ') + T(b.Testo2)
                                                     : T(b.Testo));
        f->comandi_[size_t(i)]->setVisible(b.Visibile);
    }
    if (p)
        for (const RigaRelecomandi& r : RigheRelecomandi(*p, TipoFinestraComando)) {
            auto* i = new QListWidgetItem(r.Testo, f->lista_);
            i->setData(Qt::UserRole, r.Dato);
        }
    core::CentraForm(f);
    f->show();
    f->raise();
    f->activateWindow();
    return f;
}

FrmRelecomandi* FrmRelecomandi::Apri(int codice) {
    switch (codice) {
    case ListaUscite:
    case ListaDevice:
    case ListaElementi:
    case ListaAttuazioni:
    case ListaZone:
        TipoFinestraComando = codice;
        return Mostra();
    default:
        return nullptr;
    }
}

void FrmRelecomandi::ClickComando(int i) {
    QVector<int> dati;
    for (int r = 0; r < lista_->count(); ++r)
        if (lista_->item(r)->isSelected()) dati.append(lista_->item(r)->data(Qt::UserRole).toInt());
    bool chiudi = false;
    if (ComandoRelecomandi(KeyRelecomandi, TipoFinestraComando, i, dati, chiudi) && chiudi) close();
}

void FrmRelecomandi::closeEvent(QCloseEvent* e) {
    ScaricaRelecomandi();
    e->accept();
}

void FrmRelecomandi::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace commands
