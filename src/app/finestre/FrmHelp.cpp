/*
 * Shows a help page from disk in one browser window. Mostra makes the window when there is none
 * and loads the page into it; AggiornaLingua only touches a window that already exists. Closing
 * deletes the window, and its destructor resets istanza_.
 */
#include "app/finestre/FrmHelp.h"

#include "core/Lingua.h"
#include "core/finestre/Finestre.h"
#include "platform/LanguageTexts.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace app {

using namespace core;

FrmHelp* FrmHelp::istanza_ = nullptr;

FrmHelp::FrmHelp(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmHelp"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("Browser"));
    // Links inside the help pages stay in the help folder; nothing is opened outside.
    browser_->setOpenExternalLinks(false);
    layout->addWidget(browser_);
    resize(720, 560);
    RefreshLingua();
    CentraForm(this);
    istanza_ = this;
}

FrmHelp::~FrmHelp() {
    if (istanza_ == this) istanza_ = nullptr;
}

FrmHelp* FrmHelp::Istanza() {
    return istanza_;
}

void FrmHelp::Mostra(const QString& pagina) {
    FrmHelp* w = istanza_ ? istanza_ : new FrmHelp();
    w->Carica(pagina);
    w->show();
    w->raise();
    w->activateWindow();
}

void FrmHelp::AggiornaLingua() {
    if (!istanza_) return;
    istanza_->RefreshLingua();
    // The page given by FileHelp() replaces whatever page was shown before.
    istanza_->Carica(FileHelp());
}

void FrmHelp::RefreshLingua() {
    const auto& testi = platform::TestiLingua::Istanza();
    setFont(QFont(testi.Font1()));
    setWindowTitle(testi.Testo(794));
}

void FrmHelp::Carica(const QString& pagina) {
    pagina_ = pagina;
    // With an empty path or a missing file, text 793 is shown instead, escaped so that < or &
    // appear as plain characters. pagina_ keeps the requested path even then.
    if (pagina.isEmpty() || !QFileInfo::exists(pagina)) {
        browser_->setHtml(
            QStringLiteral("<p>%1</p>").arg(platform::TestiLingua::Istanza().Testo(793).toHtmlEscaped()));
        return;
    }
    // Set before setSource, which loads the page immediately and needs the folder to find images
    // and pages named by relative paths.
    browser_->setSearchPaths({QFileInfo(pagina).absolutePath()});
    browser_->setSource(QUrl::fromLocalFile(pagina));
}

} // namespace app
