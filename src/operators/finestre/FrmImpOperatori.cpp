/*
 * Edits one operator's record through a form of boxes. Carica copies the record into caricato_ and
 * the boxes, and Modulo builds a record back from both; the checks and Save work on what Modulo
 * returns. The constructor builds the pages before it connects signals, because the handlers read
 * the boxes through Modulo and need them to exist. While targets are picked in FrmAlcune this
 * window is disabled, and Riattiva enables it again. Closing returns to the operator list.
 */
#include "operators/finestre/FrmImpOperatori.h"

#include "core/finestre/Controlli.h"
#include "operators/GlobaliOperatori.h"
#include "operators/ServiziOperatori.h"
#include "operators/finestre/FinestraOperatori.h"
#include "operators/finestre/FrmAlcune.h"
#include "operators/finestre/FrmLOperatori.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace operators {

FrmImpOperatori* FrmImpOperatori::istanza_ = nullptr;

namespace {

// Index for the std::array members, which take an unsigned type; a negative number would turn into
// a huge index.
size_t U(int i) {
    return static_cast<size_t>(i);
}

// Text number of each right's caption, indexed by the right's number and not by its place on the
// page: right 0 uses text 301, right 8 uses text 291.
constexpr int TestiAccessi[NumAccessi] = {301, 302, 303, 468, 305, 306, 307, 395, 291, 430,
                                          519, 117, 363, 366, 373, 376, 95,  431, 274, 495,
                                          359, 358, 566, 574, 576, 595, 720, 596};
// Rights no check reads: their boxes are never shown, so they keep what the record holds.
constexpr int AccessiNascosti[] = {3, 7, 10, 20, 21, 25};

// The rights tab's four frames.
struct GruppoAccessi {
    int Testo;
    std::initializer_list<int> Diritti;
};
// Rights 0 to 27 appear once each across the four frames. PaginaAccessi creates boxes from this
// table alone, while Carica and Modulo go through every index below NumAccessi, so a right left
// out would be a null pointer there. The hidden rights are therefore listed too, at the end of the
// last frame.
const GruppoAccessi GruppiAccessi[] = {
    {89, {0, 1, 2, 6, 9, 12, 14, 15, 16, 17, 23, 24}},
    {461, {8, 11, 26}},
    {99, {18, 19, 22, 27}},
    {299, {4, 5, 13, 3, 7, 10, 20, 21, 25}},
};

} // namespace

FrmImpOperatori::FrmImpOperatori() : QWidget(nullptr, Qt::Dialog) {
    NuovaFinestraOp(this, "FrmImpOperatori");
    registra_ = new QPushButton(TestoOp(167), this);
    registra_->setObjectName(QStringLiteral("RegistraOperatoreButton"));
    chiudi_ = new QPushButton(TestoOp(168), this);
    chiudi_->setObjectName(QStringLiteral("ChiudiOperatoreButton"));
    pannello_ = new QLabel(this);
    pannello_->setObjectName(QStringLiteral("PanelOperatori"));
    pannello_->setFrameShape(QFrame::Panel);
    pannello_->setFrameShadow(QFrame::Sunken);
    tab_ = new QTabWidget(this);
    tab_->setObjectName(QStringLiteral("SSTab1"));
    tab_->addTab(PaginaDati(), TestoOp(511));
    tab_->addTab(PaginaAccessi(), TestoOp(512));
    // The three ranges join up without a gap, 0 to 5, 6 to 8 and 9 to 13, because later loops use
    // the boxes of every category. The order of the addTab calls also fixes the tab numbers that
    // Carica shows or hides.
    tab_->addTab(PaginaCategorie(0, 5), TestoOp(513));
    tab_->addTab(PaginaCategorie(6, 8), TestoOp(574));
    tab_->addTab(PaginaCategorie(9, 13), TestoOp(718));
    for (int i : {7, 8})
        soloPassword_[U(i)]->hide(); // nothing here asks the password for these

    auto* alto = new QHBoxLayout;
    alto->addWidget(pannello_, 1);
    alto->addWidget(registra_);
    alto->addWidget(chiudi_);
    // A line of its own, kept while empty: the message does not push the form down as one types.
    motivo_ = core::NuovaRigaMessaggio(this, "MotivoRegistra");
    auto* l = new QVBoxLayout(this);
    l->addLayout(alto);
    l->addWidget(motivo_);
    l->addWidget(tab_);
    setWindowTitle(TestoOp(297));
    FontLingua(this);

    connect(registra_, &QPushButton::clicked, this, &FrmImpOperatori::ClickRegistra);
    connect(chiudi_, &QPushButton::clicked, this, &FrmImpOperatori::ClickChiudi);
    connect(leggiChiave_, &QPushButton::clicked, this, &FrmImpOperatori::ClickReadSerialKey);
    // Typing in either password box checks again whether Save is allowed.
    for (int b : {BoxPassword, BoxConferma})
        connect(descrizione_[U(b)], &QLineEdit::textChanged, this, &FrmImpOperatori::AggiornaRegistra);
    for (int i = 0; i < NumCategorie; ++i) {
        // Tutte and Nessuna exclude each other, but both may be off. Clearing the other box fires
        // its own handler with `on` false, which merely refreshes the Alcune button, so the two do
        // not call each other endlessly.
        connect(tutte_[U(i)], &QCheckBox::toggled, this, [this, i](bool on) {
            if (on) nessuna_[U(i)]->setChecked(false);
            AggiornaCategoria(i);
        });
        connect(nessuna_[U(i)], &QCheckBox::toggled, this, [this, i](bool on) {
            if (on) tutte_[U(i)]->setChecked(false);
            AggiornaCategoria(i);
        });
        connect(alcune_[U(i)], &QPushButton::clicked, this, [this, i] { ClickAlcune(i); });
    }
}

QWidget* FrmImpOperatori::PaginaDati() {
    auto* pagina = new QWidget;
    auto* dati = new QGroupBox(TestoOp(290), pagina);
    auto* form = new QFormLayout(dati);
    // Label text for boxes 0 to 6. The 0 in second place is not used, as box 1 sits in the row of
    // box 0.
    const int etichette[7] = {300, 0, 276, 277, 278, 279, 280};
    for (int i = 0; i < NumDescrizioni; ++i) {
        auto* e = new QLineEdit;
        e->setObjectName(QStringLiteral("Descrizione(%1)").arg(i));
        core::LimitaCampo(e, LunghezzeDescrizione[U(i)]);
        // Masks every box from BoxPassword upwards, so the order of the box numbers matters.
        if (i >= BoxPassword) e->setEchoMode(QLineEdit::Password);
        descrizione_[U(i)] = e;
    }
    // Surname and name share one label on one row.
    auto* nome = new QHBoxLayout;
    nome->addWidget(descrizione_[0]);
    nome->addWidget(descrizione_[1]);
    form->addRow(TestoOp(etichette[0]), nome);
    for (int i = 2; i < 7; ++i)
        form->addRow(TestoOp(etichette[i]), descrizione_[U(i)]);

    auto* password = new QGroupBox(TestoOp(298), pagina);
    auto* fp = new QFormLayout(password);
    fp->addRow(TestoOp(298), descrizione_[BoxPassword]);
    auto* conferma = new QLabel(TestoOp(716));
    conferma->setObjectName(QStringLiteral("LabelConferma"));
    fp->addRow(conferma, descrizione_[BoxConferma]);

    auto* chiave = new QGroupBox(TestoOp(715), pagina);
    auto* fc = new QHBoxLayout(chiave);
    leggiChiave_ = new QPushButton(TestoOp(717));
    leggiChiave_->setObjectName(QStringLiteral("ReadSerialKey"));
    fc->addWidget(descrizione_[BoxChiave], 1);
    fc->addWidget(leggiChiave_);

    auto* l = new QVBoxLayout(pagina);
    l->addWidget(dati);
    auto* basso = new QHBoxLayout;
    basso->addWidget(password);
    basso->addWidget(chiave);
    l->addLayout(basso);
    l->addStretch(1);
    return pagina;
}

QWidget* FrmImpOperatori::PaginaAccessi() {
    auto* pagina = new QWidget;
    auto* griglia = new QGridLayout(pagina);
    int colonna = 0;
    for (const GruppoAccessi& g : GruppiAccessi) {
        auto* cornice = new QGroupBox(TestoOp(g.Testo), pagina);
        auto* l = new QVBoxLayout(cornice);
        for (int n : g.Diritti) {
            auto* c = new QCheckBox(TestoOp(TestiAccessi[n]), cornice);
            c->setObjectName(QStringLiteral("Accesso(%1)").arg(n));
            // Stored under the right's number: the first box of the second frame is accesso_[8].
            accesso_[U(n)] = c;
            l->addWidget(c);
            if (std::find(std::begin(AccessiNascosti), std::end(AccessiNascosti), n) !=
                std::end(AccessiNascosti))
                c->hide();
        }
        l->addStretch(1);
        griglia->addWidget(cornice, 0, colonna++);
    }
    return pagina;
}

// Builds one frame for each category from `da` to `a`, both included, and stores its controls
// under the category number, so the rest of the class need not know which tab a category is on.
QWidget* FrmImpOperatori::PaginaCategorie(int da, int a) {
    auto* pagina = new QWidget;
    auto* griglia = new QGridLayout(pagina);
    for (int i = da; i <= a; ++i) {
        auto* cornice = new QGroupBox(TestoOp(TestoCategoria(i)), pagina);
        cornice->setObjectName(QStringLiteral("LivelloComandi(%1)").arg(i));
        livello_[U(i)] = cornice;
        nessuna_[U(i)] = new QCheckBox(TestoOp(287), cornice);
        nessuna_[U(i)]->setObjectName(QStringLiteral("Nessuna(%1)").arg(i));
        tutte_[U(i)] = new QCheckBox(TestoOp(288), cornice);
        tutte_[U(i)]->setObjectName(QStringLiteral("Tutte(%1)").arg(i));
        alcune_[U(i)] = new QPushButton(TestoOp(289), cornice);
        alcune_[U(i)]->setObjectName(QStringLiteral("Alcune(%1)").arg(i));
        soloPassword_[U(i)] = new QCheckBox(TestoOp(508), cornice);
        soloPassword_[U(i)]->setObjectName(QStringLiteral("SoloConPassword(%1)").arg(i));
        auto* l = new QVBoxLayout(cornice);
        for (QWidget* w : std::initializer_list<QWidget*>{nessuna_[U(i)], tutte_[U(i)], alcune_[U(i)],
                                                          soloPassword_[U(i)]})
            l->addWidget(w);
        // Position within the page, three frames to a row: category 5 on the page from 0 has k =
        // 5, row 1, column 2; category 9 on the page from 9 has k = 0 and comes first.
        const int k = i - da;
        griglia->addWidget(cornice, k / 3, k % 3);
    }
    // The longest page has six frames and fills rows 0 and 1; the empty row 2 takes the spare
    // height.
    griglia->setRowStretch(2, 1);
    return pagina;
}

FrmImpOperatori::~FrmImpOperatori() {
    if (istanza_ == this) istanza_ = nullptr;
    OperatoriAperta = false;
}

FrmImpOperatori* FrmImpOperatori::Istanza() {
    return istanza_;
}

FrmImpOperatori* FrmImpOperatori::Mostra() {
    if (!istanza_) istanza_ = new FrmImpOperatori;
    FrmImpOperatori* f = istanza_;
    OperatoriAperta = true;
    // Runs on an open window too, replacing whatever was typed there with the record loaded again.
    f->Carica();
    f->adjustSize();
    PresentaOp(f);
    return f;
}

void FrmImpOperatori::Riattiva() {
    // FrmAlcune calls this whenever it closes, also when this window is not there.
    if (!istanza_) return;
    istanza_->setEnabled(true);
    istanza_->activateWindow();
}

void FrmImpOperatori::Carica() {
    // Kept whole, because Modulo starts from this copy.
    caricato_ = CaricaModuloOperatore();
    const ModuloOperatore& m = caricato_;
    pannello_->setText(CaptionPannelloOperatore());
    for (int i = 0; i < NumDescrizioni; ++i)
        descrizione_[U(i)]->setText(m.Descrizione[U(i)]);
    for (int n = 0; n < NumAccessi; ++n)
        accesso_[U(n)]->setChecked(m.Accesso[U(n)]);
    for (int i = 0; i < NumCategorie; ++i) {
        soloPassword_[U(i)]->setChecked(m.SoloConPassword[U(i)]);
        // These calls fire the toggled handlers, so the order counts: in a record with both flags
        // set, Nessuna comes last and clears Tutte.
        tutte_[U(i)]->setChecked(m.Tutte[U(i)]);
        nessuna_[U(i)]->setChecked(m.Nessuna[U(i)]);
        // Called explicitly, since setChecked emits nothing when a box already has the wanted
        // state.
        AggiornaCategoria(i);
    }
    const VisibilitaImpOperatori v = CalcolaVisibilitaImpOperatori();
    // Tab 3 holds categories 6 to 8 and tab 4 holds 9 to 13. Hiding a tab or a frame does not take
    // its boxes out of Modulo, so their loaded values are saved unchanged.
    tab_->setTabVisible(3, v.Telecamere);
    tab_->setTabVisible(4, v.Zentar);
    livello_[4]->setVisible(v.Livello4);
    livello_[5]->setVisible(v.Livello5);
    tab_->setCurrentIndex(0);
    // Needed even after setText above, which emits no textChanged for an equal text, such as an
    // empty password in a new window.
    AggiornaRegistra();
}

ModuloOperatore FrmImpOperatori::Modulo() const {
    // Starting from the loaded record preserves whatever it holds that has no box here.
    ModuloOperatore m = caricato_;
    for (int i = 0; i < NumDescrizioni; ++i)
        m.Descrizione[U(i)] = descrizione_[U(i)]->text();
    for (int n = 0; n < NumAccessi; ++n)
        m.Accesso[U(n)] = accesso_[U(n)]->isChecked();
    for (int i = 0; i < NumCategorie; ++i) {
        m.SoloConPassword[U(i)] = soloPassword_[U(i)]->isChecked();
        m.Tutte[U(i)] = tutte_[U(i)]->isChecked();
        m.Nessuna[U(i)] = nessuna_[U(i)]->isChecked();
    }
    return m;
}

void FrmImpOperatori::AggiornaCategoria(int i) {
    // Judged on the boxes as they stand, not on the loaded record, so the button follows each
    // click on Tutte or Nessuna.
    alcune_[U(i)]->setEnabled(AlcuneAbilitato(Modulo(), i));
}

void FrmImpOperatori::AggiornaRegistra() {
    // 0 allows Save; any other value is the number of the text that explains the refusal.
    const int motivo = MotivoRegistraNegato(Modulo());
    registra_->setEnabled(motivo == 0);
    motivo_->setText(motivo != 0 ? TestoOp(motivo) : QString()); // Save is disabled: say why
}

void FrmImpOperatori::ClickReadSerialKey() {
    // The number just goes into the box, as if typed; it reaches the record with Save.
    descrizione_[BoxChiave]->setText(QString::number(LeggiChiave()));
}

void FrmImpOperatori::ClickAlcune(int i) {
    // Stored from 1 up and before Mostra, which reads it while loading: category 0 is passed as 1.
    CategoriaAlcune = i + 1;
    // Keeps the form from being edited or saved until FrmAlcune closes and calls Riattiva.
    setEnabled(false);
    FrmAlcune::Mostra();
}

void FrmImpOperatori::ClickRegistra() {
    if (!SalvaModuloOperatore(Modulo())) return; // reported; the edits stay in the window
    close();
}

void FrmImpOperatori::ClickChiudi() {
    close();
}

void FrmImpOperatori::closeEvent(QCloseEvent* e) {
    // Closed first, while istanza_ is still set: its closeEvent activates this window, and the
    // next line then passes activation on to the operator list. The other way round, this closing
    // window would ask for it last.
    if (FrmAlcune* a = FrmAlcune::Istanza()) a->close();
    FrmLOperatori::Riattiva();
    OperatoriAperta = false;
    if (istanza_ == this) istanza_ = nullptr;
    e->accept();
}

} // namespace operators
