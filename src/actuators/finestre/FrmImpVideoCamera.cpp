/*
 * Edits one camera channel in a working copy, VideoCameraModifica, including the list of maps it
 * is placed on. Carica fills the fields from the copy, Regole shows only those the ticks put in
 * use, and ControllaCampi later checks only the ones not hidden. Map changes go through
 * ApriScelta, which disables the window until MappaScelta or MappaAnnullata answers, and they too
 * stay in the copy. ClickRegistra sends the copy out, writes it over the live record, refreshes
 * the camera list and returns to the list window.
 */
#include "actuators/finestre/FrmImpVideoCamera.h"

#include "actuators/finestre/FinestraAttuatori.h"
#include "actuators/finestre/FrmLVideoCamera.h"
#include "commands/finestre/SchedaAutomatici.h"
#include "core/finestre/Controlli.h"
#include "events/Ricezione.h"
#include "events/finestre/FrmRicezione.h"
#include "maps/IconeMappe.h"
#include "maps/finestre/SceltaFileIcone.h"
#include "panels/finestre/FinestraPeriferiche.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace actuators {

namespace {

// Makes a numeric field of at most five characters; the allowed range is checked only on a save,
// by ControllaCampi.
QLineEdit* Numero(QWidget* genitore, const char* nome) {
    auto* e = core::NuovoControllo<QLineEdit>(genitore, nome);
    core::CampoNumerico(e, 5);
    e->setMaximumWidth(70);
    return e;
}

} // namespace

FrmImpVideoCamera::FrmImpVideoCamera(int server, int canale)
    : FrmImpAttuatore(
          {"FrmImpVideoCamera", "PanelVideoCameras", "RegistraVideoCameraButton", "ChiudiVideoCameraButton"},
          true),
      server_(server), canale_(canale) {
    // Tab 0 was already built by the base constructor; its page becomes the parent of the fields
    // below.
    QWidget* impostazioni = SSTab1()->widget(0);
    avvio_ = core::NuovoControllo<QCheckBox>(impostazioni, "Avvio");
    salvaFile_ = core::NuovoControllo<QCheckBox>(impostazioni, "SalvaFile");
    autoSalva_ = core::NuovoControllo<QCheckBox>(impostazioni, "AutoSalvaFile");
    lblFileName_ = core::NuovoControllo<QLabel>(impostazioni, "LblFileName");
    fileName_ = core::NuovoControllo<QLineEdit>(impostazioni, "FileName");
    labelSecondi_ = core::NuovoControllo<QLabel>(impostazioni, "LabelSecondi");
    secondi_ = Numero(impostazioni, "Secondi");
    chiudiPresetAbil_ = core::NuovoControllo<QCheckBox>(impostazioni, "AbilitaChiudiPreset");
    autoPreset_ = core::NuovoControllo<QCheckBox>(impostazioni, "AbilitaAutoPreset");
    lblPreset_ = core::NuovoControllo<QLabel>(impostazioni, "LblPreset");
    chiudiPreset_ = Numero(impostazioni, "ChiudiPreset");
    lblMinuti_ = core::NuovoControllo<QLabel>(impostazioni, "LblMinutiPreset");
    minuti_ = Numero(impostazioni, "Minuti");
    tipoSensore_ = core::NuovoControllo<QComboBox>(impostazioni, "TipoSensore");
    imgSens_ = panels::CreaImmagineTipo(impostazioni);
    auto* g = new QGridLayout;
    g->addWidget(avvio_, 0, 0);
    g->addWidget(salvaFile_, 1, 0);
    g->addWidget(autoSalva_, 1, 1);
    g->addWidget(lblFileName_, 2, 0);
    g->addWidget(fileName_, 2, 1);
    g->addWidget(labelSecondi_, 3, 0);
    g->addWidget(secondi_, 3, 1);
    g->addWidget(chiudiPresetAbil_, 4, 0);
    g->addWidget(autoPreset_, 4, 1);
    g->addWidget(lblPreset_, 5, 0);
    g->addWidget(chiudiPreset_, 5, 1);
    g->addWidget(lblMinuti_, 6, 0);
    g->addWidget(minuti_, 6, 1);
    g->addWidget(tipoSensore_, 7, 0);
    g->addWidget(imgSens_, 7, 1);
    // What the ticks show or hide keeps its room, so no field moves under the pointer.
    for (QWidget* w :
         std::initializer_list<QWidget*>{autoSalva_, lblFileName_, fileName_, labelSecondi_, secondi_,
                                         lblPreset_, chiudiPreset_, lblMinuti_, minuti_}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
    LayoutImpostazioni()->addLayout(g);
    riga_ = core::NuovaRigaMessaggio(impostazioni);
    LayoutImpostazioni()->addWidget(riga_);
    LayoutImpostazioni()->addStretch();

    auto* mappe = new QWidget;
    frmMappe_ = core::NuovoControllo<QGroupBox>(mappe, "FrmMappe");
    mappe_ = core::NuovoControllo<QListWidget>(frmMappe_, "ListaMappe");
    aggiungiMappa_ = core::NuovoControllo<QPushButton>(frmMappe_, "AggiungiMappaButton");
    cambiaMappa_ = core::NuovoControllo<QPushButton>(frmMappe_, "CambiaMappaButton");
    togliMappa_ = core::NuovoControllo<QPushButton>(frmMappe_, "TogliMappaButton");
    apriMappa_ = core::NuovoControllo<QPushButton>(frmMappe_, "ApriMappaButton");
    auto* lm = new QVBoxLayout(frmMappe_);
    lm->addWidget(mappe_);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    for (QPushButton* b : {aggiungiMappa_, cambiaMappa_, togliMappa_, apriMappa_})
        bottoni->addWidget(b);
    lm->addLayout(bottoni);
    (new QVBoxLayout(mappe))->addWidget(frmMappe_);
    // Added after the base class's two tabs, so the maps page has index 2, which Carica relies on
    // for its caption and visibility.
    SSTab1()->addTab(mappe, QString());

    resize(640, 520);
    connect(togliMappa_, &QPushButton::clicked, this, &FrmImpVideoCamera::ClickTogliMappa);
    connect(aggiungiMappa_, &QPushButton::clicked, this, &FrmImpVideoCamera::ClickAggiungiMappa);
    connect(cambiaMappa_, &QPushButton::clicked, this, &FrmImpVideoCamera::ClickCambiaMappa);
    connect(apriMappa_, &QPushButton::clicked, this, &FrmImpVideoCamera::ClickApriMappa);
    connect(tipoSensore_, &QComboBox::currentIndexChanged, this, &FrmImpVideoCamera::MostraTipo);
    // These three ticks are the ones Regole reads; the others change no field's visibility.
    for (QCheckBox* c : {salvaFile_, chiudiPresetAbil_, autoPreset_})
        connect(c, &QCheckBox::toggled, this, &FrmImpVideoCamera::Regole);
}

FrmImpVideoCamera::~FrmImpVideoCamera() {
    // However the window is destroyed, the list is enabled again, here without a reload.
    RiattivaLista(false);
}

FrmImpVideoCamera* FrmImpVideoCamera::Mostra(int server, int canale) {
    // Besides an existing channel the server must count as a local camera; otherwise no window is
    // opened or replaced.
    if (!CanaleCamera(server, canale) || !IsCameraLocale(server)) return nullptr;
    FrmImpVideoCamera* f = Sostituisci(server, canale);
    f->Apri();
    return f;
}

void FrmImpVideoCamera::Carica() {
    SSTab1()->setTabText(2, Testo(122));
    frmMappe_->setTitle(Testo(122));
    avvio_->setText(Testo(586));
    salvaFile_->setText(Testo(587));
    autoSalva_->setText(Testo(612));
    lblFileName_->setText(Testo(588));
    labelSecondi_->setText(Testo(589));
    chiudiPresetAbil_->setText(Testo(609));
    autoPreset_->setText(Testo(615));
    lblPreset_->setText(Testo(613));
    lblMinuti_->setText(Testo(614));
    togliMappa_->setText(Testo(124));
    aggiungiMappa_->setText(Testo(126));
    cambiaMappa_->setText(Testo(123));
    apriMappa_->setText(Testo(125));
    // With maps switched off the page is hidden but not removed, so the tab indexes stay the same.
    SSTab1()->setTabVisible(2, events::serviziRicezione().MappeAbilitate());
    Didascalie(574);

    // Everything below reads this copy; the live record stays as it is until ClickRegistra.
    VideoCameraModifica = GetVideoCamera(server_, canale_);
    const RecordVideoCamera& v = VideoCameraModifica;
    Intestazione(QStringLiteral(" %1-%2 %3")
                     .arg(server_, 2, 10, QLatin1Char('0'))
                     .arg(canale_, 2, 10, QLatin1Char('0'))
                     .arg(v.Descrizione));
    Descrizione()->setText(v.Descrizione.left(30));
    Abilitato()->setChecked(v.Abilitato);
    avvio_->setChecked(v.Avvio);
    salvaFile_->setChecked(v.SalvaFile);
    autoSalva_->setChecked(v.AutoSalvaFile);
    fileName_->setText(v.FileName);
    // A channel never set holds 0, which no save takes: its fields show the first number that is.
    auto numero = [](int valore, int massimo) {
        // With a maximum of 60, for instance, 0 and 61 both show 1, while 45 is shown as it is.
        return QString::number(valore >= 1 && valore <= massimo ? valore : 1);
    };
    secondi_->setText(numero(v.Secondi, MaxSecondiCamera));
    minuti_->setText(numero(v.Minuti, MaxMinutiCamera));
    chiudiPresetAbil_->setChecked(v.AbilitaChiudiPreset);
    autoPreset_->setChecked(v.AbilitaAutoPreset);
    chiudiPreset_->setText(numero(v.ChiudiPreset, MaxPresetCamera));
    DisAuto()->setChecked(v.DisAuto);
    panels::RiempiTipiIcona(tipoSensore_, v.Tipo);
    // Called by hand because currentIndexChanged is silent when the index stays the same, and the
    // picture would not be drawn.
    MostraTipo(tipoSensore_->currentIndex());
    // Only the KVR component plays recordings and saves frames.
    const RecordCamera* c = Camera(server_);
    Automatici()->AbilitaOpzioniRegistrazione(c && c->TipoCamera == 0);
    Automatici()->InitGridAutomatico(v.Automatici, v.NumAutomatici);
    LoadMappeVC();
    // The ticks set above emit toggled only if their state changed, so a last call settles the
    // visibility in each case.
    Regole();
}

void FrmImpVideoCamera::Regole() {
    const bool salva = salvaFile_->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{fileName_, lblFileName_, secondi_, labelSecondi_, autoSalva_})
        w->setVisible(salva);
    const bool autoPreset = autoPreset_->isChecked();
    // The preset number serves both ticks, so either one shows it; the minutes belong to the
    // automatic preset alone.
    const bool preset = autoPreset || chiudiPresetAbil_->isChecked();
    chiudiPreset_->setVisible(preset);
    lblPreset_->setVisible(preset);
    minuti_->setVisible(autoPreset);
    lblMinuti_->setVisible(autoPreset);
}

// "Default" shows the camera icon, any other entry its sensor type's picture.
void FrmImpVideoCamera::MostraTipo(int voce) {
    // Entry 0 is the default, so the sensor types start at entry 1: entry 3 shows type 2. An empty
    // combo box gives -1 and falls here too.
    if (voce <= 0)
        imgSens_->setPixmap(maps::DisegnoTelecamera(imgSens_->width() - 2));
    else
        panels::MostraImmagineTipo(imgSens_, voce - 1);
}

void FrmImpVideoCamera::LoadMappeVC() {
    mappe_->clear();
    const RecordVideoCamera& v = VideoCameraModifica;
    // Places are numbered from 1 and slot 0 is not used. The loop also stops at the end of the
    // array or at the first empty name, so a count that is too high does no harm here.
    for (int m = 1; m <= v.NumMappe && m < v.Mappe.size() && !v.Mappe[m].NomeFile.isEmpty(); ++m)
        mappe_->addItem(v.Mappe[m].NomeFile);
    // Clearing the list lost the selection; the first row is chosen so the change and remove
    // buttons have a row to act on.
    if (mappe_->count() > 0) mappe_->setCurrentRow(0);
    // At most four places on maps.
    const int n = mappe_->count();
    aggiungiMappa_->setEnabled(n < MaxMappe);
    for (QPushButton* b : {cambiaMappa_, togliMappa_, apriMappa_})
        b->setEnabled(n > 0);
}

// Starts the choice of a map file. The window stays disabled until an answer comes, so the place
// list cannot change while indice points into it.
void FrmImpVideoCamera::ApriScelta(bool aggiungi, int indice) {
    aggiungiPosizione_ = aggiungi;
    indicePosizione_ = indice;
    setEnabled(false);
    // If the chooser does not open, no answer will come, so the window is enabled again at once.
    if (!maps::serviziSceltaIcone().ApriFilesPosizione(ChiamanteCanale, aggiungi, indice)) MappaAnnullata();
}

void FrmImpVideoCamera::ClickAggiungiMappa() {
    if (mappe_->count() >= MaxMappe) {
        QApplication::beep();
        return;
    }
    // The index is the place the new map will take: with two maps listed it is 3.
    ApriScelta(true, mappe_->count() + 1);
}

void FrmImpVideoCamera::ClickCambiaMappa() {
    const int riga = mappe_->currentRow();
    if (riga < 0 || riga >= mappe_->count()) {
        QApplication::beep();
        return;
    }
    // List rows start at 0 and places at 1, so row 0 is place 1.
    ApriScelta(false, riga + 1);
}

// The row is noted; the map itself is not opened from here.
void FrmImpVideoCamera::ClickApriMappa() {
    indicePosizione_ = mappe_->currentRow() + 1;
}

// Takes the chosen file into the working copy. A new place and a changed one both start at
// position 100, 100, so changing the map drops the old coordinates. When neither branch applies
// the copy stays as it is, but the list is still redrawn and the window enabled.
void FrmImpVideoCamera::MappaScelta(const QString& nome, bool aggiungi, int indice) {
    RecordVideoCamera& v = VideoCameraModifica;
    const PosizioneMappa p{nome, 100, 100};
    if (aggiungi && v.NumMappe < MaxMappe) {
        // Cuts or pads the array to slot 0 plus the counted places, so that append lands on the
        // next number. With NumMappe 2 the size becomes 3, the new place gets index 3 and the
        // count becomes 3.
        v.Mappe.resize(v.NumMappe + 1);
        v.Mappe.append(p);
        ++v.NumMappe;
    } else if (!aggiungi && indice >= 1 && indice <= v.NumMappe && indice < v.Mappe.size()) {
        v.Mappe[indice] = p;
    }
    LoadMappeVC();
    setEnabled(true);
}

void FrmImpVideoCamera::MappaAnnullata() {
    // The copy was not touched when the choice began, so there is nothing to undo.
    setEnabled(true);
}

void FrmImpVideoCamera::ClickTogliMappa() {
    const int riga = mappe_->currentRow();
    RecordVideoCamera& v = VideoCameraModifica;
    // With no row selected currentRow is -1; a row beyond the counted places is refused as well.
    if (riga < 0 || riga + 1 > v.NumMappe) {
        QApplication::beep();
        return;
    }
    // The later places move down by one, so the numbering has no gap: removing place 1 of 3 leaves
    // the former 2 and 3 as 1 and 2.
    v.Mappe.remove(riga + 1);
    --v.NumMappe;
    LoadMappeVC();
}

// Returns false at the first field refused, after a beep, with tab 0 in front and the reason in
// the message row. Nothing has been written to the working copy by then.
bool FrmImpVideoCamera::ControllaCampi() {
    core::TogliMessaggio(riga_);
    auto rifiuta = [this](QLineEdit* campo, const QString& perche) {
        QApplication::beep();
        SSTab1()->setCurrentIndex(0);
        core::RifiutaCampo(campo, riga_, perche);
        return false;
    };
    auto numero = [&](QLineEdit* campo, int massimo) {
        // isHidden is true only for a field hidden by Regole, not for one whose tab is merely
        // behind another. A save from the triggers or maps tab therefore still checks the fields
        // in use.
        if (campo->isHidden() || LeggiNumeroCampo(campo->text(), 1, massimo)) return true;
        return rifiuta(campo, Testo(core::TestoNumeroDaA).arg(1).arg(massimo));
    };
    if (!fileName_->isHidden()) {
        if (!NomeFileFrameValido(fileName_->text())) return rifiuta(fileName_, Testo(TestoNomeFileFrame));
        // The name must also be free: if another channel already uses this frame file, the message
        // names that channel.
        const QString altro = CanaleStessoFileFrame(server_, canale_, fileName_->text());
        if (!altro.isEmpty()) return rifiuta(fileName_, Testo(TestoFileFrameInUso).arg(altro));
    }
    // The chain stops at the first refusal, so only one field is marked and only one message is
    // shown.
    return numero(secondi_, MaxSecondiCamera) && numero(chiudiPreset_, MaxPresetCamera) &&
           numero(minuti_, MaxMinutiCamera);
}

void FrmImpVideoCamera::ClickRegistra() {
    // Checked before the first assignment, so a refused save leaves both the copy and the live
    // record unchanged.
    if (!ControllaCampi()) return;
    RecordVideoCamera& v = VideoCameraModifica;
    v.Descrizione = Descrizione()->text();
    v.Abilitato = Abilitato()->isChecked();
    v.Avvio = avvio_->isChecked();
    v.SalvaFile = salvaFile_->isChecked();
    v.AutoSalvaFile = autoSalva_->isChecked();
    // A hidden field was not in use: it keeps what it showed when it is a number, else what the
    // channel had.
    if (!fileName_->isHidden()) v.FileName = fileName_->text().trimmed();
    auto numero = [](const QLineEdit* e, int massimo, int vecchio) {
        return LeggiNumeroCampo(e->text(), 1, massimo).value_or(vecchio);
    };
    v.Secondi = numero(secondi_, MaxSecondiCamera, v.Secondi);
    v.Minuti = numero(minuti_, MaxMinutiCamera, v.Minuti);
    v.AbilitaChiudiPreset = chiudiPresetAbil_->isChecked();
    v.AbilitaAutoPreset = autoPreset_->isChecked();
    v.ChiudiPreset = numero(chiudiPreset_, MaxPresetCamera, v.ChiudiPreset);
    v.DisAuto = DisAuto()->isChecked();
    // A combo box without a selection gives -1, which is stored as 0, the default entry.
    v.Tipo = qMax(0, tipoSensore_->currentIndex());
    Automatici()->SalvaListaAutomatico(v.Automatici, v.NumAutomatici);
    // Sent while the live record still holds the old settings; the copy over it follows.
    InviaImpostazioniCanale(server_, canale_, v);
    // Without a channel at this position, nothing is copied or stored.
    if (RecordVideoCamera* c = CanaleCamera(server_, canale_)) {
        CopyVideoCamera(*c, v);
        RegVideoCamera(server_, canale_);
    }
    // Comes after the record is written, so the reload can find the new settings.
    events::CaricaListaTelecamere();
    TornaAllaLista();
}

void FrmImpVideoCamera::RiattivaLista(bool ricarica) {
    // The list window may not be open; then there is nothing to enable or reload.
    if (FrmLVideoCamera* lista = FrmLVideoCamera::Istanza()) {
        lista->setEnabled(true);
        if (ricarica) lista->LoadLR();
    }
}

} // namespace actuators
