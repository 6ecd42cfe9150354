/*
 * Gives the link windows their shared pieces: preparation, centring, the return to the main
 * window, the connection grid and the two-list layout of the assignment windows. Grids and lists
 * carry a number with each entry, in hidden column 0 or in the item's user data, and IndiceScelto
 * and DatoScelto read it back, so that a choice does not depend on the text shown. Both give -1
 * when nothing is selected.
 */
#include "links/finestre/FinestraLinks.h"

#include "core/VistaPrincipale.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/ListeAffiancate.h"
#include "links/AssegnazionePeriferiche.h"
#include "links/IconeLink.h"
#include "links/StatoConnessioni.h"
#include "platform/LanguageTexts.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace links {

namespace {
constexpr int TwipPerPixel = 15;
} // namespace

QString Testo(int numero) {
    return platform::TestiLingua::Istanza().Testo(numero);
}

void FontLinguaL(QWidget* w) {
    core::FontLinguaFinestra(w);
}

void PreparaFinestra(QWidget* w, const char* nome) {
    w->setObjectName(QString::fromLatin1(nome));
    // Qt deletes the window once its close is accepted, so it has to be made with new.
    w->setAttribute(Qt::WA_DeleteOnClose);
    core::EscChiudeFinestra(w);
}

void CentraL(QWidget* w) {
    // Grows to the size hint but does not shrink: 560 x 340 with a hint of 600 x 300 becomes 600 x
    // 340. It comes first, since centring depends on the final size.
    w->resize(w->size().expandedTo(w->sizeHint()));
    core::CentraForm(w);
}

void RiattivaPrincipaleL() {
    if (core::VistaPrincipale* v = core::vistaPrincipale()) {
        v->AbilitaFinestra(true);
        v->DaiFuoco();
    }
}

void ImpostaIconaL(QLabel* l, int icona) {
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Grey is for IconaSpenta; other icon numbers share the same green.
    g.setBrush(icona == IconaSpenta ? QColor(150, 150, 150) : QColor(40, 160, 60));
    g.setPen(Qt::darkGray);
    g.drawEllipse(2, 2, 20, 20);
    // Painting has to end before the label copies the pixmap.
    g.end();
    l->setPixmap(p);
}

GrigliaConnessi::GrigliaConnessi(QWidget* parent) : QTableWidget(0, 4, parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(false);
    setColumnHidden(0, true);
    setMinimumHeight(160);
}

// Entry 0 is passed over, since column 0 stays hidden. A width of 1 twip or less hides its column:
// {0, 3000, 4500, 1} gives 200 and 300 pixels, a total of 500, and no column 3. Missing entries
// leave their columns as they were.
void GrigliaConnessi::Larghezze(const QVector<int>& twips) {
    int totale = 0;
    for (int c = 1; c < 4 && c < twips.size(); ++c) {
        setColumnHidden(c, twips[c] <= 1);
        setColumnWidth(c, twips[c] / TwipPerPixel);
        if (twips[c] > 1) totale += twips[c] / TwipPerPixel;
    }
    // Capped, so that wide columns, such as one of 12000 twips or 800 pixels, ask for no more than
    // 720.
    setMinimumWidth(std::min(totale + 2 * frameWidth() + 24, 720));
    horizontalHeader()->setStretchLastSection(true);
}

void GrigliaConnessi::Carica(const QVector<RigaConnessione>& righe) {
    // Deletes the old items, which the table owns, as it will own the new ones.
    clearContents();
    setRowCount(static_cast<int>(righe.size()));
    for (int r = 0; r < righe.size(); ++r) {
        const RigaConnessione& x = righe[r];
        setItem(r, 0, new QTableWidgetItem(QString::number(x.Indice)));
        setItem(r, 1, new QTableWidgetItem(x.Col1));
        setItem(r, 2, new QTableWidgetItem(x.Col2));
        setItem(r, 3, new QTableWidgetItem(x.Col3));
    }
    setVisible(!righe.isEmpty());
}

int GrigliaConnessi::IndiceRiga(int riga) const {
    // A row outside the grid, such as -1, or one without an item gives -1.
    const QTableWidgetItem* i = riga >= 0 && riga < rowCount() ? item(riga, 0) : nullptr;
    return i ? i->text().toInt() : -1;
}

int GrigliaConnessi::IndiceScelto() const {
    const QList<QTableWidgetItem*> scelti = selectedItems();
    return scelti.isEmpty() ? -1 : IndiceRiga(scelti.first()->row());
}

void CaricaLista(QListWidget* l, const QVector<VoceLista>& voci) {
    l->clear();
    for (const VoceLista& v : voci) {
        auto* i = new QListWidgetItem(v.Testo);
        i->setData(Qt::UserRole, v.Dato);
        l->addItem(i);
    }
}

int DatoScelto(const QListWidget* l) {
    const QListWidgetItem* i = l->currentItem();
    // The current item can outlast its selection, so both are tested.
    return i && i->isSelected() ? i->data(Qt::UserRole).toInt() : -1;
}

// The caller still has to set the captions of Registra and Annulla, connect the move and register
// buttons, and show the move buttons when the selection allows. The window must have no layout
// yet, as one is installed here.
ElenchiAssegnazione CreaElenchiAssegnazione(QWidget* finestra, const char* nomeScelta) {
    ElenchiAssegnazione e;
    e.Elenco0 = new QGroupBox(finestra);
    e.Elenco0->setObjectName(QStringLiteral("FrmElenchi(0)"));
    e.Elenco1 = new QGroupBox(finestra);
    e.Elenco1->setObjectName(QStringLiteral("FrmElenchi(1)"));
    e.Libere = new QListWidget(e.Elenco0);
    e.Libere->setObjectName(QStringLiteral("ListaAlcune(0)"));
    e.Scelta = new QComboBox(e.Elenco1);
    e.Scelta->setObjectName(QString::fromLatin1(nomeScelta));
    // A long caption must not squeeze the panel list beside it.
    e.Scelta->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    e.Scelta->setMinimumContentsLength(20);
    e.Scelte = new QListWidget(e.Elenco1);
    e.Scelte->setObjectName(QStringLiteral("ListaAlcune(1)"));
    (new QVBoxLayout(e.Elenco0))->addWidget(e.Libere);
    e.Destra = new QVBoxLayout(e.Elenco1);
    e.Destra->addWidget(e.Scelta);
    e.Destra->addWidget(e.Scelte);
    e.Aggiungi = new QPushButton(QStringLiteral(">>"), finestra);
    e.Aggiungi->setObjectName(QStringLiteral("AggiungiButton"));
    e.Togli = new QPushButton(QStringLiteral("<<"), finestra);
    e.Togli->setObjectName(QStringLiteral("TogliButton"));
    e.Registra = new QPushButton(finestra);
    e.Registra->setObjectName(QStringLiteral("RegistraButton"));
    e.Annulla = new QPushButton(finestra);
    e.Annulla->setObjectName(QStringLiteral("AnnullaButton"));
    // Shown and hidden as the selection goes, their room kept: the two lists do not re-flow.
    for (QPushButton* b : {e.Aggiungi, e.Togli}) {
        QSizePolicy p = b->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        b->setSizePolicy(p);
        b->hide();
    }
    QHBoxLayout* liste = core::AffiancaElenchi(nullptr, e.Elenco0, e.Aggiungi, e.Togli, e.Elenco1);
    QHBoxLayout* pulsanti = core::PiedeRegistraAnnulla(e.Registra, e.Annulla);
    auto* l = new QVBoxLayout(finestra);
    l->addLayout(liste, 1);
    l->addLayout(pulsanti);
    QObject::connect(e.Annulla, &QPushButton::clicked, finestra, &QWidget::close);
    return e;
}

} // namespace links
