/*
 * Shows one set of icons as a grid and lets the operator choose a file or a built-in picture for
 * each slot. The constructor makes a picture, a caption and a hidden text field for each slot,
 * kept in three lists under the slot's number. A click disables the window and asks the chooser
 * service to open; Scelto, Predefinito or Annullato brings the answer and enables it again.
 * Choices wait in the hidden fields until ClickImpIcone hands them to the set and saves it, so
 * closing without it drops them.
 */
#include "maps/finestre/FinestraIcone.h"

#include "core/Utilita.h"
#include "maps/IconeMappe.h"
#include "maps/finestre/SceltaFileIcone.h"
#include "operators/finestre/FinestraOperatori.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace maps {

namespace {

constexpr int LatoAnteprima = 32;

// The open window of each set, by tipo; a closed one is taken out.
std::map<int, FinestraIcone*> aperte;

// The picture that takes clicks for its slot.
class ImmagineSlot : public QLabel {
public:
    ImmagineSlot(FinestraIcone* f, int slot, QWidget* parent) : QLabel(parent), f_(f), slot_(slot) {}

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) f_->ClickImg(slot_);
    }

private:
    FinestraIcone* f_;
    int slot_;
};

} // namespace

// The default services open no chooser; the false makes ClickImg enable its window again at once.
bool ServiziSceltaIcone::ApriFiles(int, int) {
    return false;
}
bool ServiziSceltaIcone::ApriFilesMappa() {
    return false;
}
bool ServiziSceltaIcone::ApriFilesPosizione(int, bool, int) {
    return false;
}

namespace {
ServiziSceltaIcone sceltaPredefinita;
ServiziSceltaIcone* sceltaCorrente = &sceltaPredefinita;
} // namespace

ServiziSceltaIcone& serviziSceltaIcone() {
    return *sceltaCorrente;
}

void ImpostaServiziSceltaIcone(ServiziSceltaIcone* s) {
    // A null restores the default, so sceltaCorrente always points to an object. Ownership stays
    // with the caller, who must keep the object alive while it is installed.
    sceltaCorrente = s ? s : &sceltaPredefinita;
}

FinestraIcone* FinestraIcone::Aperta(int tipo) {
    auto it = aperte.find(tipo);
    return it == aperte.end() ? nullptr : it->second;
}

FinestraIcone::FinestraIcone(const char* nome, int tipo, const std::vector<int>& testi,
                             const std::vector<int>& nascosti, int testoFrame)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint), tipo_(tipo) {
    operators::NuovaFinestraOp(this, nome);
    // At most one window for each set. The old window's destructor takes its entry out of the map,
    // and the next line makes it anew; with no old window this deletes a null pointer, which does
    // nothing.
    delete aperte[tipo_];
    aperte[tipo_] = this;
    frame_ = new QGroupBox(operators::TestoOp(430) + QLatin1Char(' ') + operators::TestoOp(testoFrame), this);
    frame_->setObjectName(QStringLiteral("frmlistaIcone"));
    auto* griglia = new QGridLayout(frame_);
    const RecordIcona* set = SetIcone(tipo_);
    // MaxIdIcone gives the highest slot, not a count: 14 means 15 slots.
    const int n = MaxIdIcone(tipo_) + 1;
    int riga = 0;
    for (int slot = 0; slot < n; ++slot) {
        auto* img = new ImmagineSlot(this, slot, frame_);
        img->setObjectName(QStringLiteral("Img(%1)").arg(slot));
        img->setFixedSize(LatoAnteprima + 4, LatoAnteprima + 4);
        img->setAlignment(Qt::AlignCenter);
        img->setFrameShape(QFrame::Panel);
        img->setCursor(Qt::PointingHandCursor);
        auto* label = new QLabel(frame_);
        label->setObjectName(QStringLiteral("LabelIcone(%1)").arg(slot));
        // A slot beyond the end of the list, or with text number 0, gets an empty caption.
        const int testo = slot < int(testi.size()) ? testi[size_t(slot)] : 0;
        label->setText(testo ? operators::TestoOp(testo) : QString());
        auto* file = new QLineEdit(frame_);
        file->setObjectName(QStringLiteral("FileImgSensore(%1)").arg(slot));
        file->hide();
        file->setText(set ? set[slot].FileIcone : QString());
        img_.push_back(img);
        label_.push_back(label);
        file_.push_back(file);
        MostraPicture(slot, IconaSlot(tipo_, slot));
        // Hidden slots still have their widgets in the three lists, so list positions stay slot
        // numbers and their file names are saved too. They take no grid cell.
        if (std::find(nascosti.begin(), nascosti.end(), slot) != nascosti.end()) {
            img->hide();
            label->hide();
            continue;
        }
        // Two slots to a row, each a picture and its caption. The sixth visible slot has riga 5:
        // row 2, columns 2 and 3.
        const int colonna = (riga % 2) * 2;
        griglia->addWidget(img, riga / 2, colonna);
        griglia->addWidget(label, riga / 2, colonna + 1);
        ++riga;
    }
    griglia->setColumnStretch(1, 1);
    griglia->setColumnStretch(3, 1);
    imp_ = new QPushButton(operators::TestoOp(167), this);
    imp_->setObjectName(QStringLiteral("ImpIconeButton"));
    annulla_ = new QPushButton(operators::TestoOp(168), this);
    annulla_->setObjectName(QStringLiteral("AnnullaIconeButton"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(imp_);
    pulsanti->addWidget(annulla_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_, 1);
    layout->addLayout(pulsanti);
    connect(imp_, &QPushButton::clicked, this, [this] { ClickImpIcone(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { ClickAnnullaIcone(); });
    setWindowTitle(frame_->title());
    operators::FontLingua(this);
    adjustSize();
    operators::CentraSuPrincipaleOp(this);
}

FinestraIcone::~FinestraIcone() {
    auto it = aperte.find(tipo_);
    if (it != aperte.end() && it->second == this) aperte.erase(it);
}

QLabel* FinestraIcone::Img(int slot) const {
    return slot >= 0 && slot < int(img_.size()) ? img_[size_t(slot)] : nullptr;
}

QLabel* FinestraIcone::LabelIcone(int slot) const {
    return slot >= 0 && slot < int(label_.size()) ? label_[size_t(slot)] : nullptr;
}

QLineEdit* FinestraIcone::FileImgSensore(int slot) const {
    return slot >= 0 && slot < int(file_.size()) ? file_[size_t(slot)] : nullptr;
}

void FinestraIcone::MostraPicture(int slot, const QPixmap& p) {
    // The proportions are kept, so a 64 x 32 picture becomes 32 x 16. A null picture empties the
    // slot.
    if (QLabel* img = Img(slot))
        img->setPixmap(p.isNull() ? QPixmap()
                                  : p.scaled(LatoAnteprima, LatoAnteprima, Qt::KeepAspectRatio,
                                             Qt::SmoothTransformation));
}

void FinestraIcone::ClickImg(int slot) {
    if (!Img(slot)) return;
    // Disabled before the call, so no second slot can be clicked while a choice is pending. On
    // false no answer will come, so the window is enabled here.
    setEnabled(false);
    if (!serviziSceltaIcone().ApriFiles(tipo_, slot)) setEnabled(true);
}

void FinestraIcone::Scelto(int slot, const QString& nome) {
    // Enabled before the slot is checked, so an answer for an unknown slot does not leave the
    // window locked.
    setEnabled(true);
    if (!FileImgSensore(slot)) return;
    const QString percorso = core::GetPathImmagine(nome);
    QPixmap p;
    if (!percorso.isEmpty()) p.load(percorso);
    MostraPicture(slot, p);
    // The name is kept even when no picture could be loaded; the slot then shows empty.
    FileImgSensore(slot)->setText(nome);
}

void FinestraIcone::Predefinito(int slot, int immagine) {
    setEnabled(true);
    if (!FileImgSensore(slot)) return;
    const StoreIcone& store = Icons();
    // An image number outside the built-in pictures shows the default one. Either way the slot's
    // file name is cleared.
    MostraPicture(slot, immagine >= 0 && immagine < NumImmaginiIncorporate ? store.Img[size_t(immagine)]
                                                                           : store.Default);
    FileImgSensore(slot)->clear();
}

void FinestraIcone::Annullato() {
    setEnabled(true);
}

void FinestraIcone::ClickImpIcone() {
    QStringList file, descrizioni;
    for (size_t slot = 0; slot < file_.size(); ++slot) {
        file << file_[slot]->text();
        descrizioni << label_[slot]->text();
    }
    // The set takes the fields first, because saveicone writes the set and not the window.
    // Captions go along as the descriptions.
    LeggiIconeDaForm(tipo_, file, descrizioni);
    saveicone(tipo_);
    close();
}

void FinestraIcone::ClickAnnullaIcone() {
    close();
}

void FinestraIcone::closeEvent(QCloseEvent* e) {
    operators::RiattivaPrincipale();
    // Taken out on closing, so Aperta stops returning this window even if the object lives on. The
    // check leaves a newer window's entry alone.
    auto it = aperte.find(tipo_);
    if (it != aperte.end() && it->second == this) aperte.erase(it);
    QWidget::closeEvent(e);
}

} // namespace maps
