/*
 * Keeps one top-level window with a fixed set of command buttons and fills it again for each
 * panel. The logic owns the state: CaricaComandi loads the key there, then SetBottoniComandi reads
 * back each button's text, enabled flag and visibility and lays out the grid. Clicks return to the
 * logic as a button index. Closing only hides the window, so the same object serves the next
 * opening.
 */
#include "commands/finestre/FrmComandi.h"

#include "commands/ComandiManuali.h"
#include "commands/GlobaliComandi.h"
#include "commands/finestre/FinestraComandi.h"
#include "core/finestre/Finestre.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace commands {

FrmComandi* FrmComandi::istanza_ = nullptr;

FrmComandi::FrmComandi() : QWidget(nullptr, Qt::Window) {
    NuovaFinestraCom(this, "FrmComandi", false);
    pannello_ = new QLabel(this);
    pannello_->setObjectName(QStringLiteral("SSPanel1"));
    pannello_->setFrameShape(QFrame::Panel);
    pannello_->setFrameShadow(QFrame::Sunken);
    pannello_->setMargin(6);
    auto* griglia = new QGridLayout;
    for (int i = 0; i < NumBottoniComandi; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("ComandoButton(%1)").arg(i));
        b->setMinimumSize(210, 30);
        bottoni_.append(b);
        // The index is captured by value, so each button keeps its own; it is also the button's
        // place in the states the logic returns.
        connect(b, &QPushButton::clicked, this, [this, i] { ClickComando(i); });
    }
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QStringLiteral("ChiudiComandiButton"));
    chiudi_->setMinimumSize(210, 30);
    connect(chiudi_, &QPushButton::clicked, this, [this] { ChiudiComandiAttiva(); });
    auto* l = new QVBoxLayout(this);
    l->addWidget(pannello_);
    l->addLayout(griglia);
    l->addWidget(chiudi_, 0, Qt::AlignRight);
    griglia_ = griglia;
    RefreshLingua();
}

FrmComandi::~FrmComandi() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmComandi& FrmComandi::Istanza() {
    if (!istanza_) istanza_ = new FrmComandi;
    return *istanza_;
}

FrmComandi* FrmComandi::Aperta() {
    return istanza_;
}

void FrmComandi::RefreshLingua() {
    for (int i = 0; i < bottoni_.size(); ++i)
        bottoni_[i]->setText(TestoCom(TestoBottoneComandi(i)));
    chiudi_->setText(TestoCom(248));
    FontLinguaCom(this);
}

void FrmComandi::CaricaComandi(int key) {
    RefreshLingua();
    // The namespace is needed here, as the plain name would be this method calling itself. The
    // caption and the buttons below read what this call loads, so it must come first.
    commands::CaricaComandi(key);
    pannello_->setText(CaptionComandi());
    setWindowTitle(CaptionComandi());
    SetBottoniComandi();
    // A window already on screen is not centred again, so it stays where the operator moved it.
    if (!isVisible()) {
        adjustSize();
        core::CentraForm(this);
    }
    show();
    raise();
    activateWindow();
    chiudi_->setFocus();
}

void FrmComandi::SetBottoniComandi() {
    const BottoniComandi stati = commands::SetBottoniComandi(KeyComandi);
    // Only the shown buttons take a place, in their order, three to a row.
    while (griglia_->count() > 0)
        delete griglia_->takeAt(0); // the layout item only; the button stays
    int posto = 0;
    for (int i = 0; i < bottoni_.size(); ++i) {
        const StatoBottone& s = stati[static_cast<size_t>(i)];
        QPushButton* b = bottoni_[i];
        b->setText(TestoCom(s.Testo));
        b->setEnabled(s.Abilitato);
        b->setVisible(s.Visibile);
        if (s.Visibile) {
            // The place counts shown buttons only, so hidden ones leave no gap: the fifth shown
            // button has posto 4 and goes to row 1, column 1.
            griglia_->addWidget(b, posto / 3, posto % 3);
            ++posto;
        }
    }
    adjustSize();
}

void FrmComandi::ClickComando(int bottone) {
    commands::ClickComando(bottone);
}

void FrmComandi::ChiudiComandiAttiva() {
    LasciaComandi();
    Nascondi();
}

void FrmComandi::Nascondi() {
    chiudi_->setFocus();
    // While the flag is set, a close event is ignored without running ChiudiComandiAttiva, which
    // would leave the commands a second time.
    nascondendo_ = true;
    hide();
    nascondendo_ = false;
}

void FrmComandi::closeEvent(QCloseEvent* e) {
    // The window is never unloaded: closing it is its close button.
    e->ignore();
    if (!nascondendo_) ChiudiComandiAttiva();
}

} // namespace commands
