/*
 * Builds and runs the window that commands a clicked map output. ItemClick supplies the element,
 * while the commands go to the key selected on the map, and the two zoom buttons lead to the maps
 * held in MappaSottoClick and MappaSopraClick. All of these must be set before Mostra, which
 * replaces an earlier window; each button closes the window before it acts.
 */
#include "events/finestre/FrmClickRele.h"

#include "events/CodiciEvento.h"
#include "events/Ricezione.h"
#include "maps/ServiziMappe.h"
#include "panels/GlobaliPeriferiche.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace events {

FrmClickRele* FrmClickRele::istanza_ = nullptr;

namespace {
// Both tables share one index with pulsanti_ and azioni_, so a reordering must be made in all of
// them: entry 2 is EscludiButton with caption 251 and the action in azioni_[2].
constexpr const char* NomiPulsanti[] = {"AttivaButton", "DisattivaButton", "EscludiButton", "IncludiButton"};
constexpr int TestiPulsanti[] = {256, 257, 251, 572};
} // namespace

// The four command buttons fill rows 0 and 1, for example index 3 at row 3/2 = 1, column 3%2 = 1.
// The zoom buttons and the close button therefore start at row 2.
FrmClickRele::FrmClickRele() : BasePopup("FrmClickRele", FinestraClickRele, ClickReleAperta) {
    istanza_ = this;
    panel_ = NuovoPannello(this, QStringLiteral("SSPanel1"));
    label1_ = NuovoPannello(this, QStringLiteral("Label1"));
    auto* g = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        pulsanti_[size_t(i)] = NuovoPulsante(this, QLatin1String(NomiPulsanti[i]));
        g->addWidget(pulsanti_[size_t(i)], i / 2, i % 2);
        connect(pulsanti_[size_t(i)], &QPushButton::clicked, this, [this, i] { ClickPulsante(i); });
    }
    tacita_ = NuovoPulsante(this, QStringLiteral("TacitaButton"));
    tacita_->hide();
    zoom_ = NuovoPulsante(this, QStringLiteral("ZoomButton"));
    riduci_ = NuovoPulsante(this, QStringLiteral("RiduciButton"));
    chiudi_ = NuovoPulsante(this, QStringLiteral("ChiudiReleButton"));
    g->addWidget(zoom_, 2, 0);
    g->addWidget(riduci_, 2, 1);
    g->addWidget(chiudi_, 3, 0, 1, 2);
    connect(zoom_, &QPushButton::clicked, this, [this] { ClickMappa(MappaSottoClick); });
    connect(riduci_, &QPushButton::clicked, this, [this] { ClickMappa(MappaSopraClick); });
    connect(chiudi_, &QPushButton::clicked, this, &QWidget::close);
    auto* l = new QVBoxLayout(this);
    l->addWidget(panel_);
    l->addWidget(label1_);
    l->addLayout(g);
    setMinimumWidth(340);
}

// Another window may already be registered, hence the test before clearing.
FrmClickRele::~FrmClickRele() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmClickRele* FrmClickRele::Istanza() {
    return istanza_;
}

// The old window is deleted before the new one is made, so its destructor finds its own pointer
// and clears it.
FrmClickRele* FrmClickRele::Mostra() {
    delete istanza_;
    auto* f = new FrmClickRele;
    for (int i = 0; i < 4; ++i)
        f->pulsanti_[size_t(i)]->setText(TestoPopup(TestiPulsanti[i]));
    f->zoom_->setText(TestoPopup(110));
    f->riduci_->setText(TestoPopup(115));
    f->chiudi_->setText(TestoPopup(227));
    if (ItemClick.IdxPeriferica >= 1 && ItemClick.IdxPeriferica < panels::ListaPeriferiche.size())
        f->panel_->setText(panels::ListaPeriferiche[ItemClick.IdxPeriferica].descrizione);
    f->label1_->setText(ItemClick.Etichetta);
    f->SetButton();
    // The two limits differ: below, only -1 disables the button, while above, 0 disables it as
    // well.
    f->zoom_->setEnabled(MappaSottoClick != -1);
    f->riduci_->setEnabled(MappaSopraClick > 0);
    f->Apri(maps::SelezioneCorrente.IdxCentraleSelezionata);
    return f;
}

void FrmClickRele::ChiudiReleClickAttiva() {
    if (istanza_) istanza_->close();
}

// The panel type comes from the key of the clicked item, but the buttons are applied for the
// selected key, the same one that ClickPulsante commands.
void FrmClickRele::SetButton() {
    const int key = maps::SelezioneCorrente.IdxCentraleSelezionata;
    azioni_ = PulsantiClickRele(TipoPerifericaKey(ItemClick.Key), ItemClick.Indirizzo);
    for (int i = 0; i < 4; ++i)
        ApplicaPulsante(pulsanti_[size_t(i)], azioni_[size_t(i)], key);
}

// Everything taken from the window or from ItemClick is copied before close(), so the command
// doesn't depend on what closing does to them.
void FrmClickRele::ClickPulsante(int i) {
    const AzionePopup azione = azioni_[size_t(i)].Azione;
    const panels::IndirizzoElemento a = ItemClick.Indirizzo;
    const QString nome = pulsanti_[size_t(i)]->text();
    close();
    EseguiPulsantePopup(maps::SelezioneCorrente.IdxCentraleSelezionata, a, azione, nome);
}

// The map number arrives by value, read from its global at the click and before close(), so
// closing can't change which map is shown.
void FrmClickRele::ClickMappa(int mappa) {
    close();
    serviziPopup().FermaGiroMappe();
    serviziRicezione().MostraMappa(mappa, 0);
}

} // namespace events
