/*
 * Shows a map on a widget, either as a bitmap at its own size or as an SVG drawing scaled to fit,
 * and passes mouse events on as signals in widget coordinates. Apri() starts from Pulisci(), then
 * either fills the viewer's state or ends in Fallito(), which records the error for
 * UltimoErrore(). A layout has to be chosen after the drawing is opened, because opening clears
 * the choice.
 */
#include "platform/finestre/VisoreMappa.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

namespace platform {

VisoreMappa::VisoreMappa(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

VisoreMappa::~VisoreMappa() = default;

// This is the answer of a viewer without layouts: asking for none succeeds, any other name fails.
bool VisoreMappa::ImpostaLayoutAttivo(const QString& nome) {
    return nome.trimmed().isEmpty();
}

bool VisoreMappa::Fallito(int errore) {
    errore_ = errore;
    aperto_ = false;
    update();
    return false;
}

void VisoreMappa::mouseMoveEvent(QMouseEvent* e) {
    emit MouseMosso(e->position().toPoint());
}

void VisoreMappa::mousePressEvent(QMouseEvent* e) {
    emit MousePremuto(e->position().toPoint(), e->button());
}

void VisoreMappa::mouseDoubleClickEvent(QMouseEvent* e) {
    emit DoppioClick(e->position().toPoint());
}

// ---- bitmap ------------------------------------------------------------------------------------

VisoreBitmap::VisoreBitmap(QWidget* parent) : VisoreMappa(parent) {}

void VisoreBitmap::Pulisci() {
    immagine_ = QPixmap();
    aperto_ = false;
    errore_ = 0;
    update();
}

bool VisoreBitmap::Apri(const QString& file) {
    // Clearing first means a failed open leaves no earlier picture behind, and Fallito() sets its
    // code after the reset to 0.
    Pulisci();
    if (file.isEmpty() || !QFileInfo(file).isFile()) return Fallito(ErrFileNonTrovato);
    QImageReader lettore(file);
    lettore.setAutoTransform(true);
    const QImage i = lettore.read();
    if (i.isNull()) return Fallito(ErrFormato);
    immagine_ = QPixmap::fromImage(i);
    aperto_ = true;
    // The picture is painted unscaled from 0,0, so at this size a mouse point is also a picture
    // point.
    resize(immagine_.size());
    update();
    return true;
}

void VisoreBitmap::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (!immagine_.isNull()) p.drawPixmap(0, 0, immagine_);
}

// ---- drawing -----------------------------------------------------------------------------------

VisoreDisegno::VisoreDisegno(QWidget* parent) : VisoreMappa(parent) {
    setAutoFillBackground(false);
}

VisoreDisegno::~VisoreDisegno() = default;

// Depth counts open elements: the svg root is 1 and a group directly in it 2, so a group inside
// another group (3) is passed over.
QList<VisoreDisegno::Layout> VisoreDisegno::LeggiLayouts(const QByteArray& svg) {
    QList<Layout> out;
    QXmlStreamReader x(svg);
    int profondita = 0;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++profondita;
            if (profondita == 2 && x.name() == QLatin1String("g")) {
                const auto a = x.attributes();
                const QString id = a.value(QLatin1String("id")).toString();
                QString etichetta;
                for (const auto& attr : a)
                    if (attr.name() == QLatin1String("label")) etichetta = attr.value().toString();
                if (!id.isEmpty()) out.append({id, etichetta});
            }
        } else if (t == QXmlStreamReader::EndElement) {
            --profondita;
        }
    }
    // Malformed text gives no layouts, even if some were already read.
    if (x.hasError()) return {};
    return out;
}

void VisoreDisegno::Pulisci() {
    renderer_.reset();
    layouts_.clear();
    attivo_.clear();
    aperto_ = false;
    errore_ = 0;
    update();
}

bool VisoreDisegno::Apri(const QString& file) {
    Pulisci();
    QFile f(file);
    if (file.isEmpty() || !QFileInfo(file).isFile()) return Fallito(ErrFileNonTrovato);
    if (!f.open(QIODevice::ReadOnly)) return Fallito(ErrFormato);
    const QByteArray testo = f.readAll();
    auto r = std::make_unique<QSvgRenderer>(testo);
    if (!r->isValid()) return Fallito(ErrFormato);
    // The renderer is kept only once it is valid, so a null renderer_ means there is nothing to
    // draw.
    renderer_ = std::move(r);
    layouts_ = LeggiLayouts(testo);
    aperto_ = true;
    update();
    return true;
}

QStringList VisoreDisegno::Layouts() const {
    QStringList nomi;
    for (const Layout& l : layouts_)
        nomi << (l.Etichetta.isEmpty() ? l.Id : l.Etichetta);
    return nomi;
}

bool VisoreDisegno::ImpostaLayoutAttivo(const QString& nome) {
    attivo_.clear();
    const QString cercato = nome.trimmed();
    if (cercato.isEmpty()) return true;
    for (const Layout& l : layouts_)
        if (l.Id == cercato || (!l.Etichetta.isEmpty() && l.Etichetta == cercato)) {
            // The id is stored even when the label matched, since the renderer finds elements by
            // id.
            attivo_ = l.Id;
            return true;
        }
    return false;
}

QRectF VisoreDisegno::AreaDisegno() const {
    if (!renderer_) return {};
    const QRectF vista = renderer_->viewBoxF();
    if (vista.width() <= 0 || vista.height() <= 0) return {};
    // The smaller ratio fits both ways: a 200x100 view box on a 400x400 surface gives min(2, 4) =
    // 2, so 400x200 placed at 0,100.
    const double scala = std::min(width() / vista.width(), height() / vista.height());
    const QSizeF s(vista.width() * scala, vista.height() * scala);
    return QRectF(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s);
}

void VisoreDisegno::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!renderer_) return;
    const QRectF area = AreaDisegno();
    if (attivo_.isEmpty()) {
        renderer_->render(&p, area);
        return;
    }
    // only the active group, where it lies on the whole drawing
    const QRectF vista = renderer_->viewBoxF();
    const double scala = area.width() / vista.width();
    // boundsOnElement() leaves out the transforms of parent elements, so they are applied here.
    // With scale 2, the area at 0,100 and a view box from 0,0, a group at 50,20 sized 30x10 is
    // drawn at 100,140 sized 60x20.
    const QRectF e = renderer_->transformForElement(attivo_).mapRect(renderer_->boundsOnElement(attivo_));
    renderer_->render(&p, attivo_,
                      QRectF(area.x() + (e.x() - vista.x()) * scala, area.y() + (e.y() - vista.y()) * scala,
                             e.width() * scala, e.height() * scala));
}

} // namespace platform
