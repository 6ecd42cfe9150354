#pragma once
// The link object of a station connection or an interface board (the `Socket` of its record),
// as the links code sees it: the operations of the TCP/IP link component. The objects in use
// are made by NuovoOggettoLink, which gives the component's LinkTcp unless a test installed a
// ServiziOggettoLink of its own (a fake peer that records what is sent).
#include <QString>

#include <memory>

namespace links {

class OggettoLink {
public:
    virtual ~OggettoLink() = default;
    // kind code, first and second port, peer address, node, server and terminal number,
    // TimeOut, and the access data (level, signed acknowledgement, password). False: not open.
    virtual bool Apri(const QString& tipo, int primaPorta, int secondaPorta, const QString& indirizzo,
                      int nodo, int servId, int termId, int timeOut, int livello, int confermaFirmata,
                      const QString& password) = 0;
    virtual void Attiva(int codPeriferica, int numScheda) = 0;
    virtual void ImpostaTipo(const QString& tipo) = 0;
    virtual void Ferma() = 0;
    virtual void Chiudi() = 0;
    virtual bool Invia(const QString& testo) = 0;
    virtual int DatiPresenti() const = 0;
    virtual QString Leggi() = 0;
    virtual void IniziaLista() = 0;
    virtual void AggiungiPeriferica(int idWks, int codPeriferica, const QString& modifica) = 0;
    virtual void FineLista() = 0;
    virtual void CodiceSlot(int slot, const QString& codice) = 0;
};

// Where the link objects come from: by default the component's LinkTcp.
class ServiziOggettoLink {
public:
    virtual ~ServiziOggettoLink() = default;
    virtual std::shared_ptr<OggettoLink> NuovoOggettoLink();
};
ServiziOggettoLink& serviziOggettoLink();
// Does not take ownership; nullptr restores the default.
void ImpostaServiziOggettoLink(ServiziOggettoLink* s);

std::shared_ptr<OggettoLink> NuovoOggettoLink(); // serviziOggettoLink().NuovoOggettoLink()

} // namespace links
