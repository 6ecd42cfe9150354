/*
 * Builds and runs the single camera window. Mostra creates it and Carica walks the servers and
 * their channels, adding to IconePannelloTelecamere one record per enabled channel and drawing its
 * icon plain or struck through by the operator's permission. Clicks and hover texts go from the
 * icon number, counted from 1, through that list to server and channel. No timer runs, so pictures
 * and permissions stay as they were when the window was loaded.
 */
#include "actuators/finestre/FrmPannelloTelecamere.h"

#include "actuators/GlobaliAttuatori.h"
#include "actuators/Telecamere.h"
#include "actuators/finestre/FinestraAttuatori.h"
#include "actuators/finestre/IconeAttuatori.h"
#include "core/finestre/Finestre.h"
#include "operators/GlobaliOperatori.h"
#include "operators/ServiziOperatori.h"

#include <QLabel>
#include <QPushButton>

namespace actuators {

namespace {
constexpr int FinPannelloTelecamere = 20;
constexpr int CategoriaVideo = 6;
} // namespace

FrmPannelloTelecamere* FrmPannelloTelecamere::istanza_ = nullptr;

FrmPannelloTelecamere::FrmPannelloTelecamere()
    : FrmPannelloIcone("FrmPannelloTelecamere", "CurrentTelecamere", FinPannelloTelecamere) {
    connect(chiudi_, &QPushButton::clicked, this, &QWidget::close);
}

// Leaves the shared list as an unopened panel has it: the blank record at index 0 and a count of
// 0, which the click handlers' range checks rely on.
FrmPannelloTelecamere::~FrmPannelloTelecamere() {
    if (istanza_ == this) istanza_ = nullptr;
    IconePannelloTelecamere = {RecordIconaPannello{}};
    NumIconePannelloTelecamere = 0;
}

FrmPannelloTelecamere* FrmPannelloTelecamere::Istanza() {
    return istanza_;
}

FrmPannelloTelecamere* FrmPannelloTelecamere::Mostra() {
    // The open window is only raised; its icons are not loaded again.
    if (istanza_) {
        istanza_->raise();
        return istanza_;
    }
    istanza_ = new FrmPannelloTelecamere;
    istanza_->Carica();
    core::MostraMassimizzata(istanza_);
    return istanza_;
}

void FrmPannelloTelecamere::Carica() {
    const auto passo = [](const std::function<void()>& f) {
        Passo(QStringLiteral("errore in caricamento Pannello Telecamere"), f);
    };
    passo([this] {
        setEnabled(true);
        operators::serviziOperatori().PushFinestraAttiva(FinPannelloTelecamere, -1);
    });
    passo([this] {
        setWindowTitle(Testo(611));
        chiudi_->setText(Testo(224));
        operators::FontLingua(this);
        SetDimIcone();
    });
    passo([this] {
        const QSizeF area = AreaIcone();
        const double larghezza = area.width(), altezza = area.height();
        IconePannelloTelecamere = {RecordIconaPannello{}};
        for (int server = 1; server <= NumCamere; ++server) {
            const RecordCamera* c = Camera(server);
            // A linked station's server counts only while it is available; a local one is listed
            // even when it is not.
            if (!IsCameraLocale(server) && !c->disponibile) continue;
            // Channel numbers start at 1, and the size test keeps a NumCanali larger than the list
            // from reading past its end.
            for (int n = 1; n <= c->NumCanali && n < c->Canali.size(); ++n) {
                if (!c->Canali[n].Abilitato) continue;
                IconePannelloTelecamere.append({server, n, 100, 130});
                const int i = int(IconePannelloTelecamere.size()) - 1;
                SeEsisteCambiaLeftTop(IconePannelloTelecamere, i, larghezza, altezza, dimIcone_);
                const RecordIconaPannello& icona = IconePannelloTelecamere[i];
                // Asked once per channel at loading; the answer picks the picture and is kept in
                // permesse_.
                const bool permessa = operators::GetPermessoVideo(c->idCamera, n, CategoriaVideo);
                NuovaIcona(icona, QStringLiteral("ImgTelecamere(%1)").arg(i),
                           QStringLiteral("DescrBreveTelecamere(%1)").arg(i),
                           IconaTelecamera(permessa, latoIcona_), EtichettaCanale(server, n));
                // Appended once per icon, after the false that permesse_ starts with, so the icon
                // number is the index in both lists.
                permesse_.append(permessa);
            }
        }
        NumIconePannelloTelecamere = int(IconePannelloTelecamere.size()) - 1;
    });
}

bool FrmPannelloTelecamere::Permessa(int icona) const {
    // An icon number outside the list reads as not permitted.
    return permesse_.value(icona, false);
}

void FrmPannelloTelecamere::ClickIcona(int i) {
    if (i < 1 || i > NumIconePannelloTelecamere) return;
    const RecordIconaPannello& icona = IconePannelloTelecamere[i];
    if (const RecordVideoCamera* v = CanaleCamera(icona.Scheda, icona.Numero))
        corrente_->setText(v->Descrizione);
}

void FrmPannelloTelecamere::DoppioClickIcona(int i) {
    if (i < 1 || i > NumIconePannelloTelecamere) return;
    // Passes on the server and channel without looking at permesse_, which only records what the
    // icon shows.
    ApriTelecameraOperatore(IconePannelloTelecamere[i].Scheda, IconePannelloTelecamere[i].Numero);
}

QString FrmPannelloTelecamere::Descrizione(int i) const {
    const RecordIconaPannello& icona = IconePannelloTelecamere[i];
    const RecordVideoCamera* v = CanaleCamera(icona.Scheda, icona.Numero);
    // A null text, when the channel is not found, means no hover label.
    return v ? v->Descrizione : QString();
}

bool MostraFrmPannelloTelecamere() {
    return FrmPannelloTelecamere::Mostra() != nullptr;
}

} // namespace actuators
