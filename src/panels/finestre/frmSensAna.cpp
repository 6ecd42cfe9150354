/*
 * Edits one sensor of a module of the analog line, including the zone it belongs to. Zones are
 * picked by list row, row 0 being zone 1. LoadListaZone fills the list from the line and is called
 * by the constructor and again by FrmZona after a rename. ClickRegistra writes fields and zone to
 * the record Voce finds; closing a new entry without saving sets its type to -1, which marks the
 * number as free.
 */
#include "panels/finestre/frmSensAna.h"

#include "core/finestre/ColonnaPulsanti.h"
#include "panels/EditorPeriferica.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/finestre/FrmLineaAna.h"
#include "panels/finestre/FrmZona.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace panels {

frmSensAna* frmSensAna::istanza_ = nullptr;

frmSensAna::frmSensAna(QWidget* chiamante) : FinestraPeriferiche("frmSensAna", chiamante) {
    // Module 2 has its own caption text; the numbering is the same for the others.
    const int testo = ModuloCorrente == 2 ? 485 : 118;
    cornice_ = new QGroupBox(TestoPer(testo) + QLatin1Char(' ') + QString::number(NumSensoreCorrente), this);
    cornice_->setObjectName(QStringLiteral("frmSensore"));
    auto* f = new QFormLayout(cornice_);
    campi_.Crea(cornice_, f, "DescrSensore", 25);
    zone_ = new QListWidget(cornice_);
    zone_->setObjectName(QStringLiteral("ListaZone"));
    zone_->setMaximumHeight(120);
    auto* modifica = new QPushButton(TestoPer(490), cornice_);
    modifica->setObjectName(QStringLiteral("ModificaZona"));
    auto* etichetta = new QLabel(TestoPer(484), cornice_);
    etichetta->setObjectName(QStringLiteral("LabelSensore(3)"));
    f->insertRow(3, etichetta, zone_);
    f->insertRow(4, QString(), modifica);
    auto* registra = new QPushButton(TestoPer(120), this);
    registra->setObjectName(QStringLiteral("RegSensoreButton"));
    auto* chiudi = new QPushButton(TestoPer(119), this);
    chiudi->setObjectName(QStringLiteral("ChiudiSensButton"));
    core::ColonnaPulsanti(this, {cornice_}, {registra, chiudi});
    setMinimumWidth(420);
    setWindowTitle(cornice_->title());
    connect(modifica, &QPushButton::clicked, this, &frmSensAna::ClickModificaZona);
    connect(registra, &QPushButton::clicked, this, &frmSensAna::ClickRegistra);
    connect(chiudi, &QPushButton::clicked, this, &QWidget::close);
    if (NuovoElemento || !Voce())
        campi_.Nuovo(cornice_->title());
    else
        campi_.Mostra(*Voce());
    LoadListaZone();
}

frmSensAna::~frmSensAna() {
    if (istanza_ == this) istanza_ = nullptr;
}

frmSensAna* frmSensAna::Istanza() {
    return istanza_;
}

frmSensAna* frmSensAna::Mostra(QWidget* chiamante) {
    delete istanza_;
    istanza_ = new frmSensAna(chiamante);
    istanza_->MostraFinestra();
    return istanza_;
}

// Needs a current module and a sensor number from 1 up to both the module's count and the end of
// its list; otherwise nullptr, and callers then neither read nor write a record.
RecordSensore* frmSensAna::Voce() const {
    RecordModulo* m = ModuloAnaCorrente();
    const int n = NumSensoreCorrente;
    return m && n >= 1 && n <= m->NumSensori && n < m->Sensori.size() ? &m->Sensori[n] : nullptr;
}

// The selected row is read before clear(), which would lose it. With zone 5 selected, row 4 is
// selected again after a rename, even if that choice is not saved yet. On the first load the row
// is -1, so the sensor's stored zone decides, or zone 1 for a new or missing sensor.
void frmSensAna::LoadListaZone() {
    const RecordLinea* linea = LineaAnaCorrente();
    const int riga = zone_->currentRow();
    zone_->clear();
    if (!linea) return;
    zone_->addItems(RigheZoneLinea(*linea));
    const RecordSensore* s = Voce();
    // A stored zone outside 1..99 still leaves a zone chosen, so the zone window has one to name.
    zone_->setCurrentRow(riga >= 0 ? riga : RigaZonaSensore(s && !NuovoElemento ? s->Zona : 1));
}

// Without a selection the first row is taken. Row 6 opens zone 7, with the row's trimmed text as
// the starting name.
void frmSensAna::ClickModificaZona() {
    if (zone_->currentRow() < 0) zone_->setCurrentRow(0);
    FrmZona::Mostra(this, zone_->currentRow() + 1, zone_->currentItem()->text().trimmed());
}

void frmSensAna::ClickRegistra() {
    if (RecordSensore* s = Voce()) {
        campi_.Registra(NumSensoreCorrente, *s);
        // No selection gives row -1, which qMax turns into 0, so zone 1 is stored.
        s->Zona = qMax(0, zone_->currentRow()) + 1;
    }
    // Set before close(), because closeEvent runs inside it and would free a new entry not marked
    // as saved.
    registrato_ = true;
    close();
}

void frmSensAna::closeEvent(QCloseEvent* e) {
    if (NuovoElemento && !registrato_)
        if (RecordSensore* s = Voce()) s->NTipo = -1;
    FinestraPeriferiche::closeEvent(e);
}

} // namespace panels
