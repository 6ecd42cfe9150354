#pragma once
// What a camera viewer shows the operator: a window per opened channel with its live picture, the
// time of its last frame, "no picture" with the cause when the server does not answer, and the
// operator the components were given. The window library installs the view; without one (a
// station without a screen) the viewers fetch and save frames all the same.
#include <QDateTime>
#include <QImage>
#include <QString>

#include <functional>

namespace platform {

class VistaVisore {
public:
    virtual ~VistaVisore() = default;
    virtual void CanaleAperto(int visore, int chiave, int canale) = 0;
    virtual void Fotogramma(int visore, int chiave, int canale, const QImage& immagine,
                            const QDateTime& ora) = 0;
    virtual void NessunaImmagine(int visore, int chiave, int canale, const QString& causa) = 0;
    virtual void CanaleChiuso(int visore, int chiave, int canale) = 0;
    virtual void OperatoreCambiato(int visore) = 0; // a whole operator (302..303) was received
    // The component's diagnostic window: `testo` gives its lines whenever the window refreshes.
    virtual void Diagnostica(int visore, std::function<QString()> testo) = 0;
};

VistaVisore* vistaVisore();
void ImpostaVistaVisore(VistaVisore* v); // not owned; nullptr: none

} // namespace platform
