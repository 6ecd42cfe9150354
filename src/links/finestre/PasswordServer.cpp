/*
 * Asks for the code and password that answer a Server's access request. Mostra takes a waiting
 * request, disables the main window and presents the fields; with no request it opens nothing. The
 * request then ends through Conferma, through CheckKeyEsatta when the key's operator is found, or
 * by cancelling. chiusa_ records that the request has been ended, so that the later steps of
 * closing do not end it again.
 */
#include "links/finestre/PasswordServer.h"

#include "core/VistaPrincipale.h"
#include "core/finestre/CampiPassword.h"
#include "links/Links.h"
#include "links/MessaggiStazione.h"
#include "links/finestre/FinestraLinks.h"
#include "operators/ServiziOperatori.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QVBoxLayout>

namespace links {

namespace {
// The password box shows an "X" for each character.
class StileX : public QProxyStyle {
public:
    int styleHint(StyleHint h, const QStyleOption* o, const QWidget* w, QStyleHintReturn* r) const override {
        // The hint is returned as a character code, here that of X; all other hints keep the base
        // style's answer.
        if (h == SH_LineEdit_PasswordCharacter) return 'X';
        return QProxyStyle::styleHint(h, o, w, r);
    }
};
} // namespace

PasswordServer* PasswordServer::istanza_ = nullptr;

PasswordServer::PasswordServer()
    : QWidget(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
    PreparaFinestra(this, "PasswordServer"); // Esc cancels
    campi_ = core::CreaCampiPassword(this, true);
    auto* stile = new StileX;
    // setStyle does not take ownership of the style, so the password box is made its parent and
    // deletes it.
    stile->setParent(campi_.Password);
    campi_.Password->setStyle(stile);
    annulla_ = new QPushButton(this);
    annulla_->setObjectName(QStringLiteral("CmdAnnulla"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(annulla_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(campi_.Cornice);
    l->addLayout(pulsanti);
    resize(460, 240);
    connect(campi_.Codice, &QLineEdit::returnPressed, campi_.Password, qOverload<>(&QWidget::setFocus));
    connect(campi_.Password, &QLineEdit::returnPressed, this, [this] {
        if (!Conferma()) QApplication::beep();
    });
    connect(annulla_, &QPushButton::clicked, this, &PasswordServer::ClickAnnulla);
}

PasswordServer::~PasswordServer() {
    // Reached with istanza_ still set when the window is destroyed without a close event. A
    // request still open is then ended as not cancelled.
    if (istanza_ == this) {
        istanza_ = nullptr;
        if (!chiusa_) ChiudiRichiestaAccesso(nodo_, foglia_, false);
    }
}

PasswordServer* PasswordServer::Aperta() {
    return istanza_;
}

PasswordServer* PasswordServer::Mostra() {
    if (istanza_) return istanza_;
    auto* f = new PasswordServer;
    istanza_ = f;
    if (!f->SetCurrentPasswordServer()) {
        // No request was taken, so chiusa_ and istanza_ are set to keep the destructor from ending
        // one.
        f->chiusa_ = true;
        istanza_ = nullptr;
        delete f;
        return nullptr;
    }
    PasswordServerAperta = true;
    operators::serviziOperatori().ImpostaFinestraPrincipaleAttiva(false);
    if (core::VistaPrincipale* v = core::vistaPrincipale()) v->AbilitaFinestra(false);
    f->RefreshLingua();
    CentraL(f);
    core::PresentaCampiPassword(f, f->campi_);
    return f;
}

bool PasswordServer::SetCurrentPasswordServer() {
    if (!PrendiRichiestaAccesso(nodo_, foglia_)) return false;
    campi_.Cornice->setTitle(GetDescrFogliaLinks(nodo_, foglia_).trimmed());
    return true;
}

void PasswordServer::RefreshLingua() {
    setWindowTitle(Testo(311));
    // The frame normally names the leaf asking for access, as set by SetCurrentPasswordServer; the
    // general caption is used when that description is empty.
    if (campi_.Cornice->title().isEmpty()) campi_.Cornice->setTitle(Testo(311));
    core::TitoliCampiPassword(campi_);
    annulla_->setText(Testo(17));
    FontLinguaL(this);
}

bool PasswordServer::Conferma() {
    // A refused entry leaves the window and the request open for another try.
    if (!VerificaAccessoServer(nodo_, foglia_, campi_.Codice->text(), campi_.Password->text())) return false;
    Chiudi(false);
    return true;
}

bool PasswordServer::CheckKeyEsatta(bool operatoreTrovato) {
    if (!operatoreTrovato) return false;
    Chiudi(false);
    return true;
}

void PasswordServer::ClickAnnulla() {
    Chiudi(true);
}

void PasswordServer::Chiudi(bool annullata) {
    if (!chiusa_) {
        // Set before close(), because closeEvent would otherwise end the request a second time,
        // and as cancelled even after an accepted password.
        chiusa_ = true;
        ChiudiRichiestaAccesso(nodo_, foglia_, annullata);
    }
    RiattivaPrincipaleL();
    close();
}

void PasswordServer::closeEvent(QCloseEvent* e) {
    // Closed from the outside (the program ending): the request is dropped as by Cancel.
    if (!chiusa_) {
        chiusa_ = true;
        ChiudiRichiestaAccesso(nodo_, foglia_, true);
        RiattivaPrincipaleL();
    }
    if (istanza_ == this) istanza_ = nullptr;
    e->accept();
}

} // namespace links
