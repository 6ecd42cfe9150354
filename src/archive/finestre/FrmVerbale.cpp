/*
 * Searches the reports database and opens the listing in report mode. The constructor makes sure
 * the database exists, selects it and fills the fields. A search then runs from the fields to
 * criteria, from these to a query, and from the query to an open result, and the listing appears
 * only if that result has rows.
 */
#include "archive/finestre/FrmVerbale.h"

#include "archive/GlobaliArchivio.h"
#include "archive/RicercaArchivio.h"
#include "archive/ServiziArchivio.h"
#include "archive/finestre/CriteriRicerca.h"
#include "archive/finestre/FrmElenco.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "core/finestre/Finestre.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/LanguageTexts.h"
#include "platform/dao/DatabaseStazione.h"
#include "platform/finestre/DialoghiWidget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace archive {

namespace {

QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

} // namespace

FrmVerbale::FrmVerbale(QWidget* parent) : FinestraRicerca("FrmVerbale", parent) {
    frame_->DisponiListe({}, 1);
    const QString reports = platform::dao::PercorsoDatabase(core::PathDati, QStringLiteral("Reports.mdb"));
    // Has to come before the file is selected below, so that a station without a reports database
    // starts with an empty one.
    if (platform::dao::DaCreare(reports)) platform::dao::CreaDatabase(reports, SchemaReports());
    CambiaArchivioVerbali(reports);
    frame_->RiempiPeriferiche(false);
    VociOperatoriVerbali = CaricaVociOperatori();
    // Read once and passed twice, so both times agree even if the minute changes meanwhile: at
    // 14:35 both are "14:35".
    const QString minuto = platform::Clock::Now().time().toString(QStringLiteral("hh:mm"));
    frame_->ImpostaOggi(minuto, minuto);
    RefreshLingua();
    resize(620, 480);
    core::CentraForm(this);
    AggiornaRicerca();
}

void FrmVerbale::RefreshLingua() {
    RefreshLinguaComune(566, FileVerbali);
}

void FrmVerbale::CambiaArchivio(const QString& file) {
    CambiaArchivioVerbali(file);
    RefreshLingua();
}

CriteriVerbali FrmVerbale::Criteri() const {
    CriteriVerbali c;
    frame_->Leggi(c);
    // With no panel selected, Periferica keeps the default from CriteriVerbali.
    if (QListWidgetItem* v = LPeriferiche->currentItem()) c.Periferica = v->data(Qt::UserRole).toInt();
    return c;
}

bool FrmVerbale::CriteriValidi() const {
    return IsRicercaVerbaliValida(Criteri());
}

void FrmVerbale::ClickSelectArchivio() {
    ElencoVerbali = true;
    // The window is disabled only if the selector really opened, since the second callback, which
    // enables it again, belongs to the selector.
    if (ApriSelettoreArchivio([this](const QString& f) { CambiaArchivio(f); }, [this] { setEnabled(true); }))
        setEnabled(false);
}

void FrmVerbale::ClickRicerca() {
    const platform::ProprietarioDialoghi proprietario(this); // its boxes stand over it
    const CriteriVerbali c = Criteri();
    if (!IsRicercaVerbaliValida(c)) return;
    bool valida = false;
    const QueryVerbali q = BuildCriteriaRicercaVerbali(c, &valida);
    // The order matters: a query that was not built correctly is never opened.
    if (!valida || !ApriRicercaVerbali(q)) {
        core::LogErrore(0, QStringLiteral("error Ricerca"));
        return;
    }
    // Checked before the listing is created, so an empty result ends with a message and this
    // window stays ready for other criteria.
    if (RisultatoVerbaliVuoto()) {
        platform::dialoghi().Messaggio(Testo(13));
        return;
    }
    ElencoVerbali = true;
    ApriElenco(true);
}

} // namespace archive
