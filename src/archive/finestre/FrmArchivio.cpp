/*
 * Searches the event archive by date, time, panel, event and operator, and sends the result to the
 * screen or the printer. It adds the event and operator lists and the Video and Stampa choice to
 * the common search window. Criteri gathers all the widgets into one CriteriArchivio, used both to
 * enable Search and to run it, so the two cannot judge different input. ClickRicerca then builds
 * the query, opens it and either prints or shows the listing.
 */
#include "archive/finestre/FrmArchivio.h"

#include "archive/GlobaliArchivio.h"
#include "archive/ServiziArchivio.h"
#include "archive/finestre/CriteriRicerca.h"
#include "archive/finestre/FrmElenco.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "core/finestre/Finestre.h"
#include "events/CodiciEvento.h"
#include "events/DbEventi.h"
#include "events/GlobaliEventi.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/LanguageTexts.h"
#include "platform/Printing.h"
#include "platform/finestre/DialoghiWidget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace archive {

namespace {

QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

} // namespace

FrmArchivio::FrmArchivio(QWidget* parent) : FinestraRicerca("FrmArchivio", parent) {
    frmEventi_ = NuovoConNome<QGroupBox>(frame_, "frmeventi");
    EvTutti = NuovoConNome<QCheckBox>(frmEventi_, "EvTutti");
    LEventi = NuovoConNome<QListWidget>(frmEventi_, "LEventi");
    LEventi->setSelectionMode(QAbstractItemView::MultiSelection);
    frmOperatori_ = NuovoConNome<QGroupBox>(frame_, "FrmOperatori");
    OpTutti = NuovoConNome<QCheckBox>(frmOperatori_, "OpTutti");
    LOperatori = NuovoConNome<QListWidget>(frmOperatori_, "LOperatori");
    LOperatori->setSelectionMode(QAbstractItemView::MultiSelection);
    Stampa = NuovoConNome<QRadioButton>(this, "Tipo0");
    Video = NuovoConNome<QRadioButton>(this, "Tipo1");

    // Each frame has exactly one check box and one list at this point, so findChild has no other
    // to return.
    for (QGroupBox* g : {frmEventi_, frmOperatori_}) {
        auto* v = new QVBoxLayout(g);
        v->addWidget(g->findChild<QCheckBox*>());
        v->addWidget(g->findChild<QListWidget*>(), 1);
    }
    frame_->DisponiListe({{frmEventi_, 2}, {frmOperatori_, 2}}, 3);
    // Positions 0 and 1 lie before the stretch the base class put first: the two choices stand at
    // the left, the buttons at the right.
    pulsanti_->insertWidget(0, Video);
    pulsanti_->insertWidget(1, Stampa);

    // The lists start disabled behind their checked boxes.
    for (QCheckBox* c : {EvTutti, OpTutti})
        c->setChecked(true);
    for (QListWidget* l : {LEventi, LOperatori})
        l->setEnabled(false);
    // Ties a list to its box. It is connected after the boxes were checked above, so
    // AggiornaRicerca does not run on a half-built window.
    auto lista = [this](QCheckBox* c, QListWidget* l) {
        connect(c, &QCheckBox::toggled, this, [this, l](bool t) {
            l->setEnabled(!t);
            if (t) l->clearSelection();
            l->setCurrentRow(-1);
            AggiornaRicerca();
        });
        connect(l, &QListWidget::itemClicked, this, [this] { AggiornaRicerca(); });
    };
    lista(EvTutti, LEventi);
    lista(OpTutti, LOperatori);

    // Set before RefreshLingua, which writes the file name into the frame's title.
    FileArchivio = platform::dao::ResolveFileName(core::PathDati + QStringLiteral("eqarn.mdb"));
    Riempi();
    RefreshLingua();
    resize(780, 560);
    core::CentraForm(this);
    // Has to come last: it reads the lists, dates and boxes that Riempi sets, and setting the
    // dates emits no signal.
    AggiornaRicerca();
}

void FrmArchivio::Riempi() {
    frame_->RiempiPeriferiche(true);
    VociOperatoriArchivio = CaricaVociOperatori();
    for (const QString& v : VociOperatoriArchivio) {
        auto* voce = new QListWidgetItem(v, LOperatori);
        // An entry that starts with 0012 stores the number 12 here, while Criteri hands on the
        // four characters "0012" from its text.
        voce->setData(Qt::UserRole, v.left(4).toInt());
    }
    // With no operators there is nothing to choose from, and Criteri then counts the hidden frame
    // as all operators.
    frmOperatori_->setVisible(!VociOperatoriArchivio.isEmpty());
    // Codes start at 1 and stop at the lower of MaxTipoEvento and the table's end, so a short
    // table is not read past its last entry.
    for (int c = 1; c <= events::MaxTipoEvento && c < events::CodiciEvento.size(); ++c) {
        if (!events::CodiciEvento[c].EventoinArchivio) continue;
        auto* voce = new QListWidgetItem(events::GetDescrEvento(c), LEventi);
        voce->setData(Qt::UserRole, c);
    }
    Video->setChecked(true);
    // Printing can be chosen only when channel 2 answers other than 0; Video, checked just above,
    // remains the choice otherwise.
    Stampa->setEnabled(platform::Stampa::Istanza().InterrogaCanale(2) != 0);
    frame_->ImpostaOggi(QStringLiteral("00:00"),
                        QStringLiteral("23:59")); // the whole day: what is looked for first
}

void FrmArchivio::RefreshLingua() {
    RefreshLinguaComune(70, FileArchivio);
    frmEventi_->setTitle(Testo(77));
    EvTutti->setText(Testo(78));
    frmOperatori_->setTitle(Testo(301));
    OpTutti->setText(Testo(78));
    Stampa->setText(Testo(79));
    Video->setText(Testo(80));
}

void FrmArchivio::CambiaArchivio(const QString& file) {
    // The archive:: prefix matters: without it the name would find this method and call it again
    // without end. The captions are redrawn only when the change succeeded.
    if (archive::CambiaArchivio(platform::dao::ResolveFileName(file))) RefreshLingua();
}

CriteriArchivio FrmArchivio::Criteri() const {
    CriteriArchivio c;
    frame_->Leggi(c);
    // The number carries both panel and sector, for example 1203 for index 12, sector 3. With no
    // current entry the field keeps its default.
    if (QListWidgetItem* v = LPeriferiche->currentItem()) c.VocePeriferica = v->data(Qt::UserRole).toInt();
    c.EvTutti = EvTutti->isChecked();
    // Current and selected differ in a multi-selection list: an event clicked twice is still
    // current but no longer selected, so EventoCorrente can be true with Eventi empty.
    c.EventoCorrente = LEventi->currentItem() != nullptr;
    // isVisibleTo asks whether the frame would show with the window. Plain isVisible would be
    // false during construction, and the first check would then take all operators for granted.
    c.OpTutti = OpTutti->isChecked() || !frmOperatori_->isVisibleTo(this);
    c.OperatoreCorrente = LOperatori->currentItem() != nullptr;
    for (int i = 0; i < LEventi->count(); ++i)
        if (LEventi->item(i)->isSelected()) c.Eventi << LEventi->item(i)->data(Qt::UserRole).toInt();
    for (int i = 0; i < LOperatori->count(); ++i)
        if (LOperatori->item(i)->isSelected()) c.Operatori << LOperatori->item(i)->text().left(4);
    return c;
}

bool FrmArchivio::CriteriValidi() const {
    return VerificaCriteri(Criteri());
}

void FrmArchivio::ClickRicerca() {
    const platform::ProprietarioDialoghi proprietario(this); // its boxes stand over it
    const CriteriArchivio c = Criteri();
    // Checked again although the button is disabled on bad criteria, because this method is public
    // and can be called without the button. It also does nothing while StampaArchivioAttiva is
    // set.
    if (!VerificaCriteri(c) || StampaArchivioAttiva) return;
    EsitoCriteri esito;
    const QueryArchivio q = BuildCriteriaRicerca(c, esito);
    // A missing choice is something the operator can put right, so it gets a message; any other
    // outcome short of Pronta is only logged.
    if (esito == EsitoCriteri::EventiNonScelti || esito == EsitoCriteri::OperatoriNonScelti) {
        platform::dialoghi().Messaggio(Testo(esito == EsitoCriteri::EventiNonScelti ? 796 : 797));
        return;
    }
    if (esito != EsitoCriteri::Pronta) {
        core::LogErrore(0, QStringLiteral("error BuildCriteriaRicerca"));
        return;
    }
    if (!ApriRicercaArchivio(q)) return;
    if (RisultatoArchivio.Vuoto()) {
        platform::dialoghi().Messaggio(Testo(13));
        return;
    }
    // ElencoVerbali is shared with the report side, so it is reset before either output starts.
    ElencoVerbali = false;
    if (Stampa->isChecked()) {
        AvviaStampaArchivio();
        return;
    }
    ApriElenco(false);
}

void FrmArchivio::ClickSelectArchivio() {
    ElencoVerbali = false;
    // The window is disabled only if the selector opened. Otherwise the second callback, which
    // enables it again, could not be counted on and the window would stay locked.
    if (ApriSelettoreArchivio([this](const QString& f) { CambiaArchivio(f); }, [this] { setEnabled(true); }))
        setEnabled(false);
}

} // namespace archive
