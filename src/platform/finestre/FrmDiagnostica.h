#pragma once
// The debug window of a line component (the TCP/IP link component, a panel-family driver): its
// lines as the component lists them, refreshed every second. One window per component.
#include <QTimer>
#include <QWidget>

#include <functional>

class QPlainTextEdit;

namespace platform {

class FrmDiagnostica : public QWidget {
    Q_OBJECT
public:
    using Fonte = std::function<QString()>;
    FrmDiagnostica(const QString& titolo, Fonte fonte, QWidget* parent = nullptr);
    ~FrmDiagnostica() override;
    // Shows the window titled `titolo`, made on `fonte` when not open yet.
    static FrmDiagnostica* Mostra(const QString& titolo, Fonte fonte);
    static FrmDiagnostica* Aperta(const QString& titolo); // nullptr when not open
    void Aggiorna();
    QString Testo() const;

private:
    Fonte fonte_;
    QPlainTextEdit* testo_ = nullptr;
    QTimer timer_;
};

} // namespace platform
