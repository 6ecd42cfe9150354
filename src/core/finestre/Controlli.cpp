#include "core/finestre/Controlli.h"

#include "platform/LanguageTexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolTip>

namespace core {

namespace {

constexpr const char* ProprietaRifiuto = "corvelRifiuto";

void Segnala(QLineEdit* e, const QString& testo) {
    e->setProperty(ProprietaRifiuto, true);
    e->setProperty("corvelRifiutoCampo", true);
    e->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid #c00000; }"));
    e->setToolTip(testo);
    QToolTip::showText(e->mapToGlobal(QPoint(0, e->height())), testo, e);
}

void TogliSegnale(QLineEdit* e) {
    if (!CampoSegnalato(e)) return;
    e->setProperty(ProprietaRifiuto, false);
    e->setStyleSheet(QString());
    e->setToolTip(QString());
    QToolTip::hideText();
}

void SegnalaRifiuti(QLineEdit* e, int testo) {
    QObject::connect(e, &QLineEdit::inputRejected, e, [e, testo] {
        Segnala(e, platform::TestiLingua::Istanza().Testo(testo).arg(e->maxLength()));
    });
    QObject::connect(e, &QLineEdit::textChanged, e, [e](const QString& t) {
        if (t.size() < e->maxLength()) TogliSegnale(e);
    });
}

} // namespace

void LimitaCampo(QLineEdit* e, int massimo) {
    e->setMaxLength(massimo);
    SegnalaRifiuti(e, TestoTroppoLungo);
}

bool SoloCifre(const QString& t) {
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

void CampoNumerico(QLineEdit* e, int cifre) {
    e->setMaxLength(cifre);
    // What is typed stays as typed: a letter is shown, and so is the refusal, as long as it is
    // there (the window then refuses to store it); only a digit too many cannot be typed.
    auto testo = [e] { return platform::TestiLingua::Istanza().Testo(TestoSoloCifre).arg(e->maxLength()); };
    QObject::connect(e, &QLineEdit::inputRejected, e, [e, testo] { Segnala(e, testo()); });
    QObject::connect(e, &QLineEdit::textChanged, e, [e, testo](const QString& t) {
        if (!SoloCifre(t))
            Segnala(e, testo());
        else if (t.size() < e->maxLength())
            TogliSegnale(e);
    });
}

bool CampoSegnalato(const QLineEdit* e) {
    return e->property(ProprietaRifiuto).toBool();
}

QLabel* NuovaRigaMessaggio(QWidget* padre, const char* nome) {
    auto* riga = NuovoControllo<QLabel>(padre, nome);
    riga->setStyleSheet(QStringLiteral("color: #c00000"));
    riga->setWordWrap(true);
    // Two lines of room, taken when the window is laid out and kept while it is empty.
    riga->setMinimumHeight(2 * riga->fontMetrics().lineSpacing() + 4);
    riga->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return riga;
}

void TogliMessaggio(QLabel* riga) {
    if (riga) riga->clear();
}

void RifiutaControllo(QWidget* controllo, QLabel* riga, const QString& testo) {
    if (riga) riga->setText(testo);
    controllo->setToolTip(testo);
    controllo->setFocus(Qt::OtherFocusReason);
}

void RifiutaCampo(QLineEdit* campo, QLabel* riga, const QString& testo) {
    Segnala(campo, testo);
    if (riga) riga->setText(testo);
    campo->setFocus(Qt::OtherFocusReason);
    campo->selectAll();
    // Cleared by the installer's next edit, once per field.
    if (campo->property("corvelRifiutoAscolta").toBool()) return;
    campo->setProperty("corvelRifiutoAscolta", true);
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo, riga] {
        if (!campo->property("corvelRifiutoCampo").toBool()) return;
        campo->setProperty("corvelRifiutoCampo", false);
        TogliSegnale(campo);
        TogliMessaggio(riga);
    });
}

} // namespace core
