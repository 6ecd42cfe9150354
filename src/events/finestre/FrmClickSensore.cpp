/*
 * Builds and runs the window that shows a clicked sensor's states and commands. Mostra reads
 * ItemClick, the selected key and the two map globals, which must be set beforehand, and
 * CaricaClickSensore decides which states and buttons appear. Unlike the captions, the action of a
 * button is not stored: ClickPulsante works it out when the button is pressed.
 */
#include "events/finestre/FrmClickSensore.h"

#include "events/CodiciEvento.h"
#include "events/Ricezione.h"
#include "maps/ServiziMappe.h"
#include "panelcomm/ServiziLineeCentrali.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace events {

FrmClickSensore* FrmClickSensore::istanza_ = nullptr;

namespace {
// The index ties names, captions and actions together: it is also the number passed to
// AzioneClickSensore, so the order here can't change alone. TestiStati runs in step with stati_
// and the Stati flags in the same way.
constexpr const char* NomiPulsanti[] = {"EscludiSensoreButton", "IncludiButton", "ValoriButton"};
constexpr int TestiPulsanti[] = {109, 572, 596};
constexpr int TestiStati[] = {114, 113, 112, 111, 108, 395};
} // namespace

// The six state labels lie in two rows of three, so index 4 is at row 4/3 = 1, column 4%3 = 1.
// They have their own grid, apart from the buttons.
FrmClickSensore::FrmClickSensore() : BasePopup("FrmClickSensore", FinestraClickSensore, ClickSensoreAperta) {
    istanza_ = this;
    panel_ = NuovoPannello(this, QStringLiteral("SSPanel1"));
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    auto* statiG = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        stati_[size_t(i)] = NuovoPannello(this, QStringLiteral("StatoSensore%1").arg(i));
        stati_[size_t(i)]->setStyleSheet(QStringLiteral("QLabel { background: #ffd24d; }"));
        statiG->addWidget(stati_[size_t(i)], i / 3, i % 3);
    }
    auto* g = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        pulsanti_[size_t(i)] = NuovoPulsante(this, QLatin1String(NomiPulsanti[i]));
        g->addWidget(pulsanti_[size_t(i)], 0, i);
        connect(pulsanti_[size_t(i)], &QPushButton::clicked, this, [this, i] { ClickPulsante(i); });
    }
    zoom_ = NuovoPulsante(this, QStringLiteral("ZoomButton"));
    riduci_ = NuovoPulsante(this, QStringLiteral("RiduciButton"));
    chiudi_ = NuovoPulsante(this, QStringLiteral("ChiudiSensoreButton"));
    g->addWidget(zoom_, 1, 0);
    g->addWidget(riduci_, 1, 1);
    g->addWidget(chiudi_, 1, 2);
    // Shared by both zoom buttons. Each connection keeps its own copy of this lambda, so it
    // outlives the constructor, and the map global is read at the click, not here.
    auto mappa = [this](int m) {
        close();
        serviziPopup().FermaGiroMappe();
        serviziRicezione().MostraMappa(m, 0);
    };
    connect(zoom_, &QPushButton::clicked, this, [mappa] { mappa(MappaSottoClick); });
    connect(riduci_, &QPushButton::clicked, this, [mappa] { mappa(MappaSopraClick); });
    connect(chiudi_, &QPushButton::clicked, this, &QWidget::close);
    auto* l = new QVBoxLayout(this);
    l->addWidget(panel_);
    l->addWidget(label1_);
    l->addLayout(statiG);
    l->addLayout(g);
    setMinimumWidth(380);
}

FrmClickSensore::~FrmClickSensore() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmClickSensore* FrmClickSensore::Istanza() {
    return istanza_;
}

// As the old window goes first, at most one instance is registered. The panel name is filled in
// only for a valid key, since the key indexes the online table directly.
FrmClickSensore* FrmClickSensore::Mostra() {
    delete istanza_;
    auto* f = new FrmClickSensore;
    const int key = maps::SelezioneCorrente.IdxCentraleSelezionata;
    if (panelcomm::IsKeyValida(key)) f->panel_->setText(panelcomm::ListaCentraliOnLine[key].Descrizione);
    f->label1_->setText(TestoPopup(107) + QLatin1Char(' ') + ItemClick.Etichetta);
    for (int i = 0; i < 3; ++i)
        f->pulsanti_[size_t(i)]->setText(TestoPopup(TestiPulsanti[i]));
    for (int i = 0; i < 6; ++i)
        f->stati_[size_t(i)]->setText(TestoPopup(TestiStati[i]));
    f->zoom_->setText(TestoPopup(110));
    f->riduci_->setText(TestoPopup(115));
    f->chiudi_->setText(TestoPopup(116));
    // A zoom button without a map is hidden, not just disabled: below, -1 means none, and above, 0
    // or less does.
    f->zoom_->setVisible(MappaSottoClick != -1);
    f->riduci_->setVisible(MappaSopraClick > 0);
    const AspettoClickSensore s = CaricaClickSensore(ItemClick, key);
    // Visible and enabled are separate flags, so a button can be shown but greyed out.
    for (int i = 0; i < 3; ++i) {
        f->pulsanti_[size_t(i)]->setVisible(s.Visibile[size_t(i)]);
        f->pulsanti_[size_t(i)]->setEnabled(s.Abilitato[size_t(i)]);
    }
    for (int i = 0; i < 6; ++i)
        f->stati_[size_t(i)]->setVisible(s.Stati[size_t(i)]);
    // No key is passed to Apri here, only -1, although the commands use the selected key.
    f->Apri(-1);
    return f;
}

void FrmClickSensore::ChiudiSensoreClickAttiva() {
    if (istanza_) istanza_->close();
}

// The whole item is copied along with key and caption, so the action and its address come from the
// same click even if ItemClick changes during close().
void FrmClickSensore::ClickPulsante(int i) {
    const int key = maps::SelezioneCorrente.IdxCentraleSelezionata;
    const ItemPopup item = ItemClick;
    const QString nome = pulsanti_[size_t(i)]->text();
    close();
    EseguiPulsantePopup(key, item.Indirizzo, AzioneClickSensore(i, key, item), nome);
}

} // namespace events
