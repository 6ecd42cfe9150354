/*
 * Helpers that build and caption pop-up controls, and the life cycle of a pop-up window. Apri sets
 * the caller's open flag and pushes the window on the activation stack; Scarica undoes both,
 * whether the window is closed or destroyed directly.
 */
#include "events/finestre/PulsantiPopup.h"

#include "core/finestre/Finestre.h"
#include "operators/ServiziOperatori.h"
#include "platform/LanguageTexts.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace events {

QString TestoPopup(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

QPushButton* NuovoPulsante(QWidget* padre, const QString& nome) {
    auto* b = new QPushButton(padre);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

QLabel* NuovoPannello(QWidget* padre, const QString& nome) {
    auto* l = new QLabel(padre);
    l->setObjectName(nome);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

void ApplicaPulsante(QPushButton* b, const PulsantePopup& p, int key) {
    // With Testo 0 the button keeps its caption; Testo2 is used only beside a nonzero Testo,
    // joined by a space.
    if (p.Testo != 0)
        b->setText(p.Testo2 != 0 ? TestoPopup(p.Testo) + QLatin1Char(' ') + TestoPopup(p.Testo2)
                                 : TestoPopup(p.Testo));
    b->setVisible(p.Visibile);
    b->setEnabled(PermessoAzione(key, p.Azione));
}

// The flag is held by reference and written again on closing, so it must outlive the window.
BasePopup::BasePopup(const char* nome, int codice, bool& aperta)
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint), codice_(codice), aperta_(aperta) {
    setObjectName(QLatin1String(nome));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
}

BasePopup::~BasePopup() {
    Scarica();
}

void BasePopup::Scarica() {
    // The destructor follows a close, so the second call must do nothing; so must a pop-up that
    // Apri never opened.
    if (!caricata_) return;
    caricata_ = false;
    aperta_ = false;
    operators::serviziOperatori().RiattivaFinestraSotto(codice_);
}

void BasePopup::closeEvent(QCloseEvent* e) {
    Scarica();
    e->accept();
}

void BasePopup::Apri(int contesto) {
    setFont(QFont(platform::TestiLingua::Istanza().Font1()));
    aperta_ = true;
    caricata_ = true;
    operators::serviziOperatori().PushFinestraAttiva(codice_, contesto);
    // After the font, which affects the size, and before centring, so the final size is centred.
    adjustSize();
    core::CentraForm(this);
    show();
    raise();
    activateWindow();
}

void BasePopup::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace events
