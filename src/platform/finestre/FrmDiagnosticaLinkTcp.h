#pragma once
// The debug window of the link component: one line per link, refreshed every second.
#include <QTimer>
#include <QWidget>

class QPlainTextEdit;

namespace platform::tcplink {

class FrmDiagnosticaLinkTcp : public QWidget {
    Q_OBJECT
public:
    explicit FrmDiagnosticaLinkTcp(QWidget* parent = nullptr);
    void Aggiorna();

private:
    QPlainTextEdit* testo_ = nullptr;
    QTimer timer_;
};

} // namespace platform::tcplink
