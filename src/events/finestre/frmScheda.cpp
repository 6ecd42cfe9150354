/*
 * Shows the card of the panel in KeyScheda: its name, state icons, events, notes and command
 * buttons. Mostra builds a new window every time, so KeyScheda must be set before it is called;
 * the constructor reads the fixed data once, while Aggiorna rebuilds the events and switches the
 * icons on or off. The events use the colours of ModelloListaEventi but live in a plain item
 * model. Closing goes through the destructor, which clears the shared flag and tells the reception
 * service.
 */
#include "events/finestre/frmScheda.h"

#include "core/GlobaliCore.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "events/Ricezione.h"
#include "events/StatiEvento.h"
#include "events/finestre/EtichettaStato.h"
#include "events/finestre/IconeStato.h"
#include "events/finestre/ModelloListaEventi.h"
#include "events/finestre/MostraDiscreta.h"
#include "maps/ServiziMappe.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/RecordPeriferica.h"
#include "platform/LanguageTexts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

namespace events {

namespace {
QString T(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}
// The name doubles as the object name by which Bottone finds the button, so it must match the
// strings used in the constructor and in Aggiorna. The caption is kept as a text number, so
// RefreshLingua can read it again after a language change.
struct VoceBottone {
    const char* nome;
    int testo;
};
constexpr VoceBottone bottoni[] = {
    {"MappaButton", 223}, {"ComandiButton", 221}, {"TelecomandiButton", 222}, {"ChiudiButton", 224}};
} // namespace

frmScheda* frmScheda::istanza_ = nullptr;

frmScheda::frmScheda(QWidget* parent) : QWidget(parent, Qt::Window) {
    istanza_ = this;
    setObjectName(QStringLiteral("frmScheda"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    labelDescr_ = new QLabel(this);
    labelDescr_->setObjectName(QStringLiteral("LabelDescr"));
    QFont f = labelDescr_->font();
    f.setBold(true);
    // A base font of 10 points gives a heading of 13.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    labelDescr_->setFont(f);
    auto* icone = new QHBoxLayout;
    for (int n = 0; n < int(img_.size()); ++n) {
        img_[size_t(n)] = new QLabel(this);
        img_[size_t(n)]->setObjectName(QStringLiteral("Img%1").arg(n));
        // All pictures are loaded once and hidden; Aggiorna later changes only their visibility,
        // so icon n must stay at index n.
        img_[size_t(n)]->setPixmap(PixmapIconaStato(n));
        img_[size_t(n)]->hide();
        icone->addWidget(img_[size_t(n)]);
    }
    icone->addStretch(1);
    modello_ = new QStandardItemModel(this);
    lista_ = new QListView(this);
    lista_->setObjectName(QStringLiteral("ListaEventiScheda"));
    lista_->setModel(modello_);
    // Lets the view measure one row and reuse its size for the others.
    lista_->setUniformItemSizes(true);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    note_ = new QPlainTextEdit(this);
    note_->setObjectName(QStringLiteral("NoteScheda"));
    note_->setReadOnly(true);
    note_->setFocusPolicy(Qt::NoFocus);
    note_->setMaximumHeight(90);
    etichetta_ = new EtichettaStato(this);
    for (int n = 0; n < int(img_.size()); ++n)
        etichetta_->Segui(img_[size_t(n)], n);
    installEventFilter(this); // a double click on the card
    auto* frmbottoni = new QHBoxLayout;
    for (const VoceBottone& b : bottoni) {
        auto* p = new QPushButton(this);
        p->setObjectName(QLatin1String(b.nome));
        p->setFocusPolicy(Qt::NoFocus);
        frmbottoni->addWidget(p);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(labelDescr_);
    layout->addLayout(icone);
    layout->addWidget(lista_, 1);
    layout->addWidget(note_);
    layout->addLayout(frmbottoni);
    // These handlers capture nothing and work on shared state: KeyScheda is read at the moment of
    // the click, not when the card is built.
    connect(Bottone("ChiudiButton"), &QPushButton::clicked, this, [] { ChiudiSchedaAttiva(); });
    connect(Bottone("MappaButton"), &QPushButton::clicked, this, [] { MappaSchedaButton(); });
    connect(Bottone("ComandiButton"), &QPushButton::clicked, this,
            [] { serviziRicezione().CaricaComandi(KeyScheda); });
    connect(Bottone("TelecomandiButton"), &QPushButton::clicked, this,
            [] { ApriTelecomandi(KeyScheda, 24); });

    SchedaAperta = true;
    // A panel that is not found gives a null pointer: the name is then blank and the selected
    // index 0.
    const panelcomm::RecordCentraleOnLine* c = KeyOnLine(KeyScheda);
    const QString nome = c ? c->Descrizione : QString();
    setWindowTitle(nome);
    labelDescr_->setText(nome);
    if (const panels::RecordPeriferica* p = PerifericaKey(KeyScheda)) note_->setPlainText(p->note);
    // Over an open map window the card offers no other map; with none, the card's panel is the
    // one selected for the map commands.
    if (serviziRicezione().MappaAperta())
        Bottone("MappaButton")->hide();
    else {
        Bottone("MappaButton")->setVisible(serviziRicezione().MappeAbilitate());
        maps::SelezioneCorrente.IdxPerifericaSelezionata = c ? c->IdxPeriferica : 0;
    }
    RefreshLingua();
    Aggiorna();
    resize(560, 420);
}

frmScheda::~frmScheda() {
    // Only the card on record resets the shared state, so the end of any other instance does not
    // mark the current one as closed.
    if (istanza_ == this) {
        istanza_ = nullptr;
        SchedaAperta = false;
        serviziRicezione().SchedaChiusa();
    }
}

frmScheda* frmScheda::Aperta() {
    return istanza_;
}

bool frmScheda::Mostra() {
    if (KeyScheda <= 0) return false;
    // Deleted directly, because close() would defer the deletion until after the new card exists.
    // This way the old card's destructor finishes, SchedaChiusa included, before the new
    // constructor sets SchedaAperta again.
    if (istanza_) delete istanza_;
    MostraDiscreta(new frmScheda());
    return true;
}

void frmScheda::ChiudiSchedaAttiva() {
    // Cleared at once, since the deletion after close() comes later; until then Aperta still
    // returns the window.
    SchedaAperta = false;
    if (istanza_) istanza_->close();
}

QLabel* frmScheda::Lbl() const {
    return etichetta_->Lbl();
}

bool frmScheda::eventFilter(QObject* o, QEvent* e) {
    // Not a double click an icon passed on: the first click of it is the icon's.
    if (o == this && e->type() == QEvent::MouseButtonDblClick) {
        const QWidget* sotto = childAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        // Returning false passes the event on to normal handling. Over an empty area childAt gives
        // null, which matches no icon.
        if (std::find(img_.begin(), img_.end(), sotto) != img_.end()) return false;
        if (core::Parametri[22] == 1) serviziRicezione().MinimizzaFinestre();
        // Consumed even when parameter 22 is not 1 and nothing is minimised.
        return true;
    }
    return QWidget::eventFilter(o, e);
}

QPushButton* frmScheda::Bottone(const QString& nome) const {
    // Gives null for an unknown name, and the callers use the result unchecked, so they may ask
    // only for names in bottoni.
    return findChild<QPushButton*>(nome);
}

void frmScheda::RefreshLingua() {
    const QFont font(platform::TestiLingua::Istanza().Font1());
    for (const VoceBottone& b : bottoni) {
        Bottone(QLatin1String(b.nome))->setText(T(b.testo));
        Bottone(QLatin1String(b.nome))->setFont(font);
    }
    lista_->setFont(font);
    note_->setFont(font);
}

void frmScheda::Aggiorna() {
    // Clearing also drops the selection, so the last row is made current again below. An empty
    // list has no row to select.
    modello_->clear();
    for (quint64 id : CaricaEventiScheda(KeyScheda)) {
        const RigaListaEventi* r = EntrataDiId(id);
        auto* item = new QStandardItem(r->Testo);
        item->setData(QVariant::fromValue(id), Qt::UserRole); // the entry, not its row
        item->setBackground(ColoreClasse(ClasseDi(r->Codice)));
        modello_->appendRow(item);
    }
    if (modello_->rowCount() > 0) lista_->setCurrentIndex(modello_->index(modello_->rowCount() - 1, 0));
    Bottone("TelecomandiButton")->setEnabled(TelecomandiPermessi(KeyScheda));
    // One flag for each icon, in the order of img_; a hidden icon takes no room, so the lit ones
    // close up to the left.
    const auto luci = IconeScheda(KeyScheda);
    for (int n = 0; n < int(img_.size()); ++n)
        img_[size_t(n)]->setVisible(luci[size_t(n)]);
}

} // namespace events
