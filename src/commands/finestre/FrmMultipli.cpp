#include "commands/finestre/FrmMultipli.h"

#include "commands/GlobaliComandi.h"
#include "core/finestre/Finestre.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "platform/LanguageTexts.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace commands {

FrmMultipli* FrmMultipli::istanza_ = nullptr;

namespace {
QString T(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}
struct Voce {
    int indice;
    int testo;
};
constexpr Voce Comandi[] = {{0, 247}, {1, 246}, {2, 245}, {3, 244}, {6, 242}};
} // namespace

FrmMultipli::FrmMultipli() : QWidget(nullptr, Qt::Dialog) {
    istanza_ = this;
    setObjectName(QStringLiteral("FrmMultipli"));
    auto* colonna = new QVBoxLayout;
    for (const Voce& v : Comandi) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("ComandoButton%1").arg(v.indice));
        b->setAutoDefault(false);
        comandi_[size_t(v.indice)] = b;
        colonna->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i = v.indice] { ClickComando(i); });
    }
    colonna->addStretch(1);
    frmschede_ = new QGroupBox(this);
    frmschede_->setObjectName(QStringLiteral("frmschede"));
    lista_ = new QListWidget(frmschede_);
    lista_->setObjectName(QStringLiteral("ListaSchede"));
    lista_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    (new QVBoxLayout(frmschede_))->addWidget(lista_);
    auto* sopra = new QHBoxLayout;
    sopra->addLayout(colonna);
    sopra->addWidget(frmschede_, 1);
    auto* sotto = new QHBoxLayout;
    invia_ = new QPushButton(this);
    invia_->setObjectName(QStringLiteral("InviaComandoButton"));
    annulla_ = new QPushButton(this);
    annulla_->setObjectName(QStringLiteral("AnnullaButton"));
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QStringLiteral("ChiudiButton"));
    for (QPushButton* b : {invia_, annulla_, chiudi_}) {
        b->setAutoDefault(false);
        sotto->addWidget(b);
    }
    connect(invia_, &QPushButton::clicked, this, &FrmMultipli::ClickInvia);
    connect(annulla_, &QPushButton::clicked, this, &FrmMultipli::ClickAnnulla);
    connect(chiudi_, &QPushButton::clicked, this, [] { TerminaMultipli(); });
    auto* l = new QVBoxLayout(this);
    l->addLayout(sopra, 1);
    l->addLayout(sotto);
    resize(620, 420);
    ImpostaVistaMultipli(this);
}

FrmMultipli::~FrmMultipli() {
    if (istanza_ == this) istanza_ = nullptr;
    ImpostaVistaMultipli(nullptr);
}

FrmMultipli& FrmMultipli::Istanza() {
    return istanza_ ? *istanza_ : *new FrmMultipli();
}

FrmMultipli* FrmMultipli::Aperta() {
    return istanza_;
}

void FrmMultipli::Carica() {
    setFont(QFont(platform::TestiLingua::Istanza().Font1()));
    setWindowTitle(T(272));
    frmschede_->setTitle(T(273));
    for (const Voce& v : Comandi)
        comandi_[size_t(v.indice)]->setText(T(v.testo));
    invia_->setText(T(269));
    annulla_->setText(T(270));
    chiudi_->setText(T(271));
    lista_->clear();
    CaricaMultipli();
    ApplicaStato();
    core::CentraForm(this);
}

void FrmMultipli::ApplicaStato() {
    for (int i = 0; i < NumPulsantiMultipli; ++i)
        if (comandi_[size_t(i)]) comandi_[size_t(i)]->setEnabled(PulsantiMultipli.Comando[size_t(i)]);
    invia_->setEnabled(PulsantiMultipli.Invia);
    annulla_->setEnabled(PulsantiMultipli.Annulla);
}

void FrmMultipli::ClickComando(int i) {
    lista_->clear();
    for (int key : ScegliComandoMultipli(i)) {
        auto* item = new QListWidgetItem(panelcomm::ListaCentraliOnLine[key].Descrizione, lista_);
        item->setData(Qt::UserRole, key);
    }
    ApplicaStato();
}

void FrmMultipli::ClickInvia() {
    QVector<int> chiavi;
    for (int r = 0; r < lista_->count(); ++r)
        if (lista_->item(r)->isSelected()) chiavi.append(lista_->item(r)->data(Qt::UserRole).toInt());
    InviaMultipli(chiavi);
}

void FrmMultipli::ClickAnnulla() {
    lista_->clear();
    ResetComandoMultipli();
    ApplicaStato();
}

void FrmMultipli::Nascondi() {
    hide();
}

void FrmMultipli::closeEvent(QCloseEvent* e) {
    // The window frame's close acts as the close button; the window stays loaded.
    e->ignore();
    if (MultipliAperta) TerminaMultipli();
    hide();
}

} // namespace commands
