/*
 * Common life of the actuator pop-ups. The derived constructor makes its command buttons, then
 * Apri adds the close button, lays everything out, sets the texts, raises the open flag and pushes
 * the window code; the destructor undoes the last two. The flag belongs to the caller and must
 * outlive the window.
 */
#include "actuators/finestre/FrmClickAttuatore.h"

#include "actuators/finestre/FinestraAttuatori.h"
#include "core/finestre/Finestre.h"
#include "operators/ServiziOperatori.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace actuators {

FrmClickAttuatore::FrmClickAttuatore(const char* nome, int codiceFinestra, bool* aperta)
    : QWidget(nullptr, Qt::Dialog), codiceFinestra_(codiceFinestra), aperta_(aperta) {
    operators::NuovaFinestraOp(this, nome);
    titolo_ = new QLabel(this);
    titolo_->setObjectName(QStringLiteral("SSPanel1"));
    titolo_->setFrameShape(QFrame::Panel);
    titolo_->setAlignment(Qt::AlignCenter);
}

FrmClickAttuatore::~FrmClickAttuatore() {
    *aperta_ = false;
    operators::serviziOperatori().RiattivaFinestraSotto(codiceFinestra_);
}

QPushButton* FrmClickAttuatore::NuovoPulsante(const char* nome, int testo) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(nome));
    // Only the text number is kept here; Apri turns it into a caption.
    pulsanti_.append({b, testo});
    return b;
}

// To be called once, after the command buttons exist: the close button is appended last, so with
// two commands it lands alone on the second row.
void FrmClickAttuatore::Apri(int testoTitolo, const QString& etichetta) {
    QPushButton* chiudi = NuovoPulsante("ChiudiReleButton", 227);
    connect(chiudi, &QPushButton::clicked, this, &QWidget::close);
    auto* g = new QGridLayout;
    for (int i = 0; i < pulsanti_.size(); ++i)
        g->addWidget(pulsanti_[i].first, i / 2, i % 2);
    auto* l = new QVBoxLayout(this);
    l->addWidget(titolo_);
    l->addLayout(g);
    setWindowTitle(Testo(testoTitolo));
    for (const auto& [b, testo] : pulsanti_)
        b->setText(Testo(testo));
    operators::FontLingua(this);
    titolo_->setText(etichetta);
    // Called here and not in the constructor, where the derived class's version could not yet be
    // reached.
    SetButton();
    *aperta_ = true;
    operators::serviziOperatori().PushFinestraAttiva(codiceFinestra_,
                                                     operators::serviziOperatori().GetElementoFinestra());
    // The size must be final, with texts and font set, before the window is centred.
    adjustSize();
    core::CentraForm(this);
    show();
}

} // namespace actuators
