#pragma once
// The operator help: the HTML page of the current language in a browser window.
#include <QWidget>

class QTextBrowser;

namespace app {

class FrmHelp : public QWidget {
    Q_OBJECT
public:
    explicit FrmHelp(QWidget* parent = nullptr);
    ~FrmHelp() override;
    static FrmHelp* Istanza(); // nullptr while not shown once

    // Shows `pagina` (a full path) in the one help window; an empty path shows
    // a line saying there is no help page.
    static void Mostra(const QString& pagina);
    // After a language change: the open window takes the captions and the page of the language.
    static void AggiornaLingua();

    void RefreshLingua();
    QString Pagina() const { return pagina_; }
    QTextBrowser* Browser() const { return browser_; }

private:
    void Carica(const QString& pagina);

    static FrmHelp* istanza_;
    QTextBrowser* browser_ = nullptr;
    QString pagina_;
};

} // namespace app
