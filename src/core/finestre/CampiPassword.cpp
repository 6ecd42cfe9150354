/*
 * Builds the password entry controls, titles them and brings their window to the front.
 * CreaCampiPassword returns a struct of plain pointers whose widgets belong to their Qt parents,
 * so the copies passed to the other two functions are usable only while those widgets live.
 */
#include "core/finestre/CampiPassword.h"

#include "core/finestre/Controlli.h"
#include "platform/LanguageTexts.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace core {

namespace {
constexpr int LunghezzaCodice = 4, LunghezzaPassword = 10; // characters
constexpr int TestoCodice = 312, TestoPassword = 313;
} // namespace

CampiPassword CreaCampiPassword(QWidget* finestra, bool conCodice) {
    CampiPassword c;
    c.Cornice = NuovoControllo<QGroupBox>(finestra, "FrmImpPassword");
    c.Colonna = new QVBoxLayout(c.Cornice);
    // Without a code FrmCodice and Codice stay null, and the title and focus functions below test
    // for that.
    if (conCodice) {
        c.FrmCodice = NuovoControllo<QGroupBox>(c.Cornice, "FrmCodice");
        c.Codice = NuovoControllo<QLineEdit>(c.FrmCodice, "Codice");
        c.Codice->setMaxLength(LunghezzaCodice);
        (new QVBoxLayout(c.FrmCodice))->addWidget(c.Codice);
        c.Colonna->addWidget(c.FrmCodice);
    }
    c.FrmPassword = NuovoControllo<QGroupBox>(c.Cornice, "FrmPassword");
    c.Password = NuovoControllo<QLineEdit>(c.FrmPassword, "Password");
    c.Password->setMaxLength(LunghezzaPassword);
    c.Password->setEchoMode(QLineEdit::Password);
    c.ColonnaPassword = new QVBoxLayout(c.FrmPassword);
    c.ColonnaPassword->addWidget(c.Password);
    c.Colonna->addWidget(c.FrmPassword);
    return c;
}

// Looks the texts up at each call, so calling it again after a language change renews the titles.
void TitoliCampiPassword(const CampiPassword& c) {
    const platform::TestiLingua& testi = platform::TestiLingua::Istanza();
    if (c.FrmCodice) c.FrmCodice->setTitle(testi.Testo(TestoCodice));
    c.FrmPassword->setTitle(testi.Testo(TestoPassword));
}

void PresentaCampiPassword(QWidget* finestra, const CampiPassword& c) {
    finestra->show();
    finestra->raise();
    finestra->activateWindow();
    (c.Codice ? c.Codice : c.Password)->setFocus();
}

} // namespace core
