#pragma once
// What the event replay calls in the panel communication; tests install a recording one.
#include <QString>

namespace panelcomm {

class ServiziSimulazione {
public:
    virtual ~ServiziSimulazione() = default;
    // The online key of a panel sector (area 99: any sector), -1 when there is none.
    virtual int GetKeyCentrale(int servId, int codPeriferica, int settore);
    // Raises the event as a decoded panel message would.
    virtual void EventoAllarme(const QString& oraData, int key, int tipoEvento, int numZona);
};
// Does not take ownership; nullptr restores the default (the panel communication's own).
void ImpostaServiziSimulazione(ServiziSimulazione* s);

} // namespace panelcomm
