// The hover label of the windows with icons, placed by the label logic of the maps.
#include "maps/EtichetteIcone.h"
#include "maps/ServiziMappe.h"

#include <QLabel>

namespace maps {

void MostraEtichetta(QLabel* etichetta, int indiceIcona, int topPannello, int leftIcona, int larghezzaIcona,
                     int tipo) {
    if (!etichetta) return;
    if (!EtichettaDaPosizionare(indiceIcona, etichetta->isVisible())) return;
    etichetta->setText(CaptionEtichetta(tipo, indiceIcona));
    etichetta->adjustSize();
    // A label in a frame moves the frame, its parent; any other moves itself in its container.
    QWidget* mobile = ModoConFrame(tipo) && etichetta->parentWidget() ? etichetta->parentWidget() : etichetta;
    if (mobile != etichetta) {
        etichetta->move(0, 0);
        mobile->resize(etichetta->size());
    }
    const QWidget* area = mobile->parentWidget();
    const int larghezzaArea = area ? area->width() : mobile->width();
    const int altezzaArea = area ? area->height() : mobile->height();
    const PosizioneEtichetta p =
        mobile != etichetta
            ? PosizionaFrameEtichetta(topPannello, leftIcona, larghezzaIcona, mobile->width(),
                                      mobile->height(), larghezzaArea, altezzaArea)
            : PosizionaEtichetta(tipo, topPannello, leftIcona, larghezzaIcona, mobile->width(),
                                 mobile->height(), larghezzaArea, altezzaArea);
    mobile->move(p.Left, p.Top);
    mobile->show();
    etichetta->show();
    mobile->raise();
    UltimaEtichetta = indiceIcona;
}

} // namespace maps
