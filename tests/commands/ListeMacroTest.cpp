// The macro editor's lists: which commands, targets and elements are offered, and that every
// target offered for an element command has elements to choose.
#include "commands/ListeMacro.h"
#include "commands/AmbienteComandi.h"
#include "links/Links.h"

using namespace commands;
using testcomandi::AmbienteComandi;

namespace {

class ListeMacro : public AmbienteComandi {
protected:
    static int Id(int ref, int tipoZona = 0) {
        for (int i = 1; i <= MaxIdComando; ++i)
            if (CatalogoComandi[i].RefComando == ref && CatalogoComandi[i].TipoZona == tipoZona) return i;
        return 0;
    }
    static QList<int> Dati(const QVector<VoceListaMacro>& v) {
        QList<int> d;
        for (const VoceListaMacro& x : v)
            d << x.Dato;
        return d;
    }
    static bool Offerto(int id) {
        for (const VoceListaMacro& v : RigheComandiMacro())
            if (v.Dato == id) return true;
        return false;
    }
    static void Sensore(int idx, int n, int settore) {
        panels::RecordPeriferica& p = panels::ListaPeriferiche[idx];
        if (p.Sensori.size() <= n) p.Sensori.resize(n + 1);
        p.Sensori[n].NumSensore = n;
        p.Sensori[n].NTipo = 1;
        p.Sensori[n].Settore = settore;
        p.NumSensori = std::max(p.NumSensori, n);
    }
};

TEST_F(ListeMacro, ARelayCommandIsOfferedOnlyWhileAnOwnRelayIsEnabled) {
    actuators::NumSchedeRelay = 2;
    for (int card : {1, 2}) {
        actuators::RecordSchedaRelay& s = *actuators::SchedaRelay(card);
        s.IdWks = card; // card 2 is another station's
        s.iddulvo = card;
        s.NumRelayScheda = 4;
        s.Relays.resize(5);
    }
    actuators::SchedaRelay(2)->Relays[1].abilitato = true;
    EXPECT_FALSE(Offerto(Id(28)));
    actuators::SchedaRelay(1)->Relays[3].abilitato = true;
    EXPECT_TRUE(Offerto(Id(28)));
    EXPECT_EQ(Dati(RigheDestinazioniMacro(Id(28))), QList<int>{1003});
}

TEST_F(ListeMacro, ACommandOfAFamilyWithoutLinesIsOfferedOnlyOnATerminal) {
    const int p = Pannello(1, 3); // Tarvesco
    (void)p;
    EXPECT_FALSE(Offerto(Id(1041))) << "no Tarvesco line";
    links::LinkTvcPresente = true;
    EXPECT_TRUE(Offerto(Id(1041)));
    links::LinkTvcPresente = false;
    links::WksLocale.TipoWKS = links::Terminal;
    EXPECT_TRUE(Offerto(Id(1041)));
}

TEST_F(ListeMacro, ElementsByKindAndFamily) {
    // Vendrasol: a sensor command lists the elements of its zones.
    const int v = Pannello(1, 11);
    panels::RecordPeriferica& pv = panels::ListaPeriferiche[v];
    pv.NumZone = 1;
    pv.Zone.resize(2);
    pv.Zone[1].NumZona = 4;
    pv.Zone[1].IdxZona = 1;
    pv.Zone[1].NumElementi = 2;
    pv.Zone[1].Elementi.resize(3);
    for (int e : {1, 2}) {
        pv.Zone[1].Elementi[e].NumSensore = e;
        pv.Zone[1].Elementi[e].NTipo = 1;
    }
    // Zone 4 is the first of the list: its elements are numbered by that position.
    EXPECT_EQ(Dati(RigheSensoriMacro(Id(15, 9), v, 0)), (QList<int>{101, 102}));
    pv.Zone[1].Elementi[2].Descrizione = "Finestra";
    EXPECT_TRUE(RigheSensoriMacro(Id(15, 9), v, 0)[1].Testo.contains("Finestra"))
        << RigheSensoriMacro(Id(15, 9), v, 0)[1].Testo.toStdString();
    // Remote commands 1 and 3 and output 2: the output comes as 2 + 5.
    const int r = Pannello(2, 0);
    panels::RecordPeriferica& pr = panels::ListaPeriferiche[r];
    pr.ListaTelecomandi[1].Abilitato = pr.ListaTelecomandi[3].Abilitato = true;
    pr.ListaRele[2].Abilitato = true;
    // No delivered command addresses remote commands: the last entry is made one here.
    const int tz6 = MaxIdComando;
    CatalogoComandi[tz6].TipoZona = 6;
    EXPECT_EQ(Dati(RigheSensoriMacro(tz6, r, 0)), (QList<int>{1, 3, 7}));
    // Tarvesco: sensor 5 of module 2 of line 1 in slot 3, a slot with lines.
    const int t = Pannello(3, 3);
    panels::RecordPeriferica& pt = panels::ListaPeriferiche[t];
    ASSERT_GE(pt.Slot.size(), 4);
    pt.NumSlot = 3;
    pt.Slot[3].Tipo = 1;
    panels::RecordModulo& m = pt.Slot[3].Linee[1].Moduli[2];
    m.NumSensori = 5;
    m.Sensori.resize(6);
    m.Sensori[5].NumSensore = 5;
    m.Sensori[5].NTipo = 1;
    EXPECT_EQ(Dati(RigheSensoriMacro(Id(15, 9), t, 0)), QList<int>{13105});
}

TEST_F(ListeMacro, EveryPanelOfferedForASensorCommandHasSensorsToChoose) {
    links::LinkRvxPresente = true;
    const int senza = Pannello(1, 0), con = Pannello(2, 1);
    Sensore(senza, 3, 2); // a panel without sectors: its sensors keep whatever sector they were given
    Sensore(con, 1, 1);
    Sensore(con, 2, 2);
    panels::ListaPeriferiche[con].Settori[1].Attivo = panels::ListaPeriferiche[con].Settori[2].Attivo = true;
    panels::ListaPeriferiche[con].Settori[3].Attivo = true; // no sensor in sector 3
    const int escludi = Id(15, 9);
    const QList<int> destinazioni = Dati(RigheDestinazioniMacro(escludi));
    EXPECT_EQ(destinazioni, (QList<int>{senza * 100, con * 100 + 1, con * 100 + 2}));
    for (int d : destinazioni)
        EXPECT_FALSE(RigheSensoriMacro(escludi, d / 100, d % 100).isEmpty()) << d;
    EXPECT_TRUE(Offerto(escludi));
    // A panel command needs no element: every active sector, sector 0 like the others.
    panels::ListaPeriferiche[con].Settori[0].Attivo = true;
    EXPECT_EQ(Dati(RigheDestinazioniMacro(Id(1003))),
              (QList<int>{senza * 100, con * 100, con * 100 + 1, con * 100 + 2, con * 100 + 3}));
}

} // namespace
