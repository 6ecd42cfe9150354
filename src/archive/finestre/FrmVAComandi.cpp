/*
 * Asks panels for their analog values by putting commands in the command queue. The constructor
 * lists the panels that qualify, and opening one leads to ApriPeriferica, which either queues a
 * command for each sensor at once or turns the window into a zone list whose selection ClickVA
 * then queues. The panel's key and index are kept in between, so ClickVA depends on an earlier
 * ApriPeriferica. The constructor also switches the main window's active state off and enters the
 * activation stack; closeEvent undoes both.
 */
#include "archive/finestre/FrmVAComandi.h"

#include "core/GlobaliCore.h"
#include "core/finestre/Finestre.h"
#include "events/CodeComandi.h"
#include "operators/ServiziOperatori.h"
#include "panelcomm/CentraliOnLine.h"
#include "panels/GlobaliPeriferiche.h"
#include "platform/LanguageTexts.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace archive {

namespace {
QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}
constexpr int CodiceFinestraVAComandi = 32; // on the window activation stack
// Both texts are completed with the panel's name through arg, so every translation needs a place
// marker for it.
constexpr int TestoRichiestaInviata = 479, TestoNessunRivelatore = 482;
} // namespace

FrmVAComandi::FrmVAComandi(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmVAComandi"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(QFont(platform::TestiLingua::Istanza().Font1()));
    SSPanel1 = new QLabel(Testo(596), this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameShape(QFrame::Panel);
    LblLista = new QLabel(Testo(162), this);
    LblLista->setObjectName(QStringLiteral("LblLista"));
    ListaCentraliVA = new QListWidget(this);
    ListaCentraliVA->setObjectName(QStringLiteral("ListaCentraliVA"));
    ListaZoneVA = new QListWidget(this);
    ListaZoneVA->setObjectName(QStringLiteral("ListaZoneVA"));
    // Each click switches one zone on or off without a modifier key, so several can be asked
    // together.
    ListaZoneVA->setSelectionMode(QAbstractItemView::MultiSelection);
    ListaZoneVA->hide();
    VAButton = new QPushButton(Testo(596), this);
    VAButton->setObjectName(QStringLiteral("VAButton"));
    // Stays off until the zone list is loaded, because only then are there a panel key and zones
    // for ClickVA to use.
    VAButton->setEnabled(false);
    LblEsito = new QLabel(this);
    LblEsito->setObjectName(QStringLiteral("LblEsito"));
    LblEsito->setWordWrap(true);
    ChiudiButton = new QPushButton(Testo(255), this);
    ChiudiButton->setObjectName(QStringLiteral("ChiudiButton"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(VAButton);
    pulsanti->addWidget(ChiudiButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSPanel1);
    layout->addWidget(LblLista);
    layout->addWidget(ListaCentraliVA, 1);
    layout->addWidget(ListaZoneVA, 1);
    layout->addWidget(LblEsito);
    layout->addLayout(pulsanti);
    connect(ListaCentraliVA, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* i) { ApriPeriferica(i->data(Qt::UserRole).toInt()); });
    connect(VAButton, &QPushButton::clicked, this, [this] { ClickVA(); });
    connect(ChiudiButton, &QPushButton::clicked, this, [this] { close(); });
    setWindowTitle(Testo(596));
    // While asking, no event brings another window up over this one.
    operators::serviziOperatori().ImpostaFinestraPrincipaleAttiva(false);
    operators::serviziOperatori().PushFinestraAttiva(CodiceFinestraVAComandi, -1);
    // Entry 0 is skipped: the panel indexes used here start at 1, and ApriPeriferica rejects
    // anything lower.
    for (int i = 1; i < panels::ListaPeriferiche.size(); ++i) {
        const panels::RecordPeriferica& p = panels::ListaPeriferiche[i];
        if (!p.OnLine || p.Cancellata || !(p.tipo == 11 || p.tipo == 3 || p.tipo == 5 || p.tipo == 6))
            continue;
        const int key = panelcomm::GetKeySettore(i, 99);
        // Only keys that index ListaCentraliOnLine get an item, since the description is read from
        // there and ApriPeriferica later receives the same key.
        if (key < 1 || key >= panelcomm::ListaCentraliOnLine.size()) continue;
        auto* v = new QListWidgetItem(panelcomm::ListaCentraliOnLine[key].Descrizione, ListaCentraliVA);
        v->setData(Qt::UserRole, key);
    }
    resize(420, 380);
    core::CentraForm(this);
    // With a single candidate there is nothing to choose, so it is opened as if it had been
    // double-clicked. For a slot-based panel this already queues its commands during construction.
    if (ListaCentraliVA->count() == 1) ApriPeriferica(ListaCentraliVA->item(0)->data(Qt::UserRole).toInt());
}

bool FrmVAComandi::Vuota() const {
    return ListaCentraliVA->count() == 0;
}

void FrmVAComandi::ApriPeriferica(int key) {
    if (key < 1 || key >= panelcomm::ListaCentraliOnLine.size()) return;
    keyVA_ = key;
    // The key names the entry among the panels on line, and that entry gives the index into
    // ListaPeriferiche. The two numberings differ, so both are kept.
    periferica_ = panelcomm::ListaCentraliOnLine[key].IdxPeriferica;
    if (periferica_ < 1 || periferica_ >= panels::ListaPeriferiche.size()) return;
    const panels::RecordPeriferica& p = panels::ListaPeriferiche[periferica_];
    if (p.tipo == 11) {
        LoadListaZoneDravo();
        return;
    }
    // Slot-based panels: every sensor of the analog lines at once.
    int chiesti = 0;
    // Slots count from 1, and the loop is held by the declared number as well as by the size of
    // the container, so a declared count that is too high cannot run past the end.
    for (int s = 1; s <= p.NumSlot && s < int(p.Slot.size()); ++s) {
        if (p.Slot[s].Tipo != 1) continue;
        for (int linea = 1; linea <= 2; ++linea) {
            const panels::RecordModulo& m = p.Slot[s].Linee[linea].Moduli[1];
            // Sensors count from 1 too, under the same double limit; an entry with a negative
            // NTipo is passed over and not counted.
            for (int n = 1; n <= m.NumSensori && n < m.Sensori.size(); ++n)
                if (m.Sensori[n].NTipo >= 0) {
                    events::NuovoComandoInCoda(key, 18, s * 1000 + linea * 10000 + n, false, QString(), 0);
                    ++chiesti;
                }
        }
    }
    const QString nome = panelcomm::ListaCentraliOnLine[key].Descrizione;
    // The count decides the text: a panel where no sensor was queued gets the message that says
    // so.
    DiEsito(chiesti > 0 ? Testo(TestoRichiestaInviata).arg(nome) : Testo(TestoNessunRivelatore).arg(nome));
}

// The label and the signal carry the same text, so a listener can still show the outcome after
// this window has closed.
void FrmVAComandi::DiEsito(const QString& testo) {
    LblEsito->setText(testo);
    emit Richiesta(testo);
}

// Relies on keyVA_ and periferica_ having been checked by ApriPeriferica. It replaces the panel
// list with the zones and enables the button.
void FrmVAComandi::LoadListaZoneDravo() {
    ListaCentraliVA->hide();
    ListaZoneVA->show();
    // Opening a panel again must not add its zones twice.
    ListaZoneVA->clear();
    VAButton->setEnabled(true);
    LblLista->setText(Testo(635));
    SSPanel1->setText(panelcomm::ListaCentraliOnLine[keyVA_].Descrizione);
    auto* tutte = new QListWidgetItem(Testo(732), ListaZoneVA);
    // 0 stands for all zones. It cannot clash with a zone's own value, because zones start at 1
    // and the lowest value is 100.
    tutte->setData(Qt::UserRole, 0);
    const panels::RecordPeriferica& p = panels::ListaPeriferiche[periferica_];
    for (int z = 1; z <= p.NumZone && z < p.Zone.size(); ++z) {
        if (p.Zone[z].IdxZona < 0) continue;
        // The label shows the zone's number padded to four digits: number 7 with description
        // "Hall" reads "0007 Hall".
        auto* v = new QListWidgetItem(QStringLiteral("%1 %2")
                                          .arg(p.Zone[z].NumZona, 4, 10, QLatin1Char('0'))
                                          .arg(p.Zone[z].Descrizione),
                                      ListaZoneVA);
        // The value comes from the position in the table, not from the number shown: position 12
        // gives 1200, whatever its NumZona is.
        v->setData(Qt::UserRole, z * 100);
    }
}

void FrmVAComandi::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    // A refused close changes nothing, and chiusa_ makes sure that a further close event does not
    // restore the main window or leave the stack a second time.
    if (!e->isAccepted() || chiusa_) return;
    chiusa_ = true;
    operators::serviziOperatori().ImpostaFinestraPrincipaleAttiva(true);
    operators::serviziOperatori().RiattivaFinestraSotto(CodiceFinestraVAComandi);
}

// Queues one command for each selected zone, or a single one for all, then closes the window. With
// nothing selected it closes without queuing or reporting anything.
void FrmVAComandi::ClickVA() {
    bool chiesta = false;
    for (int i = 0; i < ListaZoneVA->count(); ++i) {
        QListWidgetItem* v = ListaZoneVA->item(i);
        if (!v->isSelected()) continue;
        const int dato = v->data(Qt::UserRole).toInt();
        chiesta = true;
        if (dato == 0) {
            events::NuovoComandoInCoda(keyVA_, 72, 0, false, QString(), 0);
            // The entry for all zones is the first in the list, so stopping here means that no
            // single-zone command has been queued, even if zones are selected as well.
            break;
        }
        events::NuovoComandoInCoda(keyVA_, 70, dato, false, QString(), 0);
    }
    if (chiesta)
        DiEsito(Testo(TestoRichiestaInviata).arg(panelcomm::ListaCentraliOnLine[keyVA_].Descrizione));
    close();
}

} // namespace archive
