/*
 * Shows one analog value record as text and as marker lines on a painted scale. SetCurrentVA
 * parses the record, picks the optical, thermal or other-type layout, sets labels and markers and
 * restarts the age of the display. A timer then brings the window forward at each tick and closes
 * it once that age has expired. The global ValoriAnalogiciAperta is true while the window object
 * exists.
 */
#include "archive/finestre/frmVA.h"

#include "archive/GlobaliArchivio.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "core/finestre/Finestre.h"
#include "platform/LanguageTexts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace archive {

namespace {
QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}
constexpr int LarghezzaScala = 8880; // twips: the scale runs from 240 to 8640
} // namespace

// The scale picture and its marker lines, in twips of the drawing scaled to the widget.
class ScalaVA : public QWidget {
public:
    using QWidget::QWidget;
    bool Ottico = true;
    // Same order as the three value labels: reading, second value, third value.
    int Marcatori[3] = {-1, -1, -1}; // x in twips; -1 hidden
    QSize sizeHint() const override { return {600, 70}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Scales twips to pixels. With a width of 888, k is 0.1: the bar runs from 24 to 864 and
        // the optical threshold line falls at 595.
        const double k = double(width()) / LarghezzaScala;
        const int y = height() / 2;
        const int x0 = int(240 * k), x1 = int(8640 * k);
        const int meta = int((Ottico ? 5950 : 5705) * k);
        QLinearGradient g(x0, 0, x1, 0);
        g.setColorAt(0, Ottico ? QColor(255, 255, 255) : QColor(70, 130, 255));
        // The middle colour sits at the optical threshold: 240 + 0.68 * 8400 = 5952, next to the
        // 5950 of the line. On the thermal scale the line, at 5705, falls a little before it.
        g.setColorAt(0.68, Ottico ? QColor(255, 255, 120) : QColor(255, 200, 60));
        g.setColorAt(1, QColor(230, 40, 40));
        p.fillRect(QRect(x0, y - 8, x1 - x0, 16), g);
        p.setPen(Qt::black);
        p.drawRect(QRect(x0, y - 8, x1 - x0, 16));
        p.drawLine(meta, y - 12, meta, y + 12);
        static const QColor colori[3] = {Qt::black, Qt::darkBlue, Qt::darkGreen};
        for (int i = 0; i < 3; ++i) {
            if (Marcatori[i] < 0) continue;
            p.setPen(QPen(colori[i], 3));
            const int x = int(Marcatori[i] * k);
            p.drawLine(x, 2, x, height() - 2);
        }
    }
};

frmVA::frmVA(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmVA"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The name is copied into a QString here, so the caller may pass the data of a temporary, as
    // the loop over the value labels does.
    auto etichetta = [this](const char* nome) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(nome));
        return l;
    };
    Label1 = etichetta("Label1");
    Label2 = etichetta("Label2");
    Label3 = etichetta("Label3");
    label4_ = etichetta("Label4");
    label5_ = etichetta("Label5");
    label6_ = etichetta("Label6");
    Label7 = etichetta("Label7");
    Label8 = etichetta("Label8");
    LabelTipoElemento = etichetta("LabelTipoElemento");
    for (int i = 0; i < 3; ++i)
        LValoreAnalogico[i] = etichetta(QStringLiteral("LValoreAnalogico%1").arg(i).toLatin1().constData());
    Scala = new ScalaVA(this);
    Scala->setObjectName(QStringLiteral("ImageOttico"));
    vaCommand_ = new QPushButton(this);
    vaCommand_->setObjectName(QStringLiteral("VACommand"));
    auto* valori = new QGridLayout;
    valori->addWidget(label4_, 0, 0);
    valori->addWidget(LValoreAnalogico[0], 0, 1);
    valori->addWidget(label5_, 1, 0);
    valori->addWidget(LValoreAnalogico[1], 1, 1);
    valori->addWidget(label6_, 2, 0);
    valori->addWidget(LValoreAnalogico[2], 2, 1);
    auto* stato = new QHBoxLayout;
    stato->addWidget(Label7);
    stato->addWidget(Label8);
    stato->addStretch(1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(vaCommand_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    layout->addWidget(Label1);
    layout->addWidget(LabelTipoElemento);
    layout->addWidget(Scala);
    layout->addLayout(valori);
    layout->addLayout(stato);
    layout->addLayout(pulsanti);
    timer_ = new QTimer(this);
    timer_->setInterval(8000);
    connect(timer_, &QTimer::timeout, this, [this] { Timer1(); });
    connect(vaCommand_, &QPushButton::clicked, this, [this] { close(); });
    // Started here, so the initial `mostrato_` of 0 stands for the moment of construction: a
    // window that receives no record still ages from then on.
    monotono_.start();
    // The clock is a replaceable function, and it must be set before SetCurrentVA or Timer1 calls
    // it.
    orologio_ = [this] { return monotono_.elapsed(); };
    ValoriAnalogiciAperta = true;
    RefreshLingua();
    resize(640, 320);
    core::CentraForm(this);
    timer_->start();
}

// Runs when the closed window is deleted, so the flag is lowered however the closing came about.
frmVA::~frmVA() {
    ValoriAnalogiciAperta = false;
}

void frmVA::RefreshLingua() {
    setFont(QFont(platform::TestiLingua::Istanza().Font1()));
    setWindowTitle(Testo(786));
    label4_->setText(Testo(597));
    label5_->setText(Testo(598));
    label6_->setText(Testo(599));
    Label8->setText(Testo(602));
    vaCommand_->setText(Testo(119));
}

void frmVA::SetCurrentVA(const QString& record) {
    const ValoreAnalogico v = LeggiValoreAnalogico(record);
    const QStringList celle = BuildRigaVA(v);
    // Three layouts follow from this: type 7 thermal shows the first value only, type 7 optical
    // shows all three, and any other type uses the optical scale without the second value.
    const bool termico = v.Tipo == 7 && !v.Ottico;
    Scala->Ottico = !termico;
    const int valori[3] = {v.Lettura, v.Secondo, v.Terzo};
    for (int i = 0; i < 3; ++i) {
        const bool visibile = !termico || i == 0;
        // A hidden value gets -1, which paintEvent skips. The others go through the position
        // function of the scale in use, since the same reading falls at different points on the
        // two.
        Scala->Marcatori[i] =
            visibile ? (termico ? PosizioneTermica(valori[i]) : PosizioneOttica(valori[i])) : -1;
        LValoreAnalogico[i]->setText(QString::number(valori[i]));
        LValoreAnalogico[i]->setVisible(visibile);
    }
    label5_->setVisible(!termico);
    label6_->setVisible(!termico);
    // The window is reused for one record after another, so each branch sets both the text and the
    // visibility of Label8; otherwise the previous record's would remain.
    if (v.Tipo == 7) {
        LabelTipoElemento->clear();
        Label8->setText(Testo(602));
        Label8->setVisible(v.Avviso);
    } else {
        // D is shown in upper-case hexadecimal: 26 gives "1A : " followed by the text.
        LabelTipoElemento->setText(QString::number(v.D, 16).toUpper() + QStringLiteral(" : ") + Testo(121));
        // Undoes what the loop above set for the second value, so this block has to come after it.
        Scala->Marcatori[1] = -1;
        LValoreAnalogico[1]->hide();
        label5_->hide();
        Label8->setText(QString::number(v.C) + QLatin1Char(' ') + Testo(719));
        Label8->show();
    }
    Label7->setText(Testo(TestoStatoVA(v)));
    const int stato = TestoStatoVA(v);
    // Red for state text 603, yellow for 601 and white for any other.
    Label7->setStyleSheet(stato == 603   ? QStringLiteral("background: red")
                          : stato == 601 ? QStringLiteral("background: yellow")
                                         : QStringLiteral("background: white"));
    // The second cell holds several lines: the first goes to Label2 and all the rest to Label3,
    // which stays empty when there is no line break.
    Label2->setText(celle[1].section(QLatin1Char('\n'), 0, 0));
    Label3->setText(celle[1].section(QLatin1Char('\n'), 1));
    Label1->setText(v.Ora + QLatin1Char(' ') + v.Data);
    // The markers are plain fields, so changing them does not repaint the scale by itself.
    Scala->update();
    // Each new record restarts the age, so a window that keeps receiving values stays open.
    mostrato_ = orologio_();
}

void frmVA::Timer1() {
    activateWindow();
    // Checked only at the ticks, so the closing can come up to about 8 seconds after the expiry.
    if (ScadutoVA(mostrato_, orologio_(), core::Parametri[20])) close();
}

} // namespace archive
