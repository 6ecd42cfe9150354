#pragma once
// The map surfaces of the map windows, in place of the picture box and the drawing viewer
// control: a bitmap viewer (BMP, PNG, JPEG and the other formats Qt reads) and a drawing viewer
// (SVG). Both offer the viewer's operations: clear, open a file, the drawing's layouts, make one
// active (or none), redraw; and report mouse moves, presses and double-clicks on the surface.
//
// A drawing's layouts are the top-level groups of the SVG that have an id (their inkscape:label
// names them too); with a layout active only that group is drawn, in its place on the drawing.
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class QSvgRenderer;

namespace platform {

class VisoreMappa : public QWidget {
    Q_OBJECT
public:
    static constexpr int ErrFileNonTrovato = 3024; // the file is not there
    static constexpr int ErrFormato = 481;         // the file is there but cannot be read as a map

    explicit VisoreMappa(QWidget* parent = nullptr);
    ~VisoreMappa() override;

    virtual void Pulisci() = 0;
    // Opens `file`; false with the error (ErrFileNonTrovato, ErrFormato) when it cannot.
    virtual bool Apri(const QString& file) = 0;
    virtual QStringList Layouts() const { return {}; }
    // Makes the layout named `nome` (trimmed; an id or a label) active, "" none; false when the
    // drawing has no such layout (none is then active).
    virtual bool ImpostaLayoutAttivo(const QString& nome);
    virtual QString LayoutAttivo() const { return {}; }
    void Ridisegna() { update(); }
    bool Aperto() const { return aperto_; }
    int UltimoErrore() const { return errore_; }

signals:
    void MouseMosso(QPoint punto);
    void MousePremuto(QPoint punto, Qt::MouseButton pulsante);
    void DoppioClick(QPoint punto);

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    bool Fallito(int errore);
    bool aperto_ = false;
    int errore_ = 0;
};

// The picture box of bitmap maps: sizes itself to its picture.
class VisoreBitmap : public VisoreMappa {
    Q_OBJECT
public:
    explicit VisoreBitmap(QWidget* parent = nullptr);
    void Pulisci() override;
    bool Apri(const QString& file) override;
    const QPixmap& Immagine() const { return immagine_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap immagine_;
};

// The drawing viewer: the drawing fitted to the surface, its proportions kept.
class VisoreDisegno : public VisoreMappa {
    Q_OBJECT
public:
    explicit VisoreDisegno(QWidget* parent = nullptr);
    ~VisoreDisegno() override;
    void Pulisci() override;
    bool Apri(const QString& file) override;
    QStringList Layouts() const override;
    bool ImpostaLayoutAttivo(const QString& nome) override;
    QString LayoutAttivo() const override { return attivo_; }
    // Where the drawing is drawn on the surface; empty when nothing is open.
    QRectF AreaDisegno() const;

    // The top-level groups with an id of an SVG text: their ids and labels ("" when none).
    struct Layout {
        QString Id;
        QString Etichetta;
    };
    static QList<Layout> LeggiLayouts(const QByteArray& svg);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::unique_ptr<QSvgRenderer> renderer_;
    QList<Layout> layouts_;
    QString attivo_; // the id of the active layout
};

} // namespace platform
