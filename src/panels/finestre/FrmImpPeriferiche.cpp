/*
 * Edits a whole panel through the global working copy PerEdit. Mostra opens the window, then
 * NewPeriferica or ApriPeriferica fills PerEdit and SetPeriferica loads the controls;
 * SelezionaTipo fits the tabs to the panel type and LoadListe fills the lists. Child windows learn
 * what to edit from globals such as NumSensoreCorrente and ElementoInModifica, set just before
 * they open, and their closing reloads the lists through Riattivata. ClickRegistra checks the
 * fields, copies them into PerEdit and stores the panel; until then the stored list is untouched.
 */
#include "panels/finestre/FrmImpPeriferiche.h"

#include "core/finestre/Controlli.h"
#include "events/ServiziEventi.h"
#include "links/ModelloLinks.h"
#include "maps/ServiziMappe.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/DownloadPeriferiche.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/ImpostaPeriferica.h"
#include "panels/Periferiche.h"
#include "panels/TipiPeriferica.h"
#include "panels/finestre/Ausiliari.h"
#include "panels/finestre/FormSlot.h"
#include "panels/finestre/FrmLSettori.h"
#include "panels/finestre/FrmNmNumero.h"
#include "panels/finestre/frmSens.h"
#include "platform/PrimoErrore.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace panels {

namespace {

QGroupBox* NuovaCornice(QWidget* padre, const char* nome) {
    auto* g = new QGroupBox(padre);
    g->setObjectName(QString::fromLatin1(nome));
    return g;
}
template <class W> W* Controllo(QWidget* padre, const char* nome) {
    auto* w = new W(padre);
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}
QLineEdit* Riga(QGroupBox* g, const char* nome, int massimo) {
    auto* e = Controllo<QLineEdit>(g, nome);
    core::LimitaCampo(e, massimo);
    (new QVBoxLayout(g))->addWidget(e);
    return e;
}
// A list with its add, open and delete buttons below.
QListWidget* ListaConPulsanti(QGroupBox* g, const char* nome, std::array<QPushButton*, 3>& p,
                              const std::array<const char*, 3>& nomi) {
    // Button order is fixed: 0 adds, 1 opens, 2 deletes. The connections and RefreshLingua rely on
    // it.
    auto* l = new QVBoxLayout(g);
    auto* lista = Controllo<QListWidget>(g, nome);
    l->addWidget(lista);
    auto* riga = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        p[i] = Controllo<QPushButton>(g, nomi[i]);
        riga->addWidget(p[i]);
    }
    l->addLayout(riga);
    return lista;
}
// Each row keeps its RigaLista number in UserRole, where Dato finds it. Refilling moves the
// selection to the first row; an empty list has none.
void Riempi(QListWidget* l, const QVector<RigaLista>& righe) {
    l->clear();
    for (const RigaLista& r : righe)
        (new QListWidgetItem(r.Testo, l))->setData(Qt::UserRole, r.Dato);
    if (l->count() > 0) l->setCurrentRow(0);
}
// Gives 0 when no row is selected, so handlers that must tell the two apart test currentItem
// first.
int Dato(const QListWidget* l) {
    const QListWidgetItem* v = l->currentItem();
    return v ? v->data(Qt::UserRole).toInt() : 0;
}

} // namespace

FrmImpPeriferiche* FrmImpPeriferiche::istanza_ = nullptr;

FrmImpPeriferiche::FrmImpPeriferiche(QWidget* chiamante)
    : FinestraPeriferiche("FrmImpPeriferiche", chiamante) {
    auto* testa = Controllo<QWidget>(this, "Periferica");
    testata_ = Controllo<QLabel>(testa, "CaptionPeriferica");
    registra_ = Controllo<QPushButton>(testa, "RegistraPerButton");
    chiudi_ = Controllo<QPushButton>(testa, "ChiudiPerButton");
    auto* lt = new QHBoxLayout(testa);
    lt->addWidget(testata_, 1);
    lt->addWidget(registra_);
    lt->addWidget(chiudi_);
    schede_ = Controllo<QTabWidget>(this, "SSTab1");
    // The pages in tab order: descriptions, type, sensors and outputs, zones, actuations. Other
    // methods address them by these indices.
    std::array<QWidget*, 5> tab{};
    for (QWidget*& t : tab)
        t = new QWidget(schede_);

    frmDescrizione_ = NuovaCornice(tab[0], "FrmDescrizione");
    descrizione_ = Riga(frmDescrizione_, "Descrizione", 50);
    frmBreve_ = NuovaCornice(tab[0], "FrmBreve");
    breve_ = Riga(frmBreve_, "Breve", 8);
    frmLocazione_ = NuovaCornice(tab[0], "FrmLocazione");
    locazione_ = Riga(frmLocazione_, "Locazione", 50);
    frmNote_ = NuovaCornice(tab[0], "FrmNote");
    note_ = Controllo<QPlainTextEdit>(frmNote_, "Note");
    (new QVBoxLayout(frmNote_))->addWidget(note_);
    auto* l0 = new QVBoxLayout(tab[0]);
    for (QWidget* w : {frmDescrizione_, frmBreve_, frmLocazione_, frmNote_})
        l0->addWidget(w);

    frmTipo_ = NuovaCornice(tab[1], "FrmTipo");
    auto* gt = new QGridLayout(frmTipo_);
    for (int t = 0; t < NumTipiPeriferica; ++t) {
        tipi_[t] = Controllo<QRadioButton>(frmTipo_, "Tipo");
        tipi_[t]->setObjectName(QStringLiteral("Tipo(%1)").arg(t));
        // Seven types to a column: type 9 goes to row 2, column 1.
        gt->addWidget(tipi_[t], t % 7, t / 7);
        // Uses clicked because SelezionaTipo ticks buttons itself, and toggled would call it again
        // from within.
        connect(tipi_[t], &QRadioButton::clicked, this, [this, t] { SelezionaTipo(t); });
    }
    frmListaSlot_ = NuovaCornice(tab[1], "FrmListaSlot");
    slot_ = Controllo<QListWidget>(frmListaSlot_, "ListaSlots");
    apriSlot_ = Controllo<QPushButton>(frmListaSlot_, "ApriSlot");
    auto* ls = new QVBoxLayout(frmListaSlot_);
    ls->addWidget(slot_);
    ls->addWidget(apriSlot_);
    frmCodiceUso_ = NuovaCornice(tab[1], "FrmCodiceUso");
    // The maker's panels take four digits: a letter cannot be typed, nor a fifth digit.
    codiceUso_ = Controllo<QLineEdit>(frmCodiceUso_, "CodiceUso");
    core::CampoNumerico(codiceUso_, 4);
    (new QVBoxLayout(frmCodiceUso_))->addWidget(codiceUso_);
    settori_ = Controllo<QPushButton>(tab[1], "SettoriButton");
    auto* l1 = new QGridLayout(tab[1]);
    l1->addWidget(frmTipo_, 0, 0, 3, 1);
    l1->addWidget(frmListaSlot_, 0, 1);
    l1->addWidget(frmCodiceUso_, 1, 1);
    l1->addWidget(settori_, 2, 1);

    frmSensori_ = NuovaCornice(tab[2], "FrmSensori");
    sensori_ = ListaConPulsanti(frmSensori_, "ListaSensori", pulsSensori_,
                                {"AggiungiSensoreButton", "ApriSensoreButton", "CancellaSensoreButton"});
    perSettore_ = Controllo<QCheckBox>(frmSensori_, "PerSettore");
    // The cast holds because ListaConPulsanti gave this frame a QVBoxLayout; the tick box lands
    // under the buttons.
    static_cast<QVBoxLayout*>(frmSensori_->layout())->addWidget(perSettore_);
    frmRele_ = NuovaCornice(tab[2], "FrmReleCentrale");
    rele_ = Controllo<QCheckBox>(frmRele_, "AbilitaReleCentrale");
    rele1_ = Controllo<QCheckBox>(frmRele_, "AbilitaReleCentrale1");
    rele2_ = Controllo<QCheckBox>(frmRele_, "AbilitaReleCentrale2");
    releButton_ = Controllo<QPushButton>(frmRele_, "ReleButton");
    auto* lr = new QVBoxLayout(frmRele_);
    for (QWidget* w : std::initializer_list<QWidget*>{rele_, rele1_, rele2_, releButton_})
        lr->addWidget(w);
    frmTelecomandi_ = NuovaCornice(tab[2], "FrmTelecomandi");
    telec_ = Controllo<QCheckBox>(frmTelecomandi_, "Telec");
    telecButton_ = Controllo<QPushButton>(frmTelecomandi_, "TelecomandiButton");
    auto* ltc = new QHBoxLayout(frmTelecomandi_);
    ltc->addWidget(telec_);
    ltc->addWidget(telecButton_);
    frmTrasm_ = NuovaCornice(tab[2], "FrmTrasmDevice");
    trasmButton_ = Controllo<QPushButton>(frmTrasm_, "TrasmButton");
    (new QVBoxLayout(frmTrasm_))->addWidget(trasmButton_);
    frmAusiliari_ = NuovaCornice(tab[2], "FrmIngressiAusiliari");
    ausiliari_ = Controllo<QCheckBox>(frmAusiliari_, "IngressiAusiliari");
    ausiliariButton_ = Controllo<QPushButton>(frmAusiliari_, "IngressiAusiliariButton");
    auto* la = new QHBoxLayout(frmAusiliari_);
    la->addWidget(ausiliari_);
    la->addWidget(ausiliariButton_);
    // The buttons a tick shows keep their room while hidden: nothing moves under the pointer.
    for (QWidget* b : std::initializer_list<QWidget*>{releButton_, telecButton_, ausiliariButton_}) {
        QSizePolicy sp = b->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        b->setSizePolicy(sp);
    }
    auto* l2 = new QGridLayout(tab[2]);
    l2->addWidget(frmSensori_, 0, 0, 5, 1);
    l2->addWidget(frmRele_, 0, 1);
    l2->addWidget(frmTelecomandi_, 1, 1);
    l2->addWidget(frmAusiliari_, 2, 1);
    l2->addWidget(frmTrasm_, 3, 1);
    // The empty last row takes the spare height, which keeps the frames on the right at the top
    // beside the sensor list.
    l2->setRowStretch(4, 1);
    l2->setColumnStretch(0, 1);

    frmZone_ = NuovaCornice(tab[3], "FrmZone");
    zone_ = ListaConPulsanti(frmZone_, "ListaZone", pulsZone_,
                             {"AggiungiZonaButton", "ApriZonaButton", "CancellaZonaButton"});
    (new QVBoxLayout(tab[3]))->addWidget(frmZone_);
    frmAttuazioni_ = NuovaCornice(tab[4], "FrmAttuazioni");
    attuazioni_ = ListaConPulsanti(frmAttuazioni_, "ListaAttuazioni", pulsAttuazioni_,
                                   {"AggiungiAttuazioni", "ApriAttuazioni", "CancellaAttuazioni"});
    (new QVBoxLayout(tab[4]))->addWidget(frmAttuazioni_);
    // Tabs are added without captions; RefreshLingua sets them by index, so it has to run after
    // this loop.
    for (QWidget* t : tab)
        schede_->addTab(t, QString());

    riga_ = core::NuovaRigaMessaggio(this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(testa);
    l->addWidget(riga_);
    l->addWidget(schede_);
    setMinimumSize(680, 540);

    connect(registra_, &QPushButton::clicked, this, &FrmImpPeriferiche::ClickRegistra);
    connect(chiudi_, &QPushButton::clicked, this, &FrmImpPeriferiche::ClickChiudi);
    connect(pulsSensori_[0], &QPushButton::clicked, this, &FrmImpPeriferiche::ClickAggiungiSensore);
    connect(pulsSensori_[1], &QPushButton::clicked, this, &FrmImpPeriferiche::ClickApriSensore);
    connect(sensori_, &QListWidget::itemDoubleClicked, this, &FrmImpPeriferiche::ClickApriSensore);
    connect(pulsSensori_[2], &QPushButton::clicked, this, &FrmImpPeriferiche::ClickCancellaSensore);
    connect(pulsZone_[0], &QPushButton::clicked, this, &FrmImpPeriferiche::ClickAggiungiZona);
    connect(pulsZone_[1], &QPushButton::clicked, this, &FrmImpPeriferiche::ClickApriZona);
    connect(pulsZone_[2], &QPushButton::clicked, this, &FrmImpPeriferiche::ClickCancellaZona);
    connect(pulsAttuazioni_[0], &QPushButton::clicked, this, &FrmImpPeriferiche::ClickAggiungiAttuazione);
    connect(pulsAttuazioni_[2], &QPushButton::clicked, this, &FrmImpPeriferiche::ClickCancellaAttuazione);
    connect(settori_, &QPushButton::clicked, this, &FrmImpPeriferiche::ClickSettori);
    connect(apriSlot_, &QPushButton::clicked, this, &FrmImpPeriferiche::ClickApriSlot);
    connect(ausiliariButton_, &QPushButton::clicked, this, &FrmImpPeriferiche::ClickAusiliari);
    // The output window reads these flags to know whose outputs it edits, so each button sets them
    // before ClickUscite.
    connect(releButton_, &QPushButton::clicked, this, [this] {
        ReleDaTrasmDevice = false;
        ReleDaVendrasol = IsVendrasol(tipo_);
        ClickUscite(0);
    });
    connect(trasmButton_, &QPushButton::clicked, this, [this] {
        ReleDaTrasmDevice = true;
        ReleDaVendrasol = false;
        ClickUscite(0);
    });
    connect(telecButton_, &QPushButton::clicked, this, [this] { ClickUscite(1); });
    connect(pulsAttuazioni_[1], &QPushButton::clicked, this, [this] {
        // An actuation element is named by two numbers: the one kept in the row's data and the
        // element number read from its text.
        const QListWidgetItem* v = attuazioni_->currentItem();
        if (!v) return;
        ElementoInModifica = Dato(attuazioni_);
        NumSensoreCorrente = NumeroElementoRiga(v->text());
        ReleDaAttuazione = true;
        ClickUscite(2);
    });
    // Switching the tick changes how the sensors are listed, not the sensors themselves.
    connect(perSettore_, &QCheckBox::toggled, this, &FrmImpPeriferiche::LoadListe);
    for (QCheckBox* c : {telec_, ausiliari_, rele_})
        connect(c, &QCheckBox::toggled, this, &FrmImpPeriferiche::AggiornaPulsanti);
    // textEdited fires for the user's typing and not for setText, so neither loading a panel nor
    // the shortened text set here comes back to this handler.
    connect(codiceUso_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.size() > 4) codiceUso_->setText(TagliaCodiceUso(t));
    });
    // These flags are globals and outlive the window, so values left by an earlier one are
    // cleared.
    ReleDaTrasmDevice = ReleDaVendrasol = ReleDaAttuazione = false;
    RefreshLingua();
}

// By the time the deferred deletion runs, istanza_ may hold a newer window, which must stay
// registered.
FrmImpPeriferiche::~FrmImpPeriferiche() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmImpPeriferiche* FrmImpPeriferiche::Istanza() {
    return istanza_;
}

// An open window is reused, and chiamante then has no effect. No panel is loaded here: the caller
// follows with NewPeriferica or ApriPeriferica.
FrmImpPeriferiche* FrmImpPeriferiche::Mostra(QWidget* chiamante) {
    if (!istanza_) istanza_ = new FrmImpPeriferiche(chiamante);
    istanza_->MostraFinestra();
    // Replaces the size chosen by adjustSize with the fixed minimum of 680 x 540.
    istanza_->resize(istanza_->minimumSize());
    return istanza_;
}

// Finds a control by its object name, or returns null, so the names given in the constructor are
// part of the interface.
QWidget* FrmImpPeriferiche::Cornice(const char* nome) const {
    return findChild<QWidget*>(QString::fromLatin1(nome));
}

void FrmImpPeriferiche::RefreshLingua() {
    setWindowTitle(TestoPer(133));
    frmDescrizione_->setTitle(TestoPer(159));
    frmLocazione_->setTitle(TestoPer(139));
    frmTipo_->setTitle(TestoPer(141));
    frmCodiceUso_->setTitle(TestoPer(140));
    frmBreve_->setTitle(TestoPer(318));
    frmNote_->setTitle(TestoPer(160));
    // The first three captions have consecutive text numbers, 463 to 465; the last two do not
    // follow on from them.
    for (int i = 0; i < 3; ++i)
        schede_->setTabText(i, TestoPer(463 + i));
    schede_->setTabText(3, TestoPer(635));
    schede_->setTabText(4, TestoPer(636));
    rele1_->setText(TestoPer(558));
    rele2_->setText(TestoPer(559));
    rele_->setText(TestoPer(TestoUsciteCentrale));
    frmTelecomandi_->setTitle(TestoPer(145));
    telec_->setText(TestoPer(145));
    telecButton_->setText(TestoPer(405));
    frmAusiliari_->setTitle(TestoPer(418));
    ausiliari_->setText(TestoPer(418));
    ausiliariButton_->setText(TestoPer(419));
    frmTrasm_->setTitle(TestoPer(633));
    trasmButton_->setText(TestoPer(633));
    frmSensori_->setTitle(TestoPer(154));
    frmZone_->setTitle(TestoPer(635));
    frmAttuazioni_->setTitle(TestoPer(636));
    for (auto* p : {&pulsSensori_, &pulsZone_, &pulsAttuazioni_}) {
        (*p)[0]->setText(TestoPer(158));
        (*p)[1]->setText(TestoPer(157));
        (*p)[2]->setText(TestoPer(165));
    }
    registra_->setText(TestoPer(138));
    chiudi_->setText(TestoPer(137));
    settori_->setText(TestoPer(320));
    perSettore_->setText(TestoPer(321));
    frmListaSlot_->setTitle(TestoPer(488));
    apriSlot_->setText(TestoPer(163));
    const FamiglieRaggiungibili f = FamiglieStazione();
    for (int t = 0; t < NumTipiPeriferica; ++t) {
        tipi_[t]->setText(CaptionTipo(t));
        // Types not offered are hidden, not removed: a panel that already has one can still be
        // opened, since SetPeriferica ticks the hidden button.
        tipi_[t]->setVisible(TipoOfferto(t, f));
    }
}

// The code is padded to three digits: panel 7 reads 007.
void FrmImpPeriferiche::Testata(int codice) {
    testata_->setText(QLatin1Char(' ') + TestoPer(134) + QLatin1Char(' ') +
                      QStringLiteral("%1").arg(codice, 3, 10, QLatin1Char('0')));
}

// nuova_ later tells RegPeriferica to add a panel. ClearPerEdit comes first because SetPeriferica
// shows whatever PerEdit holds.
void FrmImpPeriferiche::NewPeriferica(int codice) {
    nuova_ = true;
    ClearPerEdit(codice);
    SetPeriferica();
    frmTipo_->setEnabled(true);
    chiudi_->setEnabled(true);
    Testata(codice);
}

// Entries count from 1. An index outside the list leaves the window and PerEdit as they were.
void FrmImpPeriferiche::ApriPeriferica(int indice) {
    if (indice < 1 || indice >= ListaPeriferiche.size()) return;
    nuova_ = false;
    CopyPeriferica(ListaPeriferiche[indice], PerEdit);
    // ClickRegistra reads this flag to decide whether the panel communication must be updated too.
    PerEdit.OnLine = ListaPeriferiche[indice].OnLine;
    SetPeriferica();
    chiudi_->setEnabled(true);
    Testata(PerEdit.CodPeriferica);
    // The type of a panel with entries in the online panel table cannot change.
    frmTipo_->setEnabled(!ListaPeriferiche[indice].OnLine);
}

// Copies PerEdit into the controls. The type comes last, because SelezionaTipo ends by setting the
// buttons from the ticks loaded above and filling the lists.
void FrmImpPeriferiche::SetPeriferica() {
    platform::PrimoErrore errori(0);
    errori.Passo([&] {
        descrizione_->setText(PerEdit.descrizione);
        breve_->setText(PerEdit.breve);
        locazione_->setText(PerEdit.locazione);
        note_->setPlainText(PerEdit.note);
        telec_->setChecked(PerEdit.Telecomandi);
        rele_->setChecked(PerEdit.AbilitaReleCentrale);
        rele1_->setChecked(PerEdit.AbilitaReleCentrale1);
        rele2_->setChecked(PerEdit.AbilitaReleCentrale2);
        ausiliari_->setChecked(PerEdit.IngressiAusiliari);
        codiceUso_->setText(PerEdit.coduso);
        // A stored type out of range is brought to the nearest valid one, so -1 becomes 0, and
        // SelezionaTipo then writes it into PerEdit.
        const int t = qBound(0, PerEdit.tipo, NumTipiPeriferica - 1);
        tipi_[t]->setChecked(true);
        // setChecked does not emit clicked, so the layout has to be applied by a direct call.
        SelezionaTipo(t);
    });
    errori.Riporta(QStringLiteral("error SetPeriferica"));
}

int FrmImpPeriferiche::TipoScelto() const {
    return tipo_;
}

// Applies a type to the record and to the window. PerEdit is brought to the type first, then the
// frames and tabs follow its LayoutTipo, and the lists are filled last, since they depend on both.
void FrmImpPeriferiche::SelezionaTipo(int tipo) {
    tipo_ = tipo;
    if (!tipi_[tipo]->isChecked()) tipi_[tipo]->setChecked(true);
    // Reloading the same type skips this; AmpliaPeriferica runs just when the type really changes.
    if (PerEdit.tipo != tipo) {
        PerEdit.tipo = tipo;
        AmpliaPeriferica(PerEdit);
    }
    const LayoutTipo l = GetLayoutTipo(tipo, FamiglieStazione().LineaRvx);
    frmRele_->setTitle(TestoPer(l.TestoRele));
    releButton_->setText(TestoPer(l.TestoRele));
    frmCodiceUso_->setVisible(l.CodiceUso);
    settori_->setVisible(l.Settori);
    perSettore_->setVisible(l.Settori);
    // A tick left on a hidden box would keep LoadListe listing by sector. Clearing it emits
    // toggled and reloads the lists, which already works because tipo_ and PerEdit are set.
    if (!l.Settori) perSettore_->setChecked(false);
    frmRele_->setVisible(l.ReleCentrale);
    // Three states: Invariato leaves the two boxes as the previous type had them.
    if (l.ReleCentrale12 != Mostra::Invariato) {
        rele1_->setVisible(l.ReleCentrale12 == Mostra::Visibile);
        rele2_->setVisible(l.ReleCentrale12 == Mostra::Visibile);
    }
    frmTelecomandi_->setVisible(l.TelecomandiAusiliari);
    frmAusiliari_->setVisible(l.TelecomandiAusiliari);
    frmTrasm_->setVisible(l.TrasmDevice);
    frmSensori_->setVisible(l.Sensori);
    frmListaSlot_->setVisible(l.ListaSlot);
    // This tab stays in the bar, disabled and without caption, whereas the zone and actuation tabs
    // disappear.
    schede_->setTabEnabled(2, l.Tab2);
    schede_->setTabText(2, l.Tab2 ? TestoPer(465) : QString());
    schede_->setTabVisible(3, l.TabZone);
    schede_->setTabVisible(4, l.TabZone);
    // Set before LoadListe, which builds the slot rows from PerEdit.
    if (l.ListaSlot) PerEdit.NumSlot = NumSlotTipo(tipo);
    AggiornaPulsanti();
    LoadListe();
}

// The buttons that open further settings show just while their option is ticked. Runs on each
// toggle and after a type change.
void FrmImpPeriferiche::AggiornaPulsanti() {
    telecButton_->setVisible(telec_->isChecked());
    ausiliariButton_->setVisible(ausiliari_->isChecked());
    releButton_->setVisible(rele_->isChecked());
}

// Fills the lists of the current panel family and no others: slots for one, elements, zones and
// actuations for another, plain sensors for the rest. Rows come from PerEdit, so a child window's
// changes appear here before anything is stored.
void FrmImpPeriferiche::LoadListe() {
    if (IsTarvesco(tipo_)) {
        const int riga = slot_->currentRow();
        slot_->clear();
        slot_->addItems(RigheSlot(PerEdit));
        // The selected slot survives the reload; with no earlier selection, row -1 becomes row 0.
        slot_->setCurrentRow(qBound(0, riga, slot_->count() - 1));
    } else if (IsVendrasol(tipo_)) {
        Riempi(sensori_, RigheElementi(PerEdit));
        Riempi(zone_, RigheZone(PerEdit));
        Riempi(attuazioni_, RigheAttuazioni(PerEdit));
    } else {
        Riempi(sensori_, RigheSensori(PerEdit, tipo_, perSettore_->isChecked()));
    }
}

// Runs when a window opened from here closes, as it may have changed PerEdit.
void FrmImpPeriferiche::Riattivata() {
    LoadListe();
}

// The reverse of SetPeriferica, for the fields of this window; sensors, zones and slots are
// already in PerEdit, where the child windows put them.
void FrmImpPeriferiche::SaveImpPeriferica() {
    platform::PrimoErrore errori(0);
    errori.Passo([&] {
        // The panel is assigned to the local station, whatever the record held before.
        PerEdit.ServId = links::WksLocale.IdWKS;
        PerEdit.descrizione = descrizione_->text();
        PerEdit.breve = breve_->text();
        PerEdit.locazione = locazione_->text();
        PerEdit.note = note_->toPlainText();
        PerEdit.Telecomandi = telec_->isChecked();
        PerEdit.AbilitaReleCentrale = rele_->isChecked();
        PerEdit.AbilitaReleCentrale1 = rele1_->isChecked();
        PerEdit.AbilitaReleCentrale2 = rele2_->isChecked();
        PerEdit.IngressiAusiliari = ausiliari_->isChecked();
        // Where the type shows no code the panel keeps the one it has.
        if (!frmCodiceUso_->isHidden()) PerEdit.coduso = codiceUso_->text();
        PerEdit.tipo = tipo_;
        // Comes after the fields and the type, as it works on the record they complete.
        CompletaSettoreZero(PerEdit);
    });
    errori.Riporta(QStringLiteral("error SaveImpPeriferica"));
}

// Stops at the first field refused. The code frame is tested with isHidden because isVisible would
// also be false whenever another tab is in front, and the check would be skipped.
bool FrmImpPeriferiche::ControllaValori() {
    core::TogliMessaggio(riga_);
    // Every alarm of the panel lists with its description: an empty one is refused.
    if (descrizione_->text().trimmed().isEmpty()) {
        // The tab is brought forward first, so the refused field can be seen.
        schede_->setCurrentIndex(0);
        core::RifiutaCampo(descrizione_, riga_, TestoPer(core::TestoScriviDescrizione));
        return false;
    }
    // A code the panel cannot take would make it deaf; checked where the type shows it, whichever
    // tab is open, so the installer can mend it.
    if (!frmCodiceUso_->isHidden() && !CodiceUsoCompleto(codiceUso_->text())) {
        schede_->setCurrentIndex(1);
        core::RifiutaCampo(codiceUso_, riga_, TestoPer(TestoCodiceUsoQuattroCifre));
        return false;
    }
    return true;
}

// The order matters: nothing is copied until the checks pass, the change time is set before
// storing, and map items, communication and log are touched after a successful store.
void FrmImpPeriferiche::ClickRegistra() {
    if (!ControllaValori()) return;
    SaveImpPeriferica();
    PerEdit.UltimaModifica = events::GetDataOraCorrente();
    // A panel not stored stays open in the window, as edited; the log says why, the window that
    // it was not stored.
    if (!RegPeriferica(PerEdit, nuova_)) {
        riga_->setText(TestoPer(TestoPerifericaNonRegistrata));
        return;
    }
    // Map items of removed sensors go, those of moved ones follow their sensor's sector.
    maps::AggiornaItemSensori(PerEdit.IndiceLista);
    if (PerEdit.OnLine) panelcomm::UpdateCentrale(PerEdit);
    RegEvModifica(PerEdit.ServId, PerEdit.CodPeriferica);
    // Closing enables the opener again, and its Riattivata runs if it is one of these windows.
    close();
}

// Leaves without storing: the edits remain in PerEdit and do not reach the stored list.
void FrmImpPeriferiche::ClickChiudi() {
    close();
}

void FrmImpPeriferiche::ClickAggiungiSensore() {
    // This family goes straight to the number prompt, starting from element 1 with no zone chosen
    // yet.
    if (IsVendrasol(tipo_)) {
        NuovoElemento = true;
        NumSensoreCorrente = 1;
        ElementoInModifica = 0;
        FrmNmNumero::Mostra(this, FrmNmNumero::Elemento);
        return;
    }
    QVector<RigaLista> righe;
    for (int i = 0; i < sensori_->count(); ++i)
        righe.append({sensori_->item(i)->text(), sensori_->item(i)->data(Qt::UserRole).toInt()});
    // The next number is worked out from the rows shown. Past the highest number the prompt
    // accepts, a beep replaces the prompt.
    if (NuovoNumSensore(righe, PerEdit, tipo_) > MaxSensorePrompt(tipo_)) {
        QApplication::beep();
        return;
    }
    NuovoElemento = true;
    FrmNmNumero::Mostra(this, FrmNmNumero::Sensore);
}

void FrmImpPeriferiche::ClickApriSensore() {
    const QListWidgetItem* v = sensori_->currentItem();
    if (!v) return;
    if (IsVendrasol(tipo_)) {
        // Here a sensor is an element within a zone and needs both numbers; for the other families
        // the row's number is enough and ElementoInModifica is 0.
        ElementoInModifica = Dato(sensori_);
        NumSensoreCorrente = NumeroElementoRiga(v->text());
    } else {
        ElementoInModifica = 0;
        NumSensoreCorrente = Dato(sensori_);
    }
    NuovoElemento = false;
    frmSens::Mostra(this);
}

void FrmImpPeriferiche::ClickCancellaSensore() {
    const QListWidgetItem* v = sensori_->currentItem();
    if (!v) return;
    if (IsVendrasol(tipo_))
        CancellaElementoZona(PerEdit, Dato(sensori_), NumeroElementoRiga(v->text()));
    else
        CancellaSensore(PerEdit, Dato(sensori_));
    // The row's text is read before this, since deleting the item invalidates v. takeItem hands
    // over ownership, so the item must be deleted here. Removing one row spares the others a
    // reload, which would move the selection to the top.
    delete sensori_->takeItem(sensori_->currentRow());
}

// The zone prompt serves for adding and opening alike; NuovoElemento tells it which.
void FrmImpPeriferiche::ClickAggiungiZona() {
    NuovoElemento = true;
    FrmNmNumero::Mostra(this, FrmNmNumero::Zona);
}

void FrmImpPeriferiche::ClickApriZona() {
    if (!zone_->currentItem()) return;
    ElementoInModifica = Dato(zone_);
    // False marks an existing zone, the one whose number was just put in ElementoInModifica.
    NuovoElemento = false;
    FrmNmNumero::Mostra(this, FrmNmNumero::Zona);
}

void FrmImpPeriferiche::ClickCancellaZona() {
    if (!zone_->currentItem()) return;
    CancellaZona(PerEdit, Dato(zone_));
    // Reloads everything instead of dropping one row, so the element and actuation lists also
    // reflect PerEdit without the zone.
    LoadListe();
}

// The globals describe a new element numbered 1 with no actuation chosen, and must be set before
// the prompt opens.
void FrmImpPeriferiche::ClickAggiungiAttuazione() {
    ReleDaAttuazione = true;
    NuovoElemento = true;
    NumSensoreCorrente = 1;
    ElementoInModifica = 0;
    FrmNmNumero::Mostra(this, FrmNmNumero::Attuazione);
}

void FrmImpPeriferiche::ClickCancellaAttuazione() {
    const QListWidgetItem* v = attuazioni_->currentItem();
    if (!v) return;
    // Both numbers are taken from the row before it is deleted on the next line.
    CancellaElementoAttuazione(PerEdit, Dato(attuazioni_), NumeroElementoRiga(v->text()));
    delete attuazioni_->takeItem(attuazioni_->currentRow());
}

void FrmImpPeriferiche::ClickSettori() {
    FrmLSettori::Mostra(this);
}

void FrmImpPeriferiche::ClickApriSlot() {
    if (slot_->currentRow() < 0) return;
    // Slots count from 1, so row 0 is slot 1. FormSlot loads the slot in its constructor, hence
    // the assignment before Mostra; the row's text becomes its title.
    SlotCorrente = slot_->currentRow() + 1;
    FormSlot::Mostra(this, slot_->currentItem()->text().trimmed());
}

void FrmImpPeriferiche::ClickAusiliari() {
    Ausiliari::Mostra(this);
}

// Without the hook installed the output buttons do nothing.
void FrmImpPeriferiche::ClickUscite(int finestra) {
    if (ServiziFinestrePer.MostraUscite) ServiziFinestrePer.MostraUscite(finestra, this);
}

void FrmImpPeriferiche::closeEvent(QCloseEvent* e) {
    // Deletion is deferred, so without this a Mostra soon after closing would reuse the window
    // about to be deleted.
    if (istanza_ == this) istanza_ = nullptr;
    FinestraPeriferiche::closeEvent(e);
}

} // namespace panels
