/*
 * Joins the links code to the TCP/IP link component: an adapter passes each call on to the LinkTcp
 * it holds, and a replaceable factory decides what NuovoOggettoLink makes. The factory in use is
 * one pointer shared by the program; it is never null, since setting null puts the built-in
 * factory back.
 */
#include "links/OggettoLink.h"

#include "platform/tcplink/LinkTcp.h"

namespace links {

namespace {

class OggettoLinkTcp : public OggettoLink {
public:
    bool Apri(const QString& tipo, int primaPorta, int secondaPorta, const QString& indirizzo, int nodo,
              int servId, int termId, int timeOut, int livello, int confermaFirmata,
              const QString& password) override {
        return link_.Apri(tipo, primaPorta, secondaPorta, indirizzo, nodo, servId, termId, timeOut, livello,
                          confermaFirmata, password);
    }
    void Attiva(int codPeriferica, int numScheda) override { link_.Attiva(codPeriferica, numScheda); }
    void ImpostaTipo(const QString& tipo) override { link_.ImpostaTipo(tipo); }
    void Ferma() override { link_.Ferma(); }
    void Chiudi() override { link_.Chiudi(); }
    bool Invia(const QString& testo) override { return link_.Invia(testo); }
    int DatiPresenti() const override { return link_.DatiPresenti(); }
    QString Leggi() override { return link_.Leggi(); }
    void IniziaLista() override { link_.IniziaLista(); }
    void AggiungiPeriferica(int idWks, int codPeriferica, const QString& modifica) override {
        link_.AggiungiPeriferica(idWks, codPeriferica, modifica);
    }
    void FineLista() override { link_.FineLista(); }
    void CodiceSlot(int slot, const QString& codice) override { link_.CodiceSlot(slot, codice); }

private:
    // Held by value, so the component lives as long as the link object, which goes with its last
    // shared_ptr.
    platform::tcplink::LinkTcp link_;
};

ServiziOggettoLink predefiniti;
// A factory installed here must stay alive until another one, or nullptr, takes its place.
ServiziOggettoLink* correnti = &predefiniti;

} // namespace

ServiziOggettoLink& serviziOggettoLink() {
    return *correnti;
}

// Only link objects made afterwards come from the new factory; those already in the records stay.
void ImpostaServiziOggettoLink(ServiziOggettoLink* s) {
    correnti = s ? s : &predefiniti;
}

std::shared_ptr<OggettoLink> ServiziOggettoLink::NuovoOggettoLink() {
    return std::make_shared<OggettoLinkTcp>();
}

std::shared_ptr<OggettoLink> NuovoOggettoLink() {
    return correnti->NuovoOggettoLink();
}

} // namespace links
