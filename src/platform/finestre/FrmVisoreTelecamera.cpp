/*
 * Shows one camera picture with a caption, a status line and an operator line. The Mostra and
 * Imposta methods store what they are given, and RefreshLingua derives the status and operator
 * labels from those fields, so it can be called again when the language changes. The picture area
 * keeps no copy: it reads the window's fields at each paint. A picture takes precedence over the
 * waiting state, and the waiting state over the "no image" message.
 */
#include "platform/finestre/FrmVisoreTelecamera.h"

#include "platform/LanguageTexts.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace platform {

namespace {

QString Testo(int n) {
    return TestiLingua::Istanza().Testo(n);
}

constexpr int TestoNessunaImmagine = 520, TestoUltimaImmagine = 521, TestoOperatore = 522, TestoAttesa = 523;

} // namespace

// The picture, kept in proportion and centred; without one a dark field that says why.
class QuadroVisore : public QWidget {
public:
    // The window is passed both as data source and as parent; being its child, this widget does
    // not outlive it.
    QuadroVisore(FrmVisoreTelecamera* f, QWidget* parent) : QWidget(parent), f_(f) {
        setObjectName(QStringLiteral("Quadro"));
        setMinimumSize(160, 120);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(20, 20, 20));
        if (!f_->immagine_.isNull()) {
            // The scaled size touches the area on at least one axis and the rest is split evenly:
            // a 640x480 picture in a 392x300 area becomes 392x294, drawn 3 pixels from the top.
            const QSize s = f_->immagine_.size().scaled(size(), Qt::KeepAspectRatio);
            const QRect r(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(r, f_->immagine_);
            return;
        }
        p.setPen(f_->attesa_ ? QColor(200, 200, 200) : QColor(255, 90, 90));
        QFont font = p.font();
        font.setPointSizeF(font.pointSizeF() * 1.6);
        font.setBold(true);
        p.setFont(font);
        const QString titolo = f_->attesa_ ? Testo(TestoAttesa) : Testo(TestoNessunaImmagine);
        // The heading sits at the bottom of the upper half and the cause starts 4 pixels below the
        // middle, so a long cause wraps downwards without moving the heading.
        p.drawText(rect().adjusted(8, 8, -8, -height() / 2), Qt::AlignHCenter | Qt::AlignBottom, titolo);
        font.setPointSizeF(font.pointSizeF() / 1.6);
        font.setBold(false);
        p.setFont(font);
        p.drawText(rect().adjusted(8, height() / 2 + 4, -8, -8),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, f_->causa_);
    }

private:
    FrmVisoreTelecamera* f_;
};

FrmVisoreTelecamera::FrmVisoreTelecamera(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmVisoreTelecamera"));
    // The window can appear without taking the keyboard focus from the one the operator is using.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    didascalia_ = new QLabel(this);
    didascalia_->setObjectName(QStringLiteral("Didascalia"));
    QFont grassetto = didascalia_->font();
    grassetto.setBold(true);
    didascalia_->setFont(grassetto);
    quadro_ = new QuadroVisore(this, this);
    stato_ = new QLabel(this);
    stato_->setObjectName(QStringLiteral("Stato"));
    operatore_ = new QLabel(this);
    operatore_->setObjectName(QStringLiteral("Operatore"));
    layout->addWidget(didascalia_);
    // Only the picture has a stretch factor, so it takes the extra height when the window grows.
    layout->addWidget(quadro_, 1);
    layout->addWidget(stato_);
    layout->addWidget(operatore_);
    resize(400, 360);
    // Must come after the labels and the picture area are created, as it uses them all.
    RefreshLingua();
}

void FrmVisoreTelecamera::ImpostaDidascalia(const QString& testo) {
    didascalia_->setText(testo);
    setWindowTitle(testo);
}

void FrmVisoreTelecamera::MostraImmagine(const QImage& immagine, const QDateTime& ora) {
    // Passing a null image ends in the "no image" state with an empty cause.
    immagine_ = immagine;
    ora_ = ora;
    attesa_ = false;
    causa_.clear();
    RefreshLingua();
    quadro_->update();
}

void FrmVisoreTelecamera::MostraNessunaImmagine(const QString& causa) {
    // Dropping the old picture is what lets the cause show, since both the painting and the status
    // line test the picture first.
    immagine_ = QImage();
    attesa_ = false;
    causa_ = causa;
    RefreshLingua();
    quadro_->update();
}

void FrmVisoreTelecamera::ImpostaOperatore(const QString& nome) {
    nome_ = nome;
    RefreshLingua();
}

void FrmVisoreTelecamera::RefreshLingua() {
    QPalette rosso = stato_->palette();
    if (!immagine_.isNull()) {
        stato_->setText(Testo(TestoUltimaImmagine).arg(ora_.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))));
        // The palette is set in every branch; otherwise the red of an earlier failure would stay
        // on the label.
        stato_->setPalette(palette());
    } else if (attesa_) {
        stato_->setText(Testo(TestoAttesa));
        stato_->setPalette(palette());
    } else {
        stato_->setText(Testo(TestoNessunaImmagine) + QStringLiteral(": ") + causa_);
        rosso.setColor(QPalette::WindowText, QColor(200, 0, 0));
        stato_->setPalette(rosso);
    }
    operatore_->setText(Testo(TestoOperatore).arg(nome_));
    operatore_->setVisible(!nome_.isEmpty());
    // The picture area draws translated text too, so it needs repainting even when the picture has
    // not changed.
    quadro_->update();
}

QString FrmVisoreTelecamera::Didascalia() const {
    return didascalia_->text();
}
QString FrmVisoreTelecamera::Stato() const {
    return stato_->text();
}
QString FrmVisoreTelecamera::Operatore() const {
    // isHidden reports only the label's own hiding, whereas isVisible would also be false while
    // the whole window is not shown.
    return operatore_->isHidden() ? QString() : operatore_->text();
}

} // namespace platform
