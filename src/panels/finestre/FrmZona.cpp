/*
 * Renames one zone of the analog line: the edit field starts from the text the caller passes in,
 * and the line is touched only on confirmation. Mostra is the one way to open the window and first
 * deletes the one before, so istanza_ names the single window or is null. After a successful
 * rename, ClickContinua has an open sensor window reload its zone list, so the new name shows
 * there at once.
 */
#include "panels/finestre/FrmZona.h"

#include "core/finestre/ColonnaPulsanti.h"
#include "core/finestre/Controlli.h"
#include "panels/EditorPeriferica.h"
#include "panels/finestre/FrmLineaAna.h"
#include "panels/finestre/frmSensAna.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace panels {

FrmZona* FrmZona::istanza_ = nullptr;

FrmZona::FrmZona(QWidget* chiamante, int zona, const QString& testoRiga)
    : FinestraPeriferiche("FrmZona", chiamante), zona_(zona) {
    // The number is padded to two digits: zone 7 is titled 07, zone 12 stays 12.
    auto* cornice =
        new QGroupBox(TestoPer(484) + QStringLiteral(" %1").arg(zona, 2, 10, QLatin1Char('0')), this);
    cornice->setObjectName(QStringLiteral("frmDescrZona"));
    descrizione_ = new QLineEdit(testoRiga.trimmed(), cornice);
    descrizione_->setObjectName(QStringLiteral("DescrZona"));
    core::LimitaCampo(descrizione_, 30);
    (new QVBoxLayout(cornice))->addWidget(descrizione_);
    auto* continua = new QPushButton(TestoPer(130), this);
    continua->setObjectName(QStringLiteral("ContinuaZonaButton"));
    auto* annulla = new QPushButton(TestoPer(131), this);
    annulla->setObjectName(QStringLiteral("AnnullaZonaButton"));
    core::ColonnaPulsanti(this, {cornice}, {continua, annulla});
    setMinimumWidth(340);
    setWindowTitle(cornice->title());
    connect(continua, &QPushButton::clicked, this, &FrmZona::ClickContinua);
    connect(annulla, &QPushButton::clicked, this, &QWidget::close);
}

FrmZona::~FrmZona() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmZona* FrmZona::Istanza() {
    return istanza_;
}

FrmZona* FrmZona::Mostra(QWidget* chiamante, int zona, const QString& testoRiga) {
    delete istanza_;
    istanza_ = new FrmZona(chiamante, zona, testoRiga);
    istanza_->MostraFinestra();
    return istanza_;
}

// The line is looked up now, not when the window opened. With no current line, or a name
// NominaZonaLinea does not take, the list is not reloaded, and the window closes all the same.
void FrmZona::ClickContinua() {
    RecordLinea* linea = LineaAnaCorrente();
    if (linea && NominaZonaLinea(*linea, zona_, descrizione_->text()))
        if (frmSensAna* s = frmSensAna::Istanza()) s->LoadListaZone();
    close();
}

} // namespace panels
