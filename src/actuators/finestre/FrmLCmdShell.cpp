/*
 * Lists the shell commands and starts their creation, opening and deletion. One window at a time
 * is kept in istanza_, and each row carries its command's position, with 0 kept for no row.
 * Creating or opening disables the list before the settings window is shown. Deletion takes two
 * steps: ClickCancella remembers the id and asks, then ConfermaCancellazioneCmdShell checks the
 * right again, deletes and refreshes the list.
 */
#include "actuators/finestre/FrmLCmdShell.h"

#include "actuators/CmdShell.h"
#include "actuators/ServiziAttuatori.h"
#include "actuators/finestre/FinestraAttuatori.h"
#include "actuators/finestre/FrmImpCmdShell.h"
#include "core/finestre/Finestre.h"
#include "operators/ServiziOperatori.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace actuators {

namespace {
constexpr int AzioneCancellaCmdShell = 11;
// Zero means nothing is pending. It lives outside the window because the confirmation is a free
// function that can run when the list is gone.
int daCancellare = 0; // IdShell waiting for the confirmation
} // namespace

FrmLCmdShell* FrmLCmdShell::istanza_ = nullptr;

FrmLCmdShell::FrmLCmdShell() : QWidget(nullptr, Qt::Dialog) {
    operators::NuovaFinestraOp(this, "FrmLCmdShell");
    cornice_ = new QGroupBox(this);
    cornice_->setObjectName(QStringLiteral("frmlistaCmdShells"));
    lista_ = new QListWidget(cornice_);
    lista_->setObjectName(QStringLiteral("ListaCmdShells"));
    (new QVBoxLayout(cornice_))->addWidget(lista_);
    nuovo_ = new QPushButton(this);
    nuovo_->setObjectName(QStringLiteral("NuovoButton"));
    cancella_ = new QPushButton(this);
    cancella_->setObjectName(QStringLiteral("CancellaButton"));
    apri_ = new QPushButton(this);
    apri_->setObjectName(QStringLiteral("ApriCmdShellButton"));
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QStringLiteral("ChiudiButton"));
    auto* pulsanti = new QHBoxLayout;
    for (QPushButton* b : {nuovo_, cancella_, apri_, chiudi_})
        pulsanti->addWidget(b);
    auto* l = new QVBoxLayout(this);
    l->addWidget(cornice_);
    l->addLayout(pulsanti);
    resize(440, 400);
    connect(nuovo_, &QPushButton::clicked, this, &FrmLCmdShell::ClickNuovo);
    connect(cancella_, &QPushButton::clicked, this, &FrmLCmdShell::ClickCancella);
    connect(apri_, &QPushButton::clicked, this, &FrmLCmdShell::ClickApri);
    connect(chiudi_, &QPushButton::clicked, this, &FrmLCmdShell::ClickChiudi);
    connect(lista_, &QListWidget::itemDoubleClicked, this, &FrmLCmdShell::ClickApri);
}

// Clears the shared pointer, so the next Mostra makes a new window instead of using a destroyed
// one.
FrmLCmdShell::~FrmLCmdShell() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmLCmdShell* FrmLCmdShell::Istanza() {
    return istanza_;
}

// Returns null without the right to set up devices, before any window is made. Captions, font and
// rows are set again at each showing, so a kept window follows a change of language or data.
FrmLCmdShell* FrmLCmdShell::Mostra() {
    if (!operators::HaDirittoAccesso(operators::DirittoImpostaPeriferiche)) return nullptr;
    if (!istanza_) istanza_ = new FrmLCmdShell;
    FrmLCmdShell* f = istanza_;
    f->setWindowTitle(Testo(712));
    f->cornice_->setTitle(Testo(712));
    f->nuovo_->setText(Testo(164));
    f->cancella_->setText(Testo(165));
    f->chiudi_->setText(Testo(161));
    f->apri_->setText(Testo(163));
    operators::FontLingua(f);
    f->LoadLR();
    core::CentraForm(f);
    f->show();
    f->raise();
    return f;
}

void FrmLCmdShell::LoadLR() {
    lista_->clear();
    for (const RigaLista& r : RigheListaCmdShell()) {
        auto* voce = new QListWidgetItem(r.Testo, lista_);
        voce->setData(Qt::UserRole, r.Dato);
    }
}

// In Qt an item can stay current after its selection is cleared, so both conditions are needed
// before its position counts.
int FrmLCmdShell::PosizioneSelezionata() const {
    const QListWidgetItem* voce = lista_->currentItem();
    return voce && voce->isSelected() ? voce->data(Qt::UserRole).toInt() : 0;
}

// Drops the selection and opens the settings with 0, which here stands for a new command.
void FrmLCmdShell::ClickNuovo() {
    lista_->clearSelection();
    lista_->setCurrentItem(nullptr);
    setEnabled(false);
    FrmImpCmdShell::Mostra(0);
}

void FrmLCmdShell::ClickApri() {
    const int pos = PosizioneSelezionata();
    // Position 0 must stop here, since passing it on would open the settings as ClickNuovo does.
    if (pos == 0) {
        QApplication::beep();
        return;
    }
    setEnabled(false);
    FrmImpCmdShell::Mostra(pos);
}

// Does nothing when the selected position gives no record. The deletion itself waits for
// ConfermaCancellazioneCmdShell.
void FrmLCmdShell::ClickCancella() {
    const RecordCmdShell* r = CmdShell(PosizioneSelezionata());
    if (!r) return;
    // The id is kept rather than the position, because positions can change between the question
    // and the answer.
    daCancellare = r->IdShell;
    operators::serviziOperatori().ChiediConferma(AzioneCancellaCmdShell, Testo(713),
                                                 lista_->currentItem()->text(), this);
}

void FrmLCmdShell::ClickChiudi() {
    operators::RiattivaPrincipale();
    close();
}

void ConfermaCancellazioneCmdShell() {
    if (daCancellare > 0 && !operators::HaDirittoAccesso(operators::DirittoImpostaPeriferiche)) {
        daCancellare = 0; // the operator who confirms must hold the right, as the one who stores
        platform::dialoghi().Messaggio(Testo(TestoSenzaDirittoCmdShell), Testo(712),
                                       platform::IconaMessaggio::Avviso);
    }
    if (daCancellare > 0) DelCmdShell(daCancellare);
    // Cleared on every path, so a repeated confirmation deletes nothing.
    daCancellare = 0;
    // The list is reread and enabled even when the deletion was refused for lack of the right.
    if (FrmLCmdShell* f = FrmLCmdShell::Istanza()) {
        f->LoadLR();
        f->setEnabled(true);
    }
}

// False means the operator lacks the right and no list was shown.
bool MostraFrmLCmdShell() {
    return FrmLCmdShell::Mostra() != nullptr;
}

} // namespace actuators
