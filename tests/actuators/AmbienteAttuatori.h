#pragma once
// Fixture of the actuator tests: the links fixture (station folder, error log, fake links), this
// station number 1, the simulated relay card rack installed, and the empty actuator databases.
#include "links/AmbienteLinks.h"

#include "actuators/DatabaseRelay.h"
#include "actuators/GlobaliAttuatori.h"
#include "actuators/SchedeRelay.h"
#include "actuators/SchemiAttuatori.h"
#include "platform/relay/DriverRelaySimulato.h"

namespace testattuatori {

class AmbienteAttuatori : public testlinks::AmbienteLinks {
protected:
    void SetUp() override {
        AmbienteLinks::SetUp();
        links::WksLocale.IdWKS = 1;
        platform::ImpostaDriverRelay(&driver);
        for (const auto& s : actuators::SchemiAttuatoriBase())
            ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathBase + s.FileName, s));
        for (const auto& s : actuators::SchemiAttuatoriDati())
            ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathDati + s.FileName, s));
    }

    // Appends a card of this station (or of `idWks`) with its relays at their defaults.
    int NuovaScheda(int tipo, int iddulvo, const QString& indirizzo = "768", int cardIndex = 0,
                    int idWks = 1) {
        const int card = ++actuators::NumSchedeRelay;
        actuators::RecordSchedaRelay& s = *actuators::SchedaRelay(card);
        s = {};
        s.IdWks = idWks;
        s.Tipo = tipo;
        s.iddulvo = iddulvo;
        s.NumRelayScheda = actuators::NumRelayTipo(tipo);
        s.AddrLed = indirizzo;
        s.Card_Index = cardIndex;
        s.Irq = 5;
        actuators::ClearRelaysScheda(card);
        if (idWks == links::WksLocale.IdWKS) actuators::NumSchedeRelayLocali = card;
        return card;
    }

    platform::DriverRelaySimulato driver;
};

} // namespace testattuatori
