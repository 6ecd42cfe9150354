/*
 * Edits one line of an analog slot: its description and two sensor lists, one for each module. The
 * line is found through the shared SlotCorrente and LineaCorrente, and the click handlers of a
 * module set ModuloCorrente before they work on it or open another window. Deleting a sensor
 * changes PerEdit at once, while the description is written back only by ClickContinua. Columns
 * count from 0 in the window, modules from 1 in the record.
 */
#include "panels/finestre/FrmLineaAna.h"

#include "core/finestre/ColonnaPulsanti.h"
#include "core/finestre/Controlli.h"
#include "panels/EditorPeriferica.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Sensori.h"
#include "panels/finestre/FrmNmNumero.h"
#include "panels/finestre/frmSensAna.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace panels {

// Null unless SlotCorrente falls inside PerEdit.Slot and LineaCorrente is 1 or 2; index 0 is
// refused for both. The pointer leads into PerEdit itself, so a write through it edits the panel
// directly.
RecordLinea* LineaAnaCorrente() {
    if (SlotCorrente < 1 || SlotCorrente >= PerEdit.Slot.size() || LineaCorrente < 1 || LineaCorrente > 2)
        return nullptr;
    return &PerEdit.Slot[SlotCorrente].Linee[LineaCorrente];
}

// The line is tested before ModuloCorrente, so a null line gives a null module and is not
// dereferenced.
RecordModulo* ModuloAnaCorrente() {
    RecordLinea* l = LineaAnaCorrente();
    return l && ModuloCorrente >= 1 && ModuloCorrente <= 2 ? &l->Moduli[ModuloCorrente] : nullptr;
}

FrmLineaAna* FrmLineaAna::istanza_ = nullptr;

FrmLineaAna::FrmLineaAna(QWidget* chiamante, const QString& rigaLinea)
    : FinestraPeriferiche("FrmLineaAna", chiamante) {
    auto* cornice = new QGroupBox(rigaLinea, this);
    cornice->setObjectName(QStringLiteral("FrmLinea"));
    auto* frmDescr = new QGroupBox(TestoPer(472), cornice);
    frmDescr->setObjectName(QStringLiteral("FrmDescrizione"));
    descrizione_ = new QLineEdit(frmDescr);
    descrizione_->setObjectName(QStringLiteral("DescrLinea"));
    core::LimitaCampo(descrizione_, 30);
    (new QVBoxLayout(frmDescr))->addWidget(descrizione_);
    auto* g = new QGridLayout(cornice);
    g->addWidget(frmDescr, 0, 0, 1, 2);
    // Column c shows module c + 1. The check box passes c + 1 to LoadListaSensoriSlot, while the
    // click handlers receive c and add the 1 themselves.
    for (int c = 0; c < 2; ++c) {
        auto* m = new QGroupBox(TestoPer(480 + c), cornice);
        m->setObjectName(QStringLiteral("FrmSensoriSlot(%1)").arg(c));
        liste_[c] = new QListWidget(m);
        liste_[c]->setObjectName(QStringLiteral("ListaSensoriSlot(%1)").arg(c));
        perZona_[c] = new QCheckBox(TestoPer(489), m);
        perZona_[c]->setObjectName(QStringLiteral("Perzona(%1)").arg(c));
        auto* agg = new QPushButton(TestoPer(158), m);
        agg->setObjectName(QStringLiteral("AddSensoreSlot(%1)").arg(c));
        auto* apri = new QPushButton(TestoPer(157), m);
        apri->setObjectName(QStringLiteral("ApriSensoreSlot(%1)").arg(c));
        auto* canc = new QPushButton(TestoPer(165), m);
        canc->setObjectName(QStringLiteral("DelSensoreSlot(%1)").arg(c));
        auto* lm = new QVBoxLayout(m);
        lm->addWidget(liste_[c]);
        lm->addWidget(perZona_[c]);
        auto* p = new QHBoxLayout;
        for (QPushButton* b : {agg, apri, canc})
            p->addWidget(b);
        lm->addLayout(p);
        g->addWidget(m, 1, c);
        connect(perZona_[c], &QCheckBox::toggled, this, [this, c] { LoadListaSensoriSlot(c + 1); });
        connect(agg, &QPushButton::clicked, this, [this, c] { ClickAggiungi(c); });
        connect(apri, &QPushButton::clicked, this, [this, c] { ClickApri(c); });
        connect(liste_[c], &QListWidget::itemDoubleClicked, this, [this, c] { ClickApri(c); });
        connect(canc, &QPushButton::clicked, this, [this, c] { ClickCancella(c); });
    }
    auto* continua = new QPushButton(TestoPer(329), this);
    continua->setObjectName(QStringLiteral("ContinuaButton"));
    auto* annulla = new QPushButton(TestoPer(328), this);
    annulla->setObjectName(QStringLiteral("AnnullaButton"));
    core::ColonnaPulsanti(this, {cornice}, {continua, annulla});
    setMinimumSize(640, 420);
    setWindowTitle(rigaLinea);
    connect(continua, &QPushButton::clicked, this, &FrmLineaAna::ClickContinua);
    connect(annulla, &QPushButton::clicked, this, &QWidget::close);
    if (RecordLinea* linea = LineaAnaCorrente()) descrizione_->setText(linea->descrizione);
    LoadListaSensoriSlot(1);
    LoadListaSensoriSlot(2);
}

FrmLineaAna::~FrmLineaAna() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmLineaAna* FrmLineaAna::Istanza() {
    return istanza_;
}

FrmLineaAna* FrmLineaAna::Mostra(QWidget* chiamante, const QString& rigaLinea) {
    delete istanza_;
    istanza_ = new FrmLineaAna(chiamante, rigaLinea);
    istanza_->MostraFinestra();
    return istanza_;
}

// Takes the module number, 1 or 2, not the column. RigheModulo receives the state of the check
// box, which is why toggling it reloads the list. The first row is selected afterwards, so an
// earlier selection is not kept.
void FrmLineaAna::LoadListaSensoriSlot(int m) {
    RecordLinea* linea = LineaAnaCorrente();
    if (m < 1 || m > 2 || !linea) return;
    QListWidget* l = liste_[m - 1];
    l->clear();
    for (const RigaLista& r : RigheModulo(linea->Moduli[m], perZona_[m - 1]->isChecked()))
        (new QListWidgetItem(r.Testo, l))->setData(Qt::UserRole, r.Dato);
    if (l->count() > 0) l->setCurrentRow(0);
}

void FrmLineaAna::Riattivata() {
    LoadListaSensoriSlot(1);
    LoadListaSensoriSlot(2);
}

void FrmLineaAna::ClickAggiungi(int c) {
    ModuloCorrente = c + 1;
    RecordModulo* m = ModuloAnaCorrente();
    if (!m) return;
    QVector<RigaLista> righe;
    for (int i = 0; i < liste_[c]->count(); ++i)
        righe.append({liste_[c]->item(i)->text(), liste_[c]->item(i)->data(Qt::UserRole).toInt()});
    // The proposed number is worked out from the rows now in the list together with the module
    // record. 99 still opens the prompt, 100 only beeps.
    const int n = NuovoNumSensoreModulo(righe, *m);
    if (n >= 100) {
        QApplication::beep();
        return;
    }
    // The prompt reads NumSensoreCorrente and ModuloCorrente while it is being built, so they must
    // be set before Mostra.
    NumSensoreCorrente = n;
    NuovoElemento = true;
    FrmNmNumero::Mostra(this, FrmNmNumero::Sensore);
}

void FrmLineaAna::ClickApri(int c) {
    ModuloCorrente = c + 1;
    const QListWidgetItem* v = liste_[c]->currentItem();
    if (!v) {
        QApplication::beep();
        return;
    }
    // The sensor number comes from the item's data, so the text of the row can change freely. It
    // is set before the editor opens.
    NumSensoreCorrente = v->data(Qt::UserRole).toInt();
    NuovoElemento = false;
    frmSensAna::Mostra(this);
}

void FrmLineaAna::ClickCancella(int c) {
    ModuloCorrente = c + 1;
    const QListWidgetItem* v = liste_[c]->currentItem();
    RecordModulo* m = ModuloAnaCorrente();
    if (!v || !m) {
        QApplication::beep();
        return;
    }
    // Copied out before the item is deleted, because v points to freed memory after the next line.
    const int n = v->data(Qt::UserRole).toInt();
    delete liste_[c]->takeItem(liste_[c]->currentRow());
    // Numbers outside 1 to size - 1 touch no record. The two -1 values are written after
    // clearsensore, so that nothing it sets can replace them.
    if (n >= 1 && n < m->Sensori.size()) {
        clearsensore(n, m->Sensori[n]);
        m->Sensori[n].NTipo = -1;
        m->Sensori[n].NumSensore = -1;
    }
}

void FrmLineaAna::ClickContinua() {
    // Without a current line the text is dropped, and the window closes all the same.
    if (RecordLinea* linea = LineaAnaCorrente()) linea->descrizione = descrizione_->text();
    close();
}

} // namespace panels
