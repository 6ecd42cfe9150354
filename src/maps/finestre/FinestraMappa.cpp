/*
 * Keeps one label per map item over the surface that the subclass supplies, blinks those labels
 * and answers the pointer over them. Carica is the main path: it drops the old labels, makes the
 * new map current, opens the file through the subclass, lays the window out, makes the labels and
 * computes the states. After that the blink timer redraws icons, and eventFilter turns hovers and
 * clicks into labels and item actions. The shown map is the global IdxMappaAperta, not a member,
 * so code that runs between loads looks the record up again. The subclass must call ImpostaVisore
 * before Carica, as the surface and the hover frames are null until then.
 */
#include "maps/finestre/FinestraMappa.h"

#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "core/finestre/SuperficieCentrale.h"
#include "events/Sirena.h"
#include "maps/ClickMappe.h"
#include "maps/DatabaseMappe.h"
#include "maps/EtichetteIcone.h"
#include "maps/GiroMappe.h"
#include "maps/GlobaliMappe.h"
#include "maps/IconeItem.h"
#include "maps/IconeMappe.h"
#include "maps/ModelloMappe.h"
#include "maps/OpzioniMappe.h"
#include "maps/RicercaMappe.h"
#include "maps/SceltaItem.h"
#include "maps/ServiziMappe.h"
#include "operators/finestre/FinestraOperatori.h"
#include "platform/LanguageTexts.h"
#include "platform/Timer.h"
#include "platform/finestre/VisoreMappa.h"

#include <QCloseEvent>
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>

namespace maps {

namespace {

constexpr int IntervalloLampeggio = 500;
constexpr int AltezzaBarra = 40;
constexpr int AltezzaLista = 110;
constexpr int LatoLegenda = 28;
// Dynamic properties that mark a label and hold its index: the item number for an icon, the
// position for a legend picture. eventFilter tells the two kinds apart by which property is set.
const char* const ProprietaIcona = "corvelIconaMappa";
const char* const ProprietaLegenda = "corvelLegendaMappa";

// The window whose tour controls the tour shows: a window going never takes the next one's.
FinestraMappa* vistaGiro = nullptr;

void Installa(FinestraMappa* w) {
    vistaGiro = w;
    InstallaVistaGiroMappe(w);
}

// Runs from closeEvent and again from the destructor. If window B was installed after A, vistaGiro
// is B and the closing of A returns at the test, so B keeps the tour.
void Togli(FinestraMappa* w) {
    if (vistaGiro != w) return;
    vistaGiro = nullptr;
    InstallaVistaGiroMappe(nullptr);
}

// The frame comes back hidden, and its label, a child of the frame, comes back through the
// reference parameter.
QFrame* NuovaCornice(QWidget* parent, const char* nome, QLabel*& label, const char* nomeLabel) {
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(nome));
    f->setFrameShape(QFrame::Box);
    // The selector names the frame because QLabel is itself a QFrame: a plain QFrame rule would
    // draw a second border around the label inside.
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background: #ffffe1; border: 1px solid black; }")
                         .arg(QString::fromLatin1(nome)));
    label = new QLabel(f);
    label->setObjectName(QString::fromLatin1(nomeLabel));
    label->setMargin(2);
    f->hide();
    return f;
}

} // namespace

// Disponi is not called here: it reaches the pure virtual InitDim, which has no override yet while
// this base is being built. ImpostaVisore makes the first layout.
FinestraMappa::FinestraMappa(const char* nome, bool disegno, int codiceFinestra)
    : QMainWindow(nullptr), disegno_(disegno), codice_(codiceFinestra) {
    centrale_ = core::CreaSuperficieCentrale(this, nome);

    mnuMainMappa_ = menuBar()->addAction(QString());
    mnuMainMappa_->setObjectName(QStringLiteral("mnuMainMappa"));
    spegniMnu_ = menuBar()->addAction(QString());
    spegniMnu_->setObjectName(QStringLiteral("SpegniMnu"));
    mnuChiudi_ = menuBar()->addAction(QString());
    mnuChiudi_->setObjectName(QStringLiteral("mnuChiudi"));
    connect(mnuMainMappa_, &QAction::triggered, this, [this] {
        // indiceMain_ starts at -1, so the entry does nothing until MostraMainMappa gives it a
        // map. The maps:: prefix is needed, as the one-argument member MostraMappa hides the free
        // function with two.
        if (indiceMain_ >= 1) maps::MostraMappa(indiceMain_, 0);
    });
    connect(spegniMnu_, &QAction::triggered, this, [] { events::TacitaAllarme(); });
    connect(mnuChiudi_, &QAction::triggered, this, [this] { ChiudiMappaAttiva(); });

    barra_ = new QWidget(centrale_);
    barra_->setObjectName(QStringLiteral("BarraMappa"));
    for (int i = 0; i < NumIconeLegenda; ++i) {
        auto* l = new QLabel(barra_);
        l->setObjectName(QStringLiteral("Img(%1)").arg(i));
        // Pictures 28 wide stand 32 apart, so the first is at x 8 and the second at 40; in the bar
        // of 40 they sit at y (40 - 28) / 2 = 6.
        l->setGeometry(8 + i * (LatoLegenda + 4), (AltezzaBarra - LatoLegenda) / 2, LatoLegenda, LatoLegenda);
        l->setScaledContents(true);
        l->setPixmap(Icons().iGenerale[size_t(i)]);
        l->setProperty(ProprietaLegenda, i);
        l->installEventFilter(this);
        l->hide();
        legenda_.push_back(l);
    }
    avvioGiro_ = new QPushButton(QStringLiteral("\u25B6"), barra_);
    avvioGiro_->setObjectName(QStringLiteral("ComandoGiroMappe(0)"));
    arrestoGiro_ = new QPushButton(QStringLiteral("\u25A0"), barra_);
    arrestoGiro_->setObjectName(QStringLiteral("ComandoGiroMappe(1)"));
    ledGiro_ = new QLabel(barra_);
    ledGiro_->setObjectName(QStringLiteral("IconeMappa"));
    ledGiro_->setPixmap(Icons().Img[0].scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ledGiro_->installEventFilter(this);
    label1_ = new QLabel(barra_);
    label1_->setObjectName(QStringLiteral("Label1"));
    ledGiro_->hide();
    label1_->hide();
    arrestoGiro_->hide();
    connect(avvioGiro_, &QPushButton::clicked, this, [] { ClickAvvioGiroMappe(); });
    connect(arrestoGiro_, &QPushButton::clicked, this, [] { ClickArrestoGiroMappe(); });

    lbl_ = new QLabel(centrale_);
    lbl_->setObjectName(QStringLiteral("Lbl"));
    lbl_->setStyleSheet(QStringLiteral("background: #ffffe1; border: 1px solid black; padding: 1px;"));
    lbl_->hide();

    listaEventi_ = new QListWidget(centrale_);
    listaEventi_->setObjectName(QStringLiteral("ListaEventi"));
    // Stays hidden; its row n holds the element code of the event on row n of listaEventi_, so the
    // two lists must be cleared and filled together.
    listaZone_ = new QListWidget(centrale_);
    listaZone_->setObjectName(QStringLiteral("ListaZone"));
    listaZone_->hide();

    timer1_ = new platform::Timer(this);
    timer1_->SetHandler([this] { Timer1Tick(); });
    timerGiro_ = new platform::Timer(this);
    timerGiro_->SetHandler([] { TimerGiroMappeTick(); });

    RefreshLingua();
    SetDimIcone();
    (disegno_ ? MappaDwgAperta : MappaBmpAperta) = true;
    // closeEvent undoes these steps: it clears the open flag, leaves the tour and gives the same
    // codice_ back to the services.
    serviziFinestreMappe().PushFinestraAttiva(codice_);
    Installa(this);
}

// A window destroyed without a close event must still leave the tour, which would otherwise keep a
// pointer to a dead object.
FinestraMappa::~FinestraMappa() {
    Togli(this);
}

// The hover frames and the icons are children of the surface, so an icon's x and y can be used as
// they are to place a label beside it. Both pointers are set before Disponi, which sizes the
// container and calls InitDim.
void FinestraMappa::ImpostaVisore(platform::VisoreMappa* visore, QWidget* contenitore) {
    visore_ = visore;
    contenitore_ = contenitore;
    visore_->setObjectName(QStringLiteral("PictMappa"));
    frame1_ = NuovaCornice(visore_, "Frame1", lblMappa_, "LblMappa");
    frameVA_ = NuovaCornice(visore_, "FrameVA", lblVA_, "LblVA");
    lblMappa_->installEventFilter(this);
    auto* modello = new QLabel(visore_);
    modello->setObjectName(QStringLiteral("ImgSensMappa(0)"));
    modello->hide();
    // With the template in slot 0, an item's number is also its index in icone_.
    icone_.assign(1, modello);
    connect(visore_, &platform::VisoreMappa::MouseMosso, this, [this] {
        frame1_->hide();
        lblMappa_->hide();
    });
    connect(visore_, &platform::VisoreMappa::DoppioClick, this,
            [] { serviziFinestreMappe().MinimizzaFinestre(); });
    Disponi();
}

void FinestraMappa::RefreshLingua() {
    const auto& t = platform::TestiLingua::Istanza();
    // The bare text; MostraMainMappa appends the main map's description when it shows the entry.
    mnuMainMappa_->setText(t.Testo(710));
    spegniMnu_->setText(t.Testo(225));
    mnuChiudi_->setText(t.Testo(212));
    operators::FontLingua(this);
}

// A size of 0 or less leaves the last good one, 32 at first. Labels already made are not resized
// here, so Carica calls this before it makes the new ones.
void FinestraMappa::SetDimIcone() {
    const int lato = LatoIconaPixel(DimIcone);
    if (lato > 0) latoIcona_ = lato;
}

// Gives nullptr outside the vector, but index 0 gives the template; callers that mean an item have
// to rule out 0 themselves.
QLabel* FinestraMappa::ImgSensMappa(int i) const {
    return i >= 0 && i < int(icone_.size()) ? icone_[size_t(i)] : nullptr;
}

QLabel* FinestraMappa::Img(int i) const {
    return i >= 0 && i < int(legenda_.size()) ? legenda_[size_t(i)] : nullptr;
}

// The order matters: the container gets its size, InitDim fits the surface in it, and only then
// can icons and event list be placed from the fitted surface.
void FinestraMappa::Disponi() {
    const int w = centrale_->width(), h = centrale_->height();
    barra_->setGeometry(0, 0, w, AltezzaBarra);
    const int x = 8 + NumIconeLegenda * (LatoLegenda + 4) + 12;
    avvioGiro_->setGeometry(x, 6, 32, 28);
    arrestoGiro_->setGeometry(x + 36, 6, 32, 28);
    ledGiro_->setGeometry(x + 76, 8, 24, 24);
    label1_->setGeometry(x + 104, 8, 60, 24);
    const bool lista = core::Parametri[21] == 1;
    listaEventi_->setVisible(lista);
    const int basso = lista ? AltezzaLista : 0;
    // A height of 600 with the list shown leaves 600 - 40 - 110 = 450 for the map; a height of 100
    // would give -50, hence the floor of 0.
    if (contenitore_) contenitore_->setGeometry(0, AltezzaBarra, w, std::max(0, h - AltezzaBarra - basso));
    InitDim();
    // Only a drawing changes scale with the window, so only its icons move. During Carica just the
    // template is left and the loop does nothing; CreaIconeMappa then places the new icons.
    if (disegno_)
        if (const RecordMappa* m = Mappa(IdxMappaAperta))
            for (int i = 1; i < int(icone_.size()) && i <= m->NumItem && i < m->Items.size(); ++i)
                icone_[size_t(i)]->move(PosizioneIcona(m->Items[i]));
    if (lista && contenitore_) {
        // the list takes the surface's left and width
        const QRect r = visore_ ? visore_->geometry() : contenitore_->geometry();
        const QPoint sx = visore_ ? visore_->mapTo(centrale_, QPoint(0, 0)) : contenitore_->pos();
        // A surface that starts left of the window gives a negative x, which is held at 0. One at
        // x 50, 900 wide in a window of 800, gets a list of 800 - 50 = 750.
        const int left = std::max(0, sx.x());
        listaEventi_->setGeometry(left, h - basso + 4, std::min(r.width(), w - left), basso - 8);
    }
}

void FinestraMappa::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    Disponi();
}

// From the last to the first; an icon goes later, as its own click may be what reloads the map.
void FinestraMappa::ScaricaIconeItem() {
    // With four entries this visits 3, 2 and 1 and stops before the template; the test comes
    // before the decrement, so the unsigned index does not wrap.
    for (size_t i = icone_.size(); i-- > 1;) {
        icone_[i]->hide();
        // The label lives on until deleteLater takes effect. Without the property, eventFilter no
        // longer takes its late events for those of the same item number on the next map.
        icone_[i]->setProperty(ProprietaIcona, QVariant());
        icone_[i]->deleteLater();
    }
    icone_.resize(1);
}

void FinestraMappa::MostraIcona(int i, const RifIcona& r) {
    QLabel* l = ImgSensMappa(i);
    if (!l || i == 0) return;
    // the icons of a drawing map let white through, whatever picture they show
    const QPixmap p = disegno_ ? PixmapTrasparente(PixmapIcona(r)) : PixmapIcona(r);
    // A null picture empties the label instead of being scaled, which Qt would answer with a
    // warning. Other pictures are stretched to a square, whatever their proportions.
    l->setPixmap(p.isNull()
                     ? QPixmap()
                     : p.scaled(latoIcona_, latoIcona_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// Item positions are twips of the map's picture; a drawing is fitted to the surface, so its icons
// follow the fit.
QPoint FinestraMappa::PosizioneIcona(const RecordItemMappa& item) const {
    ScalaMappa s;
    // The cast is unchecked: a window built with disegno true must have given ImpostaVisore a
    // VisoreDisegno. A picture map keeps the default scale.
    if (const auto* d = disegno_ ? static_cast<const platform::VisoreDisegno*>(visore_) : nullptr) {
        const QRectF area = d->AreaDisegno();
        s = ScalaDisegno(area.x(), area.y(), area.width(), d->DimensioneDisegno().width());
    }
    const PosizioneItem p = SuperficieDaMappa(s, {item.Left, item.Top});
    // 15 twips make one pixel, so a Left of 3000 on the surface becomes x 200.
    return {qRound(p.Left / 15.0), qRound(p.Top / 15.0)};
}

// Expects icone_ to hold only the template, as ScaricaIconeItem leaves it; otherwise push_back
// would put item i at another index.
void FinestraMappa::CreaIconeMappa() {
    RecordMappa* m = Mappa(IdxMappaAperta);
    if (!m || !visore_) return;
    for (int i = 1; i <= m->NumItem && i < m->Items.size(); ++i) {
        const RecordItemMappa& item = m->Items[i];
        auto* l = new QLabel(visore_);
        l->setObjectName(QStringLiteral("ImgSensMappa(%1)").arg(i));
        l->setProperty(ProprietaIcona, i);
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setMouseTracking(true);
        l->installEventFilter(this);
        l->resize(latoIcona_, latoIcona_);
        l->move(PosizioneIcona(item));
        // Must come before MostraIcona, which finds the label through its index in icone_.
        icone_.push_back(l);
        MostraIcona(i, IconaItem(item, disegno_));
        l->raise();
        // A discarded or invisible item still has its label, only hidden; skipping it would shift
        // the numbers of the items after it.
        l->setVisible(item.TipoItem != ItemScartato && ItemVisibile(item));
    }
    // Raised after the last icon, or the icons would cover the hover label and the analog value.
    frame1_->raise();
    frameVA_->raise();
}

bool FinestraMappa::Carica(int indice) {
    // The blink stops first, so that no tick works on labels that are being removed.
    timer1_->SetInterval(0);
    ScaricaIconeItem();
    frame1_->hide();
    frameVA_->hide();
    RecordMappa* m = Mappa(indice);
    // With an unknown index the old icons are already gone and the blink stays stopped, while
    // IdxMappaAperta still holds the previous map.
    if (!m) return false;
    IdxMappaAperta = indice;
    setWindowTitle(m->Descrizione);
    visore_->show();
    const bool aperto = ApriFile(PathFileMappa(indice), m->Layout);
    if (!aperto && visore_->UltimoErrore() == platform::VisoreMappa::ErrFileNonTrovato)
        core::LogErrore(visore_->UltimoErrore(), QStringLiteral("File not found!"));
    // Comes after the file is open, since the fit of a drawing depends on its size, and before the
    // icons, whose positions are computed from that fit.
    Disponi();
    SetDimIcone();
    CreaIconeMappa();
    AggiornaStatoMappa();
    timer1_->SetInterval(IntervalloLampeggio);
    return aperto;
}

// Rebuilds lists, legend and item states from one reading of the events, so that the three agree.
// It does nothing when no map is current.
void FinestraMappa::AggiornaStatoMappa() {
    RecordMappa* m = Mappa(IdxMappaAperta);
    if (!m) return;
    const QVector<RigaEventoMappa> eventi = CaricaEventiMappa(*m);
    listaEventi_->clear();
    listaZone_->clear();
    for (const RigaEventoMappa& r : eventi) {
        listaEventi_->addItem(r.Testo);
        listaZone_->addItem(r.CodiceElemento);
    }
    // the newest event is the one selected, in sight at the bottom of the list
    if (listaEventi_->count() > 0) {
        listaEventi_->setCurrentRow(listaEventi_->count() - 1);
        listaEventi_->scrollToBottom();
    }
    const auto legenda = LegendaEventi(*m);
    for (int i = 0; i < NumIconeLegenda; ++i)
        legenda_[size_t(i)]->setVisible(legenda[size_t(i)]);
    CalcolaStatiItem(*m, eventi);
}

void FinestraMappa::Timer1Tick() {
    try {
        if (!Mappa(IdxMappaAperta)) return;
        for (const CambioIcona& c : LampeggiaIcone(IdxMappaAperta, disegno_))
            MostraIcona(c.Item, c.Icona);
        const PuntatoreValoreAnalogico::Passo p = puntatore_.Avanza(IdxMappaAperta);
        if (p.Nascondi) frameVA_->hide();
        // Item 0 would find the template, so a label is shown only for a number above 0.
        if (QLabel* icona = ImgSensMappa(p.Item); icona && p.Item > 0)
            MostraEtichetta(lblVA_, p.Item, icona->y(), icona->x(), icona->width(),
                            disegno_ ? ModoAnalogicoDwg : ModoAnalogicoBmp);
    } catch (...) {
        // Qt does not support exceptions that pass through its event loop; a failed tick is logged
        // here and the interval stays as it was.
        core::LogErrore(0, disegno_ ? QStringLiteral("frmMappaDwg:timer1")
                                    : QStringLiteral("frmMappaBmp:timer1"));
    }
}

// Reads the shown map through IdxMappaAperta, so it belongs after Carica. The entry shows only if
// both maps exist and the shown one is not itself a main map.
void FinestraMappa::MostraMainMappa(int indiceMain) {
    indiceMain_ = indiceMain;
    const RecordMappa* shown = Mappa(IdxMappaAperta);
    const RecordMappa* main = Mappa(indiceMain);
    const bool visibile = indiceMain >= 1 && main && shown && !shown->Main;
    mnuMainMappa_->setVisible(visibile);
    if (visibile)
        mnuMainMappa_->setText(platform::TestiLingua::Istanza().Testo(710) + QLatin1Char(' ') +
                               main->Descrizione);
}

// The label on show still has its old text, so it is hidden; the next hover shows it again.
void FinestraMappa::RinfrescaEtichette() {
    if (RecordMappa* m = Mappa(IdxMappaAperta)) CaricaEtichetteItem(*m);
    frame1_->hide();
    lblMappa_->hide();
}

void FinestraMappa::DisabilitaMappa() {
    setEnabled(false);
    FermaGiroMappe();
}

void FinestraMappa::RiabilitaMappa() {
    setEnabled(true);
    // DisabilitaMappa stopped the tour; it starts again only if GiroMappeAttivo is set at this
    // point.
    if (GiroMappeAttivo) IniziaGiroMappe();
}

// close() runs closeEvent before it returns, so the index is reset only after the closing steps
// are done.
void FinestraMappa::ChiudiMappaAttiva() {
    close();
    IdxMappaAperta = -1;
}

void FinestraMappa::MostraLed(bool visibile, int conta) {
    ledGiro_->setVisible(visibile);
    label1_->setVisible(visibile);
    label1_->setText(QString::number(conta));
}

void FinestraMappa::BottoniGiro(bool avvio, bool arresto) {
    avvioGiro_->setVisible(avvio);
    arrestoGiro_->setVisible(arresto);
}

void FinestraMappa::TimerGiro(int intervallo) {
    timerGiro_->SetInterval(intervallo);
}

bool FinestraMappa::Abilitata() {
    return isEnabled();
}

void FinestraMappa::MostraMappa(int indice) {
    maps::MostraMappa(indice, 0);
}

// Icons are known by their property and leave through the first branch, legend pictures by theirs,
// and the rest by address. Returning true ends the event here; false lets the widget handle it as
// well.
bool FinestraMappa::eventFilter(QObject* o, QEvent* e) {
    const QVariant icona = o->property(ProprietaIcona);
    if (icona.isValid()) {
        auto* l = static_cast<QWidget*>(o); // may be in its destructor: a QWidget only
        const int i = icona.toInt();
        if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) {
            MostraEtichetta(lblMappa_, i, l->y(), l->x(), l->width(), disegno_ ? ModoMappaDwg : ModoMappaBmp);
            // a move over the icon is not a move over the map, which hides the label
            return e->type() == QEvent::MouseMove;
        }
        // Off the icon the label goes, unless the pointer went onto it (a double click there
        // switches the labels to numbers).
        if (e->type() == QEvent::Leave && !frame1_->rect().contains(frame1_->mapFromGlobal(QCursor::pos()))) {
            frame1_->hide();
            lblMappa_->hide();
            return false;
        }
        if (e->type() == QEvent::MouseButtonPress) {
            // The click may load another map and so drop this very label; i is a copy, and the
            // label is not touched after the call.
            ImgSensMappaMouseDown(i, static_cast<QMouseEvent*>(e)->button() == Qt::RightButton);
            return true;
        }
        return false;
    }
    const QVariant legenda = o->property(ProprietaLegenda);
    if (legenda.isValid() && e->type() == QEvent::Leave) lbl_->hide();
    if (legenda.isValid() && (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove)) {
        auto* l = static_cast<QWidget*>(o);
        // The picture's own position is relative to the bar, while lbl_ lies in the central
        // widget, so the point is converted first.
        const QPoint p = l->mapTo(centrale_, QPoint(0, 0));
        MostraEtichetta(lbl_, legenda.toInt(), p.y(), p.x(), l->width(), ModoIconeStato);
        return false;
    }
    // Completes the icon's Leave case: if the pointer went from the icon onto the label, the label
    // goes when the pointer leaves it.
    if (o == lblMappa_ && e->type() == QEvent::Leave) {
        frame1_->hide();
        lblMappa_->hide();
        return false;
    }
    if (o == lblMappa_ && e->type() == QEvent::MouseButtonDblClick) {
        EtichetteNumeriche = !EtichetteNumeriche;
        SaveCfgEtichetteMappa();
        RinfrescaEtichette();
        return true;
    }
    if (o == ledGiro_ && e->type() == QEvent::MouseButtonPress) {
        ClickLedGiroMappe();
        return true;
    }
    if (o == centrale_ && e->type() == QEvent::MouseMove) lbl_->hide();
    return QMainWindow::eventFilter(o, e);
}

// The timers stop and the tour lets go here, not in the destructor, because a closed window can
// live on for a while.
void FinestraMappa::closeEvent(QCloseEvent* e) {
    timer1_->SetInterval(0);
    timerGiro_->SetInterval(0);
    (disegno_ ? MappaDwgAperta : MappaBmpAperta) = false;
    Togli(this);
    serviziFinestreMappe().RiattivaFinestraSotto(codice_);
    QMainWindow::closeEvent(e);
}

} // namespace maps
