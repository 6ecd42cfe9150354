/*
 * Lets the operator choose a map file or an icon file and reports the answer to whichever caller
 * registered a hook for it. The request travels in global variables: the opener sets them before
 * Apri, the constructor reads them through Carica to choose folder and filter, and the click
 * handlers read them again to find the hook and fill in the answer. They must therefore stay
 * unchanged while the window is open. Each answer calls its hook first and then Chiudi, which
 * resets the map flags; a close without an answer counts as a cancel.
 */
#include "app/finestre/frmFiles.h"

#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "core/finestre/Controlli.h"
#include "core/finestre/Finestre.h"
#include "platform/LanguageTexts.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace app {

using namespace core;

// Either of these two flags puts the window in map mode; with both false it lists icons. Closing
// the window clears them, so they have to be set again for each request.
bool FilesAggiungiMappa = false;
bool FilesCambiaMappa = false;
int IndiceMappaScelta = 0;
// Key of the hook in map mode; in icon mode the key comes from TipoIconeScelta instead.
int ChiamanteFiles = 0;
int TipoIconeScelta = 0;
// The slot being changed for state and relay icons; sensor types use IndiceTipoSensoreScelto.
int IndiceIconaScelta = 0;
int IndiceTipoSensoreScelto = 0;

namespace {
constexpr int TestoNessunFile = 48; // "No file in %1"
} // namespace

void ResetGlobaliFiles() {
    FilesAggiungiMappa = false;
    FilesCambiaMappa = false;
    IndiceMappaScelta = 0;
    ChiamanteFiles = 0;
    TipoIconeScelta = 0;
    IndiceIconaScelta = 0;
    IndiceTipoSensoreScelto = 0;
}

namespace {

constexpr int TipoSensori = 2, TipoIconeStato = 3, TipoIconeRelay = 6;
// The caller whose MappaBitmap hook decides which map files are listed, whoever opened the window.
constexpr int ChiamanteImpMappa = 11;

// Hooks by caller number for maps and by icon kind for icons; registering a key again replaces its
// earlier hook.
std::map<int, ChiamanteFilesHook> chiamantiMappe;
std::map<int, ChiamanteFilesHook> chiamantiIcone;

// The sensor types answer for every icon kind other than the state and relay icons.
int TipoIconeEffettivo() {
    // So 3 stays 3 and 6 stays 6, while 0, 2 or 5 all give 2.
    return TipoIconeScelta == TipoIconeStato || TipoIconeScelta == TipoIconeRelay ? TipoIconeScelta
                                                                                  : TipoSensori;
}

// Goes by the effective kind, so a kind that falls back to the sensor types takes the sensor index
// too.
int SlotIcona() {
    return TipoIconeEffettivo() == TipoSensori ? IndiceTipoSensoreScelto : IndiceIconaScelta;
}

bool MappeBitmap() {
    auto it = chiamantiMappe.find(ChiamanteImpMappa);
    if (it == chiamantiMappe.end() || !it->second.MappaBitmap) return true; // the option's initial state
    return it->second.MappaBitmap();
}

} // namespace

void RegistraChiamanteMappe(int chiamante, ChiamanteFilesHook hook) {
    chiamantiMappe[chiamante] = std::move(hook);
}

void RegistraChiamanteIcone(int tipoIcone, ChiamanteFilesHook hook) {
    chiamantiIcone[tipoIcone] = std::move(hook);
}

// Hook() returns pointers into these maps, so they must not be cleared from inside a hook: that
// would destroy the function still running.
void ResetChiamantiFiles() {
    chiamantiMappe.clear();
    chiamantiIcone.clear();
}

frmFiles::frmFiles(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("frmFiles"));
    setAttribute(Qt::WA_DeleteOnClose);
    frame_ = new QGroupBox(this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    lista_ = new QListWidget(frame_);
    lista_->setObjectName(QStringLiteral("File1"));
    imageIcon_ = new QLabel(frame_);
    imageIcon_->setObjectName(QStringLiteral("ImageIcon"));
    imageIcon_->setFixedSize(64, 64);
    imageIcon_->setAlignment(Qt::AlignCenter);
    seleziona_ = new QPushButton(this);
    seleziona_->setObjectName(QStringLiteral("SelezionaButton"));
    default_ = new QPushButton(this);
    default_->setObjectName(QStringLiteral("DefaultButton"));
    annulla_ = new QPushButton(this);
    annulla_->setObjectName(QStringLiteral("AnnullaButton"));

    auto* dentro = new QHBoxLayout(frame_);
    dentro->addWidget(lista_, 1);
    dentro->addWidget(imageIcon_, 0, Qt::AlignTop);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(default_);
    pulsanti->addStretch(1);
    pulsanti->addWidget(seleziona_);
    pulsanti->addWidget(annulla_);
    // An empty list says which folder it lists, on a line kept for it.
    vuota_ = core::NuovaRigaMessaggio(this, "CartellaVuota");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_, 1);
    layout->addWidget(vuota_);
    layout->addLayout(pulsanti);

    // Follows the current row rather than clicks, so moving with the keyboard updates the preview
    // and the button too; the row is -1 when none is current.
    connect(lista_, &QListWidget::currentRowChanged, this, [this](int r) { ClickRiga(r); });
    connect(seleziona_, &QPushButton::clicked, this, [this] { ClickSeleziona(); });
    connect(default_, &QPushButton::clicked, this, [this] { ClickDefault(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { ClickAnnulla(); });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, annulla_,
            &QPushButton::click);

    resize(420, 360);
    RefreshLingua();
    CentraForm(this);
    // Comes last because it needs the widgets in place, and reads the request from the globals at
    // this moment.
    Carica();
}

frmFiles::~frmFiles() = default;

frmFiles* frmFiles::Apri() {
    auto* w = new frmFiles();
    w->show();
    return w;
}

bool frmFiles::ModoMappe() {
    return FilesAggiungiMappa || FilesCambiaMappa;
}

// Gives the image number that the default button proposes for a slot. State icons keep their own
// number (slot 5 gives 5) except three that rotate: 11 gives 14, 14 gives 13 and 13 gives 11.
// Relay slot 0 gives 15 and any other 16. The remaining kinds have no default number and give -1,
// which ClickDefault passes on to the hook as it is.
int frmFiles::ImmaginePredefinita(int tipoIcone, int slot) {
    if (tipoIcone == TipoIconeStato) {
        switch (slot) {
        case 11:
            return 14;
        case 14:
            return 13;
        case 13:
            return 11;
        default:
            return slot;
        }
    }
    if (tipoIcone == TipoIconeRelay) return slot == 0 ? 15 : 16;
    return -1;
}

void frmFiles::RefreshLingua() {
    const auto& testi = platform::TestiLingua::Istanza();
    const QFont font(testi.Font1());
    setFont(font);
    for (QWidget* w :
         {static_cast<QWidget*>(frame_), static_cast<QWidget*>(lista_), static_cast<QWidget*>(seleziona_),
          static_cast<QWidget*>(default_), static_cast<QWidget*>(annulla_)})
        w->setFont(font);
    setWindowTitle(testi.Testo(59));
    frame_->setTitle(testi.Testo(59));
    seleziona_->setText(testi.Testo(61));
    annulla_->setText(testi.Testo(60));
    default_->setText(testi.Testo(792));
}

// Sets folder, filter and visible controls from the mode, then fills the list. Maps come from
// "map/" and icons from "icons/", both under the data folder; the preview and the default button
// exist for icons alone.
void frmFiles::Carica() {
    QStringList filtro;
    if (ModoMappe()) {
        imageIcon_->hide();
        default_->hide();
        cartella_ = core::PathDati + QStringLiteral("map/");
        // bitmap maps are pictures Qt reads, drawing maps SVG drawings
        if (MappeBitmap())
            filtro << QStringLiteral("*.bmp") << QStringLiteral("*.png") << QStringLiteral("*.jpg")
                   << QStringLiteral("*.jpeg");
        else
            filtro << QStringLiteral("*.svg");
    } else {
        imageIcon_->show();
        default_->show();
        cartella_ = core::PathDati + QStringLiteral("icons/");
        filtro << QStringLiteral("*.ico");
    }
    lista_->clear();
    // a folder that cannot be read leaves the list empty
    QStringList nomi = QDir(cartella_).entryList(filtro, QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (!ModoMappe() && TipoIconeEffettivo() == TipoSensori) {
        // A sensor type also takes a picture of the map folder, where the name of a picture that is
        // not an icon is looked for.
        nomi << QDir(core::PathDati + QStringLiteral("map/"))
                    .entryList({QStringLiteral("*.bmp"), QStringLiteral("*.png"), QStringLiteral("*.jpg"),
                                QStringLiteral("*.jpeg")},
                               QDir::Files);
        // The two folders were listed one after the other, so the joined list is sorted again:
        // "fire.ico", "gas.ico" and then "Door.png" become Door, fire, gas.
        std::sort(nomi.begin(), nomi.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    }
    lista_->addItems(nomi);
    // Nothing can be confirmed until a row becomes current and ClickRiga turns the button on.
    seleziona_->setEnabled(false);
    // cleanPath drops the trailing slash of cartella_ for display. Setting an empty text removes
    // the message when there are files.
    vuota_->setText(nomi.isEmpty() ? platform::TestiLingua::Istanza()
                                         .Testo(TestoNessunFile)
                                         .arg(QDir::toNativeSeparators(QDir::cleanPath(cartella_)))
                                   : QString());
}

void frmFiles::ClickRiga(int riga) {
    const bool scelta = riga >= 0 && riga < lista_->count();
    seleziona_->setEnabled(scelta);
    if (ModoMappe() || !scelta) return;
    // only the name's own part, in the folder where a stored name is looked for
    const QPixmap p(core::GetPathImmagine(QFileInfo(lista_->item(riga)->text()).fileName()));
    // A file that cannot be read as a picture empties the preview, otherwise the previous row's
    // icon would seem to belong to this one.
    if (p.isNull())
        imageIcon_->clear();
    else
        imageIcon_->setPixmap(p.scaled(imageIcon_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Picks registry and key by mode: in map mode ChiamanteFiles 11 looks up chiamantiMappe[11], in
// icon mode kind 5 looks up chiamantiIcone[2]. Returns nullptr when nobody registered, and the
// callers then close without telling anyone.
const ChiamanteFilesHook* frmFiles::Hook() const {
    const auto& registro = ModoMappe() ? chiamantiMappe : chiamantiIcone;
    auto it = registro.find(ModoMappe() ? ChiamanteFiles : TipoIconeEffettivo());
    return it == registro.end() ? nullptr : &it->second;
}

// Call it after the hook, since Hook() and ModoMappe() depend on the flags cleared here.
void frmFiles::Chiudi() {
    FilesAggiungiMappa = false;
    FilesCambiaMappa = false;
    // Set before close(), which runs closeEvent at once; otherwise an answered window would also
    // report a cancel.
    risposto_ = true;
    close();
}

void frmFiles::ClickSeleziona() {
    QListWidgetItem* riga = lista_->currentItem();
    if (!riga) return;
    SceltaFile scelta;
    // The hook gets a bare file name without its folder.
    scelta.Nome = QFileInfo(riga->text()).fileName();
    if (ModoMappe()) {
        // Tells the hook whether the map is to be added or to replace the one at IndiceMappa; in
        // icon mode only the slot is filled in.
        scelta.Aggiungi = FilesAggiungiMappa;
        scelta.Cambia = FilesCambiaMappa;
        scelta.IndiceMappa = IndiceMappaScelta;
    } else {
        scelta.Slot = SlotIcona();
    }
    if (const ChiamanteFilesHook* h = Hook(); h && h->Seleziona) h->Seleziona(scelta);
    Chiudi();
}

void frmFiles::ClickDefault() {
    // The button is hidden in map mode; this covers a direct call.
    if (ModoMappe()) return;
    const int slot = SlotIcona();
    if (const ChiamanteFilesHook* h = Hook(); h && h->Predefinita)
        h->Predefinita(slot, ImmaginePredefinita(TipoIconeEffettivo(), slot));
    Chiudi();
}

void frmFiles::ClickAnnulla() {
    if (const ChiamanteFilesHook* h = Hook(); h && h->Annulla) h->Annulla();
    Chiudi();
}

void frmFiles::closeEvent(QCloseEvent* e) {
    // closed without an answer: as cancel, so the opener is not left disabled
    if (!risposto_) {
        if (const ChiamanteFilesHook* h = Hook(); h && h->Annulla) h->Annulla();
        // Same cleanup as Chiudi: a flag left set would make the next icon request open in map
        // mode.
        FilesAggiungiMappa = false;
        FilesCambiaMappa = false;
        risposto_ = true;
    }
    QWidget::closeEvent(e);
}

} // namespace app
