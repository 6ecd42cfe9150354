/*
 * Shows the active events, the panels behind one status icon and, on demand, a camera list, and
 * turns clicks into calls on the event logic. The selection and the lists live outside the window:
 * handlers pass the click on, then the view is redrawn from the shared state. Aggiorna is the
 * general refresh, and CaricaPeriferiche skips its work when neither the lists nor the chosen icon
 * changed. Clicks on icons, right clicks on events and double clicks on frames arrive through
 * eventFilter. A single instance registers itself as the reception view on construction and
 * withdraws on destruction.
 */
#include "events/finestre/FrmRicezione.h"

#include "actuators/ServiziAttuatori.h"
#include "commands/finestre/FrmMultipli.h"
#include "core/GlobaliCore.h"
#include "core/finestre/RigaPulsanti.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "events/PopupPeriferica.h"
#include "events/Ricezione.h"
#include "events/StatiEvento.h"
#include "events/finestre/EtichettaStato.h"
#include "events/finestre/FinestrePopup.h"
#include "events/finestre/IconeStato.h"
#include "events/finestre/ModelloListaEventi.h"
#include "maps/ServiziMappe.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "platform/LanguageTexts.h"
#include "platform/Timer.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace events {

namespace {
QString T(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

// Caption of the panel frame for the status icon it lists.
int TestoFramePeriferiche(int icona) {
    switch (icona) {
    case 0:
        return 352;
    case 1:
        return 351;
    case 2:
        return 350;
    case 3:
    // Icons 3 and 6 share one caption.
    case 6:
        return 348;
    case 4:
        return 699;
    case 5:
        return 349;
    case 7:
        return 353;
    case 8:
        return 347;
    case 9:
        return 695;
    case 10:
        return 610;
    case 11:
        return 694;
    case 13:
        return 346;
    default:
        // Zero means no caption, as for icon 12; CaricaPeriferiche then uses a placeholder title.
        return 0;
    }
}

struct VoceBottone {
    const char* nome;
    int testo;
};
// Gives the buttons' names and text numbers, in the order in which they are laid out. The texts
// are set in RefreshLingua rather than at creation, so the same loop serves the first display and
// a later language change.
constexpr VoceBottone bottoni[] = {{"MappaPerButton", 220}, {"MappaButton", 228},       {"SchedaButton", 231},
                                   {"ComandiButton", 230},  {"TelecomandiButton", 229}, {"MultiButton", 239},
                                   {"SpegniButton", 225},   {"ChiudiButton", 227}};
} // namespace

FrmRicezione* FrmRicezione::istanza_ = nullptr;

FrmRicezione::FrmRicezione(QWidget* parent) : QWidget(parent, Qt::Window) {
    // Set here and not in Istanza, which creates the window without storing the result itself.
    istanza_ = this;
    setObjectName(QStringLiteral("FrmRicezione"));
    // Brought up by events: it never takes the focus from the operator's window or closes a menu.
    setAttribute(Qt::WA_ShowWithoutActivating);

    modello_ = new ModelloListaEventi(this);
    frmEventi_ = new QGroupBox(this);
    frmEventi_->setObjectName(QStringLiteral("frmEventi"));
    listaEventi_ = new QListView(frmEventi_);
    listaEventi_->setObjectName(QStringLiteral("ListaEventi"));
    listaEventi_->setModel(modello_);
    listaEventi_->setUniformItemSizes(true);
    listaEventi_->setSelectionMode(QAbstractItemView::SingleSelection);
    listaEventi_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    (new QVBoxLayout(frmEventi_))->addWidget(listaEventi_);

    frmperiferiche_ = new QGroupBox(this);
    frmperiferiche_->setObjectName(QStringLiteral("frmperiferiche"));
    periferiche_ = new QStandardItemModel(this);
    listaPeriferiche_ = new QListView(frmperiferiche_);
    listaPeriferiche_->setObjectName(QStringLiteral("ListaPeriferiche"));
    listaPeriferiche_->setModel(periferiche_);
    listaPeriferiche_->setUniformItemSizes(true);
    listaPeriferiche_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    (new QVBoxLayout(frmperiferiche_))->addWidget(listaPeriferiche_);

    frmTelecamere_ = new QGroupBox(this);
    frmTelecamere_->setObjectName(QStringLiteral("FrmListaTelecamere"));
    listaTelecamere_ = new QListView(frmTelecamere_);
    listaTelecamere_->setObjectName(QStringLiteral("ListaTelecamere"));
    telecamere_ = new QStandardItemModel(this);
    listaTelecamere_->setModel(telecamere_);
    listaTelecamere_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    (new QVBoxLayout(frmTelecamere_))->addWidget(listaTelecamere_);
    frmTelecamere_->hide();

    auto* icone = new QHBoxLayout;
    for (int n = 0; n < int(img_.size()); ++n) {
        // Slots 14 to 16 stay null while 17 gets a label, so the other loops over the array test
        // or compare the pointer before using it.
        if (n > 13 && n != 17) continue;
        QLabel* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Img%1").arg(n));
        l->setPixmap(PixmapIconaStato(n));
        // A QLabel has no clicked signal; eventFilter recognises the press by comparing the
        // label's address.
        l->installEventFilter(this);
        l->hide();
        img_[size_t(n)] = l;
        icone->addWidget(l);
    }
    icone->addStretch(1);
    etichetta_ = new EtichettaStato(this);
    for (int n = 0; n < int(img_.size()); ++n)
        etichetta_->Segui(img_[size_t(n)], n);
    listaMappe_ = new QComboBox(this);
    listaMappe_->setObjectName(QStringLiteral("ListaMappe"));
    icone->addWidget(listaMappe_);

    // A narrow window puts the buttons on two rows rather than cut their captions.
    auto* pulsanti = new core::RigaPulsanti;
    for (const VoceBottone& b : bottoni) {
        auto* p = new QPushButton(this);
        p->setObjectName(QLatin1String(b.nome));
        // Without a focus policy, clicking a button leaves the keyboard focus where it was.
        p->setFocusPolicy(Qt::NoFocus);
        pulsanti->addWidget(p);
    }

    auto* liste = new QHBoxLayout;
    liste_ = liste;
    liste->addWidget(frmEventi_, 3);
    liste->addWidget(frmperiferiche_, 1);
    liste->addWidget(frmTelecamere_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(icone);
    layout->addLayout(liste, 1);
    layout->addLayout(pulsanti);

    connect(listaEventi_, &QListView::clicked, this, [this](const QModelIndex& i) { ClickEvento(i.row()); });
    connect(listaPeriferiche_, &QListView::clicked, this,
            [this](const QModelIndex& i) { ClickPeriferica(i.row()); });
    connect(listaTelecamere_, &QListView::clicked, this,
            [this](const QModelIndex& i) { ClickTelecamera(i.row()); });
    connect(listaTelecamere_, &QListView::doubleClicked, this,
            [this](const QModelIndex& i) { DoppioClickTelecamera(i.row()); });
    connect(Bottone("SchedaButton"), &QPushButton::clicked, this, [] { SchedaButton(); });
    connect(Bottone("ComandiButton"), &QPushButton::clicked, this, [] { ComandiButton(); });
    connect(Bottone("TelecomandiButton"), &QPushButton::clicked, this, [] { TelecomandiButton(); });
    connect(Bottone("SpegniButton"), &QPushButton::clicked, this, [] { SpegniButton(); });
    connect(Bottone("ChiudiButton"), &QPushButton::clicked, this, [this] { ClickChiudi(); });
    connect(Bottone("MappaPerButton"), &QPushButton::clicked, this, [this] { ClickMappaPrincipale(); });
    connect(Bottone("MappaButton"), &QPushButton::clicked, this, [this] { ClickMappaEvento(); });
    connect(Bottone("MultiButton"), &QPushButton::clicked, this, [this] { ClickMulti(); });
    connect(listaMappe_, &QComboBox::activated, this, [this](int riga) { ClickListaMappe(riga); });
    // Mouse events of a list view go to its viewport, so a filter on the view itself would miss
    // the right clicks.
    listaEventi_->viewport()->installEventFilter(this);

    timerZone_ = new platform::Timer(this);
    // The qualifier is needed: inside the class, the plain name would find the member
    // TimerZoneAperte, which returns the timer.
    timerZone_->SetHandler([] { events::TimerZoneAperte(); });
    // The parameter is read once, here, and doubled: a value of 500 gives an interval of 1000.
    timerZone_->SetInterval(2 * core::Parametri[12]);
    // The timed exclusions keep their own timer (TimerEsclusioni of the command queues).

    for (QGroupBox* g : {frmEventi_, frmperiferiche_, frmTelecamere_})
        g->installEventFilter(this);
    installEventFilter(this); // a double click on the window's own surface
    // Needs the buttons, the frames, the status label and the panel model to exist already, since
    // it sets their texts and reloads the panel list.
    RefreshLingua();
    resize(900, 520);
    ApplicaLayout(core::LayoutRicezione());
    core::ImpostaVistaRicezione(this);
    CaricaComboMappe();
    Aggiorna();
}

FrmRicezione::~FrmRicezione() {
    // Withdraws only if this window is still the registered view, so that another view registered
    // since then stays in place.
    if (core::vistaRicezione() == this) core::ImpostaVistaRicezione(nullptr);
    if (istanza_ == this) istanza_ = nullptr;
}

FrmRicezione& FrmRicezione::Istanza() {
    // The new window has no parent and is not shown here; showing it is up to the caller.
    return istanza_ ? *istanza_ : *new FrmRicezione();
}

FrmRicezione* FrmRicezione::Aperta() {
    return istanza_;
}

QLabel* FrmRicezione::Lbl() const {
    return etichetta_->Lbl();
}

QPushButton* FrmRicezione::Bottone(const QString& nome) const {
    return findChild<QPushButton*>(nome);
}

void FrmRicezione::RefreshLingua() {
    const QFont font(platform::TestiLingua::Istanza().Font1());
    setFont(font);
    setWindowTitle(T(226));
    frmEventi_->setTitle(T(236));
    frmTelecamere_->setTitle(T(574));
    for (const VoceBottone& b : bottoni)
        Bottone(QLatin1String(b.nome))->setText(T(b.testo));
    etichetta_->Nascondi(); // its text is the old language's
    // Resetting the icon makes CaricaPeriferiche see a difference. With unchanged lists and the
    // same icon it would return early and leave the old caption.
    iconaPeriferiche_ = -2; // the panel frame's caption again
    CaricaPeriferiche();
}

// Reports the current geometry of the two frames that change places; the other fields of the
// result are left as constructed.
core::DesignRicezione FrmRicezione::LeggiDesign() {
    auto r = [](const QWidget* w) {
        const QRect g = w->geometry();
        return core::Rettangolo{double(g.left()), double(g.top()), double(g.width()), double(g.height())};
    };
    core::DesignRicezione d;
    d.FrmEventi = r(frmEventi_);
    d.frmperiferiche = r(frmperiferiche_);
    return d;
}

void FrmRicezione::ApplicaLayout(const core::LayoutRicezione&) {
    // The argument is ignored: the arrangement depends on this global alone, so it must be set
    // before the call.
    const bool sopra = core::LayoutPeriferiche != 0;
    liste_->setDirection(sopra ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // panels above the events, or the events first with the panels beside them
    liste_->removeWidget(frmEventi_);
    // Taking a widget out of a layout neither deletes nor hides it. With both frames out,
    // inserting them at 0 and 1 keeps the camera frame last, and the events keep a stretch of 3
    // against 1 for the panels in either arrangement.
    liste_->removeWidget(frmperiferiche_);
    liste_->insertWidget(0, sopra ? frmperiferiche_ : frmEventi_, sopra ? 1 : 3);
    liste_->insertWidget(1, sopra ? frmEventi_ : frmperiferiche_, sopra ? 3 : 1);
}

// Copies the selection held by the event logic into the view, where a negative row means nothing
// is selected. It goes through the selection model, so it does not emit clicked and cannot start
// ClickEvento again.
void FrmRicezione::RipristinaSelezione() {
    const int riga = RigaSelezionata();
    if (riga < 0) {
        listaEventi_->clearSelection();
        return;
    }
    listaEventi_->selectionModel()->select(modello_->index(riga), QItemSelectionModel::ClearAndSelect);
}

void FrmRicezione::CaricaPeriferiche() {
    // Both conditions are needed: the lists can change under the same icon, and another icon can
    // be chosen while the lists stay the same.
    if (generazionePeriferiche_ == GenerazioneListe() && iconaPeriferiche_ == PerifericaRicezione) return;
    generazionePeriferiche_ = GenerazioneListe();
    if (iconaPeriferiche_ != PerifericaRicezione) {
        const int testo = TestoFramePeriferiche(PerifericaRicezione);
        frmperiferiche_->setTitle(testo ? T(testo) : QStringLiteral("ZZZ"));
        iconaPeriferiche_ = PerifericaRicezione;
    }
    periferiche_->clear();
    for (int key : ListaPerifericheRicezione()) {
        const panelcomm::RecordCentraleOnLine* c = KeyOnLine(key);
        // A key without a panel record is still listed, under its number.
        auto* item = new QStandardItem(c ? c->Descrizione : QString::number(key));
        // The key is stored with the item because the sort below changes the row order;
        // ClickPeriferica reads it from there.
        item->setData(key, Qt::UserRole);
        periferiche_->appendRow(item);
    }
    periferiche_->sort(0);
}

void FrmRicezione::ImpostaIconeRicezione() {
    for (int n = 0; n <= IconaTuttiPannelli; ++n)
        if (img_[size_t(n)]) img_[size_t(n)]->setPixmap(PixmapIconaStato(n));
}

void FrmRicezione::AggiornaIcone() {
    // isVisibleTo asks whether the widget would show if this window did, so the answer is right
    // even while the window is hidden. The visibility of the all-panels icon is an input here as
    // well as a result: the widget itself holds that state between calls.
    const auto luci = IconeRicezione(img_[IconaTuttiPannelli]->isVisibleTo(this), actuators::CamereVisibili,
                                     frmTelecamere_->isVisibleTo(this));
    for (int n = 0; n < int(img_.size()); ++n)
        if (img_[size_t(n)]) img_[size_t(n)]->setVisible(luci[size_t(n)]);
}

void FrmRicezione::Aggiorna() {
    QScrollBar* barra = listaEventi_->verticalScrollBar();
    const int posizione = barra->value();
    // Measured before the model changes, since new rows move the maximum. At 40 of 40 the view
    // follows the newest row; at 25 of 40 it goes back to 25. A list too short to scroll counts as
    // being at the bottom.
    const bool infondo = posizione >= barra->maximum();
    if (modello_->Aggiorna()) {
        RipristinaSelezione();
        // The operator reading older rows keeps them; one watching the newest follows them.
        if (infondo)
            listaEventi_->scrollToBottom();
        else
            barra->setValue(posizione);
    }
    // Outside the condition above, because the panel list and the icons can change while the event
    // rows do not.
    CaricaPeriferiche();
    AggiornaIcone();
}

void FrmRicezione::SpegniListaTelecamere() {
    frmTelecamere_->hide();
    // Zero stands for no camera; ClickMappaEvento and DoppioClickTelecamera test both numbers for
    // being positive.
    serverTelecamera_ = canaleTelecamera_ = 0;
    AggiornaIcone();
}

void FrmRicezione::CaricaListaTelecamere() {
    telecamere_->clear();
    for (const actuators::RigaLista& r : actuators::RigheListaTelecamere()) {
        auto* item = new QStandardItem(r.Testo);
        item->setData(r.Dato, Qt::UserRole);
        telecamere_->appendRow(item);
    }
}

void FrmRicezione::ClickTelecamera(int riga) {
    const QModelIndex i = telecamere_->index(riga, 0);
    // An invalid row leaves the previous choice as it was.
    if (!i.isValid()) return;
    const int dato = i.data(Qt::UserRole).toInt();
    // One number carries both parts: 305 gives server 3 and channel 5. This works only while
    // channel numbers stay below 100.
    serverTelecamera_ = dato / 100;
    canaleTelecamera_ = dato % 100;
}

void FrmRicezione::DoppioClickTelecamera(int riga) {
    // Sets the camera from the row itself, so the result does not depend on an earlier single
    // click.
    ClickTelecamera(riga);
    if (serverTelecamera_ > 0 && canaleTelecamera_ > 0)
        actuators::ApriTelecameraOperatore(serverTelecamera_, canaleTelecamera_);
}

void CaricaListaTelecamere() {
    // Uses Aperta rather than Istanza, so that a refill does not create the window.
    if (FrmRicezione* f = FrmRicezione::Aperta()) f->CaricaListaTelecamere();
}

// The row the operator clicked names the entry it showed: should the lists have changed since
// the window was drawn, that entry is found where it is now, and one gone selects nothing.
int FrmRicezione::RigaListe(int riga) {
    const quint64 id = modello_->IdRiga(riga);
    // An id of 0 gives nothing to look up, so the row is used as it stands.
    if (!id) return riga;
    const int ora = RigaDiId(id);
    // The clicked entry is gone, so the view is out of date and is redrawn; callers drop the click
    // on a negative row.
    if (ora < 0) Aggiorna();
    return ora;
}

void FrmRicezione::ClickEvento(int riga) {
    riga = RigaListe(riga);
    if (riga < 0) return;
    SpegniListaTelecamere();
    ClickListaEventi(riga);
    // The view has already marked the clicked row by itself; this brings it back in line with the
    // selection the event logic now holds.
    RipristinaSelezione();
}

void FrmRicezione::ClickPeriferica(int riga) {
    const QModelIndex i = periferiche_->index(riga, 0);
    if (i.isValid()) ClickListaPeriferiche(i.data(Qt::UserRole).toInt());
}

void FrmRicezione::ClickIcona(int n) {
    if (n == IconaTelecamere) {
        CaricaListaTelecamere();
        frmTelecamere_->show();
        img_[IconaTelecamere]->hide();
        // Clears the selected panel, because ClickMappaEvento looks at the panel first and would
        // otherwise ignore a chosen camera.
        KeyRicezione = 0;
    } else {
        CaricaListaPeriferiche(n);
        SpegniListaTelecamere();
    }
    // Has to come before AggiornaIcone, which reads this icon's visibility to work out the whole
    // row. Choosing the all-panels icon hides it; choosing another brings it back.
    img_[IconaTuttiPannelli]->setVisible(n != IconaTuttiPannelli);
    CaricaPeriferiche();
    AggiornaIcone();
}

void FrmRicezione::ClickMappaPrincipale() {
    // An index of -1 means that no main map is set, and the button then does nothing.
    if (serviziRicezione().MappeAbilitate() && maps::IdxMainMappaLocale != -1)
        serviziRicezione().MostraMappa(maps::IdxMainMappaLocale, 0);
}

void FrmRicezione::ClickMappaEvento() {
    ServiziRicezione& s = serviziRicezione();
    if (!s.MappeAbilitate()) return;
    int m = -1;
    // A selected panel takes precedence over a camera. With neither, or when the search finds no
    // map, m stays or becomes -1 and nothing opens.
    if (KeyRicezione > 0)
        m = s.CercaMappaElemento(KeyRicezione, ElementoRicezione);
    else if (serverTelecamera_ > 0 && canaleTelecamera_ > 0)
        m = s.CercaMappaTelecamera(serverTelecamera_, canaleTelecamera_);
    if (m != -1) s.MostraMappa(m, 0);
}

void FrmRicezione::CaricaComboMappe() {
    if (!serviziRicezione().MappeAbilitate()) return;
    listaMappe_->clear();
    for (const maps::VoceListaMappe& v : maps::VociComboMappeRicezione())
        listaMappe_->addItem(v.Testo, v.Indice);
    listaMappe_->setCurrentIndex(-1); // a choice, even of the first map, opens it
}

void FrmRicezione::ClickListaMappe(int riga) {
    ServiziRicezione& s = serviziRicezione();
    // The map index comes from the item's data, not from its row. A row without data yields 0, and
    // the index is checked before the map opens.
    const int m = listaMappe_->itemData(riga).toInt();
    if (s.MappeAbilitate() && maps::IsIndiceMappa(m)) s.MostraMappa(m, 0);
}

void FrmRicezione::ClickDestroEvento(int riga) {
    riga = RigaListe(riga);
    if (riga < 0) return;
    SpegniListaTelecamere();
    // The result says whether a popup is wanted. It is shown last, once the view marks the event
    // it refers to.
    const bool popup = ClickDestroListaEventi(riga);
    RipristinaSelezione();
    if (popup) MostraFrmClickDestro();
}

void FrmRicezione::ClickMulti() {
    commands::FrmMultipli& m = commands::FrmMultipli::Istanza();
    // Disabled while the multiple-command window is up; enabled again as soon as it hides.
    setEnabled(false);
    // Removing the filter first keeps a single registration however often the button is used. It
    // is in place before show(), so the later Hide event that enables this window again is seen.
    m.removeEventFilter(this);
    m.installEventFilter(this);
    m.Carica();
    m.show();
    m.raise();
    m.activateWindow();
}

void FrmRicezione::ClickChiudi() {
    // The window is only hidden: the instance and its lists stay alive, and Aperta still returns
    // it.
    hide();
    serviziRicezione().RicezioneChiusa();
}

bool FrmRicezione::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::Hide && o == commands::FrmMultipli::Aperta()) {
        setEnabled(true);
        // The event is only observed; returning false lets the other window finish hiding
        // normally.
        return false;
    }
    if (e->type() == QEvent::MouseButtonPress && o == listaEventi_->viewport() &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        // The event position is relative to the viewport, which is what indexAt expects.
        const QModelIndex i = listaEventi_->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        if (i.isValid()) ClickDestroEvento(i.row());
        // The press is consumed even below the last row, so the view does not change its own
        // selection on a right click.
        return true;
    }
    if (e->type() == QEvent::MouseButtonDblClick &&
        (o == frmEventi_ || o == frmperiferiche_ || o == frmTelecamere_)) {
        // Toggles between the two arrangements: with the panels above, it asks for the events
        // layout, otherwise for the panels layout.
        if (core::LayoutPeriferiche != 0)
            core::LayoutRicezioneEventi();
        else
            core::LayoutRicezionePeriferiche();
        return true;
    }
    // The window's own surface, not a double click that an icon passed on.
    if (e->type() == QEvent::MouseButtonDblClick && o == this &&
        !childAt(static_cast<QMouseEvent*>(e)->position().toPoint())) {
        // The double click is consumed whatever the parameter says; only a value of 1 minimises
        // the windows.
        if (core::Parametri[22] == 1) serviziRicezione().MinimizzaFinestre();
        return true;
    }
    // The button is not checked, so a press of any mouse button on an icon counts. A null slot
    // never matches, since the watched object is not null.
    if (e->type() == QEvent::MouseButtonPress)
        for (int n = 0; n < int(img_.size()); ++n)
            if (img_[size_t(n)] == o) {
                ClickIcona(n);
                return true;
            }
    return QWidget::eventFilter(o, e);
}

} // namespace events
