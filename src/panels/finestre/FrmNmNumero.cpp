/*
 * Asks for the number of a sensor, a zone element or an actuation element, or for the data of a
 * zone, and moves on once the entry is accepted. Genere decides which fields are built; the others
 * stay null, so the steps shared by all kinds test the pointer first. Starting values come from
 * the shared globals, which must be set before Mostra. ClickContinua checks the digits, then the
 * zone, then the number. In the three number prompts only an accepted entry changes
 * ElementoInModifica and NumSensoreCorrente.
 */
#include "panels/finestre/FrmNmNumero.h"

#include "core/finestre/ColonnaPulsanti.h"
#include "core/finestre/Controlli.h"
#include "panels/EditorPeriferica.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/ImpostaPeriferica.h"
#include "panels/SchedePeriferiche.h"
#include "panels/TipiPeriferica.h"
#include "panels/finestre/frmSens.h"
#include "panels/finestre/frmSensAna.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace panels {

namespace {
// Pads with zeros on the left and cuts nothing: Cifre(7, 3) gives 007, Cifre(1234, 3) gives 1234.
QString Cifre(int n, int cifre) {
    return QStringLiteral("%1").arg(n, cifre, 10, QLatin1Char('0'));
}
// The slot, line and module indexes all count from 1; null is returned if one of them is out of
// range, before PerEdit is indexed.
RecordModulo* ModuloCorrenteEdit() {
    if (SlotCorrente < 1 || SlotCorrente >= PerEdit.Slot.size() || LineaCorrente < 1 || LineaCorrente > 2 ||
        ModuloCorrente < 1 || ModuloCorrente > 2)
        return nullptr;
    return &PerEdit.Slot[SlotCorrente].Linee[LineaCorrente].Moduli[ModuloCorrente];
}
} // namespace

FrmNmNumero* FrmNmNumero::istanza_ = nullptr;

FrmNmNumero::FrmNmNumero(const char* nome, QWidget* chiamante, Genere genere)
    : FinestraPeriferiche(nome, chiamante), genere_(genere) {
    cornice_ = new QGroupBox(this);
    cornice_->setObjectName(genere == Zona ? QStringLiteral("frmDescrZona")
                                           : QStringLiteral("frmNumSensore"));
    auto* f = new QFormLayout(cornice_);
    // zona_ stays null only in the sensor prompt, and numero_ only in the zone prompt.
    if (genere != Sensore) {
        zona_ = new QLineEdit(cornice_);
        zona_->setObjectName(QStringLiteral("NmZona"));
        core::CampoNumerico(zona_, 4);
        etichettaZona_ = new QLabel(cornice_);
        etichettaZona_->setObjectName(QStringLiteral("Label2"));
        f->addRow(etichettaZona_, zona_);
    }
    if (genere == Zona) {
        descrizione_ = new QLineEdit(cornice_);
        descrizione_->setObjectName(QStringLiteral("DescrZona"));
        core::LimitaCampo(descrizione_, 30);
        f->addRow(descrizione_);
        tipo_ = new QComboBox(cornice_);
        tipo_->setObjectName(QStringLiteral("TipoSensore"));
        immagine_ = CreaImmagineTipo(cornice_);
        auto* riga = new QHBoxLayout;
        riga->addWidget(tipo_, 1);
        riga->addWidget(immagine_);
        f->addRow(riga);
        // Row r shows sensor type r - 1; row 0 stands for the zones' default map picture, which
        // the map icons keep: it shows none here.
        connect(tipo_, &QComboBox::currentIndexChanged, immagine_,
                [this](int r) { MostraImmagineTipo(immagine_, r - 1); });
    } else {
        numero_ = new QLineEdit(cornice_);
        numero_->setObjectName(QStringLiteral("NmSens"));
        etichettaNumero_ = new QLabel(cornice_);
        etichettaNumero_->setObjectName(QStringLiteral("Label1"));
        f->addRow(etichettaNumero_, numero_);
        connect(numero_, &QLineEdit::returnPressed, this, &FrmNmNumero::ClickContinua);
    }
    continua_ = new QPushButton(this);
    continua_->setObjectName(genere == Zona ? QStringLiteral("ContinuaZonaButton")
                                            : QStringLiteral("ContinuaNumSensButton"));
    annulla_ = new QPushButton(this);
    annulla_->setObjectName(genere == Zona ? QStringLiteral("AnnullaZonaButton")
                                           : QStringLiteral("AnnullaNumSensButton"));
    riga_ = core::NuovaRigaMessaggio(this);
    core::ColonnaPulsanti(this, {cornice_, riga_}, {continua_, annulla_});
    setMinimumWidth(340);
    continua_->setText(TestoPer(130));
    annulla_->setText(TestoPer(131));
    connect(continua_, &QPushButton::clicked, this, &FrmNmNumero::ClickContinua);
    connect(annulla_, &QPushButton::clicked, this, &FrmNmNumero::ClickAnnulla);

    switch (genere) {
    case Sensore: {
        const int titolo = IsTarvesco(PerEdit.tipo) && ModuloCorrente != 1 ? 483 : 129;
        cornice_->setTitle(TestoPer(titolo));
        etichettaNumero_->setText(TestoPer(118));
        // One digit count, taken from the largest number allowed, serves both the field and the
        // zero padding, so the two stay in step.
        const int cifre = CifreSensore(Massimo());
        core::CampoNumerico(numero_, cifre);
        numero_->setText(Cifre(NumSensoreCorrente, cifre));
        break;
    }
    case Elemento:
    case Attuazione:
        cornice_->setTitle(TestoPer(genere == Elemento ? 696 : 636));
        etichettaZona_->setText(TestoPer(genere == Elemento ? 484 : 636));
        etichettaNumero_->setText(TestoPer(696));
        core::CampoNumerico(numero_, 2);
        numero_->setText(Cifre(NumSensoreCorrente, 2));
        // On entry ElementoInModifica holds the zone or actuation position to propose; once the
        // number is accepted, ClickContinua replaces it with the position found for the element.
        zona_->setText(Cifre(ElementoInModifica, 4));
        break;
    case Zona: {
        cornice_->setTitle(TestoPer(484));
        etichettaZona_->setText(TestoPer(484));
        // Default takes row 0, so type t sits in row t + 1 and the last row is MaxTipoSensore + 1.
        // TipoIcone is stored as such a row, which is why it is clamped to that range further
        // down.
        tipo_->addItem(QStringLiteral("Default"));
        for (int t = 0; t <= MaxTipoSensore; ++t)
            tipo_->addItem(DescrTipoSensore(t));
        // The zone must lie within NumZone and also within the array before it is read. In all
        // other cases the prompt starts as for a new zone, with number 0.
        const bool esistente = !NuovoElemento && ElementoInModifica >= 1 &&
                               ElementoInModifica <= PerEdit.NumZone &&
                               ElementoInModifica < PerEdit.Zone.size();
        if (esistente) {
            const RecordZonaElementi& z = PerEdit.Zone[ElementoInModifica];
            // The number of an existing zone is shown but cannot be edited; its description and
            // type can.
            zona_->setEnabled(false);
            zona_->setText(QString::number(z.NumZona));
            descrizione_->setText(z.Descrizione);
            tipo_->setCurrentIndex(qBound(0, z.TipoIcone, MaxTipoSensore + 1));
        } else {
            zona_->setText(QStringLiteral("0"));
            descrizione_->setText(TestoPer(484));
        }
        break;
    }
    }
    setWindowTitle(cornice_->title());
}

FrmNmNumero::~FrmNmNumero() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmNmNumero* FrmNmNumero::Istanza() {
    return istanza_;
}

FrmNmNumero* FrmNmNumero::Mostra(QWidget* chiamante, Genere genere) {
    // The four kinds share istanza_, so opening one prompt also removes an open prompt of another
    // kind.
    delete istanza_;
    switch (genere) {
    case Sensore:
        istanza_ = new FrmNmSensore(chiamante);
        break;
    case Elemento:
        istanza_ = new FrmNmElemento(chiamante);
        break;
    case Attuazione:
        istanza_ = new FrmNmAttuazione(chiamante);
        break;
    case Zona:
        istanza_ = new FrmNmZona(chiamante);
        break;
    }
    istanza_->MostraFinestra();
    // The zone prompt has no number field, hence the test.
    if (istanza_->numero_) istanza_->numero_->setFocus();
    return istanza_;
}

// The upper limit for the number field; the constructor derives the digits from it and the refusal
// of a panel sensor quotes it.
int FrmNmNumero::Massimo() const {
    if (genere_ != Sensore) return 99;
    return IsTarvesco(PerEdit.tipo) ? 99 : MaxSensorePrompt(PerEdit.tipo);
}

void FrmNmNumero::Rifiuta(QLineEdit* campo, const QString& perche) {
    QApplication::beep();
    core::RifiutaCampo(campo, riga_, perche);
}

// The range alone picks the message. With massimo 99, the numbers 0 and 120 get the text with the
// limits 1 and 99, while 45 is reported as already in use.
void FrmNmNumero::RifiutaNumero(QLineEdit* campo, int n, int massimo) {
    if (n < 1 || n > massimo)
        Rifiuta(campo, TestoPer(core::TestoNumeroDaA).arg(1).arg(massimo));
    else
        Rifiuta(campo, TestoPer(TestoNumeroInUso).arg(n));
}

void FrmNmNumero::ClickContinua() {
    // A letter in a number field is refused as such, before the number is read.
    for (QLineEdit* campo : {zona_, numero_})
        if (campo && !campo->isHidden() && !core::SoloCifre(campo->text()))
            return Rifiuta(campo, TestoPer(core::TestoSoloCifre).arg(campo->maxLength()));
    if (genere_ == Zona) {
        const int z = zona_->text().toInt();
        // currentIndex() is -1 when no row is selected; qMax turns that into row 0, Default. The
        // prompt closes only on Registrato, and the other results leave it open with a message on
        // the zone field.
        switch (RegistraZona(PerEdit, NuovoElemento, ElementoInModifica, z, descrizione_->text(),
                             qMax(0, tipo_->currentIndex()))) {
        case EsitoZona::Ignorato:
        case EsitoZona::Rifiutato:
            RifiutaNumero(zona_, z, MaxIdxAttuazione);
            return;
        case EsitoZona::Pieno:
            Rifiuta(zona_, TestoPer(TestoZoneAlMassimo).arg(MaxZoneElenco));
            return;
        case EsitoZona::Registrato:
            close();
            return;
        }
        return;
    }
    const int n = numero_->text().toInt();
    // Filled by AccettaElemento or AccettaAttuazione with the position of the accepted element,
    // which then goes into ElementoInModifica.
    int k = 0;
    // An element or actuation number first needs its zone or actuation position.
    if (zona_) {
        // toInt() gives 0 for text it cannot convert, and the range test refuses 0.
        const int z = zona_->text().toInt();
        if (z < 1 || z > MaxIdxAttuazione) return RifiutaNumero(zona_, z, MaxIdxAttuazione);
    }
    switch (genere_) {
    case Sensore:
        // Where IsTarvesco holds, the number is checked within the current module, up to 99, and
        // frmSensAna opens. For other types it is checked against the whole panel and frmSens
        // opens.
        if (IsTarvesco(PerEdit.tipo)) {
            RecordModulo* m = ModuloCorrenteEdit();
            if (!m || !AccettaNumSensoreModulo(*m, n)) return RifiutaNumero(numero_, n, 99);
            // A plain sensor has no element position, so a value left by an earlier element is
            // cleared before the editor opens.
            ElementoInModifica = 0;
            NumSensoreCorrente = n;
            PassaChiamante(frmSensAna::Mostra(nullptr));
            return;
        }
        if (!AccettaNumSensore(PerEdit, PerEdit.tipo, n)) return RifiutaNumero(numero_, n, Massimo());
        ElementoInModifica = 0;
        NumSensoreCorrente = n;
        PassaChiamante(frmSens::Mostra(nullptr));
        return;
    case Elemento:
        // A new zone for the element needs room in the zone list: said on the zone, not the element.
        if (ZonaSenzaPosto(PerEdit, zona_->text().toInt()))
            return Rifiuta(zona_, TestoPer(TestoZoneAlMassimo).arg(MaxZoneElenco));
        // Comes after the room test above, so a full zone list is not reported as a wrong element
        // number.
        if (!AccettaElemento(PerEdit, zona_->text().toInt(), n, k)) return RifiutaNumero(numero_, n, 99);
        ElementoInModifica = k;
        NumSensoreCorrente = n;
        PassaChiamante(frmSens::Mostra(nullptr));
        return;
    case Attuazione:
        if (!AccettaAttuazione(PerEdit, zona_->text().toInt(), n, k)) return RifiutaNumero(numero_, n, 99);
        ElementoInModifica = k;
        NumSensoreCorrente = n;
        // The element's output editor takes the settings window over from this prompt.
        if (QWidget* c = Chiamante(); c && ServiziFinestrePer.MostraUscite) {
            close();
            ServiziFinestrePer.MostraUscite(2, c);
            return;
        }
        close();
        return;
    // Zone prompts have already returned above; this case only completes the switch.
    case Zona:
        return;
    }
}

void FrmNmNumero::ClickAnnulla() {
    // Cancelling ends the new-entry state of the three number prompts; the zone prompt leaves
    // NuovoElemento as it found it.
    if (genere_ != Zona) NuovoElemento = false;
    close();
}

} // namespace panels
