/*
 * Lets the operator pick an archive database and hands its full path to the opener through the
 * callbacks in Chiamante. A folder picked in the tree goes through CambiaCartella, which refills
 * the file list; a clicked file goes through ClickFile into the name box. ClickSeleziona reads its
 * answer from that box, not from the list, so a typed path counts as well. An accepted choice and
 * a cancel both end in close(), which makes closeEvent the one place where the opener is enabled
 * again.
 */
#include "app/finestre/SelArchivio.h"

#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "core/finestre/Finestre.h"
#include "platform/Dialogs.h"
#include "platform/LanguageTexts.h"

#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTreeView>
#include <QVBoxLayout>

namespace app {

using namespace core;

SelArchivio::SelArchivio(Chiamante chiamante, const QString& cartella, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      chiamante_(std::move(chiamante)) {
    setObjectName(QStringLiteral("SelArchivio"));
    setAttribute(Qt::WA_DeleteOnClose);
    frame_ = new QGroupBox(this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    modello_ = new QFileSystemModel(this);
    modello_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    modello_->setRootPath(QDir::rootPath());
    cartelle_ = new QTreeView(frame_);
    cartelle_->setObjectName(QStringLiteral("Dir1"));
    cartelle_->setModel(modello_);
    // Column 0 holds the folder name; the model's other columns (size, type, date) are of no use
    // here.
    for (int c = 1; c < modello_->columnCount(); ++c)
        cartelle_->hideColumn(c);
    cartelle_->header()->hide();
    listaFile_ = new QListWidget(frame_);
    listaFile_->setObjectName(QStringLiteral("File1"));
    nomeFile_ = new QLineEdit(frame_);
    nomeFile_->setObjectName(QStringLiteral("NomeFile"));
    seleziona_ = new QPushButton(this);
    seleziona_->setObjectName(QStringLiteral("SelezionaButton"));
    annulla_ = new QPushButton(this);
    annulla_->setObjectName(QStringLiteral("AnnullaButton"));

    auto* liste = new QHBoxLayout;
    liste->addWidget(cartelle_, 1);
    liste->addWidget(listaFile_, 1);
    auto* dentro = new QVBoxLayout(frame_);
    dentro->addLayout(liste, 1);
    dentro->addWidget(nomeFile_);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(seleziona_);
    pulsanti->addWidget(annulla_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_, 1);
    layout->addLayout(pulsanti);

    // Must follow setModel(), which gives the view a new selection model; a connection made
    // earlier would listen to the old one.
    connect(cartelle_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) { CambiaCartella(modello_->filePath(i)); });
    connect(listaFile_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { ClickFile(i->text()); });
    connect(seleziona_, &QPushButton::clicked, this, [this] { ClickSeleziona(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { ClickAnnulla(); });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, annulla_,
            &QPushButton::click);

    resize(560, 400);
    RefreshLingua();
    CentraForm(this);
    // When this folder does not exist, CambiaCartella returns early and the picker opens with no
    // folder and an empty file list.
    CambiaCartella(cartella.isEmpty() ? core::PathDati : cartella);
}

SelArchivio::~SelArchivio() = default;

// The window deletes itself once closed (WA_DeleteOnClose), so the returned pointer must not be
// kept past that nor deleted by the caller.
SelArchivio* SelArchivio::Apri(Chiamante chiamante, const QString& cartella) {
    auto* w = new SelArchivio(std::move(chiamante), cartella);
    w->show();
    return w;
}

// Looks at the text alone, not at the disk. An empty box fails on the length, so selecting with
// nothing chosen just beeps.
bool SelArchivio::NomeArchivioValido(const QString& nome) {
    return nome.size() >= 4 && nome.right(3) == QLatin1String("mdb");
}

void SelArchivio::RefreshLingua() {
    const auto& testi = platform::TestiLingua::Istanza();
    const QFont font(testi.Font1());
    setFont(font);
    for (QWidget* w : {static_cast<QWidget*>(frame_), static_cast<QWidget*>(cartelle_),
                       static_cast<QWidget*>(listaFile_), static_cast<QWidget*>(nomeFile_),
                       static_cast<QWidget*>(seleziona_), static_cast<QWidget*>(annulla_)})
        w->setFont(font);
    setWindowTitle(testi.Testo(59));
    frame_->setTitle(testi.Testo(59));
    seleziona_->setText(testi.Testo(61));
    annulla_->setText(testi.Testo(60));
}

// A missing folder is logged and changes nothing: the previous folder and its files stay on show.
// The name box is left alone in either case, since it holds a full path of its own.
void SelArchivio::CambiaCartella(const QString& cartella) {
    QDir dir(cartella);
    if (!dir.exists()) {
        LogErrore(0, QStringLiteral("SelArchivio:Dir ") + cartella);
        return;
    }
    cartella_ = dir.absolutePath();
    const QModelIndex i = modello_->index(cartella_);
    // setCurrentIndex fires currentChanged, which calls this method again for the same folder. The
    // comparison stops that inner call from going round once more.
    if (i.isValid() && cartelle_->currentIndex() != i) {
        cartelle_->setCurrentIndex(i);
        cartelle_->scrollTo(i);
    }
    // The inner call may have filled the list already; without clearing it here each file would
    // appear twice.
    listaFile_->clear();
    listaFile_->addItems(
        dir.entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void SelArchivio::ClickFile(const QString& nomeFile) {
    // only a name of the list, inside the folder shown
    const QString nome = QFileInfo(nomeFile).fileName();
    // With cartella_ "/dati/arch" and the item "gen.mdb" the box gets "/dati/arch/gen.mdb".
    nomeFile_->setText(QDir(cartella_).filePath(nome));
}

void SelArchivio::ClickSeleziona() {
    const QString nome = nomeFile_->text();
    if (!NomeArchivioValido(nome)) {
        platform::dialoghi().Beep();
        return;
    }
    // Runs before close(), so the new archive is handed over before Abilita is called. The test
    // matters because calling an empty std::function throws.
    if (chiamante_.CambiaArchivio) chiamante_.CambiaArchivio(nome);
    close();
}

void SelArchivio::ClickAnnulla() {
    close();
}

void SelArchivio::closeEvent(QCloseEvent* e) {
    // select, cancel or the window manager: the opener is enabled again in every case
    if (!abilitato_ && chiamante_.Abilita) chiamante_.Abilita();
    // A further close event then does not call Abilita again. Deleting the window without closing
    // it would skip the call altogether.
    abilitato_ = true;
    QWidget::closeEvent(e);
}

} // namespace app
