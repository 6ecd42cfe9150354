/*
 * Lets the operator drag the items of a map to their places, over a picture or over a drawing.
 * Both windows work directly on the global MappaInModifica: a drop writes Left and Top there, and
 * nothing here saves them. Each window's constructor sets up the viewer and the hover label, loads
 * the item labels and the map file, then has CreaIconeMappaEdit make one icon for each item. The
 * event filter turns mouse events on those icons into a drag, which Rilascia ends. Stored
 * positions are twips of the map's picture; Scala relates them to the surface on screen.
 */
#include "maps/finestre/EditorItemMappa.h"

#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "core/VistaMessaggio.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/SuperficieCentrale.h"
#include "maps/DatabaseMappe.h"
#include "maps/EtichetteIcone.h"
#include "maps/IconeItem.h"
#include "maps/IconeMappe.h"
#include "maps/ModelloMappe.h"
#include "maps/OpzioniMappe.h"
#include "maps/SceltaItem.h"
#include "maps/ServiziMappe.h"
#include "maps/finestre/FinestreEditItem.h"
#include "operators/finestre/FinestraOperatori.h"
#include "platform/LanguageTexts.h"
#include "platform/finestre/VisoreMappa.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>

#include <algorithm>

namespace maps {

namespace {

constexpr auto ProprietaIcona = "iconaItem";
constexpr int Twips = 15; // per pixel
constexpr int AltoBarra = 44;

// The window of each kind now open. The constructor sets it and the destructor clears it only when
// it still names that window, so an older one destroyed late does not hide its successor.
frmMappaEditItem* apertaBmp = nullptr;
frmMappaDwgEditItem* apertaDwg = nullptr;

QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

RecordItemMappa* ItemInModifica(int i) {
    // Items count from 1. Both NumItem and the real size of the list are checked, so a count
    // larger than the list gives nullptr instead of a read past its end.
    return i >= 1 && i <= MappaInModifica.NumItem && i < MappaInModifica.Items.size()
               ? &MappaInModifica.Items[i]
               : nullptr;
}

QString FileMappaInModifica() {
    return core::PathDati + QStringLiteral("map/") + NomeFileMappa(MappaInModifica.NomeFile);
}

} // namespace

// The viewer and the hover label do not exist yet: the derived constructor must supply both before
// it calls CreaIconeMappaEdit, which uses them as they are.
EditorItemMappa::EditorItemMappa(const char* nome, bool disegno) : disegno_(disegno) {
    centrale_ = core::CreaSuperficieCentrale(this, nome);
    selezionato_ = new QLabel(centrale_);
    selezionato_->setObjectName(QStringLiteral("SensoreSelezionato"));
    selezionato_->installEventFilter(this);
    chiudi_ = new QPushButton(centrale_);
    chiudi_->setObjectName(QStringLiteral("ChiudiMappaButton"));
    chiudi_->setText(Testo(219));
    chiudi_->installEventFilter(this);
    connect(chiudi_, &QPushButton::clicked, this, &EditorItemMappa::Chiudi);
}

EditorItemMappa::~EditorItemMappa() = default;

void EditorItemMappa::SetDimIcone() {
    // An unknown size setting keeps the present side. Setting 0 gives 480 twips, so 480 / 15 = 32
    // pixels. Only the model, icon 0, is resized here; the other icons copy its size when they are
    // created.
    lato_ = LatoIconaEdit(DimIcone, lato_);
    if (!icone_.empty()) icone_[0]->resize(lato_ / Twips, lato_ / Twips);
}

QLabel* EditorItemMappa::ImgSensMappa(int i) const {
    return i >= 0 && i < int(icone_.size()) ? icone_[size_t(i)] : nullptr;
}

void EditorItemMappa::MostraIcona(int i) {
    const RecordItemMappa* item = ItemInModifica(i);
    QLabel* l = ImgSensMappa(i);
    if (!item || !l) return;
    const QPixmap p = PixmapIcona(IconaItem(*item, disegno_));
    l->setPixmap(disegno_ ? PixmapTrasparente(p) : p);
}

// Worked out again at each use, because the fit of a drawing changes with the window. A drawing
// 800 wide shown 400 wide from x = 10 has Fattore 0.5, so its pixel 100 lies at 10 + 50 = 60. On a
// picture the result is the identity. The cast relies on disegno_ being true only with a
// VisoreDisegno.
ScalaMappa EditorItemMappa::Scala() const {
    const auto* d = disegno_ ? static_cast<const platform::VisoreDisegno*>(visore_) : nullptr;
    if (!d) return {};
    const QRectF area = d->AreaDisegno();
    return ScalaDisegno(area.x(), area.y(), area.width(), d->DimensioneDisegno().width());
}

// Puts the icon where the item's stored position says. Called with the item unchanged, it undoes
// whatever a drag did to the icon.
void EditorItemMappa::Sposta(int i) {
    const RecordItemMappa* item = ItemInModifica(i);
    QLabel* l = ImgSensMappa(i);
    if (!item || !l) return;
    const PosizioneItem p = SuperficieDaMappa(Scala(), {item->Left, item->Top});
    l->move(qRound(p.Left / Twips), qRound(p.Top / Twips));
}

void EditorItemMappa::RiposizionaIcone() {
    for (int i = 1; i < int(icone_.size()); ++i)
        Sposta(i);
}

void EditorItemMappa::CreaIconeMappaEdit() {
    auto* modello = new QLabel(visore_);
    modello->setObjectName(QStringLiteral("ImgSensMappa(0)"));
    modello->setScaledContents(true);
    modello->hide();
    // Place 0 holds the hidden model, so the icon of item i is icone_[i]. SetDimIcone needs the
    // model in the list, and the loop then reads its size.
    icone_.assign(1, modello);
    SetDimIcone();
    for (int i = 1; i <= MappaInModifica.NumItem && i < MappaInModifica.Items.size(); ++i) {
        auto* l = new QLabel(visore_);
        l->setObjectName(QStringLiteral("ImgSensMappa(%1)").arg(i));
        l->setProperty(ProprietaIcona, i);
        l->setScaledContents(true);
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setMouseTracking(true);
        l->installEventFilter(this);
        l->resize(modello->size());
        // The icon must be in the list before Sposta and MostraIcona, which find it there by its
        // number.
        icone_.push_back(l);
        Sposta(i);
        MostraIcona(i);
        l->raise();
        // a removed item keeps a hidden icon, so icon numbers stay item numbers
        l->setVisible(MappaInModifica.Items[i].TipoItem != ItemScartato);
    }
    // Each icon was raised as it was made, so the hover label has to come to the front after them
    // or they would cover it.
    if (frameLbl_) frameLbl_->raise();
    lbl_->raise();
}

void EditorItemMappa::NascondiLbl() {
    lbl_->hide();
    if (frameLbl_) frameLbl_->hide();
}

// Ends a drag at a screen point. The places are tried in order: the name label or close button,
// another icon, the map surface, anywhere else. Only the second and third change the item; the
// others send the icon back.
void EditorItemMappa::Rilascia(const QPoint& globale) {
    if (!trascinando_) return;
    // Cleared before any return, so a drag whose item or icon is gone still ends.
    trascinando_ = false;
    const int d = trascinato_;
    RecordItemMappa* item = ItemInModifica(d);
    QLabel* icona = ImgSensMappa(d);
    NascondiLbl();
    if (!item || !icona) return;
    icona->show();
    auto sopra = [&globale](QWidget* w) {
        return w->isVisible() && w->rect().contains(w->mapFromGlobal(globale));
    };
    if (sopra(selezionato_) || sopra(chiudi_)) {
        Sposta(d); // cancelled: the item stays where it was
        return;
    }
    const QPoint p = visore_->mapFromGlobal(globale);
    for (int j = 1; j < int(icone_.size()); ++j) {
        QLabel* altra = icone_[size_t(j)];
        // The dragged icon is under the pointer itself and must be skipped, as must the hidden
        // icons of removed items. Where several icons overlap, the lowest number wins.
        if (j == d || !altra->isVisible() || !altra->geometry().contains(p)) continue;
        const RecordItemMappa* bersaglio = ItemInModifica(j);
        if (!bersaglio) continue; // an icon the map no longer has an item for
        const QPoint q = p - altra->pos();
        // The drop counts from the target's stored position. At scale 1 with side 480, a drop 10
        // pixels into an icon whose Left is 1500 gives 1500 + 150 - 240 = 1410.
        const PosizioneItem pos = PosizioneDropSuItem(Scala(), float(q.x() * Twips), float(q.y() * Twips),
                                                      lato_, {bersaglio->Left, bersaglio->Top});
        item->Left = pos.Left;
        item->Top = pos.Top;
        Sposta(d);
        return;
    }
    // A drawing also takes drops on the frame around its viewer, a picture only on itself, since
    // its parent is the whole central surface. In both cases p stays relative to the viewer.
    QWidget* area = visore_->parentWidget() && disegno_ ? visore_->parentWidget() : visore_;
    if (sopra(area)) {
        const PosizioneItem pos =
            PosizioneDropSuMappa(Scala(), float(p.x() * Twips), float(p.y() * Twips), lato_);
        item->Left = pos.Left;
        item->Top = pos.Top;
        Sposta(d);
        return;
    }
    Sposta(d);
    SetDimIcone(); // a drop on the window itself
}

// Removes the item icons but keeps the model. The list is cut before close(), so a resize while
// closing finds no deleted icon.
void EditorItemMappa::Chiudi() {
    for (size_t i = icone_.size(); i-- > 1;)
        delete icone_[i];
    icone_.resize(1);
    close();
}

void EditorItemMappa::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // The viewer gets its new place first, because the scale that positions the icons is read from
    // it.
    Disponi();
    RiposizionaIcone();
}

bool EditorItemMappa::eventFilter(QObject* o, QEvent* e) {
    // Only item icons carry this property. For the other watched widgets i stays 0, so they can
    // neither start a drag nor show a label.
    const QVariant v = o->property(ProprietaIcona);
    const int i = v.isValid() ? v.toInt() : 0;
    auto* me = dynamic_cast<QMouseEvent*>(e);
    if (!me) return QMainWindow::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        if (i > 0 && !trascinando_) {
            const RecordItemMappa* item = ItemInModifica(i);
            // A press on a removed item is swallowed without starting a drag.
            if (!item || item->TipoItem == ItemScartato) return true;
            trascinando_ = true;
            trascinato_ = i;
            selezionato_->setText(item->Etichetta);
            selezionato_->adjustSize();
            return true;
        }
        break;
    case QEvent::MouseMove:
        // Mouse tracking sends moves with no button down, which show the hover label. Returning
        // true keeps the move from the viewer, whose own signal hides that label.
        if (i > 0 && !trascinando_) {
            QLabel* l = ImgSensMappa(i);
            MostraEtichetta(lbl_, i, l->y(), l->x(), l->width(), disegno_ ? ModoEditorDwg : ModoEditorBmp);
            if (frameLbl_) frameLbl_->raise();
            return true;
        }
        // Qt keeps sending the moves to the icon that was pressed until the button is released,
        // even outside it. Centring matches the drop, which takes off half the icon side.
        if (trascinando_ && i == trascinato_) {
            // the icon follows the mouse, its middle under the pointer
            QLabel* l = ImgSensMappa(i);
            l->move(visore_->mapFromGlobal(me->globalPosition().toPoint()) -
                    QPoint(l->width() / 2, l->height() / 2));
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (trascinando_) {
            Rilascia(me->globalPosition().toPoint());
            return true;
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(o, e);
}

// ---- the picture editor ----------------------------------------------------------------------

frmMappaEditItem* frmMappaEditItem::Aperta() {
    return apertaBmp;
}

frmMappaEditItem::frmMappaEditItem() : EditorItemMappa("frmMappaEditItem", false) {
    apertaBmp = this;
    pict_ = new platform::VisoreBitmap(Centrale());
    pict_->setObjectName(QStringLiteral("PictMappa"));
    // a map without its picture is a blank sheet the icons stand out on
    QPalette foglio = pict_->palette();
    foglio.setColor(QPalette::Window, foglio.color(QPalette::Base));
    pict_->setPalette(foglio);
    pict_->installEventFilter(this);
    ImpostaVisore(pict_);
    lbl_ = new QLabel(pict_);
    lbl_->setObjectName(QStringLiteral("Lbl"));
    lbl_->setFrameShape(QFrame::Box);
    lbl_->setMargin(3);
    lbl_->setAutoFillBackground(true);
    lbl_->hide();
    connect(pict_, &platform::VisoreMappa::MouseMosso, lbl_, &QWidget::hide);
    operators::FontLingua(this);
    // The labels must be loaded before a drag or a hover can show them. A picture that cannot be
    // opened is reported, but the icons are created all the same.
    CaricaEtichetteItemEdit(MappaInModifica);
    if (!pict_->Apri(FileMappaInModifica()))
        core::MostraMessaggio(QStringLiteral("errore in caricamento mappa"), MappaInModifica.NomeFile);
    CreaIconeMappaEdit();
    Disponi();
}

frmMappaEditItem::~frmMappaEditItem() {
    if (apertaBmp == this) apertaBmp = nullptr;
}

void frmMappaEditItem::Disponi() {
    const int w = Centrale()->width();
    ChiudiMappaButton()->setGeometry(w - 128, 6, 120, 30);
    SensoreSelezionato()->move(8, 12);
    // Without its picture the map is an empty surface over the free area of the window, where
    // the icons stand at their positions and can still be placed.
    const QSize s =
        pict_->Aperto() ? pict_->Immagine().size() : QSize(w, std::max(0, Centrale()->height() - AltoBarra));
    // Centred across the window: with w = 1000 and a picture 600 wide, x is 500 - 300 = 200.
    // Stored positions are relative to the viewer, so centring does not alter them.
    pict_->setGeometry(w / 2 - s.width() / 2, AltoBarra, s.width(), s.height());
}

// ---- the drawing editor ----------------------------------------------------------------------

frmMappaDwgEditItem* frmMappaDwgEditItem::Aperta() {
    return apertaDwg;
}

frmMappaDwgEditItem::frmMappaDwgEditItem() : EditorItemMappa("frmMappaDwgEditItem", true) {
    apertaDwg = this;
    mnuChiudi_ = menuBar()->addAction(Testo(212));
    mnuChiudi_->setObjectName(QStringLiteral("mnuChiudi"));
    connect(mnuChiudi_, &QAction::triggered, this, &EditorItemMappa::Chiudi);
    // The menu action closes this window instead. Being hidden, the button no longer counts as a
    // place that cancels a drop.
    ChiudiMappaButton()->hide();
    setWindowTitle(MappaInModifica.Descrizione);
    frame2_ = new QFrame(Centrale());
    frame2_->setObjectName(QStringLiteral("Frame2"));
    frame2_->setFrameShape(QFrame::StyledPanel);
    frame2_->installEventFilter(this);
    dwg_ = new platform::VisoreDisegno(frame2_);
    dwg_->setObjectName(QStringLiteral("ImageDwg"));
    dwg_->installEventFilter(this);
    ImpostaVisore(dwg_);
    frameLbl_ = new QFrame(dwg_);
    frameLbl_->setObjectName(QStringLiteral("Frame1"));
    frameLbl_->setFrameShape(QFrame::Box);
    frameLbl_->setAutoFillBackground(true);
    frameLbl_->hide();
    lbl_ = new QLabel(frameLbl_);
    lbl_->setObjectName(QStringLiteral("Lbl"));
    lbl_->setMargin(3);
    connect(dwg_, &platform::VisoreMappa::MouseMosso, frameLbl_, &QWidget::hide);
    operators::FontLingua(this);
    CaricaEtichetteItemEdit(MappaInModifica);
    // The order matters: the viewer gets its size, then the drawing is loaded, and the icons come
    // last because their positions depend on the drawing's fit. A failed load is only logged and
    // the window still opens.
    Disponi();
    if (!LoadLayout()) core::LogErrore(0, QStringLiteral("errore in caricamento mappa"));
    CreaIconeMappaEdit();
}

frmMappaDwgEditItem::~frmMappaDwgEditItem() {
    if (apertaDwg == this) apertaDwg = nullptr;
}

bool frmMappaDwgEditItem::LoadLayout() {
    dwg_->Pulisci();
    const bool ok = dwg_->Apri(FileMappaInModifica());
    dwg_->ImpostaLayoutAttivo(QString());
    // The map's own layout is set only after a successful load, and a name of blanks counts as
    // none.
    if (ok && !MappaInModifica.Layout.trimmed().isEmpty()) dwg_->ImpostaLayoutAttivo(MappaInModifica.Layout);
    dwg_->Ridisegna();
    return ok;
}

void frmMappaDwgEditItem::Disponi() {
    const int w = Centrale()->width(), h = Centrale()->height();
    SensoreSelezionato()->move(8, 12);
    constexpr int sinistra = 8;
    // The width leaves 8 pixels on either side; the height leaves 44 for the bar and 24 below, so
    // 600 gives 532. A window too small gives 0, not a negative size.
    frame2_->setGeometry(sinistra, AltoBarra, std::max(0, w - 2 * sinistra),
                         std::max(0, h - (AltoBarra + 3 * sinistra)));
    dwg_->setGeometry(frame2_->contentsRect());
    dwg_->show();
}

bool MostraFrmMappaEditItem() {
    if (MappaInModifica.Bmp) {
        // An editor already open is closed before the new one is built, as both would work on the
        // same MappaInModifica.
        if (frmMappaEditItem* f = frmMappaEditItem::Aperta()) f->close();
        core::MostraMassimizzata(new frmMappaEditItem);
    } else {
        return MostraFrmMappaDwgEditItem();
    }
    return true;
}

void ChiudiEditorItem() {
    if (frmMappaEditItem* f = frmMappaEditItem::Aperta()) f->Chiudi();
    if (frmMappaDwgEditItem* f = frmMappaDwgEditItem::Aperta()) f->Chiudi();
}

bool MostraFrmMappaDwgEditItem() {
    if (frmMappaDwgEditItem* f = frmMappaDwgEditItem::Aperta()) f->close();
    core::MostraMassimizzata(new frmMappaDwgEditItem);
    return true;
}

} // namespace maps
