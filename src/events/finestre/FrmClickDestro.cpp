/*
 * Builds and runs the command window for one element. Its context is read from globals that must
 * be set before Mostra is called: KeyClickDestro, PerifericaClickDestro and ElementoClickDestro.
 * Mostra replaces an earlier window, fills the captions and lets SetButton choose the actions,
 * which ClickComando later carries out after closing the window.
 */
#include "events/finestre/FrmClickDestro.h"

#include "events/DescrizioniElementi.h"
#include "events/GlobaliEventi.h"
#include "events/Ricezione.h"
#include "events/finestre/FinestrePopup.h"
#include "panels/GlobaliPeriferiche.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace events {

FrmClickDestro* FrmClickDestro::istanza_ = nullptr;

namespace {
// Captions of the four command buttons as the window is loaded; an element kind without
// commands keeps them.
constexpr int TestiCaricati[] = {572, 251, 356, 596};

// Rows count from 1, so index 0 is refused just like a negative one or one past the end.
const panels::RecordPeriferica* Periferica(int idx) {
    return idx >= 1 && idx < panels::ListaPeriferiche.size() ? &panels::ListaPeriferiche[idx] : nullptr;
}
} // namespace

// The array has seven slots so that the index equals the button number; slot 0 stays null. Buttons
// fill two columns: number 4 goes to row (4-1)/2 = 1, column (4-1)%2 = 1.
FrmClickDestro::FrmClickDestro() : BasePopup("FrmClickDestro", FinestraClickDestro, ClickDestroAperta) {
    istanza_ = this;
    panel_ = NuovoPannello(this, QStringLiteral("SSPanel1"));
    label1_ = NuovoPannello(this, QStringLiteral("Label1"));
    auto* g = new QGridLayout;
    for (int i = 1; i <= 6; ++i) {
        comandi_[size_t(i)] = NuovoPulsante(this, QStringLiteral("ComandoButton%1").arg(i));
        g->addWidget(comandi_[size_t(i)], (i - 1) / 2, (i - 1) % 2);
        connect(comandi_[size_t(i)], &QPushButton::clicked, this, [this, i] { ClickComando(i); });
    }
    chiudi_ = NuovoPulsante(this, QStringLiteral("ChiudiButton"));
    g->addWidget(chiudi_, 3, 0, 1, 2);
    connect(chiudi_, &QPushButton::clicked, this, &QWidget::close);
    auto* l = new QVBoxLayout(this);
    l->addWidget(panel_);
    l->addWidget(label1_);
    l->addLayout(g);
    setMinimumWidth(360);
}

// The pointer is cleared only if it still names this window, so destroying an older one can't
// unregister a newer one.
FrmClickDestro::~FrmClickDestro() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmClickDestro* FrmClickDestro::Istanza() {
    return istanza_;
}

// Deleting first lets the old destructor clear istanza_ before the new constructor sets it. The
// captions must be in place before SetButton, which works on top of them.
FrmClickDestro* FrmClickDestro::Mostra() {
    delete istanza_;
    auto* f = new FrmClickDestro;
    for (int i = 1; i <= 4; ++i)
        f->comandi_[size_t(i)]->setText(TestoPopup(TestiCaricati[i - 1]));
    f->comandi_[5]->setText(TestoPopup(221));
    f->comandi_[6]->setText(TestoPopup(223));
    f->chiudi_->setText(TestoPopup(227));
    if (const panels::RecordPeriferica* p = Periferica(PerifericaClickDestro)) {
        f->panel_->setText(p->descrizione);
        f->label1_->setText(GetDescrZona(*p, ElementoClickDestro).trimmed());
    }
    f->SetButton();
    f->Apri(KeyClickDestro);
    return f;
}

void FrmClickDestro::ChiudiClickDestroAttiva() {
    if (istanza_) istanza_->close();
}

// Without a valid panel the type passed on is -1. The actions count from 0 and the buttons from 1,
// so button 1 takes pulsanti_[0].
void FrmClickDestro::SetButton() {
    const panels::RecordPeriferica* p = Periferica(PerifericaClickDestro);
    pulsanti_ = PulsantiClickDestro(p ? p->tipo : -1, ElementoClickDestro,
                                    ZonaEsclusa(KeyClickDestro, ElementoClickDestro));
    for (int i = 1; i <= 4; ++i)
        ApplicaPulsante(comandi_[size_t(i)], pulsanti_[size_t(i - 1)], KeyClickDestro);
}

// Action and caption are copied before close(), so the command that follows doesn't read members
// of a closed window.
void FrmClickDestro::ClickComando(int i) {
    const int key = KeyClickDestro;
    if (i >= 1 && i <= 4) {
        const AzionePopup azione = pulsanti_[size_t(i - 1)].Azione;
        const QString nome = comandi_[size_t(i)]->text();
        close();
        EseguiPulsantePopup(key, ElementoClickDestro, azione, nome);
        return;
    }
    close();
    ServiziRicezione& s = serviziRicezione();
    if (i == 5) {
        s.CaricaComandi(key);
    } else if (i == 6 && KeyRicezione > 0) {
        // The map lookup uses KeyRicezione and ElementoRicezione, not the click globals. When it
        // gives -1, the window closes and no map is shown.
        const int m = s.CercaMappaElemento(KeyRicezione, ElementoRicezione);
        if (m != -1) s.MostraMappa(m, 0);
    }
}

} // namespace events
