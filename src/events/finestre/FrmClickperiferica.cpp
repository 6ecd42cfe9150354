/*
 * Shows a popup for the panel currently selected on the map, with a list of maps and buttons that
 * lead to the panel's other windows. Mostra replaces an earlier popup, takes the selected key,
 * fills in the texts and the list, and only then opens the window. A handler that leads elsewhere
 * closes the popup first and then hands on the key or the map index. The static pointer to the
 * current popup lets outside code find or close it without keeping a reference.
 */
#include "events/finestre/FrmClickperiferica.h"

#include "events/GlobaliEventi.h"
#include "events/Ricezione.h"
#include "maps/ServiziMappe.h"
#include "operators/ServiziOperatori.h"
#include "panelcomm/ServiziLineeCentrali.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace events {

FrmClickperiferica* FrmClickperiferica::istanza_ = nullptr;

namespace {
struct Voce {
    const char* nome;
    int testo;
};
// The object name ties an entry to its button: the constructor creates the button under it, and
// the connections and Mostra look it up again. A name changed only here would make Bottone return
// null there.
constexpr Voce Pulsanti[] = {{"SchedaButton", 231},
                             {"ComandiButton", 230},
                             {"TelecomandiButton", 229},
                             {"ChiudiPerifericaButton", 227}};
} // namespace

FrmClickperiferica::FrmClickperiferica()
    : BasePopup("FrmClickperiferica", FinestraClickPeriferica, ClickPerifericaAperta) {
    istanza_ = this;
    panel_ = NuovoPannello(this, QStringLiteral("SSPanel1"));
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    lista_ = new QListWidget(this);
    lista_->setObjectName(QStringLiteral("ListaMappe"));
    auto* g = new QGridLayout;
    int n = 0;
    for (const Voce& v : Pulsanti) {
        QPushButton* b = NuovoPulsante(this, QLatin1String(v.nome));
        // Two columns, filled row by row: the fourth button has n = 3 and lands at row 1, column
        // 1.
        g->addWidget(b, n / 2, n % 2);
        ++n;
    }
    connect(Bottone("SchedaButton"), &QPushButton::clicked, this, &FrmClickperiferica::ClickScheda);
    connect(Bottone("ComandiButton"), &QPushButton::clicked, this, &FrmClickperiferica::ClickComandi);
    connect(Bottone("TelecomandiButton"), &QPushButton::clicked, this, &FrmClickperiferica::ClickTelecomandi);
    connect(Bottone("ChiudiPerifericaButton"), &QPushButton::clicked, this, &QWidget::close);
    connect(lista_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* i) { ClickMappa(lista_->row(i)); });
    auto* l = new QVBoxLayout(this);
    l->addWidget(panel_);
    l->addWidget(label1_);
    l->addWidget(lista_, 1);
    l->addLayout(g);
    setMinimumSize(360, 320);
}

FrmClickperiferica::~FrmClickperiferica() {
    // A popup that is no longer the current one must not clear the pointer to its successor.
    if (istanza_ == this) istanza_ = nullptr;
}

FrmClickperiferica* FrmClickperiferica::Istanza() {
    return istanza_;
}

QPushButton* FrmClickperiferica::Bottone(const QString& nome) const {
    return findChild<QPushButton*>(nome);
}

FrmClickperiferica* FrmClickperiferica::Mostra() {
    // Deleting first lets the destructor clear istanza_ before the new constructor sets it. With
    // no popup open this deletes null, which does nothing.
    delete istanza_;
    auto* f = new FrmClickperiferica;
    f->key_ = maps::SelezioneCorrente.IdxCentraleSelezionata;
    QPushButton* telecomandi = f->Bottone(QStringLiteral("TelecomandiButton"));
    telecomandi->setEnabled(operators::VerificaPermessoCorrente(3));
    f->label1_->setText(TestoPopup(228));
    for (const Voce& v : Pulsanti)
        f->Bottone(QLatin1String(v.nome))->setText(TestoPopup(v.testo));
    // The key indexes the array directly, so it is checked first; an invalid key leaves the panel
    // caption unset.
    if (panelcomm::IsKeyValida(f->key_))
        f->panel_->setText(panelcomm::ListaCentraliOnLine[f->key_].Descrizione);
    for (const VoceMappaPopup& m :
         LoadListaMappe(f->key_, serviziPopup().Mappe(), serviziRicezione().IdxMappaAperta())) {
        auto* i = new QListWidgetItem(m.Descrizione, f->lista_);
        // The map index travels with the item, because the row number says nothing about which map
        // it is. ClickMappa reads it back.
        i->setData(Qt::UserRole, m.Indice);
    }
    telecomandi->setVisible(TelecomandiVisibili(f->key_));
    f->Apri(f->key_);
    return f;
}

void FrmClickperiferica::ChiudiPerifericaClickAttiva() {
    if (istanza_) istanza_->close();
}

void FrmClickperiferica::ClickMappa(int riga) {
    QListWidgetItem* i = lista_->item(riga);
    if (!i) return;
    const int m = i->data(Qt::UserRole).toInt();
    close();
    serviziRicezione().MostraMappa(m, 0);
}

void FrmClickperiferica::ClickScheda() {
    // The key is copied before close(), so the later steps read no member of this window.
    const int key = key_;
    close();
    KeyScheda = key;
    PaginaScheda = 0;
    serviziRicezione().MostraScheda();
}

void FrmClickperiferica::ClickComandi() {
    const int key = key_;
    close();
    serviziRicezione().CaricaComandi(key);
}

void FrmClickperiferica::ClickTelecomandi() {
    const int key = key_;
    close();
    ClickTelecomandiPeriferica(key);
}

} // namespace events
