#pragma once
// Making a window's controls: each carries the object name the window's code and its tests find
// it by.
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace core {

template <class T, class Genitore> T* NuovoControllo(Genitore* genitore, const char* nome) {
    auto* w = new T(genitore);
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// A text field of at most `massimo` characters. What does not fit is refused and the field says
// so: a red frame and, as its tooltip shown at once, text 451 with the limit, until the text is
// shorter than the limit again.
void LimitaCampo(QLineEdit* e, int massimo);
// A number field of at most `cifre` digits: a digit too many cannot be typed; a letter stays as
// typed. The field says so as above with text 539 while it holds anything but digits, and the
// window refuses to store it.
void CampoNumerico(QLineEdit* e, int cifre);
bool SoloCifre(const QString& testo);    // also true for an empty text
bool CampoSegnalato(const QLineEdit* e); // the field shows a refusal now
constexpr int TestoTroppoLungo = 451;    // "Too long: at most %1 characters"
constexpr int TestoSoloCifre = 539;      // "Digits only, at most %1"

// A window's message line: red text on a line whose height is kept while it is empty, so that a
// message moves no control under the pointer.
QLabel* NuovaRigaMessaggio(QWidget* padre, const char* nome = "RigaMessaggio");
// A value refused when the window stores: the field is framed red, says why in its tooltip and on
// the message line, and takes the focus; the next edit of the field clears both. Nothing is stored.
void RifiutaCampo(QLineEdit* campo, QLabel* riga, const QString& testo);
// The same for a control that is not a text field (a list, a multi-line box).
void RifiutaControllo(QWidget* controllo, QLabel* riga, const QString& testo);
void TogliMessaggio(QLabel* riga);
// Texts of the refusals the installer windows share.
constexpr int TestoScriviDescrizione = 41; // "Write a description"
constexpr int TestoNumeroDaA = 43;         // "A number from %1 to %2"

} // namespace core
