/*
 * Edits the names and pictures of the sensor types, PerPagina at a time, on a working copy held in
 * pagine_. MemorizzaPagina writes the visible fields to that copy and must run before the page
 * changes or the names are checked, because UpdateIcone overwrites the fields. ClickRegistra
 * passes the copy on through SetIconeSensori only when no name is wrong. Choosing a picture goes
 * through a service in ServiziFinestrePer, and the window stays disabled until ImmagineScelta or
 * SceltaAnnullata is called.
 */
#include "panels/finestre/FrmTipiSensori.h"

#include "core/finestre/Controlli.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace panels {

namespace {
constexpr int TestoTipoDoppio = 45;    // "Another sensor type already has this name"
constexpr int TestoTipoSenzaNome = 46; // "Write the sensor type's name"
} // namespace

FrmTipiSensori* FrmTipiSensori::istanza_ = nullptr;

FrmTipiSensori::FrmTipiSensori() : FinestraPeriferiche("FrmTipiSensori", nullptr) {
    auto* cornice = new QGroupBox(TestoPer(103), this);
    cornice->setObjectName(QStringLiteral("frmlistasensori"));
    auto* g = new QGridLayout(cornice);
    for (int i = 0; i < PerPagina; ++i) {
        img_[i] = new QLabel(cornice);
        img_[i]->setObjectName(QStringLiteral("Img(%1)").arg(i));
        img_[i]->setFixedSize(32, 32);
        img_[i]->setFrameShape(QFrame::Box);
        img_[i]->setAlignment(Qt::AlignCenter);
        img_[i]->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so eventFilter picks up the mouse presses.
        img_[i]->installEventFilter(this);
        descrizioni_[i] = new QLineEdit(cornice);
        descrizioni_[i]->setObjectName(QStringLiteral("DescrTipiSensori(%1)").arg(i));
        core::LimitaCampo(descrizioni_[i], 20);
        file_[i] = new QLineEdit(cornice);
        file_[i]->setObjectName(QStringLiteral("FileImgSensore(%1)").arg(i));
        // Never shown: it keeps the picture's file name for this position, so that MemorizzaPagina
        // can read it back along with the description.
        file_[i]->hide();
        // Seven positions go down each column, and each needs two grid columns, one for the
        // picture and one for the name. Position 9 lands in riga 2, colonna 2, with its name in
        // column 3.
        const int colonna = (i / 7) * 2, riga = i % 7;
        g->addWidget(img_[i], riga, colonna);
        g->addWidget(descrizioni_[i], riga, colonna + 1);
    }
    indietro_ = new QPushButton(QStringLiteral("<<"), this);
    indietro_->setObjectName(QStringLiteral("Indietro"));
    avanti_ = new QPushButton(QStringLiteral(">>"), this);
    avanti_->setObjectName(QStringLiteral("Avanti"));
    auto* registra = new QPushButton(TestoPer(104), this);
    registra->setObjectName(QStringLiteral("ImpTipiSensButton"));
    auto* annulla = new QPushButton(TestoPer(105), this);
    annulla->setObjectName(QStringLiteral("AnnullaTipiButton"));
    auto* p = new QHBoxLayout;
    p->addWidget(indietro_);
    p->addWidget(avanti_);
    p->addStretch(1);
    p->addWidget(registra);
    p->addWidget(annulla);
    riga_ = core::NuovaRigaMessaggio(this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(cornice);
    l->addWidget(riga_);
    l->addLayout(p);
    setMinimumWidth(720);
    setWindowTitle(TestoPer(103));
    connect(avanti_, &QPushButton::clicked, this, &FrmTipiSensori::ClickAvanti);
    connect(indietro_, &QPushButton::clicked, this, &FrmTipiSensori::ClickIndietro);
    connect(registra, &QPushButton::clicked, this, &FrmTipiSensori::ClickRegistra);
    connect(annulla, &QPushButton::clicked, this, &QWidget::close);
    // The working copy has to be filled before UpdateIcone reads the first page from it.
    CopyTmpIconeSensori();
    UpdateIcone();
}

FrmTipiSensori::~FrmTipiSensori() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmTipiSensori* FrmTipiSensori::Istanza() {
    return istanza_;
}

FrmTipiSensori* FrmTipiSensori::Mostra() {
    delete istanza_;
    istanza_ = new FrmTipiSensori;
    istanza_->MostraFinestra();
    return istanza_;
}

void FrmTipiSensori::CopyTmpIconeSensori() {
    pagine_.CopyTmpIconeSensori();
}

void FrmTipiSensori::SetIconeSensori() {
    pagine_.SetIconeSensori();
}

// A file that gives no image clears the label, so the picture of the previous page does not
// remain. Others are fitted into 30 by 30, inside the 32 by 32 label, keeping their proportions:
// 60 by 30 becomes 30 by 15.
void FrmTipiSensori::MostraImmagine(int posizione, const QString& fileIcone) {
    const QImage immagine = maps::ImmagineDaFile(fileIcone);
    img_[posizione]->setPixmap(
        immagine.isNull()
            ? QPixmap()
            : QPixmap::fromImage(immagine.scaled(30, 30, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    img_[posizione]->setToolTip(fileIcone);
}

void FrmTipiSensori::UpdateIcone() {
    for (int i = 0; i < PerPagina; ++i) {
        const maps::RecordIcona& t = pagine_.Voce(i);
        file_[i]->setText(t.FileIcone);
        descrizioni_[i]->setText(t.Descrizione);
        MostraImmagine(i, t.FileIcone);
    }
    // Set after every load, so the buttons match the page now shown.
    indietro_->setVisible(pagine_.IndietroVisibile());
    avanti_->setVisible(pagine_.AvantiVisibile());
}

void FrmTipiSensori::MemorizzaPagina() {
    for (int i = 0; i < PerPagina; ++i)
        pagine_.MemorizzaVoce(i, file_[i]->text(), descrizioni_[i]->text());
}

void FrmTipiSensori::ClickAvanti() {
    // Tested before anything is stored, so a call with no next page leaves both the working copy
    // and the fields alone.
    if (!pagine_.AvantiVisibile()) return;
    MemorizzaPagina();
    pagine_.Avanti();
    UpdateIcone();
}

void FrmTipiSensori::ClickIndietro() {
    if (!pagine_.IndietroVisibile()) return;
    MemorizzaPagina();
    pagine_.Indietro();
    UpdateIcone();
}

void FrmTipiSensori::ClickRegistra() {
    // The visible page goes into the copy first, so its names are checked as they are typed now.
    MemorizzaPagina();
    int tipo = -1;
    const PagineTipiSensori::NomeErrato errato = pagine_.PrimoNomeErrato(tipo);
    if (errato != PagineTipiSensori::NomeErrato::Nessuno) {
        // The page with the name, its field refused; nothing reaches the set.
        pagine_.PaginaDi(tipo);
        // The page must be reloaded before the field is refused, since the wrong name may be on a
        // page other than the visible one.
        UpdateIcone();
        // tipo counts over all the types, so the start of the page is subtracted to find the
        // field: on a page starting at 28, type 30 is field 2.
        core::RifiutaCampo(
            descrizioni_[tipo - pagine_.InizioPagina()], riga_,
            TestoPer(errato == PagineTipiSensori::NomeErrato::Doppio ? TestoTipoDoppio : TestoTipoSenzaNome));
        return;
    }
    SetIconeSensori();
    close();
}

void FrmTipiSensori::ClickImg(int posizione) {
    // Without the service nobody would answer, and the window would stay disabled, so this is
    // tested before setEnabled(false).
    if (posizione < 0 || posizione >= PerPagina || !ServiziFinestrePer.ScegliImmagineTipo) return;
    // Disabled before the call, so that an answer arriving during it has the last word and enables
    // the window again.
    setEnabled(false);
    ServiziFinestrePer.ScegliImmagineTipo(posizione);
}

// A position outside the page changes no picture, but the window is enabled again all the same.
// The chosen file stays in the hidden field until the page is stored.
void FrmTipiSensori::ImmagineScelta(int posizione, const QString& fileIcone) {
    if (posizione >= 0 && posizione < PerPagina) {
        file_[posizione]->setText(fileIcone);
        MostraImmagine(posizione, fileIcone);
    }
    SceltaAnnullata();
}

void FrmTipiSensori::SceltaAnnullata() {
    setEnabled(true);
    activateWindow();
}

bool FrmTipiSensori::eventFilter(QObject* o, QEvent* e) {
    // Only a left press on one of the pictures is consumed here; other events go on to the base
    // class.
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
        for (int i = 0; i < PerPagina; ++i)
            if (o == img_[i]) {
                ClickImg(i);
                return true;
            }
    return FinestraPeriferiche::eventFilter(o, e);
}

// Runs however the window is closed, after saving or cancelling. istanza_ is cleared here and not
// left to the destructor, so Istanza() gives null as soon as the window closes, even if the object
// lives a little longer.
void FrmTipiSensori::closeEvent(QCloseEvent* e) {
    RiattivaPrincipalePer();
    if (istanza_ == this) istanza_ = nullptr;
    FinestraPeriferiche::closeEvent(e);
}

} // namespace panels
