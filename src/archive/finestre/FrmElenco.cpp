/*
 * Lists a search result one page at a time, as archive rows or as reports depending on the flag
 * given at construction. Carica fetches the first page and puts the window on the activation
 * stack, and the page buttons fetch the neighbouring pages. Each fetched page goes through Mostra,
 * which rebuilds the model and has AdattaColonne share out the width again. The search itself
 * lives outside the window: ClickChiudi ends it before closing, while closeEvent takes care of the
 * stack entry.
 */
#include "archive/finestre/FrmElenco.h"

#include "archive/Verbali.h"
#include "archive/finestre/frmReport.h"
#include "operators/ServiziOperatori.h"
#include "platform/Dialogs.h"
#include "platform/LanguageTexts.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace archive {

namespace {

constexpr int CodiceFinestraElenco = 19; // on the window activation stack

QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

} // namespace

FrmElenco::FrmElenco(bool verbali, QWidget* parent) : QWidget(parent, Qt::Window), verbali_(verbali) {
    setObjectName(QStringLiteral("FrmElenco"));
    // The window is deleted once it has closed, so no pointer to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    frame_ = new QGroupBox(this);
    frame_->setObjectName(QStringLiteral("FrmElencoArchivio"));
    elenco_ = new QTableView(frame_);
    elenco_->setObjectName(QStringLiteral("Elenco"));
    elenco_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    elenco_->setSelectionBehavior(QAbstractItemView::SelectRows);
    elenco_->setSelectionMode(QAbstractItemView::SingleSelection);
    elenco_->setShowGrid(false);
    elenco_->setWordWrap(true);
    elenco_->setTextElideMode(Qt::ElideNone);
    elenco_->horizontalHeader()->hide();
    elenco_->verticalHeader()->hide();
    // The user cannot drag the columns: their widths come from AdattaColonne alone.
    elenco_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Without this the style's own minimum would widen narrow columns beyond the computed widths,
    // and the total would no longer match the viewport.
    elenco_->horizontalHeader()->setMinimumSectionSize(1);
    elenco_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    modello_ = new QStandardItemModel(this);
    elenco_->setModel(modello_);
    auto* dentro = new QVBoxLayout(frame_);
    dentro->addWidget(elenco_);
    indietro_ = new QPushButton(this);
    indietro_->setObjectName(QStringLiteral("CmdPagIndietro"));
    avanti_ = new QPushButton(this);
    avanti_->setObjectName(QStringLiteral("CmdPagAvanti"));
    mostraVerbale_ = new QPushButton(this);
    mostraVerbale_->setObjectName(QStringLiteral("MostraVerbale"));
    chiudi_ = new QPushButton(this);
    chiudi_->setObjectName(QStringLiteral("ChiudiElencoArchivio"));
    // At the left: the event windows take the right of the screen, over a maximised listing.
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(chiudi_);
    pulsanti->addWidget(indietro_);
    pulsanti->addWidget(avanti_);
    pulsanti->addWidget(mostraVerbale_);
    pulsanti->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_, 1);
    layout->addLayout(pulsanti);
    connect(avanti_, &QPushButton::clicked, this, [this] { ClickAvanti(); });
    connect(indietro_, &QPushButton::clicked, this, [this] { ClickIndietro(); });
    connect(chiudi_, &QPushButton::clicked, this, [this] { ClickChiudi(); });
    connect(mostraVerbale_, &QPushButton::clicked, this, [this] { ClickMostraVerbale(); });
    // Both page buttons stay hidden until Mostra learns from a page whether there is one after or
    // before it.
    avanti_->hide();
    indietro_->hide();
    mostraVerbale_->setVisible(verbali_);
    // Needs the model and the widgets above: it sets their fonts and texts and calls
    // AdattaColonne, which returns at once while the model has no columns.
    RefreshLingua();
    resize(820, 760);
}

void FrmElenco::RefreshLingua() {
    const QFont f(platform::TestiLingua::Istanza().Font1());
    for (QWidget* w :
         {static_cast<QWidget*>(frame_), static_cast<QWidget*>(avanti_), static_cast<QWidget*>(indietro_),
          static_cast<QWidget*>(chiudi_), static_cast<QWidget*>(mostraVerbale_)})
        w->setFont(f);
    QFont fisso(platform::TestiLingua::Istanza().Font2());
    fisso.setStyleHint(QFont::TypeWriter);
    fisso.setFixedPitch(true);
    elenco_->setFont(fisso);
    // The widths are measured in the list's font, so they have to be worked out again after it
    // changes.
    AdattaColonne();
    frame_->setTitle(Testo(verbali_ ? 563 : 85));
    chiudi_->setText(Testo(84));
    avanti_->setText(Testo(401));
    indietro_->setText(Testo(402));
    mostraVerbale_->setText(Testo(564));
    setWindowTitle(frame_->title());
}

void FrmElenco::Mostra(const PaginaElenco& p) {
    int colonne = 0;
    // Rows may differ in length, so the longest sets the column count: rows of 3, 5 and 4 cells
    // give 5 columns, and the places left without an item read as empty text.
    for (const QStringList& r : p.Celle)
        colonne = std::max(colonne, int(r.size()));
    // Clearing also drops the row and column counts, which is why both are set again before the
    // cells are filled.
    modello_->clear();
    modello_->setColumnCount(colonne);
    modello_->setRowCount(int(p.Celle.size()));
    for (int r = 0; r < p.Celle.size(); ++r)
        for (int c = 0; c < p.Celle[r].size(); ++c) {
            auto* voce = new QStandardItem(p.Celle[r][c]);
            // Texts wrap to different heights within a row; aligned at the top, their first lines
            // stay level.
            voce->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            // The model takes ownership of the item, and the next clear deletes it.
            modello_->setItem(r, c, voce);
        }
    // -1 means that no column is singled out for the spare width. Reports keep it, and so does an
    // archive listing without the event column, because indexOf also gives -1 then.
    elastica_ = -1;
    if (!verbali_) {
        const QVector<ColonnaArchivio> tipi = ColonneElencoArchivio();
        elastica_ = int(tipi.indexOf(ColonnaArchivio::Evento));
    }
    AdattaColonne();
    elenco_->scrollToTop();
    avanti_->setVisible(p.Avanti);
    indietro_->setVisible(p.Indietro);
}

// Measures every cell on the page, then lets LarghezzeColonne divide the viewport's width. It has
// to run again whenever the rows, the font or the window's size change, since the fixed columns do
// not follow by themselves.
void FrmElenco::AdattaColonne() {
    const int n = modello_->columnCount();
    if (n == 0) return;
    const QFontMetrics fm(elenco_->font());
    // What the view's cell takes around its text: its margins on both sides, and one more so
    // that a text exactly as wide is never broken.
    const int margine =
        2 * (elenco_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, elenco_) + 1) +
        fm.horizontalAdvance(QLatin1Char(' '));
    static const QRegularExpression spazi(QStringLiteral("\\s+"));
    // For each column, minime holds the widest single word and intere the widest unbroken text. A
    // cell "Zone 12 alarm" counts in minime with its widest word only, and in intere with all
    // three words and their blanks.
    QVector<int> minime(n, 0), intere(n, 0);
    for (int r = 0; r < modello_->rowCount(); ++r)
        for (int c = 0; c < n; ++c) {
            const QString t = modello_->index(r, c).data().toString();
            intere[c] = std::max(intere[c], fm.horizontalAdvance(t) + margine);
            for (const QString& parola : t.split(spazi, Qt::SkipEmptyParts))
                minime[c] = std::max(minime[c], fm.horizontalAdvance(parola) + margine);
        }
    // Once more when the rows' new heights bring the scroll bar, which narrows the view.
    for (int passo = 0; passo < 2; ++passo) {
        const int disponibile = elenco_->viewport()->width();
        const QVector<int> larghezze = LarghezzeColonne(minime, intere, disponibile, elastica_);
        for (int c = 0; c < n; ++c)
            elenco_->setColumnWidth(c, larghezze[c]);
        elenco_->resizeRowsToContents();
        // An unchanged viewport means the widths still fit. If 800 pixels were shared out and the
        // taller rows bring a bar of 16, the viewport falls to 784 and the second pass shares out
        // 784. Stopping after two passes keeps the layout from swinging between bar and no bar.
        if (elenco_->viewport()->width() == disponibile) break;
    }
}

void FrmElenco::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    AdattaColonne();
}

// Widths computed before the first show may rest on a viewport not yet laid out, so they are
// worked out again here.
void FrmElenco::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    AdattaColonne();
}

// With no first page it shows the message and returns before touching the table or the stack, so a
// false result leaves both as they were.
bool FrmElenco::Carica() {
    PaginaElenco p;
    const bool ok = verbali_ ? MostraPrimaPaginaVerbali(p) : MostraPrimaPaginaArchivio(p);
    if (!ok) {
        platform::dialoghi().Messaggio(Testo(13));
        return false;
    }
    Mostra(p);
    // The flag keeps a repeated load from pushing the window a second time; closeEvent removes one
    // entry only.
    if (!nellaPila_) {
        nellaPila_ = true;
        operators::serviziOperatori().PushFinestraAttiva(CodiceFinestraElenco, -1);
    }
    return true;
}

void FrmElenco::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    // A refused close leaves the window on the stack, and one that was never loaded has no entry
    // to remove. Clearing the flag below makes a second close event harmless.
    if (!e->isAccepted() || !nellaPila_) return;
    nellaPila_ = false;
    operators::serviziOperatori().RiattivaFinestraSotto(CodiceFinestraElenco);
}

void FrmElenco::ClickAvanti() {
    PaginaElenco p;
    // The page goes into a local variable, so when there is none to fetch the rows on show stay
    // untouched.
    if (verbali_ ? PaginaVerbaliAvanti(p) : PaginaAvanti(p)) Mostra(p);
}

void FrmElenco::ClickIndietro() {
    PaginaElenco p;
    if (verbali_ ? PaginaVerbaliIndietro(p) : PaginaIndietro(p)) Mostra(p);
}

void FrmElenco::ClickChiudi() {
    if (verbali_)
        ChiudiRicercaVerbali();
    else
        ChiudiRicercaArchivio();
    // Sent while the window still exists, after the search has ended; close comes last because it
    // leads to the window's deletion.
    emit Chiuso();
    close();
}

void FrmElenco::ClickMostraVerbale() {
    const int riga = elenco_->currentIndex().row();
    // With no current row the index is invalid and its row is -1. The row number indexes
    // RigheVerbali directly, so that list must keep the order of the rows on show.
    if (!verbali_ || riga < 0 || riga >= RigheVerbali.size()) return;
    // The listing takes no input while the report is open; the report's Chiuso signal gives it
    // back. With this window as the connection's context, the link goes away if the listing is
    // destroyed first.
    setEnabled(false);
    auto* r = new frmReport(TestiRigaVerbale(RigheVerbali[riga]));
    connect(r, &frmReport::Chiuso, this, [this] { setEnabled(true); });
    r->show();
}

QStringList FrmElenco::Righe() const {
    QStringList righe;
    for (int r = 0; r < modello_->rowCount(); ++r) {
        QStringList celle;
        for (int c = 0; c < modello_->columnCount(); ++c) {
            const QString t = modello_->index(r, c).data().toString();
            // Empty cells are left out so that no double blanks appear: "10:15", "" and "Hall"
            // give "10:15 Hall".
            if (!t.isEmpty()) celle << t;
        }
        righe << celle.join(QLatin1Char(' '));
    }
    return righe;
}

} // namespace archive
