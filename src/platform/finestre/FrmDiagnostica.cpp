/*
 * Shows a component's diagnostic text in a read-only window that asks its source function again
 * every second. A table shared by the windows maps each title to its open window: the constructor
 * enters it, Mostra looks there before making a new one, and the destructor takes it out.
 */
#include "platform/finestre/FrmDiagnostica.h"

#include "platform/tcplink/GestoreLinkTcp.h"

#include <QHash>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace platform {

namespace {
QHash<QString, FrmDiagnostica*>& Aperte() {
    static QHash<QString, FrmDiagnostica*> aperte;
    return aperte;
}
} // namespace

FrmDiagnostica::FrmDiagnostica(const QString& titolo, Fonte fonte, QWidget* parent)
    : QWidget(parent), fonte_(std::move(fonte)) {
    setObjectName(QStringLiteral("FrmDiagnostica"));
    setWindowTitle(titolo);
    // Closing destroys the window, which stops its timer and frees its title for a new window.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    testo_ = new QPlainTextEdit(this);
    testo_->setReadOnly(true);
    testo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(testo_);
    resize(640, 240);
    connect(&timer_, &QTimer::timeout, this, &FrmDiagnostica::Aggiorna);
    timer_.start(1000);
    Aperte().insert(titolo, this);
    Aggiorna();
}

FrmDiagnostica::~FrmDiagnostica() {
    auto& aperte = Aperte();
    // Searched by window rather than by title: if a second window was constructed with the same
    // title, its entry replaced this one's and must stay.
    for (auto it = aperte.begin(); it != aperte.end();)
        it = it.value() == this ? aperte.erase(it) : std::next(it);
}

FrmDiagnostica* FrmDiagnostica::Mostra(const QString& titolo, Fonte fonte) {
    FrmDiagnostica* f = Aperta(titolo);
    // When the title is already open, the window keeps its first source and `fonte` is ignored.
    if (!f) f = new FrmDiagnostica(titolo, std::move(fonte));
    f->show();
    f->raise();
    f->activateWindow();
    return f;
}

FrmDiagnostica* FrmDiagnostica::Aperta(const QString& titolo) {
    return Aperte().value(titolo, nullptr);
}

void FrmDiagnostica::Aggiorna() {
    testo_->setPlainText(fonte_ ? fonte_() : QString());
}

QString FrmDiagnostica::Testo() const {
    return testo_->toPlainText();
}

// Kept with the window so that the shared object itself stays free of widgets.
void tcplink::GestoreLinkTcp::MostraDiagnostica() {
    FrmDiagnostica::Mostra(QStringLiteral("TCP/IP"),
                           [] { return GestoreLinkTcp::Istanza().TestoDiagnostica(); });
}

} // namespace platform
