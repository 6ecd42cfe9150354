// Element descriptions of every element kind, with their bounds and fallbacks.
#include "events/DescrizioniElementi.h"
#include "events/AmbienteEventi.h"
#include "panelcomm/Indirizzi.h"
#include "panels/Periferiche.h"

using namespace testeventi;

namespace {

class DescrizioniElementi : public AmbienteEventi {
protected:
    void SetUp() override {
        AmbienteEventi::SetUp();
        p.tipo = 0;
        // One record with every kind of element, whatever its type, none of them described yet.
        p.ListaRele.resize(panels::NumTelecomandiTipo(0) + 1);
        p.ListaTrasmDevice.resize(panels::MaxTrasmDevice + 1);
        p.Slot.resize(panels::MaxSlotRecord + 1);
        p.NumZone = 4;
        p.Zone.resize(5);
        p.Zone[2].NumZona = 2;
        p.Zone[4].NumZona = 4;
        p.Zone[4].Descrizione = "Ingresso";
        p.Zone[4].TipoIcone = 6;
        p.Zone[4].NumElementi = 7;
        p.Zone[4].Elementi.resize(8);
        p.Zone[4].Elementi[2].Descrizione = "Porta";
        p.Zone[4].Elementi[2].NTipo = 11;
        p.NumAttuazioni = 1;
        p.Attuazioni.resize(2);
        p.Attuazioni[1].IdAttuazione = 31;
        p.Attuazioni[1].NumElementi = 2;
        p.Attuazioni[1].Elementi.resize(3);
        p.Attuazioni[1].Elementi[2].Descrizione = "Luce";
        p.Attuazioni[1].Elementi[2].TipoIcone = 3;
        p.ListaRele[5].Descrizione = "Sirena";
        p.ListaRele[5].TipoIcone = 8;
        p.ListaTrasmDevice[2].Descrizione = "";
        p.ListaTelecomandi[1].Descrizione = "Cancello";
        p.NumSensori = 13;
        p.Sensori.resize(14);
        p.Sensori[12].Descrizione = "Finestra";
        p.Sensori[12].NTipo = 4;
        p.Sensori[11].NTipo = 2; // a sensor without description
        p.NumSlot = 3;
        p.Slot[2].descrizione = "Scheda A";
        p.Slot[2].Linee[1].Moduli[1].NumSensori = 5;
        p.Slot[2].Linee[1].Moduli[1].Sensori.resize(6);
        p.Slot[2].Linee[1].Moduli[1].Sensori[5].NTipo = 9;
        p.Slot[2].Linee[1].NumZone = "3";
        p.Slot[2].Linee[1].Zone = {"", "Canale uno", "", ""};
        p.Slot[3].descrizione = "Scheda B";
        p.Slot[3].Sensori[4].Descrizione = "Vetro";
        events::ImpostaServiziDescrizioni(&descrizioni);
    }
    QString Descrivi(const char* codice, int* icona = nullptr) {
        panels::IndirizzoElemento a;
        panelcomm::DecodificaIndirizzoElemento(QString::fromLatin1(codice), a);
        return events::GetDescrZona(p, a, icona);
    }
    // The maps' numeric-label setting from the fixture, and one text of the panel model.
    class Descrizioni : public events::ServiziDescrizioni {
    public:
        explicit Descrizioni(const bool& numeriche) : numeriche_(numeriche) {}
        bool EtichetteNumeriche() override { return numeriche_; }
        QString TestoEventoMorlivo(int n) override {
            return n == 610 ? QStringLiteral("Sabotaggio") : QString();
        }

    private:
        const bool& numeriche_;
    };

    panels::RecordPeriferica p;
    bool numeriche = false;
    Descrizioni descrizioni{numeriche};
};

struct Caso {
    const char* codice;
    const char* testo;
    int icona; // -1: left alone
};

} // namespace

TEST_F(DescrizioniElementi, EveryKindWithItsFallbacks) {
    const QList<Caso> casi = {
        {"0200407", " Ingresso-7", -1},     // an element without description
        {"0200400", " Ingresso", -1},       // the zone alone
        {"0200402", " Ingresso Porta", 11}, // the element's own description and icon
        {"0200209", " 2-9", -1},            // beyond the zone's elements; the zone's number
        {"0200003", " 0-3", -1},            // zone 0
        {"0200000", "", -1},
        {"0200901", " 9-1", -1}, // beyond the zone list
        {"1900000", " 0", -1},
        {"1900400", " Ingresso", 6},
        {"1900800", " 8", -1},
        {"0100102", " 31 Luce", 3}, // an actuation without description: its number
        {"0100101", " 31-1", -1},
        {"0100502", " 5-2", -1}, // beyond the actuation list: the numbers
        {"0100003", " 0-3", -1},
        {"0400500", " Sirena", 8},
        {"0500006", " Dispositivo 6", 0}, // an output without description
        {"0409900", " Dispositivo 99", 0},
        {"0412000", "", -1}, // 99 outputs on a type-0 panel
        {"0400000", "", -1},
        {"0300200", " Dispositivo 2", 0},
        {"0310000", "", -1},
        {"0600001", " Cancello", -1},
        {"0600002", " ", -1}, // an undescribed remote command: a lone blank
        {"0600009", " 9", -1},
        {"0900012", " Finestra", 4},
        {"0900011", " 11", 2},
        {"0900013", " 13", -1}, // no sensor at that number
        {"0900600", " MORLIVO: 600", -1},
        {"0900610", " Sabotaggio", -1},
        {"0900550", "", -1},
        {"1700141", " 141", -1},
        {"0712005", " Scheda A Linea 1 Sensore 5", 9},
        {"0712201", " Scheda A Linea 1 Canale uno", -1},
        {"0712202", " Scheda A Linea 1 Zona 2", -1}, // an undescribed channel
        {"0712209", " Scheda A Linea 1 Zona 9", -1}, // beyond the channels
        {"0712009", " Scheda A Linea 1 9", -1},      // beyond the module's sensors
        {"0712505", " Scheda A Linea 1", -1},        // no module of that digit
        {"0803004", " Scheda B Vetro", -1},
        {"0803006", " Scheda B Linea 6", -1},
        {"0803009", " Scheda B", -1},
        {"0800005", "", -1},
        {"1200005", "", -1},
    };
    for (const Caso& c : casi) {
        int icona = -1;
        EXPECT_EQ(Descrivi(c.codice, &icona), QString::fromLatin1(c.testo)) << c.codice;
        EXPECT_EQ(icona, c.icona) << c.codice;
    }
    p.tipo = 9; // 68 outputs
    panels::DimensionaPeriferica(p);
    EXPECT_EQ(Descrivi("0406800"), " Dispositivo 68");
    EXPECT_EQ(Descrivi("0412000"), "");
}

TEST_F(DescrizioniElementi, NumericLabelsNameSlotsByNumber) {
    numeriche = true;
    EXPECT_EQ(Descrivi("0712005"), "2-1 Sensore 5");
    EXPECT_EQ(Descrivi("0803006"), "3 Linea 6");
}

TEST_F(DescrizioniElementi, AnIndexOutsideThePanelIsReportedAndStops) {
    EXPECT_EQ(Descrivi("0719005"), "");
    EXPECT_EQ(Descrivi("0732005"), ""); // no line 3
    EXPECT_TRUE(LogContiene("GetDescrZona"));
}

TEST_F(DescrizioniElementi, OnlyZoneEventsDescribeTheirElement) {
    Tabella({{12, 0, "Z"}, {13, 0, ""}});
    panels::IndirizzoElemento a;
    panelcomm::DecodificaIndirizzoElemento("0900012", a);
    EXPECT_EQ(events::GetDescrEvZona(p, 12, a), " Finestra");
    EXPECT_EQ(events::GetDescrEvZona(p, 13, a), "");
    EXPECT_EQ(events::GetDescrEvZona(p, 0, a), "");
    EXPECT_EQ(events::GetDescrEvZona(p, 126, a), "");
}
