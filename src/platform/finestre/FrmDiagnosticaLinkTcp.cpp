/*
 * Shows the link component's diagnostic text in a read-only window, fetched afresh from the shared
 * GestoreLinkTcp at construction and then once a second.
 */
#include "platform/finestre/FrmDiagnosticaLinkTcp.h"

#include "platform/tcplink/GestoreLinkTcp.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace platform::tcplink {

FrmDiagnosticaLinkTcp::FrmDiagnosticaLinkTcp(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("TCP/IP"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    testo_ = new QPlainTextEdit(this);
    testo_->setReadOnly(true);
    testo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(testo_);
    resize(640, 240);
    connect(&timer_, &QTimer::timeout, this, &FrmDiagnosticaLinkTcp::Aggiorna);
    // The timer first fires after a full second, so the direct call below fills the window at
    // once.
    timer_.start(1000);
    Aggiorna();
}

void FrmDiagnosticaLinkTcp::Aggiorna() {
    testo_->setPlainText(GestoreLinkTcp::Istanza().TestoDiagnostica());
}

// Kept with the window so that the shared object itself stays free of widgets.
void GestoreLinkTcp::MostraDiagnostica() {
    // The window deletes itself on close, and the QPointer then turns null, so the next call makes
    // a new one instead of using a dead pointer.
    static QPointer<FrmDiagnosticaLinkTcp> finestra;
    if (!finestra) finestra = new FrmDiagnosticaLinkTcp();
    finestra->show();
    finestra->raise();
    finestra->activateWindow();
}

} // namespace platform::tcplink
