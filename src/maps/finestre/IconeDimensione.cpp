/*
 * Lets the operator choose one of four icon sizes, with a preview scaled from a sample icon. The
 * button ids 0 to 3 are the same numbers that DimIcone stores and LatoIconaPixel takes. A click
 * changes the preview alone; DimIcone is set and saved when ClickImpIcone runs. One window is
 * current at a time, held in aperta.
 */
#include "maps/finestre/IconeDimensione.h"

#include "maps/IconeMappe.h"
#include "maps/OpzioniMappe.h"
#include "operators/finestre/FinestraOperatori.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace maps {

namespace {
IconeDimensione* aperta = nullptr;
}

IconeDimensione* IconeDimensione::Aperta() {
    return aperta;
}

IconeDimensione::IconeDimensione()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
    operators::NuovaFinestraOp(this, "IconeDimensione");
    // The old window's destructor sets aperta to null, so it must go before the new pointer is
    // stored.
    delete aperta;
    aperta = this;
    frame_ = new QGroupBox(operators::TestoOp(447), this);
    frame_->setObjectName(QStringLiteral("frmDimIcone"));
    gruppo_ = new QButtonGroup(this);
    static const char* const captions[] = {"48 X 48", "32 X 32", "24 X 24", "16 X 16"};
    auto* scelte = new QVBoxLayout;
    for (int i = 0; i < 4; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(captions[i]), frame_);
        b->setObjectName(QStringLiteral("DimensioneIco(%1)").arg(i));
        gruppo_->addButton(b, i);
        opzioni_[size_t(i)] = b;
        scelte->addWidget(b);
    }
    img_ = new QLabel(frame_);
    img_->setObjectName(QStringLiteral("Img"));
    img_->setAlignment(Qt::AlignCenter);
    auto* anteprima = new QWidget(frame_);
    // The box is sized for option 0 plus 8 pixels, so the window keeps its size when a smaller
    // icon is previewed. The label is placed by hand inside it, not by a layout.
    anteprima->setFixedSize(LatoIconaPixel(0) + 8, LatoIconaPixel(0) + 8);
    img_->setParent(anteprima);
    auto* dentro = new QHBoxLayout(frame_);
    dentro->addLayout(scelte);
    dentro->addWidget(anteprima, 0, Qt::AlignCenter);
    auto* imp = new QPushButton(operators::TestoOp(167), this);
    imp->setObjectName(QStringLiteral("ImpIconeButton"));
    auto* annulla = new QPushButton(operators::TestoOp(168), this);
    annulla->setObjectName(QStringLiteral("AnnullaIconeButton"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(imp);
    pulsanti->addWidget(annulla);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_, 1);
    layout->addLayout(pulsanti);
    connect(gruppo_, &QButtonGroup::idClicked, this, [this](int i) { ClickDimensione(i); });
    connect(imp, &QPushButton::clicked, this, [this] { ClickImpIcone(); });
    connect(annulla, &QPushButton::clicked, this, [this] { ClickAnnullaIcone(); });
    setWindowTitle(frame_->title());
    operators::FontLingua(this);
    // the option captions stay as they are drawn
    const int scelta = DimIcone >= 0 && DimIcone < 4 ? DimIcone : 0;
    // setChecked does not emit idClicked, so the first preview is drawn by calling ClickDimensione
    // directly. A stored size outside 0 to 3 falls back to option 0.
    opzioni_[size_t(scelta)]->setChecked(true);
    ClickDimensione(scelta);
    adjustSize();
    operators::CentraSuPrincipaleOp(this);
}

IconeDimensione::~IconeDimensione() {
    if (aperta == this) aperta = nullptr;
}

IconeDimensione* IconeDimensione::Mostra() {
    auto* w = new IconeDimensione;
    w->show();
    return w;
}

// Ignores a number that has no size, keeping the current preview.
void IconeDimensione::ClickDimensione(int i) {
    const int lato = LatoIconaPixel(i);
    if (lato <= 0) return;
    img_->setPixmap(Icons().iGenerale[0].scaled(lato, lato, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Centres the icon in the box. If option 0 is 48 pixels, the box is 56, and a 16 pixel icon is
    // placed at (56 - 16) / 2 = 20 from the left and the top.
    img_->setGeometry((LatoIconaPixel(0) + 8 - lato) / 2, (LatoIconaPixel(0) + 8 - lato) / 2, lato, lato);
}

void IconeDimensione::ClickImpIcone() {
    const int scelta = gruppo_->checkedId();
    // checkedId is -1 when no button is checked; the stored size is then left as it was.
    if (scelta >= 0) {
        DimIcone = scelta;
        SaveCfgDimIcone();
    }
    close();
}

void IconeDimensione::ClickAnnullaIcone() {
    close();
}

// Save, cancel and any other close pass through here, so this is where the main window is made
// active again. aperta is cleared now because the object may outlive the close.
void IconeDimensione::closeEvent(QCloseEvent* e) {
    operators::RiattivaPrincipale();
    if (aperta == this) aperta = nullptr;
    QWidget::closeEvent(e);
}

} // namespace maps
